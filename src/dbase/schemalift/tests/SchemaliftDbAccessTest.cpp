// Access files of older installations are imported into a new database of each engine and
// upgraded there; and the workstation's connect string.
#include "dbase/schemalift/SchemaliftDb.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "FakeComponents.h"
#include "UpgradeTestDatabase.h"
#include "dbase/rowbase/ConnectString.h"
#include "dbase/rowbase/tests/DbTestServers.h"
#include "dbase/schemalift/UpgradeStepSupport.h"
#include "inc/MainSchemaVersion.h"
#include "platform/base/Registry.h"
#include "platform/base/Roots.h"
#include "platform/ui/ScriptedPrompter.h"
#include "system/sysmaster/SystemManager.h"

namespace {

using schemalifttest::FakeAccessImporter;
using schemalifttest::ScopedAccessImporter;
using schemalifttest::ScopedDefaultCalibrations;

constexpr const char* connectStringKey = "SOFTWARE\\Orvane Tessaly\\BOFramework";

std::optional<std::string> WorkstationConnectString()
{
    return platform::RegistryKey::Open(HKEY_CURRENT_USER, connectStringKey).ReadString("ConnectString");
}

std::string SocketFolder()
{
    const char* folder = std::getenv("VAZ_TEST_PG_SOCKET_DIR");
    return folder != nullptr ? folder : "";
}

// An Access file of an older installation, imported on SQLite or on the PostgreSQL test cluster.
class SchemaliftDbAccessTest : public dbtest::EngineParamTest {
protected:
    void SetUp() override
    {
        postgres_ = OnPostgres();
        if (postgres_) {
            REQUIRE_POSTGRES_OR_SKIP(server);
            CSystemManager().SetSQLServerName(SocketFolder());
        }
        const std::filesystem::path folder = platform::WritableRoot() / "old";
        std::filesystem::create_directories(folder);
        // A file of its own for each test: the new databases of a process's earlier tests stay.
        static int files = 0;
        name_ = "OldLab" + std::to_string(getpid()) + "n" + std::to_string(++files);
        accessPath_ = (folder / (name_ + ".mdb")).string();
        std::ofstream(accessPath_) << "an Access file";
        target_ = CSchemaliftDb::ImportedDatabase(accessPath_);
        ASSERT_FALSE(target_.empty());
        FakeAccessImporter::tableNames = {"tblObHeader", "TBLVERSION"};
        // The importer copies a database of version 17000.
        FakeAccessImporter::import = [](const std::string& target) {
            if (!schemalifttest::CreateNewestDatabase(target))
                return false;
            DbConnection connection(target.c_str(), 1, -1);
            return connection.IsOpen() && schemalifttest::TakeBackTo(connection, 17000);
        };
    }

