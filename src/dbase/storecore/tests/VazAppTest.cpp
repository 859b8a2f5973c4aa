// The application base of the database programs: start-up with the database registry, the
// recent-object commands, the size check and the floating-point setting.
#include "dbase/storecore/VazApp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cfenv>
#include <filesystem>
#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <fpu_control.h>
#include <xmmintrin.h>
#endif

#include "StorecoreTestDatabase.h"
#include "dbase/rowbase/ConnectString.h"
#include "dbase/rowbase/tests/DbTestServers.h"
#include "dbase/rowbase/tests/PrivateDatabase.h"
#include "dbase/storecore/DbObjectMgr.h"
#include "dbase/storecore/StorekeeperDll.h"
#include "dbase/storecore/VazGenstoreApp.h"
#include "platform/base/Roots.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/ScriptedPrompter.h"
#include "system/sysmaster/SystemManager.h"
#include "system/toolbelt/objects/SampleResultIDs.h"

namespace {

namespace fs = std::filesystem;

// A program that opens what its recent-object entries name, or refuses to.
class TestVazApp : public CVazApp {
public:
    using CVazApp::CVazApp;
    int OpenDocumentObject(const CObSeqID& id) override
    {
        opened.push_back(id.GetObName());
        return canOpen ? 1 : 0;
    }
    std::vector<std::string> opened;
    bool canOpen = true;
};

// The application base on the process's registry, with the profile naming a main database.
class VazAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CSystemManager system;
        // Loaded now, so that the profile's defaults do not overwrite what a test configures.
        ASSERT_TRUE(system.InitINIFile());
        system.GetDbasePathname(savedPath_, 0);
        savedState_ = system.SetSystemOperatingState(SYSTEM_OPERATING_STATE_0);
        std::string ini;
        if (system.GetINIPathname(ini) && !ini.empty())
            fs::create_directories(fs::path(ini).parent_path());
        std::fegetenv(&savedFloatingPoint_);
    }

    void TearDown() override
    {
        std::fesetenv(&savedFloatingPoint_);
        CStorekeeper().ExitInstance();
        // The machine defaults of one test must not become the next one's.
        CStorekeeperDLL::Instance().InitRegistry();
        CSystemManager system;
        Configure(savedPath_);
        system.SetSystemOperatingState(savedState_);
        system.WriteVAZSystemProfileString("Preferences", "FPExceptions", nullptr);
        system.WriteVAZSystemProfileString("Preferences", "MaxMbDBaseSizeWarning", nullptr);
        EXPECT_TRUE(prompter_.Problems().empty()) << prompter_.Problems().front();
        EXPECT_TRUE(dialogs_.Problems().empty()) << dialogs_.Problems().front();
    }

    static void Configure(const std::string& path)
    {
        CSystemManager().SetDbasePathname(path.c_str(), 1);
        CSystemManager().SetDbasePathname(path.c_str(), 0);
    }

    std::string ConfigureMainDatabase()
    {
        const std::string path =
            storecoretest::CreateMainDatabaseFile(::testing::UnitTest::GetInstance()->current_test_info()->name());
        EXPECT_FALSE(path.empty());
        Configure(path);
        return path;
    }

    std::string savedPath_;
    ESYSTEM_OPERATING_STATE savedState_ = SYSTEM_OPERATING_STATE_0;
    std::fenv_t savedFloatingPoint_{};
    platform::ScriptedPrompter prompter_;
    platform::ScopedPrompter prompterScope_{prompter_};
    platform::ScriptedDialogs dialogs_;
    platform::ScopedStandardDialogs dialogsScope_{dialogs_};
};

TEST_F(VazAppTest, StartUpOpensTheDefaultDatabasesForTheWholeProgram)
{
    ConfigureMainDatabase();
    TestVazApp app;
    app.SetCommandLine({});
    EXPECT_EQ(app.IsDatabaseReady(), 0);
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(app.IsDatabaseReady(), 1);
    ASSERT_NE(app.GetSysDBConnection(), nullptr);
    EXPECT_TRUE(app.GetSysDBConnection()->IsOpen());
    EXPECT_GE(app.GetSysDatabaseID(), 1000);
    EXPECT_EQ(app.GetSysDatabaseID() % 1000, 2);
    EXPECT_EQ(app.GetSysDBConnection()->DatabaseId(), app.GetSysDatabaseID());
    // One database serves as system and data database.
    EXPECT_EQ(app.GetDataDatabaseID(), app.GetSysDatabaseID());
    EXPECT_EQ(app.GetDataDBConnection(), app.GetSysDBConnection());

    const int id = app.GetSysDatabaseID();
    app.ExitInstance();
    EXPECT_EQ(app.IsDatabaseReady(), 0);
    EXPECT_EQ(app.GetSysDBConnection(), nullptr);
    EXPECT_EQ(CStorekeeper().IsOpen(id, 0), 0);
}

