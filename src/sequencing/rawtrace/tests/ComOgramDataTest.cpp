// The data-set rules of a trace and what its run time and containers answer.
#include "sequencing/rawtrace/ComOgramData.h"

#include <gtest/gtest.h>

#include "platform/base/Archive.h"
#include "platform/base/ArchiveException.h"
#include "platform/base/MemFile.h"
#include "sequencing/rawtrace/DataStore.h"
#include "sequencing/rawtrace/RawSampleRecords.h"
#include "sequencing/rawtrace/VazDataContainer.h"

namespace {

std::vector<VAZ_SAMPLEDATA> Records(int count, BYTE status = 0)
{
    std::vector<VAZ_SAMPLEDATA> records(static_cast<std::size_t>(count));
    for (auto& record : records)
        record.Status = status;
    return records;
}

TEST(ComOgramDataTest, ARateOrTypeChangeOrAGapStartsANewDataSet)
{
    CComOgramData ogram;
    CImpDataStoreVaz store(&ogram);
    ASSERT_EQ(store.SetDataSet(2.0, WYN_DATACOLLECTION_NORMAL, 0.0), 0);
    ASSERT_EQ(store.AddData(Records(10).data(), 10), 0); // StopTime 4.5

    struct Case {
        double rate;
        LONG type;
        double start;
        BOOL expected;
    };
    const Case cases[] = {
        {2.0, 0, 5.0, FALSE},    // exactly one interval after the stop
        {2.0, 0, 5.0004, FALSE}, // within 1.001 intervals
        {2.0, 0, 5.001, TRUE},   // a gap
        {4.0, 0, 5.0, TRUE},     // another rate
        {2.0, 1, 5.0, TRUE},     // another collection type
    };
    for (const Case& c : cases)
        EXPECT_EQ(ogram.IsNewDataSetRequired(c.rate, c.start, c.type), c.expected) << c.rate << " " << c.type << " "
                                                                                   << c.start;
}

TEST(ComOgramDataTest, TenRecordsAtTwoPointsASecondStopAtFourAndAHalf)
{
    CComOgramData ogram;
    CImpDataStoreVaz store(&ogram);
    store.SetDataSet(2.0, WYN_DATACOLLECTION_NORMAL);
    const auto records = Records(10);
    for (const auto& record : records)
        ASSERT_EQ(store.AddData(&record, 1), 0);
    CDataSetDef set;
    store.GetCurrentDataSetDef(set);
    EXPECT_EQ(set.StopTime, 4.5);
    EXPECT_EQ(set.SetStopTime, 4.5);
    EXPECT_EQ(set.nTotalPoints, 10);
    EXPECT_EQ(set.nStopIndex, 9);
    EXPECT_EQ(ogram.GetTotalPoints(), 10);
    EXPECT_EQ(ogram.GetRunStopTime(), 4.5);
    EXPECT_EQ(ogram.ReadOgramDataState(), OGRAMDATA_ACQUIRING);
    EXPECT_EQ(store.EndDataPoints(), 0);
    EXPECT_EQ(ogram.ReadOgramDataState(), OGRAMDATA_ENDED);
}

TEST(ComOgramDataTest, TheFirstBlockOfASetStartsAtItsStartLaterBlocksAddTheirLength)
{
    CComOgramData ogram;
    CImpDataStoreVaz store(&ogram);
    store.SetDataSet(4.0, WYN_DATACOLLECTION_NORMAL, 10.0);
    store.AddData(Records(5).data(), 5);
    EXPECT_EQ(ogram.GetCurrentDataSetDef()->StopTime, 11.0);
    store.AddData(Records(4).data(), 4);
    EXPECT_EQ(ogram.GetCurrentDataSetDef()->StopTime, 12.0);
    EXPECT_EQ(ogram.GetRunStartTime(), 10.0);
}

TEST(ComOgramDataTest, ANewSetOfATypeWithPointsContinuesThatType)
{
    CComOgramData ogram;
    CImpDataStoreVaz store(&ogram);
    store.SetDataSet(2.0, WYN_DATACOLLECTION_NORMAL, 0.0);
    store.AddData(Records(10).data(), 10);
    store.SetDataSet(2.0, WYN_DATACOLLECTION_EXTENDED, 5.0);
    store.AddData(Records(4, 2).data(), 4);
    // Back to normal records with a start earlier than the type's stop.
    store.SetDataSet(2.0, WYN_DATACOLLECTION_NORMAL, 1.0);
    ASSERT_EQ(ogram.GetDataSets().GetSize(), 3);
    const CDataSetDef* extended = ogram.GetDataSets().GetAt(1);
    EXPECT_EQ(extended->nStartIndex, 10);
    EXPECT_EQ(extended->nStopIndex, 13);
    const CDataSetDef* third = ogram.GetDataSets().GetAt(2);
    EXPECT_EQ(third->SetStartTime, 5.0);
    EXPECT_EQ(third->StartTime, 5.0);
    EXPECT_EQ(third->nStartIndex, 14);

    // An empty current set is reused.
    store.SetDataSet(4.0, WYN_DATACOLLECTION_NORMAL, 9.0);
    EXPECT_EQ(ogram.GetDataSets().GetSize(), 3);
    EXPECT_EQ(ogram.GetCurrentDataSetDef()->TimeSamplingRate, 4.0);

    double start = 0, stop = 0;
    LONG points = 0;
    ogram.GetRunTimePoints(start, stop, points, ALL_COLLECTION_TYPES, FALSE, 0);
    EXPECT_EQ(points, 14);
    ogram.GetRunTimePoints(start, stop, points, WYN_DATACOLLECTION_EXTENDED, FALSE, 0);
    EXPECT_EQ(points, 4);
    EXPECT_EQ(start, 5.0);
    EXPECT_EQ(stop, 6.5);
    EXPECT_EQ(ogram.FindMinSampRate(ALL_COLLECTION_TYPES), 2.0);
    EXPECT_EQ(ogram.FindMinSampRate(7), 0.0);
    EXPECT_EQ(ogram.GetNumberOfDataSets(WYN_DATACOLLECTION_NORMAL), 2);
}

TEST(ComOgramDataTest, TrimmingASmoothedCurrentLeavesOutItsTrailingPoints)
{
    CComOgramData ogram;
    CImpDataStoreVaz store(&ogram);
    store.SetDataSet(2.0, WYN_DATACOLLECTION_NORMAL, 0.0);
    store.AddData(Records(200).data(), 200);
    double start = 0, stop = 0;
    LONG points = 0;
    ogram.GetRunTimePoints(start, stop, points, 0, TRUE, 4);
    EXPECT_EQ(points, 160);
    EXPECT_EQ(stop, 99.5 - 20.0);
    ogram.GetRunTimePoints(start, stop, points, 0, TRUE, 0);
    EXPECT_EQ(points, 200);
}

TEST(ComOgramDataTest, AppendsBeforeAnyDataSetAreRefused)
{
    CComOgramData ogram;
    CImpDataStoreVaz store(&ogram);
    EXPECT_EQ(store.AddData(Records(3).data(), 3), RAWTRACE_MISSING_PART);
    EXPECT_EQ(ogram.GetContainer()->GetNumberOfRecords(), 0);
    EXPECT_EQ(store.AddData(Records(3).data(), 0), 0);
    EXPECT_EQ(ogram.ReadOgramDataState(), OGRAMDATA_IDLE);
}

TEST(ComOgramDataTest, AnOverflowKeepsAndCountsOnlyWhatFitted)
{
    CComOgramData ogram;
    CImpDataStoreVaz store(&ogram);
    store.SetDataSet(2.0, WYN_DATACOLLECTION_NORMAL, 0.0);
    const auto records = Records(CRawDataContainer::DefaultMaxRecords + 100);
    EXPECT_EQ(store.AddData(records.data(), static_cast<LONG>(records.size())), RAWTRACE_OUT_OF_MEMORY);
    const LONG kept = ogram.GetContainer()->GetNumberOfRecords();
    EXPECT_LT(kept, static_cast<LONG>(records.size()));
    EXPECT_EQ(ogram.GetCurrentDataSetDef()->nTotalPoints, kept);
    EXPECT_EQ(ogram.GetCurrentDataSetDef()->nStopIndex, kept - 1);
    EXPECT_EQ(ogram.GetTotalPoints(), kept);
    EXPECT_EQ(store.AddData(records.data(), 1), RAWTRACE_OUT_OF_MEMORY);
    EXPECT_EQ(ogram.GetTotalPoints(), kept);
}

TEST(ComOgramDataTest, ClearDataKeepsTheFirstSetOrNone)
{
    CComOgramData ogram;
    CImpDataStoreVaz store(&ogram);
    store.SetDataSet(2.0, WYN_DATACOLLECTION_NORMAL, 0.0);
    store.AddData(Records(3).data(), 3);
    store.SetDataSet(3.0, WYN_DATACOLLECTION_NORMAL, 9.0);
    store.ClearData();
    ASSERT_EQ(ogram.GetDataSets().GetSize(), 1);
    EXPECT_EQ(ogram.GetDataSets().GetAt(0)->TimeSamplingRate, 2.0);
    EXPECT_EQ(ogram.GetContainer()->GetNumberOfRecords(), 0);
    EXPECT_EQ(ogram.GetTotalPoints(), 0);
    EXPECT_EQ(ogram.ReadOgramDataState(), OGRAMDATA_IDLE);
    ogram.ClearData(TRUE);
    EXPECT_TRUE(ogram.GetDataSets().IsEmpty());
}

TEST(ComOgramDataTest, ChangingTheTypeInstallsTheContainerOnTheSameMemory)
{
    CComOgramData ogram;
    EXPECT_EQ(ogram.GetRawDataType(), 0);
    const LONG capacity = ogram.GetContainer()->GetCapacityBytes();
    ogram.SetRawDataType(RAWDATATYPE_VAZ);
    EXPECT_EQ(ogram.GetRawDataType(), RAWDATATYPE_VAZ);
    EXPECT_EQ(ogram.GetContainer()->GetCapacityBytes(), capacity);
    EXPECT_EQ(ogram.GetPackedScaleFactor(), 2);
    ogram.SetPackedScaleFactor(0x2003);
    EXPECT_EQ(ogram.GetScaleFactor(0), 3);
    EXPECT_EQ(ogram.GetPackedScaleFactor(), 0x2003);
}

TEST(ComOgramDataTest, DummyDataSetsRiseStayAndFall)
{
    CComOgramData ogram;
    EXPECT_EQ(ogram.AddNewDummyDataSet(0, 10, 0, 100, 2, 3), -1);
    ASSERT_EQ(ogram.AddNewDummyDataSet(0, 10, 2, 100, 2, 3), 0);
    const CRawDataContainer& container = *ogram.GetContainer();
    ASSERT_EQ(container.GetNumberOfRecords(), 21);
    const double expected[] = {0, 25, 50, 75, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100};
    for (LONG i = 0; i < 14; ++i)
        EXPECT_FLOAT_EQ(static_cast<float>(container.GetValue(i, 0)), static_cast<float>(expected[i])) << i;
    EXPECT_NEAR(container.GetValue(14, 0), 85.71, 0.01);
    EXPECT_EQ(container.GetValue(20, 0), 0.0);
    const CDataSetDef& set = *ogram.GetDataSets().GetAt(0);
    EXPECT_EQ(set.nTotalPoints, 21);
    EXPECT_EQ(set.nStopIndex, 20);
    EXPECT_EQ(set.StopWaveLength, 450.0);

    // Overlapping rise and fall meet at the midpoint; no fall gives one more flat point.
    ASSERT_EQ(ogram.AddNewDummyDataSet(10, 14, 1, 8, 3, 3), 0);
    EXPECT_EQ(ogram.GetDataSets().GetAt(1)->nStartIndex, 21);
    EXPECT_EQ(ogram.GetDataSets().GetAt(1)->nTotalPoints, 2 + 0 + 3);
    ASSERT_EQ(ogram.AddNewDummyDataSet(20, 24, 1, 8, 0, 0), 0);
    EXPECT_EQ(ogram.GetDataSets().GetAt(2)->nTotalPoints, 5);
    EXPECT_EQ(ogram.GetTotalPoints(), 31);
    EXPECT_EQ(ogram.GetRunStopTime(), 24.0);
}

TEST(DataSetDefTest, ArchiveRoundTripAndTruncatedCountsAreRefused)
{
    CDataSetDefArray sets;
    CDataSetDef set;
    set.nTotalPoints = 7;
    set.StopTime = 3.0;
    set.nCollectionType = 1;
    sets.Add(set);
    set.nStartIndex = 7;
    sets.Add(set);
    platform::MemFile file;
    {
        platform::Archive out(file, platform::Archive::store);
        sets.Serialize(out);
    }
    EXPECT_EQ(file.GetLength(), 4u + 2 * 92);
    file.SeekToBegin();
    CDataSetDefArray read;
    {
        platform::Archive in(file, platform::Archive::load);
        read.Serialize(in);
    }
    ASSERT_EQ(read.GetSize(), 2);
    EXPECT_EQ(*read.GetAt(1), set);

    file.SetLength(4 + 92 + 50);
    file.SeekToBegin();
    platform::Archive in(file, platform::Archive::load);
    EXPECT_THROW(read.Serialize(in), platform::ArchiveException);
    EXPECT_EQ(read.GetSize(), 2) << "a failed load leaves the list as it was";
}

} // namespace
