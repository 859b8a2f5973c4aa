#include "dbase/storesetup/DatabaseInstaller.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "dbase/rowbase/tests/DbTestServers.h"
#include "dbase/rowbase/tests/DirectSql.h"
#include "dbase/schemalift/SchemaliftDb.h"
#include "dbase/storekeeper/DatabaseList.h"
#include "dbase/storesetup/PostgresInstallTarget.h"
#include "dbase/storesetup/SqliteInstallTarget.h"
#include "dbase/tablestore/DbVersion.h"
#include "dbase/tablestore/Project.h"
#include "inc/MainSchemaVersion.h"
#include "platform/base/ProfileFile.h"
#include "platform/base/Roots.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ScriptedPrompter.h"

namespace {

namespace fs = std::filesystem;

using Names = std::vector<std::string>;

// The entries of the database list in vaz.ini, by name.
struct Listed {
    std::string dsn;
    std::string connectString;
};

std::vector<Listed> ListedDatabases()
{
    DATABASELIST list;
    list.Load(false);
    std::vector<Listed> entries;
    for (const DATABASELIST* entry = list.pNext.get(); entry != nullptr; entry = entry->pNext.get())
        entries.push_back({entry->szDSN, entry->szConnectString});
    return entries;
}

Names ListedNames()
{
    Names names;
    for (const Listed& entry : ListedDatabases())
        names.push_back(entry.dsn);
    return names;
}

std::string ListedConnectString(const std::string& name)
{
    for (const Listed& entry : ListedDatabases()) {
        if (entry.dsn == name)
            return entry.connectString;
    }
    return {};
}

std::int32_t NewestVersion(DbConnection& connection)
{
    DbVersion version(connection);
    version.Exclude(DBVERSION_strNote);
    std::int32_t newest = 0;
    for (DBERR read = version.GetAllRows(0); read == DBERR_SUCCESS; read = version.GetNextRow())
        newest = std::max(newest, version.GetnVersion());
    return newest;
}

Names ProjectNames(DbConnection& connection)
{
    Project projects(connection);
    Names names;
    for (DBERR read = projects.GetAllRows(1); read == DBERR_SUCCESS; read = projects.GetNextRow())
        names.emplace_back(projects.GetstrProjectName());
    return names;
}

// A place whose new databases come with the main schema and a project already stored, as a
// server's template database can hand them out.
class PrefilledTarget : public InstallTarget {
public:
    explicit PrefilledTarget(std::unique_ptr<InstallTarget> place) : place_(std::move(place)) {}

    bool Connect() override { return place_->Connect(); }
    std::optional<std::vector<std::string>> DatabaseNames() override { return place_->DatabaseNames(); }
    bool Rename(const std::string& from, const std::string& to) override { return place_->Rename(from, to); }
    void Discard(const std::string& name) override { place_->Discard(name); }
    std::optional<std::string> ConnectString(const std::string& name) const override
    {
        return place_->ConnectString(name);
    }

    bool Create(const std::string& name) override
    {
        if (!place_->Create(name))
            return false;
        DATABASELIST list;
        DATABASELIST* entry = list.Add(name.c_str(), ConnectString(name).value().c_str(), true);
        return entry != nullptr && entry->CreateSchema(false) &&
               dbtest::RunSql(*entry->pConnection, "INSERT INTO tblProject (nIdProject, strProjectName) VALUES (2, 'Stale')");
    }

private:
    std::unique_ptr<InstallTarget> place_;
};

// Each case installs on its engine: SQLite files in a folder of its own, or databases of the
// PostgreSQL test cluster under names of this process (the cluster is shared), dropped again.
class DatabaseInstallerTest : public dbtest::EngineParamTest {
protected:
    void SetUp() override
    {
        DATABASELIST locator(nullptr);
        const std::string vazIni = DATABASELIST::GetVazIniPath();
        ASSERT_FALSE(vazIni.empty());
        (void)platform::ProfileFile(vazIni).DeleteSection("DATABASE");
        if (OnPostgres()) {
            REQUIRE_POSTGRES_OR_SKIP(server);
            server_ = server;
            name_ = "vaz_setup_" + std::to_string(getpid());
            target_ = PostgresTarget();
        } else {
            name_ = "VAZ";
            folder_ = platform::WritableRoot() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
            fs::remove_all(folder_);
            target_ = std::make_unique<SqliteInstallTarget>(folder_);
        }
    }

