// The packed form of analysed data: the scale chosen per dye, what comes back, and images that
// are plain or shorter than they say.
#include "sequencing/rawtrace/AnalysedDataContainer.h"

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "sequencing/rawtrace/ComOgramData.h"
#include "sequencing/rawtrace/DataStore.h"

namespace {

void Fill(CAnalysedDataContainer& container, const std::vector<EGRAMDATA>& points)
{
    container.Allocate(static_cast<LONG>(points.size()));
    container.Reset();
    container.AppendBuffer(points.data(), static_cast<LONG>(points.size() * sizeof(EGRAMDATA)));
}

double Scale(const std::vector<BYTE>& image, int dye, int field, LONG n)
{
    double value;
    std::memcpy(&value, image.data() + 72 + dye * (16 + 2 * n) + 8 * field, 8);
    return value;
}

TEST(AnalysedDataContainerTest, ValuesFrom100To900ComeBackWithinOneHundredth)
{
    std::vector<EGRAMDATA> points;
    for (LONG i = 0; i < 801; ++i)
        points.push_back({i, {100.0f + i, 900.0f - i, 5.0f, -3.0f - i % 7}});
    CAnalysedDataContainer container;
    Fill(container, points);
    std::vector<BYTE> image;
    container.GetStoredImage(image);
    ASSERT_EQ(image.size(), 72u + 4 * (16 + 2 * 801));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.data())), "Data packing present");
    EXPECT_DOUBLE_EQ(Scale(image, 0, 0, 801), 100.0);
    EXPECT_DOUBLE_EQ(Scale(image, 0, 1, 801), 0.02);
    EXPECT_DOUBLE_EQ(Scale(image, 2, 1, 801), 0.00001) << "equal values";

    CAnalysedDataContainer read;
    read.Allocate(10);
    read.Reset();
    ASSERT_TRUE(read.AppendStoredImage(image.data(), image.size()));
    ASSERT_EQ(read.GetNumberOfRecords(), 801);
    for (LONG i = 0; i < 801; ++i) {
        for (LONG dye = 0; dye < 3; ++dye)
            EXPECT_NEAR(read.GetValue(i, dye), container.GetValue(i, dye), 0.0101) << i << " " << dye;
        EXPECT_EQ(reinterpret_cast<const EGRAMDATA*>(read.GetRecordPtr(i))->index, i);
    }
    EXPECT_EQ(read.GetValue(7, 2), 5.0f);
    // All negative: the range runs from the minimum to 0, which the codes still span.
    EXPECT_EQ(container.GetMaxValue(3), 0.0);
    EXPECT_NEAR(read.GetValue(6, 3), -9.0, 0.001);
}

TEST(AnalysedDataContainerTest, PlainAndShortImages)
{
    const std::vector<BYTE> plain(135, 1);
    CAnalysedDataContainer container;
    container.Allocate(100);
    container.Reset();
    ASSERT_TRUE(container.AppendStoredImage(plain.data(), plain.size()));
    EXPECT_EQ(container.GetNumberOfRecords(), 6) << "135 bytes are six whole plain records";

    std::vector<BYTE> image(8135, 0);
    std::memcpy(image.data(), "Data packing present", 20);
    const LONG version = 1001, count = 1000;
    std::memcpy(image.data() + 64, &version, 4);
    std::memcpy(image.data() + 68, &count, 4);
    CAnalysedDataContainer empty;
    empty.Allocate(100);
    empty.Reset();
    EXPECT_FALSE(empty.AppendStoredImage(image.data(), image.size()));
    EXPECT_EQ(empty.GetNumberOfRecords(), 0);
    image.push_back(0);
    EXPECT_TRUE(empty.AppendStoredImage(image.data(), image.size()));
    EXPECT_EQ(empty.GetNumberOfRecords(), 1000);

    const LONG huge = 0x7FFFFFFF;
    std::memcpy(image.data() + 68, &huge, 4);
    EXPECT_FALSE(empty.IsStoredImageReadable(image.data(), image.size()));
}

TEST(AnalysedDataContainerTest, ReverseComplementSwapsDyesAndOrder)
{
    CAnalysedDataContainer container;
    Fill(container, {{0, {1, 2, 3, 4}}, {1, {5, 6, 7, 8}}});
    ASSERT_TRUE(container.ReverseComplement());
    EXPECT_EQ(container.GetValue(0, 0), 8.0);
    EXPECT_EQ(container.GetValue(0, 3), 5.0);
    EXPECT_EQ(container.GetValue(1, 0), 4.0);
    EXPECT_EQ(reinterpret_cast<const EGRAMDATA*>(container.GetRecordPtr(1))->index, 1);
}

TEST(AnalysedDataContainerTest, MatrixDataAreTakenColumnByColumn)
{
    CComOgramData ogram;
    CImpDuderDataStore store(&ogram);
    EXPECT_EQ(store.AddMatrixData(nullptr, 500, 3), 0);
    store.SetDataSet(1.0);
    std::vector<double> matrix(2000);
    for (std::size_t i = 0; i < matrix.size(); ++i)
        matrix[i] = static_cast<double>(i);
    ASSERT_EQ(store.AddMatrixData(matrix.data(), 500, 3), 0);
    ASSERT_EQ(store.AddMatrixData(matrix.data() + 3, 500, 1), 0);
    const CRawDataContainer& container = *ogram.GetContainer();
    ASSERT_EQ(container.GetNumberOfRecords(), 4);
    EXPECT_EQ(container.GetValue(2, 0), 2.0);
    EXPECT_EQ(container.GetValue(2, 1), 502.0);
    EXPECT_EQ(container.GetValue(2, 3), 1502.0);
    EXPECT_EQ(reinterpret_cast<const EGRAMDATA*>(container.GetRecordPtr(3))->index, 3);
    EXPECT_EQ(ogram.GetCurrentDataSetDef()->nTotalPoints, 4);
    EXPECT_EQ(ogram.GetCurrentDataSetDef()->StopTime, 3.0);
}

} // namespace
