// The start of a process's use of the registry: finding, registering and opening the configured
// default databases, and archiving a converted Access file.
#include "dbase/storecore/Storekeeper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "StorecoreTestDatabase.h"
#include "platform/base/Roots.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/ScriptedPrompter.h"
#include "system/sysmaster/SystemManager.h"

namespace {

namespace fs = std::filesystem;

// A handle through which an Access file has been converted, as the first open of one does.
class ConvertingKeeper : public CStorekeeper {
public:
    using CStorekeeper::CStorekeeper;
    void MarkConverted() { converted_ = 1; }
};

class StorekeeperStartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registry_ = storecoretest::TestRegistry(storecoretest::TestBlockName(), storecoretest::TestMutexName());
        CSystemManager().GetDbasePathname(savedPath_, 0);
        savedGenstore_ = CSystemManager().GetVAZSystemProfileString("DATABASE", "genstoreconnectstring", "");
        folder_ = platform::WritableRoot() / "startup";
        fs::create_directories(folder_);
    }

    void TearDown() override
    {
        CStorekeeper(*registry_).ExitInstance();
        Configure(savedPath_);
        CSystemManager().WriteVAZSystemProfileString("DATABASE", "genstoreconnectstring", savedGenstore_.c_str());
        EXPECT_TRUE(prompter_.Problems().empty()) << prompter_.Problems().front();
        EXPECT_TRUE(dialogs_.Problems().empty()) << dialogs_.Problems().front();
    }

    // The system profile names `path` as the system and the data database.
    static void Configure(const std::string& path)
    {
        CSystemManager().SetDbasePathname(path.c_str(), 1);
        CSystemManager().SetDbasePathname(path.c_str(), 0);
    }

    std::string MainDatabase(const std::string& stem)
    {
        const std::string path = storecoretest::CreateMainDatabaseFile(stem);
        EXPECT_FALSE(path.empty());
        return path;
    }

    DATABASE_REGISTRY& Table() { return *registry_->View(); }

    std::unique_ptr<CStorekeeperDLL> registry_;
    std::string savedPath_;
    std::string savedGenstore_;
    fs::path folder_;
    platform::ScriptedPrompter prompter_;
    platform::ScopedPrompter prompterScope_{prompter_};
    platform::ScriptedDialogs dialogs_;
    platform::ScopedStandardDialogs dialogsScope_{dialogs_};
};

TEST_F(StorekeeperStartupTest, ConfiguredNamesTellDataSourcesFromFiles)
{
    const std::string file = MainDatabase("configured");
    struct Case {
        std::string configured;
        std::string path;
        int isDsn;
    };
    const Case cases[] = {
        // A name without a database file's extension is a data-source name.
        {(folder_ / "labdata").string(), "labdata", 1},
        // A folder with a data-source prefix names the data source, whatever the name.
        {"DSN=server1/LAB.MDB", "server1", 1},
        {"dsn = server2/x.db", "server2", 1},
        // A database file that is there and writable.
        {file, file, 0},
    };
    for (const Case& c : cases) {
        Configure(c.configured);
        CStorekeeper keeper(*registry_);
        std::string path = "old";
        int isDsn = -1;
        EXPECT_EQ(keeper.GetValidSystemDefaultDatabasePath(path, isDsn, 2, 0), 1) << c.configured;
        EXPECT_EQ(path, c.path) << c.configured;
        EXPECT_EQ(isDsn, c.isDsn) << c.configured;
    }
}

TEST_F(StorekeeperStartupTest, TheGenstoreDefaultIsItsConnectString)
{
    CStorekeeper keeper(*registry_);
    std::string path;
    int isDsn = 0;
    CSystemManager().WriteVAZSystemProfileString("DATABASE", "genstoreconnectstring", "labdb");
    EXPECT_EQ(keeper.GetValidSystemDefaultDatabasePath(path, isDsn, 1, 0), 1);
    EXPECT_EQ(path, "labdb");
    EXPECT_EQ(isDsn, 1);
    // One character is no connect string.
    CSystemManager().WriteVAZSystemProfileString("DATABASE", "genstoreconnectstring", "x");
    EXPECT_EQ(keeper.GetValidSystemDefaultDatabasePath(path, isDsn, 1, 0), 0);
}

