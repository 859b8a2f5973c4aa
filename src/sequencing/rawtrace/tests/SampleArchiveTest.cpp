// Sample archives and ".YXS" object files: names taken on restore, numbered exports, the older
// layouts and refused versions.
#include "sequencing/rawtrace/SampleArchive.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "dbase/rowbase/tests/DbTestServers.h"
#include "dbase/storecore/tests/StorecoreTestDatabase.h"
#include "dbase/tablestore/ObHeader.h"
#include "dbase/tablestore/OgramData.h"
#include "dbase/tablestore/SampleDataV1.h"
#include "dbase/tablestore/SampleDataV2.h"
#include "inc/ErrorReport.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "platform/base/Roots.h"
#include "sequencing/method/VazTimePgmEvents.h"
#include "sequencing/rawtrace/ComSampleData.h"
#include "sequencing/rawtrace/ImpPermStgSampleData.h"
#include "sequencing/rawtrace/tests/TraceTestSupport.h"
#include "system/toolbelt/objects/MemArchive.h"

namespace {

class SampleArchiveTest : public storecoretest::MainDatabaseConnectionTest {
protected:
    SampleArchiveTest() : MainDatabaseConnectionTest(0) {}

    void SetUp() override
    {
        MainDatabaseConnectionTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        sample_.SetID(CSampleDataID("Run 7"));
        for (LONG id : {4, 2, 1, 14, 16})
            sample_.GetHeader().TimePgm().AddTail(CreateVazTimePgmEvent(id));
        ASSERT_EQ(sample_.GetStorage().FakeDeviceLoad(CComSampleData::DeviceVaz, 1), 0);
        ASSERT_EQ(sample_.GetStorage().Save(connection_.get()), 0);
        key_ = std::stol(Rows("SELECT nIdObHeader FROM tblObHeader WHERE strObName = 'Run 7'").at(0));
    }

    std::vector<BYTE> Archive(LONG version = SampleArchiveVersion)
    {
        platform::MemFile file;
        {
            platform::Archive archive(file, platform::Archive::store);
            EXPECT_TRUE(ArchiveSampledata(*connection_, archive, key_));
        }
        std::vector<BYTE> bytes = file.Detach();
        std::memcpy(bytes.data(), &version, 4);
        return bytes;
    }

    BOOL Restore(std::vector<BYTE> bytes, LONG& newKey)
    {
        platform::MemFile file(std::move(bytes));
        platform::Archive archive(file, platform::Archive::load);
        return RestoreSampledata(*connection_, archive, newKey, 0);
    }

