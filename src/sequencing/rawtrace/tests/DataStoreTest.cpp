// The simulated instrument runs and a run fed while another thread reads.
#include "sequencing/rawtrace/DataStore.h"

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "sequencing/rawtrace/RawSampleRecords.h"

namespace {

TEST(DataStoreTest, TheVazGeneratorMakes2401RecordsWithPeaksEverySixtyPoints)
{
    CComOgramData ogram;
    CImpDataStoreVaz store(&ogram);
    ASSERT_EQ(GenerateVazRun(store, 5), 0);
    EXPECT_EQ(ogram.ReadOgramDataState(), OGRAMDATA_ENDED);
    CRawDataContainer& container = *ogram.GetContainer();
    ASSERT_EQ(container.GetNumberOfRecords(), 2401);
    EXPECT_EQ(ogram.GetCurrentDataSetDef()->StopTime, 1200.0);
    container.SetPackedScale(1);
    // Filter1 (physical 0) is v = i + 1 plus the peak table.
    for (int centre : {40, 100, 160, 2380}) {
        EXPECT_EQ(container.GetValue(centre, 0), centre + 1 + 1000) << centre;
        EXPECT_GT(container.GetValue(centre, 0), container.GetValue(centre - 1, 0));
        EXPECT_GT(container.GetValue(centre, 0), container.GetValue(centre + 1, 0));
    }
    EXPECT_EQ(container.GetValue(29, 0), 30.0);
    EXPECT_EQ(container.GetValue(51, 0), 52.0);
    // Filter4 = 5 x 10 x v saturates at 65534; CapCurr = 200 - v / 10 clamps at 0.
    EXPECT_EQ(container.GetValue(2000, 3), 65534.0);
    EXPECT_EQ(container.GetValue(10, 3), 50.0 * 11);
    const auto* record = reinterpret_cast<const VAZ_SAMPLEDATA*>(container.GetRecordPtr(2400));
    EXPECT_EQ(record->CapID, 5);
    EXPECT_EQ(record->TimeTick, 16u * 2400);
    EXPECT_EQ(record->CapCurr, 0);
    EXPECT_EQ(record->CapTemp, 240);
    EXPECT_EQ(record->SumCurr, 0);
    // (200 - x) x 2 for small x lies above a byte and clamps to 254.
    EXPECT_EQ(reinterpret_cast<const VAZ_SAMPLEDATA*>(container.GetRecordPtr(0))->SumCurr, 254);
}

TEST(DataStoreTest, TheAdvGeneratorFillsTheAdvContainer)
{
    CComOgramData ogram;
    CImpDataStoreAdv store(&ogram);
    ASSERT_EQ(GenerateAdvRun(store), 0);
    CRawDataContainer& container = *ogram.GetContainer();
    EXPECT_EQ(container.GetDataType(), RAWDATATYPE_ADV);
    ASSERT_EQ(container.GetNumberOfRecords(), 2401);
    EXPECT_NEAR(container.GetValue(40, 0), 0.0041 + 1.0, 1e-8);
    EXPECT_NEAR(container.GetValue(0, 5), 0.1, 1e-6);
    EXPECT_EQ(container.GetValue(2380, 4), 2147483647 / 268435456.0) << "out-of-range absorbances saturate";
}

// The run thread appends blocks while a reader walks every record under the shared lock: each
// record it sees is whole and the data set always covers exactly the records held.
TEST(DataStoreTest, AReaderDuringARunNeverSeesHalfABlock)
{
    CComOgramData ogram;
    CImpDataStoreVaz store(&ogram);
    store.SetDataSet(2.0, WYN_DATACOLLECTION_NORMAL, 0.0);
    std::atomic<bool> done{false};
    std::atomic<int> mismatches{0};
    std::atomic<int> reads{0};
    std::thread reader([&] {
        while (!done.load()) {
            TraceReadGuard guard(ogram.GetLock());
            const CRawDataContainer& container = *ogram.GetContainer();
            const LONG records = container.GetNumberOfRecords();
            const CDataSetDef* set = ogram.GetDataSets().Last();
            if (set != nullptr && set->nTotalPoints != records)
                ++mismatches;
            for (LONG i = 0; i < records; ++i) {
                const auto* record = reinterpret_cast<const VAZ_SAMPLEDATA*>(container.GetRecordPtr(i));
                if (record->Filter1 != static_cast<WORD>(i) || record->Filter4 != static_cast<WORD>(i))
                    ++mismatches;
            }
            ++reads;
        }
    });
    std::vector<VAZ_SAMPLEDATA> block(50);
    for (int start = 0; start < 12600; start += 50) {
        if (start == 6000)
            while (reads.load() < 2)
                std::this_thread::yield();
        for (int i = 0; i < 50; ++i) {
            block[static_cast<std::size_t>(i)] = VAZ_SAMPLEDATA{};
            block[static_cast<std::size_t>(i)].Filter1 = static_cast<WORD>(start + i);
            block[static_cast<std::size_t>(i)].Filter4 = static_cast<WORD>(start + i);
        }
        ASSERT_EQ(store.AddData(block.data(), 50), 0);
    }
    done = true;
    reader.join();
    EXPECT_EQ(mismatches.load(), 0);
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(ogram.GetTotalPoints(), 12600);
}

} // namespace
