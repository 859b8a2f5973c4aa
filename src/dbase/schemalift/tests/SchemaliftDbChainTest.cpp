// Which steps the version check runs for each stored version, what it tells the user, and the
// default objects it asks for afterwards. The steps themselves are stand-ins that only write
// their version row; the real steps are tested on real old databases in SchemaliftDbUpgradeTest.
#include "dbase/schemalift/SchemaliftDb.h"

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "FakeComponents.h"
#include "UpgradeTestDatabase.h"
#include "dbase/schemalift/UpgradeStepSupport.h"
#include "dbase/tablestore/DbVersion.h"
#include "inc/MainSchemaVersion.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ScriptedPrompter.h"
#include "system/sysmaster/SystemManager.h"

namespace {

using dbtest::RunSql;
using schemalifttest::ScopedDefaultCalibrations;
using dbtest::PrivateDatabaseTest;

constexpr const char* refusal =
    "Cannot update database from software version 1.1 or below.\n Please contact Qvs Representatives.";
constexpr const char* notConverted = "Warning. The database was not converted.";

// Records the steps the chain runs; each only writes its version row, unless told to fail.
class RecordingSchemalift : public CSchemaliftDb {
public:
    std::vector<std::string> steps;
    std::string failing; // the step that fails after writing its version row

protected:
    bool UpdateFromVer17To18(DbConnection& c) override { return Step(c, "17To18", 18000); }
    bool UpdateFromVer18To19(DbConnection& c) override { return Step(c, "18To19", 19000); }
    bool UpdateFromVer19To20(DbConnection& c) override { return Step(c, "19To20", 20000); }
    bool UpdateFromVer20To21(DbConnection& c) override { return Step(c, "20To21", 21000); }
    bool UpdateFromVer21To22(DbConnection& c) override { return Step(c, "21To22", 22000); }
    bool UpdateFromVer22To23(DbConnection& c) override { return Step(c, "22To23", 23000); }
    bool UpdateFromVer23To24(DbConnection& c) override { return Step(c, "23To24", 24000); }
    bool UpdateFromVer24To25(DbConnection& c) override { return Step(c, "24To25", 25000); }
    bool UpdateFromVer25To26(DbConnection& c) override { return Step(c, "25To26", 26000); }
    bool UpdateFromVer26To31(DbConnection& c) override { return Step(c, "26To31", 31000); }
    bool UpdateFromVer31To32(DbConnection& c) override { return Step(c, "31To32", 32000); }
    bool UpdateFromVer32To33(DbConnection& c) override { return Step(c, "32To33", 33000); }
    bool UpdateFromVer33To34(DbConnection& c) override { return Step(c, "33To34", 34000); }
    bool UpdatePeakdeskResultTable(DbConnection&) override
    {
        steps.push_back("ResultTable");
        return true;
    }

private:
    bool Step(DbConnection& connection, const char* name, std::int32_t version)
    {
        steps.push_back(name);
        return schemalift::AppendVersionRow(connection, version) && failing != name;
    }
};

class SchemaliftDbChainTest : public PrivateDatabaseTest {
protected:
    // A database that holds nothing but its version rows, the highest being `version`.
    void StoreVersion(std::int32_t version)
    {
        DbVersion table(*connection_);
        ASSERT_EQ(table.CreateTable(0, 0), DBERR_SUCCESS);
        if (version == 0)
            return;
        table.ClearRow();
        table.SetPrimaryKey(version);
        ASSERT_EQ(table.AddNewRow(), DBERR_SUCCESS);
        table.SetPrimaryKey(1000);
        ASSERT_EQ(table.AddNewRow(), DBERR_SUCCESS);
    }

