// A channel view of a run: what graphics ask of it during and after acquisition.
#include "sequencing/rawtrace/ImpOgramData.h"

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "sequencing/rawtrace/ComOgramData.h"
#include "sequencing/rawtrace/DataStore.h"
#include "system/toolbelt/objects/TComObject.h"

namespace {

std::vector<VAZ_SAMPLEDATA> Block(LONG first, LONG count, BYTE status = 0)
{
    std::vector<VAZ_SAMPLEDATA> records(static_cast<std::size_t>(count));
    for (LONG i = 0; i < count; ++i) {
        records[static_cast<std::size_t>(i)].Filter4 = static_cast<WORD>(first + i); // logical channel 0
        records[static_cast<std::size_t>(i)].CapCurr = 50;
        records[static_cast<std::size_t>(i)].Status = status;
    }
    return records;
}

class ImpOgramDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CChannelDef definition;
        store_.SetChannelDef(CreateDefaultVAZChannelDef(definition));
        store_.SetScaleFactor(0, 1);
    }

    CComOgramData ogram_;
    CImpDataStoreVaz store_{&ogram_};
};

TEST_F(ImpOgramDataTest, AViewAnswersForItsChannelAndCollectionType)
{
    store_.SetDataSet(2.0, WYN_DATACOLLECTION_NORMAL, 0.0);
    store_.AddData(Block(0, 200).data(), 200);
    store_.SetDataSet(1.0, WYN_DATACOLLECTION_EXTENDED, 100.0);
    store_.AddData(Block(200, 10, 2).data(), 10);

    TComObject<CImpOgramData> dye(ogram_, 0);
    TComObject<CImpOgramData> injection(ogram_, 8);
    double start = 0, stop = 0;
    LONG points = 0;
    dye.GetRunTimePoints(start, stop, points, -1, 0);
    EXPECT_EQ(points, 200);
    EXPECT_EQ(stop, 99.5);
    injection.GetRunTimePoints(start, stop, points, -1, 0);
    EXPECT_EQ(points, 10);
    EXPECT_EQ(start, 100.0);
    EXPECT_EQ(dye.FindMinSampRate(0, 0, -2), 1.0);
    double rates[2] = {};
    EXPECT_EQ(dye.GetSamplingRateArray(rates, -2), 0);
    EXPECT_EQ(rates[1], 1.0);
    EXPECT_EQ(dye.GetSamplingRateArray(nullptr, -2), RAWTRACE_MISSING_PART);
    CBitVector types;
    dye.GetAvailableDataCollectionTypes(types);
    EXPECT_TRUE(types[0] && types[1]);
    EXPECT_TRUE(dye.IsDataCollectionTypePresent(1));
    EXPECT_FALSE(dye.IsDataCollectionTypePresent(3));

    CDataArray array;
    ASSERT_EQ(dye.GetDataArray(DATAVALUE_DOUBLE, &array, 0.0, 4.5), 0);
    const auto* values = static_cast<const double*>(array.GetDataPointer());
    ASSERT_EQ(array.m_numberOfPoints, 10);
    EXPECT_EQ(values[9], 9.0);
    ASSERT_EQ(dye.UpdateDataArray(&array, 5.0, 9.5), 0);
    values = static_cast<const double*>(array.GetDataPointer());
    EXPECT_EQ(values[0], 10.0);
    EXPECT_EQ(dye.GetMaxValue(), 209.0);

    char label[8];
    dye.GetYAxisLabel(label, sizeof label);
    EXPECT_STREQ(label, "Activit");
    char title[32], subtitle[32];
    injection.GetTitleStrings(title, subtitle, sizeof title);
    EXPECT_STREQ(subtitle, "Injection Current");
    EXPECT_TRUE(dye.IsXAxisTime());
}

// A screen draws from a view while the run thread appends: every array it gets holds whole
// records of the blocks appended so far.
TEST_F(ImpOgramDataTest, DrawingDuringARunSeesWholeBlocks)
{
    store_.SetDataSet(2.0, WYN_DATACOLLECTION_NORMAL, 0.0);
    store_.AddData(Block(0, 50).data(), 50);
    TComObject<CImpOgramData> dye(ogram_, 0);
    std::atomic<bool> done{false};
    std::atomic<int> bad{0};
    std::atomic<int> draws{0};
    std::thread screen([&] {
        while (!done.load()) {
            CDataArray array;
            if (dye.GetDataArray(DATAVALUE_DOUBLE, &array, 0.0, 2.0 * 12000) != 0) {
                ++bad;
                continue;
            }
            const auto* values = static_cast<const double*>(array.GetDataPointer());
            for (LONG i = 0; i < array.m_numberOfPoints && i < 50; ++i)
                if (values[i] != static_cast<double>(i))
                    ++bad;
            if ((array.m_lastIndex + 1) % 50 != 0)
                ++bad;
            ++draws;
        }
    });
    for (LONG first = 50; first < 6000; first += 50) {
        store_.AddData(Block(first, 50).data(), 50);
        if (first == 3000)
            while (draws.load() == 0)
                std::this_thread::yield();
    }
    done = true;
    screen.join();
    EXPECT_EQ(bad.load(), 0);
    EXPECT_GT(draws.load(), 0);
}

} // namespace