    CComSampleData sample_;
    LONG key_ = 0;
};

TEST_P(SampleArchiveTest, RestoringThreeTimesGivesNumberedNamesWithTheirOwnRows)
{
    const std::vector<BYTE> bytes = Archive();
    for (const char* expected : {"Run 7(1)", "Run 7(2)", "Run 7(3)"}) {
        LONG newKey = 0;
        ASSERT_TRUE(Restore(bytes, newKey));
        ASSERT_NE(newKey, 0);
        CComSampleData restored;
        restored.SetID(CSampleDataID(expected));
        ASSERT_EQ(restored.GetStorage().Load(connection_.get()), 0) << expected;
        EXPECT_EQ(rawtracetest::UsedBytes(restored.GetOgramData()), rawtracetest::UsedBytes(sample_.GetOgramData()));
        EXPECT_EQ(restored.GetHeader().TimePgm().GetCount(), 5);
        EXPECT_EQ(Rows("SELECT COUNT(*) FROM tblTimePgmEvent1 WHERE nIdfSampleData = " + std::to_string(newKey)).at(0),
                  "6");
    }
}

// An archive of an older version: the same rows with the sample row in that version's layout.
template <class OldLayout>
std::vector<BYTE> OldArchive(DbConnection& connection, LONG key, std::int32_t version)
{
    platform::MemFile file;
    {
        platform::Archive archive(file, platform::Archive::store);
        archive << version;
        ObHeader header(connection);
        EXPECT_EQ(header.GetRow(key), DBERR_SUCCESS);
        header.SerializeSchemaDescription(archive);
        header.SchemaConformingSerialize(archive);
        OldLayout row(connection);
        EXPECT_EQ(row.GetRow(key), DBERR_SUCCESS);
        row.Serialize(archive, 0);
        OgramData trace(connection);
        EXPECT_EQ(trace.GetRow(key), DBERR_SUCCESS);
        trace.Serialize(archive, 0);
        archive << static_cast<std::int32_t>(0) << static_cast<std::int32_t>(0);
    }
    return file.Detach();
}

TEST_P(SampleArchiveTest, OlderLayoutsAreReadAndUnknownVersionsRefused)
{
    Sql("UPDATE tblSampleData SET tCapNumberOfHoursUsed = 77 WHERE nIdfObHeader = " + std::to_string(key_));
    std::vector<BYTE> bytes = Archive();
    LONG v2Key = 0;
    LONG newKey = 0;
    ASSERT_TRUE(Restore(OldArchive<SampleDataV2>(*connection_, key_, 2), v2Key));
    ASSERT_TRUE(Restore(OldArchive<SampleDataV1>(*connection_, key_, 1), newKey));
    for (const char* name : {"Run 7(1)", "Run 7(2)"}) {
        CComSampleData restored;
        restored.SetID(CSampleDataID(name));
        ASSERT_EQ(restored.GetStorage().Load(connection_.get()), 0) << name;
        EXPECT_EQ(rawtracetest::UsedBytes(restored.GetOgramData()), rawtracetest::UsedBytes(sample_.GetOgramData()));
    }
    // The version 1 layout has no hours columns: they keep the database default.
    const std::string hours = "SELECT tCapNumberOfHoursUsed FROM tblSampleData WHERE nIdfObHeader = ";
    EXPECT_EQ(Rows(hours + std::to_string(v2Key)), std::vector<std::string>{"77"});
    EXPECT_NE(Rows(hours + std::to_string(newKey)), std::vector<std::string>{"77"});

    for (LONG version : {0, 4}) {
        newKey = 7;
        EXPECT_FALSE(Restore(Archive(version), newKey)) << version;
        EXPECT_EQ(newKey, 0);
    }
    bytes.resize(bytes.size() - 10);
    EXPECT_THROW(Restore(bytes, newKey), platform::ArchiveException);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM tblObHeader WHERE strObName LIKE 'Run 7%'").at(0), "3");
}

TEST_P(SampleArchiveTest, ExportsAreNumberedAndImportsTakeNewNames)
{
    const std::filesystem::path folder = platform::WritableRoot() / "yxs";
    std::filesystem::create_directories(folder);
    std::string first = (folder / "run.txt").string();
    ASSERT_TRUE(ExportSampleToYxFile(*connection_, "Run 7", first));
    EXPECT_EQ(std::filesystem::path(first).filename(), "run.YXS");
    std::string second = (folder / "run").string();
    ASSERT_TRUE(ExportSampleToYxFile(*connection_, "Run 7", second));
    EXPECT_TRUE(std::filesystem::exists(folder / "run.YXS"));
    EXPECT_TRUE(std::filesystem::exists(folder / "run-1.YXS"));
    rawtracetest::KeepFuzzSeed(folder / "run.YXS", 0, "sample.yxs.bin");
    std::string missing = (folder / "none").string();
    EXPECT_FALSE(ExportSampleToYxFile(*connection_, "Never stored", missing));

    for (int i = 0; i < 2; ++i) {
        std::string name = (folder / "run").string();
        ASSERT_TRUE(ImportSampleFromYxFile(*connection_, name, 0));
    }
    EXPECT_EQ(Rows("SELECT strObName FROM tblObHeader WHERE strObName LIKE 'Run 7%' ORDER BY strObName"),
              (std::vector<std::string>{"Run 7", "Run 7(1)", "Run 7(2)"}));
}

ON_EACH_ENGINE(SampleArchiveTest);

} // namespace