    void TearDown() override
    {
        if (!postgres_ || SocketFolder().empty())
            return;
        auto maintenance = ConnectString::ForPostgresql(SocketFolder(), "postgres", "");
        DbConnection server(maintenance->Text().c_str(), 1, -1);
        std::string name = name_;
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        dbtest::RunSql(server, "DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
        CSystemManager().SetSQLServerName("");
    }

    std::int32_t TargetVersion()
    {
        DbConnection connection(target_.c_str(), 1, -1);
        return connection.IsOpen() ? schemalift::ReadSchemaVersion(connection) : -1;
    }

    bool postgres_ = false;
    std::string name_;
    std::string accessPath_;
    std::string target_;
    ScopedAccessImporter importer_;
    ScopedDefaultCalibrations calibrations_;
    platform::ScriptedPrompter prompter_;
};
ON_EACH_ENGINE(SchemaliftDbAccessTest);

TEST_P(SchemaliftDbAccessTest, NewDatabaseIsNamedAfterTheFile)
{
    std::string lower = name_;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    const std::string expected =
        postgres_ ? ConnectString::ForPostgresql(SocketFolder(), lower, "")->Text()
                  : ConnectString::ForSqlite((platform::WritableRoot() / "old" / (name_ + ".sqlite")).string())->Text();
    EXPECT_EQ(target_, expected);
    EXPECT_EQ(CSchemaliftDb::ImportedDatabase(""), "");
    if (postgres_) {
        EXPECT_EQ(CSchemaliftDb::ImportedDatabase("/data/Old-Lab.mdb"), ""); // no plain SQL name
    }
}

TEST_P(SchemaliftDbAccessTest, FileIsImportedUpgradedAndTheProfilePointsAtIt)
{
    platform::ScopedPrompter scope(prompter_);
    CSchemaliftDb schemalift;
    ASSERT_TRUE(schemalift.UpgradeToSQL(accessPath_.c_str(), 2002, 2002, 3002));
    EXPECT_EQ(FakeAccessImporter::imported, std::vector<std::string>{target_});
    EXPECT_EQ(TargetVersion(), NewestMainSchemaVersion);
    std::string pathName;
    CSystemManager().GetDbasePathname(pathName, 0);
    EXPECT_EQ(pathName, accessPath_.substr(0, accessPath_.size() - 4));
    EXPECT_EQ(WorkstationConnectString(), target_);
    EXPECT_TRUE(std::filesystem::exists(accessPath_)); // never changed
    EXPECT_EQ(prompter_.Problems(), std::vector<std::string>{});

    // A second conversion keeps the database it finds.
    CSchemaliftDb again;
    EXPECT_TRUE(again.UpgradeToSQL(accessPath_.c_str(), 2002, 2002, 3002));
    EXPECT_EQ(FakeAccessImporter::imported.size(), 1u);
}

TEST_P(SchemaliftDbAccessTest, DatabaseThatIsNoDefaultLeavesProfileAndConnectStringAlone)
{
    platform::RegistryKey::Create(HKEY_CURRENT_USER, connectStringKey).WriteString("ConnectString", "DSN=Before");
    CSystemManager systemManager;
    ASSERT_TRUE(systemManager.InitINIFile());
    std::string before;
    systemManager.GetDbasePathname(before, 0);
    ASSERT_FALSE(before.empty());
    platform::ScopedPrompter scope(prompter_);
    CSchemaliftDb schemalift;
    ASSERT_TRUE(schemalift.UpgradeToSQL(accessPath_.c_str(), 4002, 2002, 3002));
    EXPECT_EQ(TargetVersion(), NewestMainSchemaVersion);
    std::string after;
    CSystemManager().GetDbasePathname(after, 0);
    EXPECT_EQ(after, before);
    EXPECT_EQ(WorkstationConnectString(), "DSN=Before");
}

TEST_P(SchemaliftDbAccessTest, FailedImportLeavesNoDatabaseBehind)
{
    FakeAccessImporter::import = [](const std::string& target) {
        schemalifttest::CreateNewestDatabase(target); // halfway, then it gives up
        return false;
    };
    CSchemaliftDb schemalift;
    EXPECT_FALSE(schemalift.UpgradeToSQL(accessPath_.c_str(), 2002, 2002, 3002));
    EXPECT_EQ(CSystemManager().GetDBUpdateState(), 2);
    // (Connecting to a SQLite file that is not there would make it.)
    if (postgres_) {
        EXPECT_EQ(TargetVersion(), -1);
    } else {
        EXPECT_FALSE(std::filesystem::exists(accessPath_.substr(0, accessPath_.size() - 4) + ".sqlite"));
    }
}

TEST_P(SchemaliftDbAccessTest, CheckOfTheFileImportsAndUpgrades)
{
    platform::ScopedPrompter scope(prompter_);
    CSchemaliftDb schemalift;
    EXPECT_TRUE(schemalift.IsValidVAZDatabase(accessPath_));
    EXPECT_TRUE(schemalift.CheckDatabaseVersion(accessPath_));
    EXPECT_EQ(TargetVersion(), NewestMainSchemaVersion);

    FakeAccessImporter::tableNames = {"tblObHeader"};
    EXPECT_FALSE(schemalift.IsValidVAZDatabase(accessPath_));
    std::string empty;
    EXPECT_FALSE(schemalift.IsValidVAZDatabase(empty));
    EXPECT_FALSE(schemalift.CheckDatabaseVersion(empty));
}

TEST(SchemaliftDbAccessWithoutImporterTest, NothingIsImportedOrCreated)
{
    const std::string accessPath = (platform::WritableRoot() / "Alone.mdb").string();
    CSchemaliftDb schemalift;
    std::string path = accessPath;
    EXPECT_FALSE(schemalift.IsValidVAZDatabase(path));
    EXPECT_FALSE(schemalift.CheckDatabaseVersion(path));
    EXPECT_FALSE(schemalift.UpgradeToSQL(accessPath.c_str(), 2002, 2002, 2002));
    EXPECT_FALSE(std::filesystem::exists(platform::WritableRoot() / "Alone.sqlite"));
}

TEST(SchemaliftDbConnectStringTest, WorkstationConnectStringNamesTheDatabaseWithoutAPassword)
{
    struct Case {
        const char* server;
        const char* catalog;
        std::optional<std::string> expected; // nothing: refused
    };
    const std::string longName(300, 'n');
    const Case cases[] = {
        {"", "Main", "DSN=Main"},
        {"", "Odd;Name", "DSN={Odd;Name}"},
        {"/run/vaz-pg", "main_db", ConnectString::ForPostgresql("/run/vaz-pg", "main_db", "")->Text()},
        {"dbhost.lab", "Main", ConnectString::ForPostgresql("dbhost.lab", "Main", "")->Text()},
        {"dbhost.lab", "Odd;Name", std::nullopt}, // no plain database name
        {"", longName.c_str(), std::nullopt},     // longer than its readers read
    };
    CSchemaliftDb schemalift;
    for (const Case& c : cases) {
        platform::RegistryKey::Create(HKEY_CURRENT_USER, connectStringKey).WriteString("ConnectString", "unchanged");
        CSystemManager().SetSQLServerName(c.server);
        EXPECT_EQ(schemalift.SetGRConnectString(c.catalog), c.expected.has_value()) << c.catalog;
        EXPECT_EQ(WorkstationConnectString(), c.expected.value_or("unchanged")) << c.catalog;
    }
    CSystemManager().SetSQLServerName("");
    EXPECT_FALSE(schemalift.SetGRConnectString(nullptr));
}

TEST(SchemaliftDbSizeTest, SizeOfADatabaseOnTheServer)
{
    CSchemaliftDb schemalift;
    CSystemManager().SetSQLServerName("");
    EXPECT_EQ(schemalift.GetSQLDBSizeMB("vaz_test"), 0);
    REQUIRE_POSTGRES_OR_SKIP(server);
    CSystemManager().SetSQLServerName(SocketFolder());
    const char* database = std::getenv("VAZ_TEST_PG_DATABASE");
    EXPECT_GT(schemalift.GetSQLDBSizeMB(database), 0);
    EXPECT_EQ(schemalift.GetSQLDBSizeMB("no_such_database"), 0);
    CSystemManager().SetSQLServerName("");
}

} // namespace
