// Analysed data and optical scan data in the main database of each engine, and ".YXG" files.
#include "sequencing/rawtrace/TraceObjectStorage.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "dbase/rowbase/tests/DbTestServers.h"
#include "dbase/storecore/tests/StorecoreTestDatabase.h"
#include "inc/ErrorReport.h"
#include "platform/base/Roots.h"
#include "sequencing/rawtrace/AnalysedDataContainer.h"
#include "sequencing/rawtrace/ComOgramData.h"
#include "sequencing/rawtrace/DataStore.h"
#include "sequencing/rawtrace/GalvoScanContainer.h"
#include "sequencing/rawtrace/SampleDataHeader.h"
#include "sequencing/rawtrace/tests/TraceTestSupport.h"
#include "system/toolbelt/objects/ObSeqID.h"

namespace {

using rawtracetest::UsedBytes;

CObSeqID ScanID(const char* name)
{
    CObSeqID id(name);
    id.SetObType(10006);
    return id;
}

void FillScan(CComOgramData& ogram, LONG records)
{
    CImpDataStoreGalvoScan store(&ogram);
    store.SetDataSet(10.0, WYN_DATACOLLECTION_NORMAL, 0.0);
    std::vector<VAZ_SAMPLEDATA> scan(static_cast<std::size_t>(records));
    for (LONG i = 0; i < records; ++i) {
        scan[static_cast<std::size_t>(i)].Filter3 = static_cast<WORD>(i);
        scan[static_cast<std::size_t>(i)].Filter4 = static_cast<WORD>(3 * i);
    }
    store.AddData(scan.data(), records);
    store.EndDataPoints();
}

class TraceObjectStorageTest : public storecoretest::MainDatabaseConnectionTest {
protected:
    TraceObjectStorageTest() : MainDatabaseConnectionTest(0) {}
    void SetUp() override
    {
        MainDatabaseConnectionTest::SetUp();
        YxErr.Flush();
    }
};

TEST_P(TraceObjectStorageTest, OpticalScansComeBackCappedAt1024Records)
{
    CComOgramData scan;
    FillScan(scan, 1500);
    CSampleDataHeader header;
    header.MethodID().SetObName("Scan method");
    ASSERT_EQ(CTraceObjectStorage(CTraceObjectStorage::GalvoScan, scan, &header).Save(connection_.get(), ScanID("Scan 1")), 0);
    ASSERT_EQ(CTraceObjectStorage(CTraceObjectStorage::GalvoScan, scan, &header).Save(connection_.get(), ScanID("Scan 1")), 0);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM tblDataSetDef").at(0), "1");

    CComOgramData loaded;
    CSampleDataHeader loadedHeader;
    ASSERT_EQ(CTraceObjectStorage(CTraceObjectStorage::GalvoScan, loaded, &loadedHeader).Load(connection_.get(), ScanID("Scan 1")), 0);
    EXPECT_EQ(loaded.GetRawDataType(), RAWDATATYPE_GALVOSCAN);
    EXPECT_EQ(loaded.GetContainer()->GetNumberOfRecords(), 1024);
    EXPECT_EQ(UsedBytes(loaded), UsedBytes(scan));
    EXPECT_EQ(loadedHeader.MethodID().GetObName(), "Scan method");
    EXPECT_EQ(loaded.GetContainer()->GetValue(1023, 1), 3.0 * 1023);

    EXPECT_EQ(CTraceObjectStorage(CTraceObjectStorage::GalvoScan, loaded, &loadedHeader).Load(connection_.get(), ScanID("Absent")),
              TRACEOBJECT_NOT_FOUND);
}

TEST_P(TraceObjectStorageTest, AnalysedDataComeBackWithinTheirPackingStep)
{
    CComOgramData analysed;
    analysed.SetRawDataType(RAWDATATYPE_ANALYSED);
    analysed.AddNewDataSet(1.0, 0.0, 0);
    std::vector<EGRAMDATA> points;
    for (LONG i = 0; i < 500; ++i)
        points.push_back({i, {float(i), 2.0f * i, 100.0f, 900.0f - i}});
    analysed.AppendPoints(points.data(), 500);
    CObSeqID id("Result 1");
    id.SetObType(10002);
    ASSERT_EQ(CTraceObjectStorage(CTraceObjectStorage::Analysed, analysed, nullptr).Save(connection_.get(), id), 0);
    CComOgramData loaded;
    ASSERT_EQ(CTraceObjectStorage(CTraceObjectStorage::Analysed, loaded, nullptr).Load(connection_.get(), id), 0);
    ASSERT_EQ(loaded.GetContainer()->GetNumberOfRecords(), 500);
    for (LONG i = 0; i < 500; i += 3)
        for (LONG dye = 0; dye < 4; ++dye)
            EXPECT_NEAR(loaded.GetContainer()->GetValue(i, dye), points[static_cast<std::size_t>(i)].dye[dye], 0.0101);
}

TEST_P(TraceObjectStorageTest, YxgFilesAreNumberedAndImportedUnderNewNames)
{
    CComOgramData scan;
    FillScan(scan, 40);
    CSampleDataHeader header;
    ASSERT_EQ(CTraceObjectStorage(CTraceObjectStorage::GalvoScan, scan, &header).Save(connection_.get(), ScanID("Sweep")), 0);
    const std::filesystem::path folder = platform::WritableRoot() / "yxg";
    std::filesystem::create_directories(folder);
    for (int i = 0; i < 2; ++i) {
        std::string path = (folder / "sweep").string();
        ASSERT_TRUE(ExportGalvoScanToYxFile(*connection_, ScanID("Sweep"), path));
    }
    EXPECT_TRUE(std::filesystem::exists(folder / "sweep.YXG"));
    EXPECT_TRUE(std::filesystem::exists(folder / "sweep-1.YXG"));
    rawtracetest::KeepFuzzSeed(folder / "sweep.YXG", 1, "scan.yxg.bin");
    for (int i = 0; i < 2; ++i) {
        std::string path = (folder / "sweep").string();
        ASSERT_TRUE(ImportGalvoScanFromYxFile(*connection_, path, 0));
    }
    EXPECT_EQ(Rows("SELECT strObName FROM tblObHeader WHERE strObName LIKE 'Sweep%' ORDER BY strObName"),
              (std::vector<std::string>{"Sweep", "Sweep(1)", "Sweep(2)"}));
    CComOgramData loaded;
    CSampleDataHeader loadedHeader;
    ASSERT_EQ(CTraceObjectStorage(CTraceObjectStorage::GalvoScan, loaded, &loadedHeader).Load(connection_.get(), ScanID("Sweep(2)")), 0);
    EXPECT_EQ(UsedBytes(loaded), UsedBytes(scan));

    // A file cut short is refused and stores nothing.
    const auto size = std::filesystem::file_size(folder / "sweep.YXG");
    std::filesystem::resize_file(folder / "sweep.YXG", size - 20);
    std::string path = (folder / "sweep").string();
    EXPECT_FALSE(ImportGalvoScanFromYxFile(*connection_, path, 0));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM tblObHeader WHERE strObName LIKE 'Sweep%'").at(0), "3");
}

ON_EACH_ENGINE(TraceObjectStorageTest);

} // namespace