TEST_F(VazAppTest, ADatabaseRegistryThatCannotStartIsFatal)
{
    Configure((platform::WritableRoot() / "nowhere" / "none.db").string());
    dialogs_.ExpectFileDialog(platform::FileDialogMode::Open, std::nullopt)
        .ExpectFileDialog(platform::FileDialogMode::Open, std::nullopt);
    prompter_.ExpectMessageBox("Fatal error initializing database", MB_OK | MB_ICONWARNING, IDOK);
    TestVazApp app;
    app.SetCommandLine({});
    EXPECT_FALSE(app.InitInstance());
    // The common start-up was done before the registry failed.
    EXPECT_EQ(app.IsDatabaseReady(), 1);
    EXPECT_EQ(app.GetSysDBConnection(), nullptr);
    app.ExitInstance();
}

TEST_F(VazAppTest, RecentObjectCommandsOpenWhatIsStillStored)
{
    ConfigureMainDatabase();
    TestVazApp app;
    app.SetCommandLine({});
    ASSERT_TRUE(app.InitInstance());
    CVazRecentFileList& recent = app.GetMRUList();
    recent.AddObjectType(OBTYPE_SEQUENCE_RESULT);
    recent.ReadList();
    while (recent.GetObjectID(0))
        recent.Remove(0);
    ASSERT_NE(CDbObjectMgr(app.GetSysDBConnection()).CreateHeader("Kept", OBTYPE_SEQUENCE_RESULT, nullptr, nullptr,
                                                                  nullptr),
              0);
    ASSERT_NE(CDbObjectMgr(app.GetSysDBConnection()).CreateHeader("Refused", OBTYPE_SEQUENCE_RESULT, nullptr,
                                                                  nullptr, nullptr),
              0);
    app.AddToRecentFileList(CSequenceResultID("Refused"));
    app.AddToRecentFileList(CSequenceResultID("Gone"));
    app.AddToRecentFileList(CSequenceResultID("Kept"));
    // Menu order, most recent first: Kept (57616), Gone (57617), Refused (57618).

    EXPECT_TRUE(app.OnCommand(ID_FILE_MRU_FIRST));
    EXPECT_EQ(app.opened, (std::vector<std::string>{"Kept"}));

    prompter_.ExpectMessageBox(
        "Object Gone was not found in the database, and will be removed from the recent files list.",
        MB_OK | MB_ICONINFORMATION, IDOK);
    EXPECT_TRUE(app.OnCommand(ID_FILE_MRU_FIRST + 1));
    EXPECT_EQ(app.opened.size(), 1u);

    // Now Kept (57616), Refused (57617): one the program cannot open goes silently.
    app.canOpen = false;
    EXPECT_TRUE(app.OnCommand(ID_FILE_MRU_FIRST + 1));
    EXPECT_EQ(app.opened, (std::vector<std::string>{"Kept", "Refused"}));

    // Beyond the entries nothing happens.
    EXPECT_TRUE(app.OnOpenRecentFile(ID_FILE_MRU_FIRST + 5));
    ASSERT_NE(recent.GetObjectID(0), nullptr);
    EXPECT_EQ(recent.GetObjectID(0)->GetObName(), "Kept");
    EXPECT_EQ(recent.GetObjectID(1), nullptr);
    app.ExitInstance();
}

TEST_F(VazAppTest, TheSizeWarningLimitComesFromTheProfile)
{
    TestVazApp app;
    CSystemManager system;
    // Without a database server the size is 0 megabytes.
    struct Case {
        const char* limit; // nullptr: not configured (500)
        int overSize;
    };
    const Case cases[] = {{"-1", 0}, {"0", 1}, {"1", 0}, {nullptr, 0}};
    for (const Case& c : cases) {
        system.WriteVAZSystemProfileString("Preferences", "MaxMbDBaseSizeWarning", c.limit);
        unsigned long limit = 12345;
        EXPECT_EQ(app.IsDBaseOverSize(&limit, nullptr, "anything"), c.overSize) << (c.limit ? c.limit : "none");
        EXPECT_EQ(limit, c.overSize ? 0ul : 12345ul);
        EXPECT_EQ(app.IsDBaseOverSize(nullptr, nullptr, nullptr), c.overSize);
    }
}

TEST_F(VazAppTest, TheSizeOfAServerDatabaseIsCheckedAgainstTheLimit)
{
    REQUIRE_POSTGRES_OR_SKIP(server);
    CSystemManager system;
    system.SetSQLServerName(std::getenv("VAZ_TEST_PG_SOCKET_DIR"));
    const std::string database = std::getenv("VAZ_TEST_PG_DATABASE");
    TestVazApp app;
    system.WriteVAZSystemProfileString("Preferences", "MaxMbDBaseSizeWarning", "1");
    unsigned long limit = 0;
    EXPECT_EQ(app.IsDBaseOverSize(&limit, nullptr, database.c_str()), 1);
    EXPECT_EQ(limit, 1ul);
    system.WriteVAZSystemProfileString("Preferences", "MaxMbDBaseSizeWarning", "100000");
    EXPECT_EQ(app.IsDBaseOverSize(&limit, nullptr, database.c_str()), 0);
    system.SetSQLServerName("");
}