    void TearDown() override
    {
        // Every connection of the test is closed by now. The server ends its own workers on a
        // database it drops, which it may not do for a login that forces the drop.
        target_.reset();
        if (server_.empty())
            return;
        DbConnection maintenance(server_.c_str(), 1, -1);
        for (const std::string& name : {name_, name_ + "BAK0", name_ + "BAK1", name_ + "_template"})
            EXPECT_TRUE(dbtest::RunSql(maintenance, "DROP DATABASE IF EXISTS " + PostgresInstallTarget::QuotedIdentifier(name)))
                << name;
    }

    static std::unique_ptr<InstallTarget> PostgresTarget(const std::string& socket = {})
    {
        const char* folder = std::getenv("VAZ_TEST_PG_SOCKET_DIR");
        const char* user = std::getenv("VAZ_TEST_PG_USER");
        const char* port = std::getenv("VAZ_TEST_PG_PORT");
        return std::make_unique<PostgresInstallTarget>(socket.empty() ? folder : socket, user != nullptr ? user : "",
                                                       port != nullptr ? std::atoi(port) : 0);
    }

    bool Install(InstallMode mode, const std::string& name)
    {
        InstallProgress progress(out_);
        return DatabaseInstaller(*target_, progress).Install({mode, name});
    }

    // The program's whole run for a request; the steps the bar ended at.
    int Run(InstallMode mode, const std::string& name)
    {
        InstallProgress progress(out_);
        DatabaseInstaller(*target_, progress).Run({mode, name});
        return progress.Steps();
    }

    std::unique_ptr<DbConnection> Open(const std::string& name)
    {
        auto connection = std::make_unique<DbConnection>(target_->ConnectString(name).value().c_str(), 1, -1);
        EXPECT_TRUE(connection->IsOpen()) << name;
        return connection;
    }

    void AddProject(const std::string& name, std::int32_t id, const std::string& projectName)
    {
        auto connection = Open(name);
        Project project(*connection);
        project.SetnIdProject(id);
        project.SetstrProjectName(projectName.c_str());
        ASSERT_EQ(project.AddNewRow(), DBERR_SUCCESS);
    }

