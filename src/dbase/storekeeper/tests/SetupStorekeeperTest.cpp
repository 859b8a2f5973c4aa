#include "dbase/storekeeper/SetupStorekeeper.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dbase/rowbase/ConnectString.h"
#include "dbase/tablestore/DbVersion.h"
#include "dbase/tablestore/ObHeader.h"
#include "dbase/tablestore/Project.h"
#include "platform/base/ProfileFile.h"
#include "platform/base/Roots.h"

namespace {

namespace fs = std::filesystem;

using storekeeper::CStorekeeper;

using Names = std::vector<std::string>;

Names ItemsOf(const CStorekeeper& manager, std::int32_t handle)
{
    Names items;
    std::string item;
    for (std::int32_t index = 0; manager.GetStringlistItem(handle, index, item); ++index)
        items.push_back(item);
    return items;
}

std::string FileBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& file, const std::string& bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// Each test starts from an empty list in vaz.ini and user data sources of its own: the driver
// manager reads them from the file ODBCINI names.
class SetupStorekeeperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DATABASELIST locator(nullptr);
        const std::string vazIni = DATABASELIST::GetVazIniPath();
        ASSERT_FALSE(vazIni.empty());
        (void)platform::ProfileFile(vazIni).DeleteSection("DATABASE");
        root_ = platform::WritableRoot() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(root_);
        fs::create_directories(root_);
        odbcIni_ = root_ / "odbc.ini";
        WriteFile(odbcIni_, "");
        setenv("ODBCINI", odbcIni_.c_str(), 1);
    }

    void TearDown() override { unsetenv("ODBCINI"); }

    // A user data source on a SQLite file of the test's own.
    fs::path AddUserDataSource(const std::string& name)
    {
        const fs::path file = root_ / (name + ".db");
        std::ofstream(odbcIni_, std::ios::app) << "[" << name << "]\nDriver=SQLite3\nDatabase=" << file.string()
                                               << "\n";
        return file;
    }

    static std::vector<std::string> ListedNames()
    {
        DATABASELIST list;
        list.Load(false);
        std::vector<std::string> names;
        for (const DATABASELIST* entry = list.pNext.get(); entry != nullptr; entry = entry->pNext.get())
            names.emplace_back(entry->szDSN);
        return names;
    }

    fs::path root_;
    fs::path odbcIni_;
};

TEST_F(SetupStorekeeperTest, HandlesAreTakenLowestFirstUntilAllAreOpen)
{
    CStorekeeper manager(nullptr);
    const std::string folder = root_.string() + "/";
    std::int32_t handle = -2;
    for (std::int32_t expected = 0; expected < CStorekeeper::HandleCount; ++expected) {
        ASSERT_TRUE(manager.BuildFileList(folder.c_str(), false, &handle));
        ASSERT_EQ(handle, expected);
    }
    EXPECT_EQ(manager.AllocHandle(), -1);
    EXPECT_FALSE(manager.BuildFileList(folder.c_str(), false, &handle));
    EXPECT_EQ(handle, -1);

    EXPECT_TRUE(manager.CloseHandle(0));
    EXPECT_EQ(manager.AllocHandle(), 0);
    EXPECT_TRUE(manager.CloseHandle(0)) << "closing a free slot";
    EXPECT_FALSE(manager.CloseHandle(CStorekeeper::HandleCount));
    EXPECT_FALSE(manager.CloseHandle(-1));
    std::string item;
    EXPECT_FALSE(manager.GetStringlistItem(0, 0, item)) << "a free slot";
    EXPECT_FALSE(manager.GetStringlistItem(CStorekeeper::HandleCount, 0, item));
    EXPECT_FALSE(manager.GetStringlistItem(1, -1, item));
}