#if defined(__x86_64__) || defined(__i386__)
struct FloatingPointState {
    fpu_control_t x87 = 0;
    unsigned int sse = 0;
    bool operator==(const FloatingPointState&) const = default;
};

FloatingPointState ReadFloatingPointState()
{
    FloatingPointState state;
    _FPU_GETCW(state.x87);
    state.sse = _mm_getcsr() & ~0x3Fu; // without the sticky exception flags
    return state;
}

TEST_F(VazAppTest, FloatingPointExceptionsAreRaisedOnlyWhenConfigured)
{
    ConfigureMainDatabase();
    const FloatingPointState before = ReadFloatingPointState();
    {
        TestVazApp app;
        app.SetCommandLine({});
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(ReadFloatingPointState(), before);
        app.ExitInstance();
    }

    CSystemManager().WriteVAZSystemProfileString("Preferences", "FPExceptions", "1");
    TestVazApp app;
    app.SetCommandLine({});
    ASSERT_TRUE(app.InitInstance());
    const FloatingPointState after = ReadFloatingPointState();
    std::fesetenv(&savedFloatingPoint_);
    EXPECT_EQ(fegetexcept(), 0); // restored for the rest of the test
    // Invalid operation and division by zero raise; everything else stays masked.
    EXPECT_EQ(after.x87 & 0x3F, _FPU_MASK_DM | _FPU_MASK_OM | _FPU_MASK_UM | _FPU_MASK_PM);
    EXPECT_EQ(after.x87 & 0x300, _FPU_DOUBLE);
    EXPECT_EQ(after.x87 & 0xC00, before.x87 & 0xC00); // rounding kept
    EXPECT_EQ(after.sse & 0x1F80, static_cast<unsigned>(_MM_MASK_DENORM | _MM_MASK_OVERFLOW | _MM_MASK_UNDERFLOW |
                                                        _MM_MASK_INEXACT));
    EXPECT_EQ(after.sse & 0x6000, before.sse & 0x6000);
    app.ExitInstance();
}
#endif

TEST_F(VazAppTest, TheGenstoreProgramKnowsWhetherItsDatabaseIsConfigured)
{
    CSystemManager system;
    const std::string saved = system.GetVAZSystemProfileString("DATABASE", "genstoreconnectstring", "");
    CVazGenstoreApp app(APP_ID_NONE, 0, FALSE);
    system.WriteVAZSystemProfileString("DATABASE", "genstoreconnectstring", "labdb");
    EXPECT_EQ(app.IsGenstoreConnectionConfigured(), 1);
    system.WriteVAZSystemProfileString("DATABASE", "genstoreconnectstring", "");
    EXPECT_EQ(app.IsGenstoreConnectionConfigured(), 0);
    EXPECT_EQ(app.OpenDocumentObject(CSequenceResultID("x")), 0);
    system.WriteVAZSystemProfileString("DATABASE", "genstoreconnectstring", saved.c_str());
}

TEST_F(VazAppTest, TheGenstoreProgramOpensItsDatabaseWhenAsked)
{
    REQUIRE_POSTGRES_OR_SKIP(server);
    auto lab = dbtest::PrivateDatabase::Postgres(server);
    ASSERT_NE(lab, nullptr);
    const std::string labName = *ConnectString::Parse(lab->ConnectString())->Get("Database");
    CSystemManager system;
    const std::string saved = system.GetVAZSystemProfileString("DATABASE", "genstoreconnectstring", "");
    system.SetSQLServerName(std::getenv("VAZ_TEST_PG_SOCKET_DIR"));
    system.WriteVAZSystemProfileString("DATABASE", "genstoreconnectstring", labName.c_str());
    ConfigureMainDatabase();

    for (int openGenstore : {0, 1}) {
        CVazGenstoreApp app(APP_ID_NONE, openGenstore, FALSE);
        app.SetCommandLine({});
        ASSERT_TRUE(app.InitInstance());
        CStorekeeper keeper;
        const int labId = keeper.GetDefaultDatabaseID(1, 0);
        EXPECT_EQ(labId % 1000, 1);
        EXPECT_EQ(keeper.IsOpen(labId, 0), openGenstore) << openGenstore;
        app.ExitInstance();
        CStorekeeperDLL::Instance().InitRegistry();
    }
    system.WriteVAZSystemProfileString("DATABASE", "genstoreconnectstring", saved.c_str());
    system.SetSQLServerName("");
}

TEST_F(VazAppTest, ThreadsThatRecordBeforeStartUpShareOneRecentList)
{
    TestVazApp app;
    std::atomic<bool> go{false};
    std::vector<CVazRecentFileList*> seen(16, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] {
            while (!go)
                std::this_thread::yield();
            seen[i] = &app.GetMRUList();
        });
    go = true;
    for (std::thread& thread : threads)
        thread.join();
    for (CVazRecentFileList* list : seen)
        EXPECT_EQ(list, seen.front());
}

} // namespace
