// Optical scan data: the two laser intensities, the 1024-record cap and the data set times.
#include "sequencing/rawtrace/GalvoScanContainer.h"

#include <vector>

#include <gtest/gtest.h>

#include "sequencing/rawtrace/ComOgramData.h"
#include "sequencing/rawtrace/DataStore.h"

namespace {

std::vector<VAZ_SAMPLEDATA> Scan(LONG count, WORD first = 5)
{
    std::vector<VAZ_SAMPLEDATA> records(static_cast<std::size_t>(count));
    for (LONG i = 0; i < count; ++i) {
        records[static_cast<std::size_t>(i)].Filter3 = static_cast<WORD>(first + 4 * (i % 2));
        records[static_cast<std::size_t>(i)].Filter4 = static_cast<WORD>(1000 + i);
    }
    return records;
}

TEST(GalvoScanTest, BlocksExtendTheStopTimeAndTheCapDropsTheRest)
{
    CComOgramData ogram;
    CImpDataStoreGalvoScan store(&ogram);
    EXPECT_EQ(ogram.GetRawDataType(), RAWDATATYPE_GALVOSCAN);
    EXPECT_EQ(store.AddData(Scan(3).data(), 0), 0);
    EXPECT_EQ(ogram.ReadOgramDataState(), OGRAMDATA_IDLE);
    store.SetDataSet(10.0, WYN_DATACOLLECTION_NORMAL, 0.0);
    ASSERT_EQ(store.AddData(Scan(10).data(), 10), 0);
    EXPECT_DOUBLE_EQ(ogram.GetCurrentDataSetDef()->StopTime, 0.9);
    ASSERT_EQ(store.AddData(Scan(10).data(), 10), 0);
    EXPECT_DOUBLE_EQ(ogram.GetCurrentDataSetDef()->StopTime, 1.9);

    // A new set after records exist continues from its own stop time for its first block.
    store.SetDataSet(20.0, WYN_DATACOLLECTION_NORMAL, 5.0);
    ASSERT_EQ(store.AddData(Scan(4).data(), 4), 0);
    EXPECT_DOUBLE_EQ(ogram.GetCurrentDataSetDef()->StopTime, 5.2);

    EXPECT_EQ(store.AddData(Scan(2000).data(), 2000), 0);
    EXPECT_EQ(ogram.GetContainer()->GetNumberOfRecords(), CGalvoScanContainer::MaxScanRecords);
    EXPECT_EQ(ogram.GetTotalPoints(), CGalvoScanContainer::MaxScanRecords) << "only what was stored is counted";
}

TEST(GalvoScanTest, ValuesExtremesAndTexts)
{
    CComOgramData ogram;
    CImpDataStoreGalvoScan store(&ogram);
    CRawDataContainer& container = *ogram.GetContainer();
    EXPECT_EQ(container.GetMinValue(0), 65535.0);
    EXPECT_EQ(container.GetMaxValue(0), 0.0);
    store.SetDataSet(10.0, WYN_DATACOLLECTION_NORMAL, 0.0);
    store.AddData(Scan(2).data(), 2);
    EXPECT_EQ(container.GetValue(0, 1), 1000.0);
    EXPECT_EQ(container.GetValue(0, 2), 0.0);
    EXPECT_EQ(container.GetMinValue(0), 5.0);
    EXPECT_EQ(container.GetMaxValue(0), 9.0);
    double values[4];
    container.GetValues(1, values, 4);
    EXPECT_EQ(std::vector<double>(values, values + 4), (std::vector<double>{9, 1001, 9, 1001}));
    std::string title, subtitle;
    container.GetTitleStrings(1, title, subtitle);
    EXPECT_EQ(title + "/" + subtitle, "Optical Scan Data/Laser 2");
    container.GetTitleStrings(5, title, subtitle);
    EXPECT_EQ(subtitle, "");
    EXPECT_FALSE(container.IsXAxisTime());
}

} // namespace