    std::ostringstream out_;
    std::string server_;
    std::string name_;
    fs::path folder_;
    std::unique_ptr<InstallTarget> target_;
};
ON_EACH_ENGINE(DatabaseInstallerTest);

TEST_P(DatabaseInstallerTest, NewDatabaseIsListedAndPassesTheDatabaseCoresCheck)
{
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scope(prompter);
    EXPECT_EQ(Run(InstallMode::Ordinary, name_), InstallProgress::FullSteps);

    const std::string connectString = ListedConnectString(name_);
    ASSERT_FALSE(connectString.empty()) << "listed in vaz.ini";
    EXPECT_EQ(connectString.find("PWD"), std::string::npos);
    DbConnection connection(connectString.c_str(), 1, -1);
    ASSERT_TRUE(connection.IsOpen());
    EXPECT_EQ(connection.DbmsKind(), OnPostgres() ? DBNAME_POSTGRESQL : DBNAME_SQLITE);
    EXPECT_EQ(NewestVersion(connection), NewestMainSchemaVersion);
    EXPECT_EQ(ProjectNames(connection), Names{"Default"});
    // What the database core runs on every main database it opens.
    EXPECT_TRUE(CSchemaliftDb().CheckDatabaseVersion(&connection, name_.c_str()));
    EXPECT_TRUE(prompter.Problems().empty());
}

TEST_P(DatabaseInstallerTest, InstallingAgainKeepsEachEarlierDatabaseUnderABackupName)
{
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scope(prompter);
    Run(InstallMode::Ordinary, name_);
    AddProject(name_, 2, "First");
    Run(InstallMode::Ordinary, name_);
    AddProject(name_, 2, "Second");
    Run(InstallMode::Ordinary, name_);
    EXPECT_TRUE(prompter.Problems().empty()) << out_.str();

    EXPECT_EQ(ProjectNames(*Open(name_)), Names{"Default"}) << "the new database is fresh";
    EXPECT_EQ(ProjectNames(*Open(name_ + "BAK0")), (Names{"Default", "First"}));
    EXPECT_EQ(ProjectNames(*Open(name_ + "BAK1")), (Names{"Default", "Second"}));
    EXPECT_EQ(ListedNames(), (Names{name_, name_ + "BAK0", name_ + "BAK1"}));
    EXPECT_EQ(ListedConnectString(name_ + "BAK1"), target_->ConnectString(name_ + "BAK1").value());
}

TEST_P(DatabaseInstallerTest, NewDatabaseThatCameWithTablesGetsTheSchemaAnew)
{
    target_ = std::make_unique<PrefilledTarget>(std::move(target_));
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scope(prompter);
    EXPECT_EQ(Run(InstallMode::Ordinary, name_), InstallProgress::FullSteps);
    EXPECT_TRUE(prompter.Problems().empty()) << prompter.Problems().front();
    auto connection = Open(name_);
    EXPECT_EQ(ProjectNames(*connection), Names{"Default"});
    EXPECT_EQ(NewestVersion(*connection), NewestMainSchemaVersion);
}

TEST_P(DatabaseInstallerTest, DatabaseInUseIsNeitherMovedNorReplaced)
{
    ASSERT_TRUE(Install(InstallMode::Ordinary, name_));
    AddProject(name_, 2, "Kept");
    // An open connection holds the server's database; beside a SQLite file a journal stands for
    // work that only its file's owner may finish.
    std::unique_ptr<DbConnection> holder;
    if (OnPostgres())
        holder = Open(name_);
    else
        std::ofstream(static_cast<SqliteInstallTarget&>(*target_).File(name_).string() + "-journal") << "";

    platform::ScriptedPrompter prompter;
    prompter.ExpectMessageBox(DatabaseInstaller::CannotRenameText, MB_OK, IDOK)
        .ExpectMessageBox(DatabaseInstaller::NotInstalledText, MB_OK, IDOK);
    platform::ScopedPrompter scope(prompter);
    EXPECT_EQ(Run(InstallMode::Ordinary, name_), InstallProgress::FullSteps);
    EXPECT_TRUE(prompter.Problems().empty()) << prompter.Problems().front();

    holder.reset();
    if (!OnPostgres())
        fs::remove(static_cast<SqliteInstallTarget&>(*target_).File(name_).string() + "-journal");
    EXPECT_EQ(ProjectNames(*Open(name_)), (Names{"Default", "Kept"}));
    const auto names = target_->DatabaseNames();
    ASSERT_TRUE(names.has_value());
    EXPECT_EQ(std::count(names->begin(), names->end(), name_ + "BAK0"), 0);
}

TEST_P(DatabaseInstallerTest, ExistingUserTemplateIsLeftAsItIs)
{
    const std::string name = OnPostgres() ? name_ : std::string(DatabaseInstaller::UserTemplateName);
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scope(prompter);
    Run(InstallMode::UserTemplate, name);
    AddProject(name, 2, "Kept");
    EXPECT_FALSE(Install(InstallMode::UserTemplate, name));
    Run(InstallMode::UserTemplate, name);
    EXPECT_TRUE(prompter.Problems().empty()) << "no message";
    EXPECT_EQ(ProjectNames(*Open(name)), (Names{"Default", "Kept"}));
    EXPECT_EQ(ListedNames(), Names{name});
}

TEST_P(DatabaseInstallerTest, TemplateIsBuiltButNotListed)
{
    const std::string name = name_ + "_template";
    ASSERT_TRUE(Install(InstallMode::TemplateBuilding, name));
    EXPECT_EQ(NewestVersion(*Open(name)), NewestMainSchemaVersion);
    EXPECT_TRUE(ListedNames().empty());

    // A second build never replaces the first, and reports nothing.
    AddProject(name, 2, "Kept");
    EXPECT_TRUE(Install(InstallMode::TemplateBuilding, name));
    EXPECT_EQ(ProjectNames(*Open(name)), (Names{"Default", "Kept"}));
}

TEST_P(DatabaseInstallerTest, NamesThatCouldChangeAStatementOrPathAreRefused)
{
    const std::vector<std::string> refused = {"A\"B", "A[B]", "a b", "../escape", "x;DROP", ".hidden", std::string(64, 'n')};
    for (const std::string& name : refused) {
        EXPECT_FALSE(Install(InstallMode::TemplateBuilding, name)) << name;
        EXPECT_FALSE(Install(InstallMode::Ordinary, name)) << name;
    }
    const auto names = target_->DatabaseNames();
    if (!OnPostgres()) {
        EXPECT_FALSE(names.has_value()) << "nothing was reached, not even the folder";
    }
    EXPECT_FALSE(fs::exists(platform::WritableRoot() / "escape.db"));
}

TEST_P(DatabaseInstallerTest, UnreachablePlaceIsToldAndNothingIsListed)
{
    if (OnPostgres()) {
        target_ = PostgresTarget((platform::WritableRoot() / "no-server").string());
    } else {
        std::ofstream(platform::WritableRoot() / "not-a-folder") << "a file";
        target_ = std::make_unique<SqliteInstallTarget>(platform::WritableRoot() / "not-a-folder");
    }
    platform::ScriptedPrompter prompter;
    prompter.ExpectMessageBox(DatabaseInstaller::CannotConnectText, MB_OK, IDOK)
        .ExpectMessageBox(DatabaseInstaller::NotInstalledText, MB_OK, IDOK);
    platform::ScopedPrompter scope(prompter);
    InstallProgress progress(out_);
    DatabaseInstaller(*target_, progress).Run("");
    EXPECT_TRUE(prompter.Problems().empty()) << prompter.Problems().front();
    EXPECT_TRUE(ListedNames().empty());
    EXPECT_EQ(progress.Steps(), InstallProgress::FullSteps);
}

// The whole run by command line, on the SQLite folder only: the names are fixed there, and the
// cluster is shared with other test processes.
class DatabaseInstallerRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DATABASELIST locator(nullptr);
        (void)platform::ProfileFile(DATABASELIST::GetVazIniPath()).DeleteSection("DATABASE");
        folder_ = platform::WritableRoot() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(folder_);
        target_ = std::make_unique<SqliteInstallTarget>(folder_);
    }

    // Runs the program's logic and tells the number of steps the bar ended at.
    int Run(const std::string& commandLine)
    {
        InstallProgress progress(out_);
        DatabaseInstaller(*target_, progress).Run(commandLine);
        return progress.Steps();
    }

    std::ostringstream out_;
    fs::path folder_;
    std::unique_ptr<SqliteInstallTarget> target_;
};