TEST_F(SetupStorekeeperTest, FileListsHoldExactlyTheFilesOrTheFolders)
{
    WriteFile(root_ / "scan" / "alpha.fsa", "a");
    WriteFile(root_ / "scan" / "beta", "b");
    WriteFile(root_ / "scan" / "Alpine.txt", "c");
    fs::create_directories(root_ / "scan" / "runs");
    fs::create_directories(root_ / "scan" / "al-folder");
    CStorekeeper manager(nullptr);
    const std::string folder = (root_ / "scan").string();

    struct Case {
        std::string prefix;
        bool directories;
        Names expected;
    };
    const Case cases[] = {
        {folder + "/", false, {"alpha.fsa", "Alpine.txt", "beta"}},
        {folder + "/", true, {"al-folder", "runs"}},
        {folder + "/al", false, {"alpha.fsa", "Alpine.txt"}},
        {folder + "/al", true, {"al-folder"}},
        {folder + "\\be", false, {"beta"}},
    };
    for (const Case& test : cases) {
        std::int32_t handle = -2;
        ASSERT_TRUE(manager.BuildFileList(test.prefix.c_str(), test.directories, &handle)) << test.prefix;
        EXPECT_EQ(ItemsOf(manager, handle), test.expected) << test.prefix << " directories " << test.directories;
        EXPECT_TRUE(manager.CloseHandle(handle));
    }

    std::int32_t handle = -2;
    EXPECT_FALSE(manager.BuildFileList((folder + "/zzz").c_str(), false, &handle)) << "nothing found";
    EXPECT_EQ(handle, -1);
    EXPECT_FALSE(manager.BuildFileList((root_ / "missing/").string().c_str(), false, &handle));
    EXPECT_FALSE(manager.BuildFileList((folder + "/*").c_str(), false, &handle)) << "a prefix, not a pattern";
    EXPECT_EQ(manager.AllocHandle(), 0) << "failed searches keep no list";
}

TEST_F(SetupStorekeeperTest, DrivesAreTheLetterFoldersUnderTheWritableRoot)
{
    const fs::path drives = platform::WritableRoot() / "drives";
    fs::remove_all(drives);
    fs::create_directories(drives / "c");
    fs::create_directories(drives / "e");
    fs::create_directories(drives / "z");
    WriteFile(drives / "d", "a file is no drive");
    CStorekeeper manager(nullptr);

    std::int32_t count = 0;
    std::int32_t numbers[26] = {};
    EXPECT_FALSE(manager.GetDriveList(numbers, &count));
    EXPECT_EQ(count, 3);
    count = 2;
    EXPECT_FALSE(manager.GetDriveList(numbers, &count));
    EXPECT_EQ(count, 3);
    count = 26;
    ASSERT_TRUE(manager.GetDriveList(numbers, &count));
    EXPECT_EQ(std::vector<std::int32_t>(numbers, numbers + count), (std::vector<std::int32_t>{3, 5, 26}));

    fs::remove_all(drives / "e");
    EXPECT_TRUE(manager.BuildDriveList());
    count = 26;
    ASSERT_TRUE(manager.GetDriveList(numbers, &count));
    EXPECT_EQ(std::vector<std::int32_t>(numbers, numbers + count), (std::vector<std::int32_t>{3, 26}));
    fs::remove_all(drives);
}

TEST_F(SetupStorekeeperTest, FileDatabaseIsCreatedListedAndSavedWithTheMainSchema)
{
    const fs::path file = root_ / "Main.db";
    {
        CStorekeeper manager(nullptr);
        ASSERT_TRUE(manager.BuildAccessDatabase(file.c_str(), "Main", false));
        DbConnection* connection = manager.FindConnection("main");
        ASSERT_NE(connection, nullptr);
        EXPECT_EQ(connection->DbmsKind(), DBNAME_SQLITE);
        EXPECT_TRUE(DbVersion(*connection).Exists());
        Names listed;
        manager.BuildVazDsnList(listed);
        EXPECT_EQ(listed, Names{"Main"});
    }
    EXPECT_EQ(ListedNames(), Names{"Main"}) << "saved when the manager ends";

    // The next manager connects the listed database again.
    CStorekeeper manager(nullptr);
    std::int32_t handle = -2;
    ASSERT_TRUE(manager.BuildProjectList("Main", &handle));
    EXPECT_EQ(ItemsOf(manager, handle), Names{"Default"});
}

