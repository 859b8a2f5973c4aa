// The legacy database core: default names, the process-wide registries, initialisation on a
// database file, the thread binding and the reference count.
#include "dbase/storecore/DbCore.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <thread>
#include <vector>

#include "StorecoreTestDatabase.h"
#include "inc/ErrorReport.h"
#include "platform/base/Roots.h"
#include "platform/ipc/NamedMutex.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/ScriptedPrompter.h"
#include "system/sysmaster/ProgramTable.h"
#include "system/sysmaster/SystemManager.h"
#include "system/sysmaster/VazBaseApp.h"

namespace {

namespace fs = std::filesystem;

void SetProfile(const char* key, const std::string& value)
{
    ASSERT_TRUE(CSystemManager().WriteVAZSystemProfileString("DATABASE", key, value.c_str()));
}

std::string Profile(const char* key)
{
    return CSystemManager().GetVAZSystemProfileString("DATABASE", key, "");
}

// A core that can be watched dying and whose lock can be driven.
class TestCore : public CDbCore {
public:
    explicit TestCore(bool* deleted = nullptr) : deleted_(deleted) {}
    ~TestCore() override
    {
        if (deleted_ != nullptr)
            *deleted_ = true;
    }
    using CDbCore::lockMutex;
    using CDbCore::unlockMutex;

private:
    bool* deleted_;
};

// Whether another thread could take the suite's database mutex right now.
bool MutexFreeForOthers()
{
    bool free = false;
    std::thread([&] {
        auto mutex = platform::NamedMutex::Open("TablestoreMutex");
        ASSERT_TRUE(mutex);
        const DWORD wait = mutex->Lock(0);
        free = wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
        if (free)
            mutex->Unlock();
    }).join();
    return free;
}

TEST(CDbCoreDefaults, BothDefaultNamesAreTheConfiguredDatabaseName)
{
    SetProfile("DBD_NAME", "");
    EXPECT_STREQ(CDbCore::GetDefaultDatabase(), "");
    CSystemManager().WriteVAZSystemProfileString("DATABASE", "DBD_NAME", nullptr);
    EXPECT_STREQ(CDbCore::GetDefaultDatabase(), "VAZ");

    SetProfile("DBD_NAME", "Lab7");
    const char* system = CDbCore::GetDefaultDatabase();
    const char* data = CDbCore::GetDefaultDataDatabase();
    EXPECT_STREQ(system, "Lab7");
    EXPECT_STREQ(data, "Lab7");
    EXPECT_NE(system, data);

    // Never more than the 259 characters the buffer holds (the profile reader cuts earlier).
    SetProfile("DBD_NAME", std::string(300, 'n'));
    const std::string configured = Profile("DBD_NAME").substr(0, 259);
    EXPECT_EQ(std::string(CDbCore::GetDefaultDatabase()), configured);
    EXPECT_STREQ(system, configured.c_str()); // the same buffer, refilled
    EXPECT_STREQ(data, "Lab7");
}

TEST(CDbCoreRegistries, StringMapsBeyondTheFiftiethAreIgnored)
{
    static char maps[CDbCore::MaxStrMaps + 2];
    const unsigned before = CDbCore::GetStrMapCount();
    for (unsigned index = 0; index < CDbCore::MaxStrMaps + 2; ++index)
        TablestoreRegisterStrMap(reinterpret_cast<const CStrDbMap*>(&maps[index]));
    ASSERT_EQ(CDbCore::GetStrMapCount(), CDbCore::MaxStrMaps);
    for (unsigned index = before; index < CDbCore::MaxStrMaps; ++index)
        EXPECT_EQ(CDbCore::GetStrMap(index), reinterpret_cast<const CStrDbMap*>(&maps[index - before]));
    EXPECT_EQ(CDbCore::GetStrMap(CDbCore::MaxStrMaps), nullptr);
}

TEST(CDbCoreReferences, TheLastReleaseDeletesTheCoreAndHoldersCount)
{
    bool deleted = false;
    auto* core = new TestCore(&deleted);
    {
        CDbRelease holder(core);
        EXPECT_EQ(core->GetRefCount(), 1);
        CDbRelease copy(holder);
        CDbRelease assigned(core);
        assigned = copy;
        EXPECT_EQ(copy.GetCore(), core);
        EXPECT_EQ(core->GetRefCount(), 3);
    }
    EXPECT_TRUE(deleted);

    CDbRelease shared(nullptr);
    EXPECT_EQ(shared.GetCore(), GetDbCore());
}

TEST(CDbCoreThread, AnotherThreadRaisesTheThreadError)
{
    TestCore core;
    core.AddRef(); // the core lives on the stack
    std::string exitError;
    std::string lockError;
    int initResult = -1;
    std::thread([&] {
        initResult = core.InitInstance(nullptr);
        try {
            core.ExitInstance();
        } catch (const YxeException& error) {
            exitError = error.GetErrorMessage();
        }
        YxErr.Flush();
        try {
            core.lockMutex();
        } catch (const YxeException& error) {
            lockError = error.GetErrorMessage();
        }
        YxErr.Flush();
    }).join();
    EXPECT_EQ(initResult, 0);
    EXPECT_FALSE(core.IsInitialised());
    EXPECT_EQ(exitError, CDbCore::ThreadErrorText);
    EXPECT_EQ(lockError, CDbCore::ThreadErrorText);
    // The refused lock is not held.
    EXPECT_TRUE(MutexFreeForOthers());
    EXPECT_NO_THROW(core.ExitInstance());
}

TEST(CDbCoreThread, NestedLocksCountAndTheLastUnlockReleases)
{
    TestCore core;
    core.AddRef();
    core.lockMutex();
    core.lockMutex();
    EXPECT_FALSE(MutexFreeForOthers());
    core.unlockMutex();
    EXPECT_FALSE(MutexFreeForOthers());
    core.unlockMutex();
    EXPECT_TRUE(MutexFreeForOthers());
    core.unlockMutex(); // one too many changes nothing
    EXPECT_TRUE(MutexFreeForOthers());
}

TEST(CDbCoreThread, DestroyingALockedCoreReleasesTheMutex)
{
    {
        TestCore core;
        core.AddRef();
        core.lockMutex();
        EXPECT_FALSE(MutexFreeForOthers());
    }
    EXPECT_TRUE(MutexFreeForOthers());
}

class CDbCoreInit : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test starts from an empty folder: a database another test made there would be found.
        folder_ = platform::WritableRoot() / "coredb";
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        SetProfile("DBD_DIR", folder_.string());
        SetProfile("DBD_NAME", "VAZ.db");
    }

    // A main database at the newest schema in the configured folder.
    std::string MakeDatabase(const std::string& stem)
    {
        const std::string made = storecoretest::CreateMainDatabaseFile(stem);
        EXPECT_FALSE(made.empty());
        const fs::path path = folder_ / (stem + ".db");
        fs::rename(made, path);
        return path.string();
    }

    fs::path folder_;
    platform::ScriptedPrompter prompter_;
    platform::ScriptedDialogs dialogs_;
};

