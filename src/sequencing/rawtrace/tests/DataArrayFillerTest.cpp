// Display arrays for a window: the step from the rates, the peak-preserving reduction, the lines
// of constants and the empty window.
#include "sequencing/rawtrace/DataArrayFiller.h"

#include <vector>

#include <gtest/gtest.h>

#include "sequencing/rawtrace/ComOgramData.h"
#include "sequencing/rawtrace/RawSampleRecords.h"

namespace {

// A float trace of one data set at the rate.
void Trace(CComOgramData& ogram, double rate, const std::vector<float>& values)
{
    ogram.AddNewDataSet(rate, 0.0, 0);
    ogram.AppendPoints(values.data(), static_cast<LONG>(values.size()));
}

std::vector<double> Doubles(const CDataArray& array)
{
    const auto* points = static_cast<const double*>(array.GetDataPointer());
    return std::vector<double>(points, points + array.m_numberOfPoints);
}

LONG FillDoubles(CComOgramData& ogram, double rate, double start, double stop, CDataArray& array,
                 EDATAARRAYTYPE kind = DATAARRAY_DEFAULT, float constant = 0.0f)
{
    CDataScaleInfo scale;
    return GetChanDataArray(ogram, DATAVALUE_DOUBLE, kind, constant, rate, array, start, stop, scale, 0);
}

TEST(DataArrayFillerTest, AtTheStoredRateEveryValueOccursOnce)
{
    CComOgramData ogram;
    Trace(ogram, 2.0, {3, 1, 4, 1, 5, 9, 2, 6});
    CDataArray array;
    ASSERT_EQ(FillDoubles(ogram, 2.0, 0.0, 3.5, array), 0);
    EXPECT_EQ(Doubles(array), (std::vector<double>{3, 1, 4, 1, 5, 9, 2, 6}));
    ASSERT_EQ(FillDoubles(ogram, 2.0, 1.0, 2.0, array), 0);
    EXPECT_EQ(Doubles(array), (std::vector<double>{4, 1, 5}));
}

TEST(DataArrayFillerTest, ReductionKeepsTheExtremesOfEveryWindow)
{
    CComOgramData ogram;
    std::vector<float> values = {1, 9, 2, 2, 2, 2, 2, 2};
    values.resize(16, 2.0f);
    Trace(ogram, 8.0, values);
    CDataArray array;
    ASSERT_EQ(FillDoubles(ogram, 2.0, 0.0, 1.875, array), 0);
    EXPECT_EQ(Doubles(array), (std::vector<double>{1, 9, 2, 2}));
}

TEST(DataArrayFillerTest, ARateThatIsNoWholeMultipleFails)
{
    CComOgramData ogram;
    Trace(ogram, 10.5, std::vector<float>(50, 1.0f));
    CDataArray array;
    EXPECT_EQ(FillDoubles(ogram, 2.0, 0.0, 4.0, array), DATAARRAY_FILL_FAILED);
}

TEST(DataArrayFillerTest, LineKindsGiveScaledConstants)
{
    CComOgramData ogram;
    Trace(ogram, 2.0, {3, 1, 4, 1});
    CDataArray array;
    ASSERT_EQ(FillDoubles(ogram, 2.0, 0.0, 1.5, array, DATAARRAY_ZERO_LINE), 0);
    EXPECT_EQ(Doubles(array), (std::vector<double>{0, 0, 0, 0}));
    ASSERT_EQ(FillDoubles(ogram, 2.0, 0.0, 1.5, array, DATAARRAY_CONSTANT_LINE, 5.0f), 0);
    EXPECT_EQ(Doubles(array), (std::vector<double>{5, 5, 5, 5}));

    CDataScaleInfo scale;
    scale.m_scaleType = 4; // offset + factor x value
    scale.m_factor = 2.0f;
    scale.m_offset = 1.0f;
    ASSERT_EQ(GetChanDataArray(ogram, DATAVALUE_LONG, DATAARRAY_DEFAULT, 0.0f, 2.0, array, 0.0, 1.5, scale, 0), 0);
    const auto* points = static_cast<const LONG*>(array.GetDataPointer());
    EXPECT_EQ(std::vector<LONG>(points, points + array.m_numberOfPoints), (std::vector<LONG>{7, 3, 9, 3}));
}

TEST(DataArrayFillerTest, FourDyesGiveOnePointPerRecord)
{
    CComOgramData ogram;
    ogram.SetRawDataType(RAWDATATYPE_VAZ);
    ogram.AddNewDataSet(2.0, 0.0, 0);
    std::vector<VAZ_SAMPLEDATA> records(4);
    for (WORD i = 0; i < 4; ++i)
        records[i].Filter4 = static_cast<WORD>(10 + i);
    ogram.AppendPoints(records.data(), 4);
    ogram.SetPackedScaleFactor(1);
    CDataArray array;
    CDataScaleInfo scale;
    ASSERT_EQ(GetChanDataArray(ogram, DATAVALUE_RECORD, DATAARRAY_DEFAULT, 0.0f, 2.0, array, 0.0, 1.5, scale, 0), 0);
    ASSERT_EQ(array.m_numberOfPoints, 4);
    const auto* dyes = static_cast<const double*>(array.GetDataPointer());
    EXPECT_EQ(dyes[3 * 4 + 0], 13.0) << "Filter4 is the first dye";
}

TEST(DataArrayFillerTest, AWindowWithoutDataSetsRepeatsTheFillValue)
{
    CComOgramData ogram;
    CDataArray array;
    ASSERT_EQ(FillDoubles(ogram, 1.0, 0.0, 3.0, array), 0);
    EXPECT_EQ(Doubles(array), (std::vector<double>{-1, -1, -1, -1}));
}

TEST(DataArrayFillerTest, AWindowBeyondTheDataRunsOutWithTheRecentMean)
{
    CComOgramData ogram;
    Trace(ogram, 1.0, {1, 2, 3, 4, 5, 6});
    CDataArray array;
    ASSERT_EQ(FillDoubles(ogram, 1.0, 0.0, 7.0, array), 0);
    EXPECT_EQ(Doubles(array), (std::vector<double>{1, 2, 3, 4, 5, 6, 4, 4}));
}

} // namespace