TEST_F(SetupStorekeeperTest, FileDatabaseRefusalsLeaveFilesAndListAsTheyWere)
{
    const fs::path existing = root_ / "Existing.db";
    WriteFile(existing, "not to be lost");
    AddUserDataSource("Taken");
    CStorekeeper manager(nullptr);
    ASSERT_TRUE(manager.BuildAccessDatabase((root_ / "First.db").c_str(), "First", false));

    EXPECT_FALSE(manager.BuildAccessDatabase(existing.c_str(), "Other", false)) << "existing file";
    EXPECT_EQ(FileBytes(existing), "not to be lost");
    EXPECT_FALSE(manager.BuildAccessDatabase((root_ / "Taken.db").c_str(), "taken", false)) << "a user data source";
    EXPECT_FALSE(manager.BuildAccessDatabase((root_ / "Second.db").c_str(), "FIRST", false)) << "already listed";
    EXPECT_FALSE(fs::exists(root_ / "Taken.db"));
    EXPECT_FALSE(fs::exists(root_ / "Second.db"));
    const std::string longName(400, 'x');
    EXPECT_FALSE(manager.BuildAccessDatabase((root_ / (longName + ".db")).c_str(), "Long", false))
        << "a connect string that would not fit";
    Names listed;
    manager.BuildVazDsnList(listed);
    EXPECT_EQ(listed, Names{"First"});

    // Asked to, a file is replaced by the new database.
    ASSERT_TRUE(manager.BuildAccessDatabase(existing.c_str(), "Replaced", true));
    EXPECT_TRUE(DbVersion(*manager.FindConnection("Replaced")).Exists());
}

TEST_F(SetupStorekeeperTest, UserDataSourcesWithoutBlanksAreListed)
{
    AddUserDataSource("Lab");
    std::ofstream(odbcIni_, std::ios::app) << "[With Blank]\nDriver=SQLite3\nDatabase=/nowhere.db\n";
    AddUserDataSource("Archive");
    CStorekeeper manager(nullptr);
    Names names;
    manager.BuildODBCDsnList(names);
    EXPECT_EQ(names, (Names{"Lab", "Archive"}));
}

TEST_F(SetupStorekeeperTest, DataSourceIsListedWithSchemaButAnExistingSchemaIsKept)
{
    AddUserDataSource("Lab");
    CStorekeeper manager(nullptr);
    EXPECT_FALSE(manager.AddODBCDatabase("Unknown", nullptr, nullptr, true, false)) << "not a user data source";
    ASSERT_TRUE(manager.AddODBCDatabase("Lab", nullptr, nullptr, true, false));
    DbConnection* connection = manager.FindConnection("Lab");
    ASSERT_NE(connection, nullptr);
    {
        Project project(*connection);
        project.SetnIdProject(2);
        project.SetstrProjectName("Kept");
        ASSERT_EQ(project.AddNewRow(), DBERR_SUCCESS);
    }
    EXPECT_FALSE(manager.AddODBCDatabase("lab", nullptr, nullptr, true, true)) << "already listed";

    ASSERT_TRUE(manager.RemoveDatabase("Lab", false));
    EXPECT_FALSE(manager.AddODBCDatabase("Lab", nullptr, nullptr, true, false)) << "has the version table";
    EXPECT_EQ(manager.FindConnection("Lab"), nullptr) << "taken out of the list again";
    ASSERT_TRUE(manager.AddODBCDatabase("Lab", nullptr, nullptr, false, false));
    std::int32_t handle = -2;
    ASSERT_TRUE(manager.BuildProjectList("Lab", &handle));
    EXPECT_EQ(ItemsOf(manager, handle), (Names{"Default", "Kept"})) << "listed without a new schema";

    ASSERT_TRUE(manager.RemoveDatabase("Lab", false));
    ASSERT_TRUE(manager.AddODBCDatabase("Lab", nullptr, nullptr, true, true)) << "asked to replace it";
    ASSERT_TRUE(manager.BuildProjectList("Lab", &handle));
    EXPECT_EQ(ItemsOf(manager, handle), Names{"Default"});
}