TEST_F(StorekeeperStartupTest, AMissingFileIsPickedByTheUser)
{
    const std::string chosen = MainDatabase("chosen");
    const std::string missing = (folder_ / "missing.db").string();
    const std::string alsoMissing = (folder_ / "gone.db").string();
    std::string ini;
    CSystemManager().GetINIPathname(ini);

    dialogs_.ExpectFileDialog(platform::FileDialogMode::Open, std::nullopt)
        .ExpectFileDialog(platform::FileDialogMode::Open, platform::FileDialogResult{{chosen}, 1})
        .ExpectFileDialog(platform::FileDialogMode::Open, platform::FileDialogResult{{alsoMissing}, 1});
    prompter_.ExpectMessageBox(" The database file '" + alsoMissing +
                                   "' cannot be found.  Verify that your VAZ.INI file\n(" + ini +
                                   ") contains a valid data for the 'DBD_DIR' and 'DBD_NAME' entries",
                               MB_OK | MB_ICONINFORMATION, IDOK);

    CStorekeeper keeper(*registry_);
    std::string path;
    int isDsn = 0;
    Configure(missing);
    EXPECT_EQ(keeper.GetValidSystemDefaultDatabasePath(path, isDsn, 2, 0), 0); // cancelled

    EXPECT_EQ(keeper.GetValidSystemDefaultDatabasePath(path, isDsn, 2, 0), 1);
    EXPECT_EQ(path, chosen);
    EXPECT_EQ(isDsn, 0);
    // The choice is the profile's database from now on.
    std::string name;
    CSystemManager().GetDbaseFilename(name, 0);
    EXPECT_EQ(name, "chosen.db");
    CSystemManager().GetDbaseFilename(name, 1);
    EXPECT_EQ(name, "chosen.db");

    Configure(missing);
    EXPECT_EQ(keeper.GetValidSystemDefaultDatabasePath(path, isDsn, 2, 0), 0);

    const auto shown = dialogs_.Shown();
    ASSERT_EQ(shown.size(), 3u);
    const auto& request = std::get<platform::FileDialogRequest>(shown[0]);
    EXPECT_EQ(request.title, "Select Database File");
    EXPECT_EQ(request.initialFolder, folder_.string());
    EXPECT_EQ(request.filter, "Database Files (*.db;*.sqlite;*.mdb)|*.db;*.sqlite;*.mdb|All Files (*.*)|*.*||");
}