TEST_F(CDbCoreInit, AMissingFileIsPickedAndCancelFails)
{
    dialogs_.ExpectFileDialog(platform::FileDialogMode::Open, std::nullopt);
    platform::ScopedStandardDialogs dialogs(dialogs_);
    platform::ScopedPrompter prompts(prompter_);
    TestCore core;
    core.AddRef();
    EXPECT_EQ(core.InitInstance(nullptr), 0);
    EXPECT_EQ(core.GetDatabaseName(), "VAZ.db");
    ASSERT_EQ(dialogs_.Shown().size(), 1u);
    const auto request = std::get<platform::FileDialogRequest>(dialogs_.Shown()[0]);
    EXPECT_EQ(request.title, "Select Database File");
    EXPECT_EQ(request.filter, "Database Files (*.mdb)|*.mdb|All Files (*.*)|*.*||");
    EXPECT_EQ(fs::path(request.initialFolder), folder_);
    EXPECT_TRUE(dialogs_.Problems().empty());
    EXPECT_EQ(Profile("DBD_NAME"), "VAZ.db");
}

TEST_F(CDbCoreInit, APickedFileThatIsStillNotThereIsReported)
{
    const fs::path elsewhere = platform::WritableRoot() / "elsewhere";
    fs::create_directories(elsewhere);
    const std::string other = (elsewhere / "Other.db").string();
    { std::ofstream(other) << "x"; }
    dialogs_.ExpectFileDialog(platform::FileDialogMode::Open, platform::FileDialogResult{{other}, 1});
    const std::string expectedPath = (elsewhere / "Named.db").string();
    std::string iniPath;
    CSystemManager().GetINIPathname(iniPath);
    prompter_.ExpectMessageBox(" The database file '" + expectedPath +
                                   "' cannot be found.  Verify that your VAZ.INI file\n(" + iniPath +
                                   ") contains a valid data for the 'DBD_DIR' and 'DBD_NAME' entries",
                               MB_OK | MB_ICONINFORMATION, IDOK);
    platform::ScopedStandardDialogs dialogs(dialogs_);
    platform::ScopedPrompter prompts(prompter_);
    TestCore core;
    core.AddRef();
    // The name given wins over the one picked; the folder comes from the pick.
    EXPECT_EQ(core.InitInstance("Named.db"), 0);
    EXPECT_EQ(Profile("DBD_DIR"), elsewhere.string());
    EXPECT_EQ(Profile("DBD_NAME"), "Other.db");
    EXPECT_TRUE(prompter_.Problems().empty());
}