    platform::ScriptedPrompter prompter_;
};
ON_EACH_ENGINE(SchemaliftDbChainTest);

const std::vector<std::string> wholeChain = {"17To18", "18To19", "19To20",      "20To21", "21To22",
                                             "22To23", "23To24", "24To25",      "ResultTable", "25To26",
                                             "26To31", "31To32", "32To33", "33To34"};
const std::vector<std::string> calibrationsOf18And25 = {
    "mobility DefaultDyeMobilityCalibration id=-1 flags=3 zero=0",
    "size DefaultStandardMobilityReference id=-1 flags=3",
    "mobility NoCorrection id=-1 flags=3 zero=1",
    "free",
};

TEST_P(SchemaliftDbChainTest, EachStoredVersionRunsItsPartOfTheChain)
{
    struct Case {
        std::int32_t stored;
        bool accepted;
        std::vector<std::string> steps;
        std::vector<std::string> calibrations;
    };
    const Case cases[] = {
        {0, false, {}, {}}, // an empty version table
        {16000, false, {}, {}},
        {16001, true, wholeChain, calibrationsOf18And25},
        {17000, true, wholeChain, calibrationsOf18And25},
        {23000,
         true,
         {"23To24", "24To25", "ResultTable", "25To26", "26To31", "31To32", "32To33", "33To34"},
         {"mobility NoCorrection id=-1 flags=3 zero=1", "free"}},
        {25000, true, {"ResultTable", "25To26", "26To31", "31To32", "32To33", "33To34"}, {}},
        // Between 25000 and 26000 the result table is left alone by both entries.
        {25500, true, {"26To31", "31To32", "32To33", "33To34"}, {}},
        {26000, true, {"ResultTable", "26To31", "31To32", "32To33", "33To34"}, {}},
        {31000, true, {"31To32", "32To33", "33To34"}, {}},
        {32000, true, {"32To33", "33To34"}, {}},
        {33000, true, {"33To34"}, {}},
        {34000, true, {}, {}},
        {45000, true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(RunSql(*connection_, "DROP TABLE IF EXISTS tblVersion"));
        StoreVersion(c.stored);
        ScopedDefaultCalibrations calibrations;
        platform::ScriptedPrompter prompter;
        if (!c.accepted)
            prompter.ExpectMessageBox(refusal, MB_OK | MB_ICONINFORMATION, IDOK);
        platform::ScopedPrompter scope(prompter);

        RecordingSchemalift schemalift;
        EXPECT_EQ(schemalift.CheckDatabaseVersion(connection_.get(), "Main"), c.accepted);
        EXPECT_EQ(schemalift.steps, c.steps);
        EXPECT_EQ(schemalifttest::FakeDefaultCalibrations::calls, c.calibrations);
        EXPECT_EQ(prompter.Problems(), std::vector<std::string>{});
        const std::int32_t expected = !c.steps.empty() ? NewestMainSchemaVersion : c.stored;
        EXPECT_EQ(schemalift::ReadSchemaVersion(*connection_), expected);
        if (!c.steps.empty()) {
            EXPECT_EQ(CSystemManager().GetDBUpdateState(), 2);
        }
    }
}

TEST_P(SchemaliftDbChainTest, FailedStepStopsTheChainWithTheDatabaseBeforeIt)
{
    StoreVersion(17000);
    ScopedDefaultCalibrations calibrations;
    prompter_.ExpectMessageBox(notConverted, MB_OK, IDOK);
    platform::ScopedPrompter scope(prompter_);
    RecordingSchemalift schemalift;
    schemalift.failing = "22To23";

    EXPECT_FALSE(schemalift.CheckDatabaseVersion(connection_.get(), "Main"));
    EXPECT_EQ(schemalift.steps, (std::vector<std::string>{"17To18", "18To19", "19To20", "20To21", "21To22", "22To23"}));
    EXPECT_EQ(schemalift::ReadSchemaVersion(*connection_), 22000);
    // The steps that committed still get their default objects.
    EXPECT_EQ(schemalifttest::FakeDefaultCalibrations::calls,
              (std::vector<std::string>{"mobility DefaultDyeMobilityCalibration id=-1 flags=3 zero=0",
                                        "size DefaultStandardMobilityReference id=-1 flags=3", "free"}));
    EXPECT_EQ(prompter_.Problems(), std::vector<std::string>{});

    // The next check starts again with the step that failed.
    RecordingSchemalift again;
    platform::ScriptedPrompter quiet;
    platform::ScopedPrompter quietScope(quiet);
    EXPECT_TRUE(again.CheckDatabaseVersion(connection_.get(), "Main"));
    EXPECT_EQ(again.steps.front(), "22To23");
    EXPECT_EQ(schemalift::ReadSchemaVersion(*connection_), NewestMainSchemaVersion);
}

TEST_P(SchemaliftDbChainTest, MissingCalibrationObjectsAreReported)
{
    StoreVersion(17000);
    prompter_.ExpectMessageBox("Could not create FragMobilityCalib", MB_OK | MB_ICONEXCLAMATION, IDOK)
        .ExpectMessageBox("Could not create FragSizeCalib", MB_OK | MB_ICONEXCLAMATION, IDOK)
        .ExpectMessageBox("Could not create DyeMobilityCalib", MB_OK | MB_ICONEXCLAMATION, IDOK);
    platform::ScopedPrompter scope(prompter_);
    RecordingSchemalift schemalift;
    EXPECT_TRUE(schemalift.CheckDatabaseVersion(connection_.get(), "Main"));
    EXPECT_EQ(prompter_.Problems(), std::vector<std::string>{});
}

TEST_P(SchemaliftDbChainTest, NewDatabasePassesWithoutAStep)
{
    ASSERT_TRUE(schemalifttest::CreateNewestDatabase(database_->ConnectString()));
    platform::ScopedPrompter scope(prompter_);
    RecordingSchemalift recording;
    EXPECT_TRUE(recording.CheckDatabaseVersion(connection_.get(), "New"));
    EXPECT_TRUE(recording.steps.empty());
    CSchemaliftDb real;
    EXPECT_TRUE(real.IsValidVAZDatabase(connection_.get()));
    EXPECT_TRUE(real.CheckDatabaseVersion(connection_.get(), "New"));
    EXPECT_TRUE(real.CheckDatabaseVersion(connection_.get(), std::string("NewDsn")));
    EXPECT_EQ(prompter_.Problems(), std::vector<std::string>{});
}

TEST_P(SchemaliftDbChainTest, DataSourceCheckAcceptsTheNewestVersionOnly)
{
    CSchemaliftDb schemalift;
    for (auto [stored, accepted] : {std::pair{33000, false}, {34000, true}, {45000, true}}) {
        ASSERT_TRUE(RunSql(*connection_, "DROP TABLE IF EXISTS tblVersion"));
        StoreVersion(stored);
        EXPECT_EQ(schemalift.CheckDatabaseVersion(connection_.get(), std::string("Dsn")), accepted) << stored;
    }
}

TEST_P(SchemaliftDbChainTest, NoConnectionNoDatabase)
{
    CSchemaliftDb schemalift;
    DbConnection closed("DRIVER={No Such Driver}", 1, -1);
    EXPECT_FALSE(schemalift.CheckDatabaseVersion(nullptr, "Main"));
    EXPECT_FALSE(schemalift.CheckDatabaseVersion(&closed, "Main"));
    EXPECT_FALSE(schemalift.CheckDatabaseVersion(&closed, std::string("Dsn")));
    EXPECT_FALSE(schemalift.IsValidVAZDatabase(&closed));
    EXPECT_FALSE(schemalift.IsValidVAZDatabase(connection_.get())); // no tblVersion
}

TEST_P(SchemaliftDbChainTest, UpgradeNeedsALoginThatMayChangeTheSchema)
{
    if (std::string(GetParam()) != "SQLite")
        GTEST_SKIP() << "the test cluster's login owns every database it makes";
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write any file";
    StoreVersion(32000);
    char file[4096] = {};
    ASSERT_TRUE(connection_->GetAccessPath(file, sizeof file));
    connection_.reset();
    std::filesystem::permissions(file, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    auto readOnly = database_->Connect(&reporter_);
    prompter_.ExpectMessageBox("This login does not have full access to database 'Main'.\n The database file and its "
                               "folder must be writable.",
                               MB_OK | MB_ICONINFORMATION, IDOK);
    platform::ScopedPrompter scope(prompter_);
    RecordingSchemalift schemalift;
    const bool accepted = schemalift.CheckDatabaseVersion(readOnly.get(), "Main");
    std::filesystem::permissions(file, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    EXPECT_FALSE(accepted);
    EXPECT_TRUE(schemalift.steps.empty());
    EXPECT_EQ(prompter_.Problems(), std::vector<std::string>{});
}

} // namespace