TEST_F(StorekeeperStartupTest, AReadOnlyFileIsUsedOnlyWhenTheUserReleasesIt)
{
    const std::string file = MainDatabase("readonly");
    Configure(file);
    const std::string question = " Database file " + file +
                                 " is marked READ ONLY by the operating system.\n Would you like to write-enable "
                                 "this file? (The application will not run if you select 'No')";
    prompter_.ExpectMessageBox(question, MB_YESNO | MB_ICONQUESTION, IDNO)
        .ExpectMessageBox(question, MB_YESNO | MB_ICONQUESTION, IDYES);
    fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);

    CStorekeeper keeper(*registry_);
    std::string path;
    int isDsn = 0;
    EXPECT_EQ(keeper.GetValidSystemDefaultDatabasePath(path, isDsn, 2, 0), 0);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_EQ(keeper.GetValidSystemDefaultDatabasePath(path, isDsn, 2, 0), 1);
    EXPECT_NE(fs::status(file).permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST_F(StorekeeperStartupTest, StartUpRegistersAndOpensTheDefaultsOnce)
{
    Configure(MainDatabase("defaults"));
    CStorekeeper keeper(*registry_);
    ASSERT_EQ(keeper.InitInstance(1), 1);
    ASSERT_NE(keeper.GetSysDBConnection(), nullptr);
    EXPECT_EQ(keeper.GetSysDBConnection(), keeper.GetDataDBConnection());
    EXPECT_TRUE(keeper.GetSysDBConnection()->IsOpen());
    EXPECT_EQ(keeper.GetDefaultDatabaseID(2, 0), 1002);
    EXPECT_EQ(keeper.GetDefaultDatabaseID(2, 1), 1002);
    EXPECT_EQ(keeper.GetDefaultDatabaseID(1, 0), 0); // no GA database configured
    EXPECT_EQ(Table().anSysDefault[2], 1002);
    EXPECT_EQ(Table().anDataDefault[2], 1002);
    EXPECT_EQ(Table().aEntries[0].nUseCount, 1u);

    // Once per process: a second start-up does nothing.
    CStorekeeper second(*registry_);
    EXPECT_EQ(second.InitInstance(1), 1);
    EXPECT_EQ(second.GetSysDBConnection(), nullptr);
    EXPECT_EQ(Table().nEntries, 1);

    // The end closes the process's connections; the machine defaults stay registered.
    EXPECT_EQ(second.ExitInstance(), 1);
    EXPECT_EQ(keeper.IsOpen(1002, 0), 0);
    EXPECT_EQ(keeper.GetDefaultDatabaseID(2, 0), 0);
    EXPECT_EQ(Table().nEntries, 1);
    EXPECT_EQ(Table().aEntries[0].nUseCount, 0u);
    EXPECT_EQ(Table().anSysDefault[2], 1002);
}

TEST_F(StorekeeperStartupTest, TheLauncherRegistersWithoutOpening)
{
    Configure(MainDatabase("launcher"));
    CStorekeeper keeper(*registry_);
    ASSERT_EQ(keeper.InitInstance(0), 1);
    EXPECT_EQ(keeper.GetSysDBConnection(), nullptr);
    EXPECT_EQ(keeper.GetDefaultDatabaseID(2, 0), 1002);
    EXPECT_EQ(keeper.IsOpen(1002, 0), 0);
    EXPECT_EQ(Table().aEntries[0].nUseCount, 0u);

    // Only an end lets a later start-up run again, now opening the defaults.
    EXPECT_EQ(keeper.InitInstance(1), 1);
    EXPECT_EQ(keeper.GetSysDBConnection(), nullptr);
    keeper.ExitInstance();
    EXPECT_EQ(keeper.InitInstance(1), 1);
    EXPECT_NE(keeper.GetSysDBConnection(), nullptr);
}

TEST_F(StorekeeperStartupTest, ALaterProcessTakesOverTheMachineDefaults)
{
    const std::string first = MainDatabase("firstprocess");
    CStorekeeper keeper(*registry_);
    DATABASE_DEF def{};
    ASSERT_EQ(keeper.RegisterDatabase(2, first.c_str(), def, 0), 1);
    keeper.SetDefaultSystemDatabaseID(def.nDatabaseId, 0);
    keeper.SetDefaultSystemDatabaseID(def.nDatabaseId, 1);
    // The first process has ended; its defaults stay registered.
    keeper.CloseDatabase(def.nDatabaseId, 1, 0);

    // This process's own configuration names another database: the machine's defaults win.
    Configure(MainDatabase("secondprocess"));
    ASSERT_EQ(keeper.InitInstance(1), 1);
    EXPECT_EQ(keeper.GetDefaultDatabaseID(2, 0), def.nDatabaseId);
    std::string name;
    keeper.GetDatabaseName(keeper.GetSysDBConnection()->DatabaseId(), name, 1, 0);
    EXPECT_EQ(name, "firstprocess.db");
    EXPECT_EQ(Table().nEntries, 1);
}

TEST_F(StorekeeperStartupTest, StartUpFailsWithoutASystemDatabase)
{
    Configure((folder_ / "nowhere.db").string());
    // Both kinds ask for the file; the user cancels both.
    dialogs_.ExpectFileDialog(platform::FileDialogMode::Open, std::nullopt)
        .ExpectFileDialog(platform::FileDialogMode::Open, std::nullopt);
    CStorekeeper keeper(*registry_);
    EXPECT_EQ(keeper.InitInstance(1), 0);
    EXPECT_EQ(keeper.GetSysDBConnection(), nullptr);
    EXPECT_EQ(Table().nEntries, 0);
}

TEST_F(StorekeeperStartupTest, AConvertedAccessFileIsArchived)
{
    const std::string file = MainDatabase("converted");
    Configure(file);
    { std::ofstream(file + ".mdb") << "access"; }

    ConvertingKeeper keeper(*registry_);
    keeper.MarkConverted();
    ASSERT_EQ(keeper.InitInstance(1), 1);
    EXPECT_TRUE(fs::exists(file + ".archive"));
    EXPECT_FALSE(fs::exists(file + ".mdb"));
    // The database it became is the default of both kinds, open once.
    ASSERT_NE(keeper.GetSysDBConnection(), nullptr);
    EXPECT_TRUE(keeper.GetSysDBConnection()->IsOpen());
    EXPECT_EQ(keeper.GetDataDBConnection(), keeper.GetSysDBConnection());
    const int id = keeper.GetSysDBConnection()->DatabaseId();
    EXPECT_EQ(keeper.GetDefaultDatabaseID(2, 1), id);
    EXPECT_EQ(Table().anSysDefault[2], id);
    EXPECT_EQ(Table().anDataDefault[2], id);
    EXPECT_EQ(Table().nEntries, 1);
}

TEST_F(StorekeeperStartupTest, AFailedArchiveIsReportedAndStartUpGoesOn)
{
    const std::string file = MainDatabase("unarchived");
    Configure(file);
    prompter_.ExpectMessageBox("Error rename database file: " + file + ".mdb", MB_OK, IDOK);
    ConvertingKeeper keeper(*registry_);
    keeper.MarkConverted();
    EXPECT_EQ(keeper.InitInstance(1), 1);
    EXPECT_NE(keeper.GetSysDBConnection(), nullptr);
}

} // namespace