TEST_F(CDbCoreInit, AReadOnlyFileIsUsedOnlyWhenTheUserWriteEnablesIt)
{
    const std::string path = MakeDatabase("ReadOnly");
    SetProfile("DBD_NAME", "ReadOnly.db");
    const std::string shown = (folder_ / "ReadOnly.db").string();
    const std::string question = " Database file " + shown +
                                 " is marked READ ONLY by the operating system.\nWould you like to write-enable this "
                                 "file? (The application will not run if you select 'No')";
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    prompter_.ExpectMessageBox(question, MB_YESNO | MB_ICONQUESTION, IDNO);
    platform::ScopedPrompter prompts(prompter_);
    {
        TestCore core;
        core.AddRef();
        EXPECT_EQ(core.InitInstance(nullptr), 0);
        EXPECT_FALSE(core.IsInitialised());
    }
    EXPECT_TRUE(prompter_.Problems().empty());
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::owner_write, fs::perms::none);
}

int callbackCalls[CDbCore::MaxInitCallbacks + 1];
std::vector<int> callbackOrder;
template <int N>
void Callback()
{
    ++callbackCalls[N];
    callbackOrder.push_back(N);
}
template <int... N>
void RegisterCallbacks(std::integer_sequence<int, N...>)
{
    (CDbCore::RegisterInitCallback(&Callback<N>), ...);
}

// The one successful initialisation of the test process: start-up callbacks run once per process.
TEST_F(CDbCoreInit, AnInitialisedCoreRunsTheStartUpCallbacksOnceAndBecomesTheSharedCore)
{
    const std::string path = MakeDatabase("VAZ");
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::remove);
    // The configured folder does not hold it: the user picks it.
    SetProfile("DBD_DIR", (folder_ / "empty").string());
    // Place 51 is not taken.
    RegisterCallbacks(std::make_integer_sequence<int, CDbCore::MaxInitCallbacks + 1>());
    prompter_.ExpectMessageBox(" Database file " + path +
                                   " is marked READ ONLY by the operating system.\nWould you like to "
                                   "write-enable this file? (The application will not run if you select 'No')",
                               IDYES);
    platform::ScopedPrompter prompts(prompter_);
    dialogs_.ExpectFileDialog(platform::FileDialogMode::Open, platform::FileDialogResult{{path}, 1});
    platform::ScopedStandardDialogs dialogs(dialogs_);

    auto* core = new TestCore;
    CDbRelease holder(core);
    ASSERT_EQ(GetDbCore(), nullptr);
    EXPECT_EQ(core->InitInstance(nullptr), 1);
    EXPECT_TRUE(core->IsInitialised());
    EXPECT_EQ(core->GetDatabaseName(), "VAZ.db");
    EXPECT_NE(fs::status(path).permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_EQ(GetDbCore(), core);
    EXPECT_EQ(core->GetRefCount(), 2);
    EXPECT_EQ(Profile("DBD_DIR"), folder_.string());
    EXPECT_EQ(Profile("DBD_NAME"), "VAZ.db");
    std::string systemPath;
    ASSERT_TRUE(CSystemManager().GetDbasePathname(systemPath, 0));
    EXPECT_EQ(fs::path(systemPath), fs::path(path));

    std::vector<int> expected;
    for (int place = 0; place < CDbCore::MaxInitCallbacks; ++place)
        expected.push_back(place);
    EXPECT_EQ(callbackOrder, expected);
    EXPECT_EQ(callbackCalls[CDbCore::MaxInitCallbacks], 0);

    EXPECT_EQ(core->InitInstance(nullptr), 1); // already initialised
    TestCore second;
    second.AddRef();
    EXPECT_EQ(second.InitInstance("VAZ.db"), 1);
    EXPECT_EQ(callbackOrder.size(), expected.size());
    EXPECT_EQ(GetDbCore(), core);
    EXPECT_TRUE(prompter_.Problems().empty());
    EXPECT_TRUE(dialogs_.Problems().empty());
}

TEST(CDbCoreLauncher, TheLaunchersCoreIsInitialisedWithoutADatabase)
{
    std::string launcher;
    ASSERT_TRUE(CSystemManager::GetAppName(APP_ID_LAUNCHPAD, launcher));
    CVazBaseApp app(APP_ID_LAUNCHPAD, FALSE);
    for (char& c : launcher)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    app.SetAppName(launcher);
    CSystemManager().WriteVAZSystemProfileString("DATABASE", "DBD_DIR", "/nonexistent/folder");
    TestCore core;
    core.AddRef();
    EXPECT_TRUE(core.IsLauncher());
    EXPECT_EQ(core.InitInstance("missing.db"), 1);
    EXPECT_TRUE(core.IsInitialised());
}

} // namespace