TEST_F(DatabaseInstallerRunTest, CommandLineChoosesTheModeWithoutRegardToCase)
{
    struct Case {
        std::string commandLine;
        InstallMode mode;
        std::string name;
    };
    const Case cases[] = {
        {"", InstallMode::Ordinary, "VAZ"},
        {"vaz", InstallMode::Ordinary, "VAZ"},
        {"usertemplate", InstallMode::UserTemplate, "USERTEMPLATE"},
        {"UserTemplate", InstallMode::UserTemplate, "USERTEMPLATE"},
        {"ABC", InstallMode::TemplateBuilding, "ABC"},
        {"VAZ2", InstallMode::TemplateBuilding, "VAZ2"},
    };
    for (const Case& test : cases) {
        const InstallRequest request = ParseInstallCommandLine(test.commandLine);
        EXPECT_EQ(request.mode, test.mode) << test.commandLine;
        EXPECT_EQ(request.databaseName, test.name) << test.commandLine;
    }
}

TEST_F(DatabaseInstallerRunTest, OrdinaryRunsInstallListAndKeepTheEarlierDatabase)
{
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scope(prompter);
    EXPECT_EQ(Run("vaz"), InstallProgress::FullSteps);
    EXPECT_EQ(Run("VAZ"), InstallProgress::FullSteps);
    EXPECT_TRUE(fs::exists(folder_ / "VAZ.db"));
    EXPECT_TRUE(fs::exists(folder_ / "VAZBAK0.db"));
    EXPECT_EQ(ListedNames(), (Names{"VAZ", "VAZBAK0"}));
    EXPECT_TRUE(prompter.Problems().empty());
}

TEST_F(DatabaseInstallerRunTest, UserTemplateIsListedAlsoWhenItExistedAlready)
{
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scope(prompter);
    EXPECT_EQ(Run("USERTEMPLATE"), InstallProgress::FullSteps);
    DATABASELIST list(nullptr);
    list.Load(false);
    list.Clear();
    ASSERT_TRUE(list.Save());
    const auto before = fs::last_write_time(folder_ / "USERTEMPLATE.db");

    EXPECT_EQ(Run("usertemplate"), InstallProgress::FullSteps);
    EXPECT_EQ(ListedNames(), Names{"USERTEMPLATE"});
    EXPECT_EQ(fs::last_write_time(folder_ / "USERTEMPLATE.db"), before);
    EXPECT_TRUE(prompter.Problems().empty()) << "no message";
}

TEST_F(DatabaseInstallerRunTest, RefusedTemplateNameIsNotInstalled)
{
    platform::ScriptedPrompter prompter;
    prompter.ExpectMessageBox(DatabaseInstaller::NotInstalledText, MB_OK, IDOK);
    platform::ScopedPrompter scope(prompter);
    EXPECT_EQ(Run("AB\"C"), InstallProgress::FullSteps);
    EXPECT_TRUE(prompter.Problems().empty()) << prompter.Problems().front();
    EXPECT_FALSE(fs::exists(folder_));
    EXPECT_NE(out_.str().find("Creating Database Template..."), std::string::npos);
}

TEST_F(DatabaseInstallerRunTest, TemplateBuildingListsNothing)
{
    EXPECT_EQ(Run("ABC"), InstallProgress::FullSteps);
    EXPECT_TRUE(fs::exists(folder_ / "ABC.db"));
    EXPECT_TRUE(ListedNames().empty());
}

} // namespace