TEST_F(SetupStorekeeperTest, TestConnectionLeavesTheListAsItWas)
{
    AddUserDataSource("Lab");
    CStorekeeper manager(nullptr);
    ASSERT_TRUE(manager.BuildAccessDatabase((root_ / "Main.db").c_str(), "Main", false));

    std::string dbms;
    bool opened = true;
    bool listed = true;
    bool hasObjects = true;
    manager.TestConnection("Lab", nullptr, nullptr, dbms, opened, listed, hasObjects);
    EXPECT_TRUE(opened);
    EXPECT_FALSE(listed);
    EXPECT_FALSE(hasObjects) << "a new file has no tables";
    EXPECT_EQ(dbms, DbDialectFor(DBNAME_SQLITE).displayName);
    EXPECT_EQ(manager.FindConnection("Lab"), nullptr);

    manager.TestConnection("Main", nullptr, nullptr, dbms, opened, listed, hasObjects);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(listed);
    EXPECT_TRUE(hasObjects);

    manager.TestConnection("Nowhere", nullptr, nullptr, dbms, opened, listed, hasObjects);
    EXPECT_FALSE(opened);
    EXPECT_FALSE(listed);
    EXPECT_FALSE(hasObjects);
    EXPECT_EQ(dbms, "Unknown");

    Names names;
    manager.BuildVazDsnList(names);
    EXPECT_EQ(names, Names{"Main"});
}

TEST_F(SetupStorekeeperTest, RemovedFileDatabaseLosesItsFileOnlyWhenAsked)
{
    const fs::path kept = root_ / "Kept.db";
    const fs::path deleted = root_ / "Deleted.db";
    CStorekeeper manager(nullptr);
    ASSERT_TRUE(manager.BuildAccessDatabase(kept.c_str(), "Kept", false));
    ASSERT_TRUE(manager.BuildAccessDatabase(deleted.c_str(), "Deleted", false));

    EXPECT_FALSE(manager.RemoveDatabase("Unlisted", true));
    EXPECT_TRUE(manager.RemoveDatabase("kept", false));
    EXPECT_TRUE(manager.RemoveDatabase("Deleted", true));
    EXPECT_TRUE(fs::exists(kept));
    EXPECT_FALSE(fs::exists(deleted));
    EXPECT_EQ(manager.FindConnection("Kept"), nullptr);
    EXPECT_FALSE(manager.RemoveDatabase("Kept", true)) << "no longer listed";
    EXPECT_TRUE(fs::exists(kept));
}

TEST_F(SetupStorekeeperTest, ObjectListsFilterOnTypeAndOnAProjectThatExists)
{
    CStorekeeper manager(nullptr);
    ASSERT_TRUE(manager.BuildAccessDatabase((root_ / "Main.db").c_str(), "Main", false));
    DbConnection& connection = *manager.FindConnection("Main");
    {
        Project project(connection);
        project.SetnIdProject(2);
        project.SetstrProjectName("Lab");
        ASSERT_EQ(project.AddNewRow(), DBERR_SUCCESS);
    }
    struct Header {
        std::int32_t id;
        std::int32_t type;
        std::int32_t project;
        const char* name;
    };
    for (const Header& row : {Header{1, 3001, 1, "TRMX-1"}, Header{2, 3001, 2, "LabMethod"},
                              Header{3, 14000, 1, "Plate"}}) {
        ObHeader header(connection);
        header.ClearRow();
        header.SetnIdObHeader(row.id);
        header.SetnIdfCOM_Type(row.type);
        header.SetnIdfProjectCreated(row.project);
        header.SetnIdfProjectLastEdit(row.project);
        header.SetstrObName(row.name);
        ASSERT_EQ(header.AddNewRow(), DBERR_SUCCESS) << row.name;
    }

    struct Case {
        const char* project;
        std::int32_t type;
        Names expected;
    };
    const Case cases[] = {
        {nullptr, 3001, {"TRMX-1", "LabMethod"}},
        {"Lab", 3001, {"LabMethod"}},
        {"Default", 14000, {"Plate"}},
        {"No such project", 3001, {"TRMX-1", "LabMethod"}},
        {"Lab", 14000, {}},
    };
    for (const Case& test : cases) {
        std::int32_t handle = -2;
        ASSERT_TRUE(manager.BuildObjectList("Main", test.project, test.type, &handle));
        Names items = ItemsOf(manager, handle);
        std::sort(items.begin(), items.end());
        Names expected = test.expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(items, expected) << (test.project != nullptr ? test.project : "(all)") << " " << test.type;
        manager.CloseHandle(handle);
    }

    std::int32_t handle = -2;
    EXPECT_FALSE(manager.BuildObjectList("Unlisted", nullptr, 3001, &handle));
    EXPECT_EQ(handle, 0) << "the chosen handle is told";
    EXPECT_EQ(manager.AllocHandle(), 0) << "and stays free";
}

} // namespace
