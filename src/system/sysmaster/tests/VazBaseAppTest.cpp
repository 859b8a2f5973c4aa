#include "system/sysmaster/VazBaseApp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "FakeMainWindow.h"
#include "MessageCollector.h"
#include "platform/base/Format.h"
#include "platform/base/LastError.h"
#include "platform/base/ProfileFile.h"
#include "platform/ipc/ThreadMessage.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ScriptedPrompter.h"
#include "system/sysmaster/CommandLineInfo.h"
#include "system/sysmaster/SystemManager.h"
#include "system/toolbelt/objects/SystemID.h"
#include "system/toolbelt/objects/VersionID.h"
#include "system/toolbelt/objects/VersionRecord.h"
#include "SystemTestSupport.h"

// The test program's own version record, as every program of the suite embeds one.
VAZ_EMBED_VERSION_RECORD(9, 1, 25, "ProductName\0VAZ Test Program\0SpecialBuild\0B3\0");

namespace {

using sysmastertest::FakeDesktop;
using sysmastertest::FakeMainWindow;
using sysmastertest::MessageCollector;

const char* const RefusalText =
    "\nPlease complete or cancel the current operation\n\nbefore exiting the VAZ Sequencing system.\n\n";

DWORD OwnPid()
{
    return static_cast<DWORD>(getpid());
}

std::string Hex(DWORD value)
{
    return platform::Format("%#lX", value);
}

class TestApp : public CVazBaseApp {
public:
    using CVazBaseApp::CVazBaseApp;
    using CVazBaseApp::GetNumberOfInstancesForThisApp;
    using CVazBaseApp::m_strHelpFilePath;

    void DoOpenFile(const std::string& text) override { opened.push_back("text " + text); }
    void DoOpenFile(const CObSeqID* object) override { opened.push_back("id " + object->GetObName()); }
    BOOL HandleMultipleInstance(int instances) override
    {
        askedForInstances.push_back(instances);
        return CVazBaseApp::HandleMultipleInstance(instances);
    }

    std::vector<std::string> opened;
    std::vector<int> askedForInstances;
};

// A prompter that, while its box is open, lets the program's modal loop take the waiting thread
// messages, as a real message box does.
class ModalPrompter : public platform::Prompter {
public:
    explicit ModalPrompter(CVazBaseApp& app) : app_(app) {}
    int MessageBox(const std::string& text, const std::string&, UINT) override
    {
        shown.push_back(text);
        app_.ProcessModalLoopMessages(MSGF_MESSAGEBOX);
        return IDOK;
    }
    std::optional<std::string> InputBox(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
    std::vector<std::string> shown;

private:
    CVazBaseApp& app_;
};

class VazBaseAppTest : public testing::Test {
protected:
    // Other tests of this process may leave the shared memory naming a vaz.ini in a folder they
    // removed: the profiles of these tests need that folder.
    void SetUp() override
    {
        CSystemManager systemManager;
        std::string ini;
        if (systemManager.GetINIPathname(ini) && !ini.empty()) {
            std::filesystem::create_directories(std::filesystem::path(ini).parent_path());
        }
    }
    void TearDown() override
    {
        // Registrations a failed test left behind would confuse the next.
        CSystemManager systemManager;
        for (int id = -1; id < 16; ++id) {
            systemManager.UnRegisterApp(id, OwnPid());
        }
        systemManager.UnRegisterMainApp(OwnPid());
    }

    // Runs the messages waiting for the application object's thread.
    static void Drain(CVazBaseApp& app) { EXPECT_TRUE(app.PumpWaitingMessages()); }
};

// ---- Start-up and end --------------------------------------------------------------------------

TEST_F(VazBaseAppTest, StartUpRegistersTheProgramAndItsThreadAndExitUnregistersIt)
{
    CSystemManager systemManager;
    {
        TestApp app(APP_ID_READCOMPARE, FALSE);
        app.SetCommandLine({});
        ASSERT_TRUE(app.InitInstance());
        EXPECT_TRUE(app.IsStandAloneApp());
        EXPECT_EQ(systemManager.GetAppProcessID(APP_ID_READCOMPARE), OwnPid());
        EXPECT_EQ(systemManager.GetAppThreadID(APP_ID_READCOMPARE, OwnPid()), app.GetMainThreadID());
        EXPECT_EQ(app.GetNumberOfInstancesForThisApp(), 1);
        // The first process of the suite never asks about other instances.
        EXPECT_TRUE(app.askedForInstances.empty());
        EXPECT_EQ(app.ExitInstance(), 0);
        EXPECT_EQ(systemManager.GetNumberOfInstances(APP_ID_READCOMPARE), 0);
    }

    TestApp launcher(APP_ID_LAUNCHPAD, FALSE);
    launcher.SetCommandLine({});
    ASSERT_TRUE(launcher.InitInstance());
    EXPECT_EQ(systemManager.GetMainAppProcessID(), OwnPid());
    EXPECT_EQ(systemManager.GetMainAppThreadID(), launcher.GetMainThreadID());
    launcher.ExitInstance();
    EXPECT_EQ(systemManager.GetMainAppProcessID(), 0u);

    TestApp outside(APP_ID_NONE, FALSE);
    outside.SetCommandLine({});
    ASSERT_TRUE(outside.InitInstance());
    EXPECT_EQ(outside.GetNumberOfInstancesForThisApp(), 0);
    int registeredAs = 0;
    EXPECT_EQ(systemManager.GetProcessThreadID(OwnPid(), registeredAs), 0u);
    EXPECT_EQ(registeredAs, -1);
    outside.ExitInstance();
}

struct ProfileCase {
    EWYN_APP_ID id;
    const char* fileName;
};

class ProfileFileTest : public VazBaseAppTest, public testing::WithParamInterface<ProfileCase> {};

TEST_P(ProfileFileTest, ProgramsWithAProfileOfTheirOwnKeepItBesideVazIni)
{
    CSystemManager systemManager;
    std::string iniPath;
    systemManager.GetINIPathname(iniPath);
    TestApp app(GetParam().id, TRUE);
    app.SetCommandLine({});
    ASSERT_TRUE(app.InitInstance());
    const std::filesystem::path profile = app.GetProfileName();
    EXPECT_EQ(profile.filename().string(), GetParam().fileName);
    if (!iniPath.empty()) {
        EXPECT_EQ(profile.parent_path(), std::filesystem::path(iniPath).parent_path());
    }
    app.ExitInstance();
}

INSTANTIATE_TEST_SUITE_P(Programs, ProfileFileTest,
                         testing::Values(ProfileCase{APP_ID_LAUNCHPAD, "Launchpad.ini"},
                                         ProfileCase{APP_ID_RUNPILOT, "Runpilot.ini"},
                                         ProfileCase{APP_ID_RUNPILOT2, "Runpilot2.ini"},
                                         ProfileCase{APP_ID_VEVUVED, "vaz.ini"},
                                         ProfileCase{APP_ID_CALLSTATION, "Callstation.ini"},
                                         ProfileCase{APP_ID_ARCHIVIST, "vaz.ini"},
                                         ProfileCase{APP_ID_READCOMPARE, "Readcompare.ini"},
                                         ProfileCase{APP_ID_LOOKOUT, "vaz.ini"},
                                         ProfileCase{APP_ID_NONE, "vaz.ini"}));

TEST_F(VazBaseAppTest, StartUpTakesTheHandedOverTextAndReleasesItsToken)
{
    CSystemManager systemManager;
    const WORD token = systemManager.StoreGlobalString("C:\\VAZ\\Data\\plate7.xml");
    ASSERT_NE(token, 0);
    TestApp app(APP_ID_READCOMPARE, FALSE);
    app.SetCommandLine({"/Vedirazo", "0X1A2B", "/token", Hex(token)});
    ASSERT_TRUE(app.InitInstance());
    EXPECT_FALSE(app.IsStandAloneApp());
    EXPECT_EQ(app.GetParentThreadID(), 0x1A2Bu);
    EXPECT_EQ(app.GetToken(), token);
    EXPECT_FALSE(app.IsTokenID());
    EXPECT_EQ(app.GetPassedText(), "C:\\VAZ\\Data\\plate7.xml");
    std::string left;
    EXPECT_FALSE(systemManager.GetGlobalString(token, left));
    // The parent thread has no queue: the reply fails silently.
    EXPECT_EQ(app.PostParentApp(VAZ_APP_OPENED, 0), VAZ_POST_FAILED);
    app.ExitInstance();
}

TEST_F(VazBaseAppTest, AParentWithAFullQueueFailsTheReplyAtOnce)
{
    // The parent's thread keeps its queue open and never reads it.
    std::promise<DWORD> parentThread;
    std::promise<void> finished;
    std::thread parent([&] {
        auto queue = platform::MessageQueue::Create();
        parentThread.set_value(queue ? queue->ThreadId() : 0);
        finished.get_future().wait();
    });
    const DWORD parentId = parentThread.get_future().get();
    ASSERT_NE(parentId, 0u);
    while (platform::PostThreadMessage(parentId, VAZ_APP_OPENED, 0, 0)) {
    }

    TestApp app(APP_ID_READCOMPARE, FALSE);
    app.SetCommandLine({"/Vedirazo", Hex(parentId)});
    ASSERT_TRUE(app.InitInstance());
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(app.PostParentApp(VAZ_APP_OPENED, 0), VAZ_POST_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
    app.ExitInstance();
    finished.set_value();
    parent.join();
}

TEST_F(VazBaseAppTest, StartUpTakesAHandedOverObjectId)
{
    CSystemManager systemManager;
    CSystemID system;
    system.SetObName("Bench 4");
    const WORD token = systemManager.StoreGlobalID(&system);
    ASSERT_GT(token, 100);
    TestApp app(APP_ID_READCOMPARE, FALSE);
    app.SetCommandLine({"/token", std::to_string(token)});
    ASSERT_TRUE(app.InitInstance());
    EXPECT_TRUE(app.IsTokenID());
    ASSERT_NE(app.GetPassedID(), nullptr);
    EXPECT_EQ(app.GetPassedID()->GetObName(), "Bench 4");
    app.ExitInstance();
}

TEST_F(VazBaseAppTest, ATokenThatNamesNothingLeavesNoToken)
{
    TestApp app(APP_ID_READCOMPARE, FALSE);
    app.SetCommandLine({"/token", "0X63"});
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(app.GetToken(), 0);
    EXPECT_EQ(app.GetPassedText(), "");
    app.ExitInstance();
}

TEST_F(VazBaseAppTest, PreviewPagesComeFromTheSystemProfile)
{
    CSystemManager systemManager;
    ASSERT_TRUE(systemManager.WriteVAZSystemProfileInt("Settings", "PreviewPages", 2));
    TestApp app(APP_ID_READCOMPARE, FALSE);
    app.SetCommandLine({});
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(app.GetPreviewPages(), 2);
    app.ExitInstance();
    ASSERT_TRUE(systemManager.WriteVAZSystemProfileInt("Settings", "PreviewPages", 0));
}

TEST_F(VazBaseAppTest, ParseCommandLineGivesAPlainReaderTheStandardMeaning)
{
    TestApp app(APP_ID_READCOMPARE, FALSE);
    app.SetCommandLine({"/Vedirazo", "abc", "/token", "0X3"});
    CCommandLineInfo plain;
    app.ParseCommandLine(plain);
    EXPECT_EQ(plain.m_strFileName, "abc");
}

// ---- Thread messages ---------------------------------------------------------------------------

TEST_F(VazBaseAppTest, ChildRepliesToItsParentAndAStandAloneProgramPostsNothing)
{
    MessageCollector parent;
    TestApp child(APP_ID_READCOMPARE, FALSE);
    child.SetCommandLine({"/Vedirazo", Hex(parent.ThreadId())});
    ASSERT_TRUE(child.InitInstance());
    child.EndInitInstance(TRUE);
    auto opened = parent.Take(VAZ_APP_OPENED);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->wParam, 0u);
    EXPECT_EQ(opened->lParam, static_cast<LPARAM>(OwnPid()));
    EXPECT_EQ(opened->senderProcessId, OwnPid());

    child.ProcessErrorMsg(static_cast<DWORD>(5), FALSE, APP_ID_NONE);
    child.EndInitInstance(FALSE);
    auto failed = parent.Take(VAZ_APP_OPEN_FAILED);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->wParam, 5u);

    child.ExitInstance();
    auto closed = parent.Take(VAZ_APP_CLOSED);
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->lParam, static_cast<LPARAM>(OwnPid()));

    TestApp alone(APP_ID_READCOMPARE, FALSE);
    alone.SetCommandLine({});
    ASSERT_TRUE(alone.InitInstance());
    EXPECT_EQ(alone.PostParentApp(VAZ_APP_OPENED, 0), VAZ_POST_OK);
    EXPECT_EQ(alone.PostMainApp(VAZ_GOTO_APP, 0), VAZ_POST_OK);
    EXPECT_EQ(alone.GoToApp(APP_ID_CALLSTATION, "x.ab1"), VAZ_POST_OK);
    alone.ExitInstance();
}

TEST_F(VazBaseAppTest, GoToAppAsksTheMainProgramWithTheApplicationAndTheToken)
{
    CSystemManager systemManager;
    MessageCollector launcher;
    ASSERT_TRUE(systemManager.RegisterMainApp(OwnPid(), launcher.ThreadId()));
    TestApp app(APP_ID_READCOMPARE, FALSE);
    app.SetCommandLine({"/Vedirazo", Hex(launcher.ThreadId())});
    ASSERT_TRUE(app.InitInstance());

    EXPECT_EQ(app.GoToApp(APP_ID_CALLSTATION, "sample.ab1"), VAZ_POST_OK);
    auto request = launcher.Take(VAZ_GOTO_APP);
    ASSERT_TRUE(request);
    EXPECT_EQ(LOWORD(static_cast<DWORD>(request->wParam)), APP_ID_CALLSTATION);
    const WORD token = HIWORD(static_cast<DWORD>(request->wParam));
    std::string text;
    ASSERT_TRUE(systemManager.GetGlobalString(token, text));
    EXPECT_EQ(text, "sample.ab1");
    EXPECT_EQ(request->lParam, static_cast<LPARAM>(OwnPid()));
    systemManager.DeleteGlobalData(token);

    // A main program whose thread has no queue: the post fails and the text is released.
    systemManager.UnRegisterMainApp(OwnPid());
    ASSERT_TRUE(systemManager.RegisterMainApp(OwnPid(), 0x7FFFFFF0));
    EXPECT_EQ(app.GoToApp(APP_ID_CALLSTATION, "lost.ab1"), VAZ_POST_FAILED);
    EXPECT_EQ(systemManager.StoreGlobalString("probe"), token); // the slot is free again
    systemManager.DeleteGlobalData(token);
    // No main program at all.
    systemManager.UnRegisterMainApp(OwnPid());
    EXPECT_EQ(app.GoToApp(APP_ID_CALLSTATION, "lost.ab1"), VAZ_NO_MAIN_APP);
    app.ExitInstance();
}

TEST_F(VazBaseAppTest, OpenFileHandsTheTextToDoOpenFileAndShowsTheProgram)
{
    CSystemManager systemManager;
    FakeMainWindow window;
    TestApp app(APP_ID_READCOMPARE, FALSE);
    app.SetCommandLine({});
    app.SetMainWnd(&window);
    ASSERT_TRUE(app.InitInstance());

    const WORD token = systemManager.StoreGlobalString("run12.log");
    ASSERT_TRUE(platform::PostThreadMessage(app.GetMainThreadID(), VAZ_OPEN_FILE, token, 4242));
    ASSERT_TRUE(platform::PostThreadMessage(app.GetMainThreadID(), VAZ_OPEN_FILE, 0, 4242));
    Drain(app);
    EXPECT_THAT(app.opened, testing::ElementsAre("text run12.log"));
    EXPECT_EQ(app.GetToken(), 0); // the second message, without a token, only showed the program
    std::string left;
    EXPECT_FALSE(systemManager.GetGlobalString(token, left));
    EXPECT_THAT(window.calls, testing::ElementsAre("ShowWindow 5", "SetForegroundWindow", "ShowWindow 5",
                                                   "SetForegroundWindow"));
    app.ExitInstance();
}

TEST_F(VazBaseAppTest, DisplayRestoresAMinimisedWindowAsItWas)
{
    FakeMainWindow window;
    TestApp app(APP_ID_READCOMPARE, FALSE);
    app.SetMainWnd(&window);
    struct Case {
        UINT flags;
        int expected;
    };
    for (const Case& c : {Case{WPF_RESTORETOMAXIMIZED, SW_SHOWMAXIMIZED}, Case{0, SW_RESTORE}}) {
        window.placement.showCmd = SW_SHOWMINIMIZED;
        window.placement.flags = c.flags;
        window.calls.clear();
        ASSERT_TRUE(platform::PostThreadMessage(app.GetMainThreadID(), VAZ_DISPLAY_APP, SW_RESTORE, 0));
        Drain(app);
        EXPECT_THAT(window.calls, testing::ElementsAre("ShowWindow " + std::to_string(c.expected),
                                                       "SetForegroundWindow"));
    }
    // Without a main window nothing happens.
    window.exists = false;
    window.calls.clear();
    ASSERT_TRUE(platform::PostThreadMessage(app.GetMainThreadID(), VAZ_DISPLAY_APP, SW_SHOW, 0));
    Drain(app);
    EXPECT_TRUE(window.calls.empty());
}

TEST_F(VazBaseAppTest, CloseRequestClosesTheMainWindowWhenNothingHoldsItOpen)
{
    FakeMainWindow window;
    TestApp app(APP_ID_READCOMPARE, FALSE);
    app.SetMainWnd(&window);
    ASSERT_TRUE(platform::PostThreadMessage(app.GetMainThreadID(), VAZ_CLOSE_APP, 0, 0));
    Drain(app);
    EXPECT_THAT(window.calls, testing::ElementsAre("PostClose"));
}

TEST_F(VazBaseAppTest, CloseRequestIsRefusedWhileClosingIsDisabled)
{
    MessageCollector parent;
    FakeMainWindow window;
    TestApp app(APP_ID_READCOMPARE, FALSE);
    app.SetCommandLine({"/Vedirazo", Hex(parent.ThreadId())});
    app.SetMainWnd(&window);
    ASSERT_TRUE(app.InitInstance());
    platform::ScriptedPrompter prompter;
    prompter.ExpectMessageBox(RefusalText, MB_OK, IDOK);
    platform::ScopedPrompter scoped(prompter);

    EXPECT_TRUE(app.DisableAppClose(TRUE));
    EXPECT_FALSE(app.DisableAppClose(TRUE));
    EXPECT_FALSE(app.DisableAppClose(FALSE));
    EXPECT_FALSE(app.CanAppBeClosed());
    ASSERT_TRUE(platform::PostThreadMessage(app.GetMainThreadID(), VAZ_CLOSE_APP, 0, 0));
    Drain(app);
    EXPECT_THAT(window.calls, testing::ElementsAre("ShowWindow 5", "SetForegroundWindow"));
    auto cancelled = parent.Take(VAZ_APP_CLOSE_CANCELLED);
    ASSERT_TRUE(cancelled);
    EXPECT_EQ(cancelled->lParam, static_cast<LPARAM>(OwnPid()));
    EXPECT_TRUE(prompter.Problems().empty()) << testing::PrintToString(prompter.Problems());

    // Once every disable is matched, the next request closes the main window.
    app.DisableAppClose(FALSE);
    EXPECT_TRUE(app.CanAppBeClosed());
    window.calls.clear();
    ASSERT_TRUE(platform::PostThreadMessage(app.GetMainThreadID(), VAZ_CLOSE_APP, 0, 0));
    Drain(app);
    EXPECT_THAT(window.calls, testing::ElementsAre("PostClose"));
    app.ExitInstance();
}

TEST_F(VazBaseAppTest, CloseRequestsDuringAModalLoopAreRefusedWithOneBox)
{
    MessageCollector parent;
    FakeMainWindow window;
    TestApp app(APP_ID_READCOMPARE, FALSE);
    app.SetCommandLine({"/Vedirazo", Hex(parent.ThreadId())});
    app.SetMainWnd(&window);
    ASSERT_TRUE(app.InitInstance());
    ModalPrompter prompter(app);
    platform::ScopedPrompter scoped(prompter);

    // Two close requests wait while the program shows a message box of its own.
    ASSERT_TRUE(platform::PostThreadMessage(app.GetMainThreadID(), VAZ_CLOSE_APP, 0, 0));
    ASSERT_TRUE(platform::PostThreadMessage(app.GetMainThreadID(), VAZ_CLOSE_APP, 0, 0));
    app.VazHelp(0, 257, 0);
    EXPECT_THAT(prompter.shown, testing::ElementsAre("HTML Help command [257] is not supported.", RefusalText));
    EXPECT_TRUE(parent.Take(VAZ_APP_CLOSE_CANCELLED));
    EXPECT_TRUE(parent.Take(VAZ_APP_CLOSE_CANCELLED));
    EXPECT_THAT(window.calls, testing::Not(testing::Contains("PostClose")));
    app.ExitInstance();
}

TEST_F(VazBaseAppTest, GetMessageHooksSeeMessagesBeforeTheMessageMap)
{
    FakeMainWindow window;
    TestApp app(APP_ID_READCOMPARE, FALSE);
    app.SetMainWnd(&window);
    int seen = 0;
    auto claimClose = [](MSG* message, void* userData) -> BOOL {
        ++*static_cast<int*>(userData);
        return message->message == VAZ_CLOSE_APP ? TRUE : FALSE;
    };
    void* hook = app.AddGetMessageHook(claimClose, &seen);
    MSG close{0, VAZ_CLOSE_APP, 0, 0, 0};
    EXPECT_TRUE(app.PreTranslateMessage(&close));
    EXPECT_TRUE(window.calls.empty());
    MSG display{0, VAZ_DISPLAY_APP, SW_SHOW, 0, 0};
    EXPECT_TRUE(app.PreTranslateMessage(&display)); // dispatched by the message map
    EXPECT_THAT(window.calls, testing::Contains("ShowWindow 5"));
    EXPECT_EQ(seen, 2);
    app.RemoveGetMessageHook(hook);
    window.calls.clear();
    EXPECT_TRUE(app.PreTranslateMessage(&close));
    EXPECT_THAT(window.calls, testing::ElementsAre("PostClose"));
    MSG other{0, 0x8000, 0, 0, 0};
    EXPECT_FALSE(app.PreTranslateMessage(&other));
}

TEST_F(VazBaseAppTest, RunEndsWithQuitAndExitInstance)
{
    MessageCollector parent;
    TestApp app(APP_ID_READCOMPARE, FALSE);
    app.SetCommandLine({"/Vedirazo", Hex(parent.ThreadId())});
    ASSERT_TRUE(app.InitInstance());
    ASSERT_TRUE(platform::PostThreadMessage(app.GetMainThreadID(), WM_QUIT, 7, 0));
    EXPECT_EQ(app.Run(), 7);
    EXPECT_TRUE(parent.Take(VAZ_APP_CLOSED));
}

// ---- Placements, help, screen prints, browser, about box ---------------------------------------

TEST_F(VazBaseAppTest, WindowPlacementsRoundTripThroughTheProgramsProfile)
{
    TestApp app(APP_ID_READCOMPARE, FALSE);
    app.SetCommandLine({});
    ASSERT_TRUE(app.InitInstance());
    const WINDOWPLACEMENT written{0, 2, 1, {-1, -1}, {-8, -30}, {120, 80, 920, 680}};
    app.WriteWindowPlacement(written, "Report", FALSE, nullptr);
    EXPECT_EQ(platform::ProfileFile(app.GetProfileName()).ReadString("ReadcompareWindows", "Report_Pos", ""),
              "2,1,-1,-1,-8,-30,120,80,920,680");
    WINDOWPLACEMENT read{};
    ASSERT_TRUE(app.ReadWindowPlacement(read, "Report", FALSE, nullptr));
    EXPECT_EQ(read.length, 44u);
    EXPECT_EQ(FormatWindowPlacement(read), "2,1,-1,-1,-8,-30,120,80,920,680");

    app.WriteProfileString("Layout", "WindowPos", "2,1,-1,-1,-8,-30,120,80,920");
    WINDOWPLACEMENT untouched{44, 9, 9, {9, 9}, {9, 9}, {9, 9, 9, 9}};
    EXPECT_FALSE(app.ReadWindowPlacement(untouched, nullptr, FALSE, "Layout"));
    EXPECT_EQ(untouched.flags, 9u);
    EXPECT_FALSE(app.ReadWindowPlacement(untouched, "Missing", FALSE, nullptr));
    app.ExitInstance();
}

TEST_F(VazBaseAppTest, AMinimisedPlacementComesBackVisible)
{
    struct Case {
        UINT flags;
        RECT normal;
        UINT expected;
    };
    const Case cases[] = {{2, {-32000, -32000, 0, 0}, 3}, {0, {-32000, -32000, 0, 0}, 1}, {1, {-32000, -32000, 0, 0}, 2},
                          {0, {10, 10, 500, 400}, 1}, {2, {-5, 10, 500, 400}, 1}};
    TestApp app(APP_ID_READCOMPARE, FALSE);
    app.SetCommandLine({});
    ASSERT_TRUE(app.InitInstance());
    for (const Case& c : cases) {
        WINDOWPLACEMENT placement{44, c.flags, SW_SHOWMINIMIZED, {0, 0}, {0, 0}, c.normal};
        app.WriteWindowPlacement(placement, "Fix", FALSE, nullptr);
        WINDOWPLACEMENT read{};
        ASSERT_TRUE(app.ReadWindowPlacement(read, "Fix", TRUE, nullptr));
        EXPECT_EQ(read.showCmd, c.expected) << c.flags << " " << c.normal.left;
    }
    app.ExitInstance();
}

struct HelpCase {
    UINT command;
    const char* expected;
};

class HelpTest : public VazBaseAppTest, public testing::WithParamInterface<HelpCase> {};

TEST_P(HelpTest, WinHelpCommandsBecomeHtmlHelpCommands)
{
    FakeDesktop desktop;
    TestApp app(APP_ID_READCOMPARE, FALSE);
    app.SetDesktop(&desktop);
    app.m_strHelpFilePath = "C:\\Prog\\HELP\\VAZMk1.CHM";
    app.VazHelp(1234, GetParam().command, 0);
    EXPECT_THAT(desktop.calls, testing::ElementsAre(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Commands, HelpTest,
                         testing::Values(HelpCase{1, "ShowHelp C:\\Prog\\HELP\\VAZMk1.CHM 15 1234"},
                                         HelpCase{2, "ShowHelp C:\\Prog\\HELP\\VAZMk1.CHM 18 1234"},
                                         HelpCase{3, "ShowHelp C:\\Prog\\HELP\\VAZMk1.CHM 2 1234"},
                                         HelpCase{4, "ShowHelp C:\\Prog\\HELP\\htmlhelp.chm 0 1234"},
                                         HelpCase{10, "ShowHelp C:\\Prog\\HELP\\VAZMk1.CHM 16 1234"},
                                         HelpCase{11, "ShowHelp C:\\Prog\\HELP\\VAZMk1.CHM 0 1234"},
                                         HelpCase{12, "ShowHelp C:\\Prog\\HELP\\VAZMk1.CHM 17 1234"}));

TEST_F(VazBaseAppTest, UnsupportedHelpCommandsAreNamedInABox)
{
    FakeDesktop desktop;
    TestApp app(APP_ID_READCOMPARE, FALSE);
    app.SetDesktop(&desktop);
    platform::ScriptedPrompter prompter;
    prompter.ExpectMessageBox("HTML Help command [257] is not supported.", MB_OK, IDOK);
    platform::ScopedPrompter scoped(prompter);
    app.VazHelp(0, 257, 0);
    EXPECT_TRUE(desktop.calls.empty());
    EXPECT_TRUE(prompter.Problems().empty());
}

TEST_F(VazBaseAppTest, HelpFileLiesInTheInstallationsHelpFolder)
{
    TestApp app(APP_ID_READCOMPARE, FALSE);
    app.SetCommandLine({});
    ASSERT_TRUE(app.InitInstance());
    std::string install;
    app.GetInstallDirectory(install);
    std::string help;
    app.GetHelpPathname(help);
    EXPECT_EQ(help, install + "\\HELP\\VAZMk1.CHM");
    app.ExitInstance();
}

struct ScreenCase {
    EWYN_APP_ID id;
    LONG kind;
    const char* title;
};

class ScreenPrintTest : public VazBaseAppTest, public testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenPrintTest, TitlesNameTheProgram)
{
    FakeDesktop desktop;
    TestApp app(GetParam().id, FALSE);
    app.SetDesktop(&desktop);
    app.PrintAppScreen(GetParam().kind, 0x2A);
    if (*GetParam().title == '\0') {
        EXPECT_TRUE(desktop.calls.empty());
    } else {
        EXPECT_THAT(desktop.calls,
                    testing::ElementsAre(std::string("PrintWindow 42 1 1 0 0 \"") + GetParam().title + "\""));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Titles, ScreenPrintTest,
    testing::Values(ScreenCase{APP_ID_ARCHIVIST, 1, "Archivist AppWindow"},
                    ScreenCase{APP_ID_RUNPILOT3, 1, "Runpilot AppWindow_2"},
                    ScreenCase{APP_ID_RUNPILOT, 0, "Runpilot Desktop_0"},
                    ScreenCase{APP_ID_VEVUVED, 2, "VazExit MainWindow"},
                    ScreenCase{APP_ID_CALLSTATION, 0, "CallstationApp Desktop"},
                    ScreenCase{APP_ID_VAZFRAGMENT, 2, "VazFragmentApp MainWindow"},
                    ScreenCase{APP_ID_READCOMPARE, 1, "Marisque Investigator App Window"},
                    ScreenCase{static_cast<EWYN_APP_ID>(15), 2, "Peakdesk MainWindow"},
                    ScreenCase{APP_ID_LAUNCHPAD, 1, ""}, ScreenCase{APP_ID_LOOKOUT, 1, ""},
                    ScreenCase{APP_ID_ARCHIVIST, 3, ""}));

TEST_F(VazBaseAppTest, OnlyWebAndMailAddressesReachTheOpener)
{
    TestApp app(APP_ID_READCOMPARE, FALSE);
    std::vector<std::string> opened;
    app.SetAddressOpener([&opened](const std::string& address) {
        opened.push_back(address);
        return 42L;
    });
    for (const char* address : {"http://example.org/manual", "HTTPS://example.org/", "mailto:service@example.org"}) {
        EXPECT_TRUE(app.ConnectToWWW(address, nullptr)) << address;
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"http://example.org/manual", "HTTPS://example.org/",
                                                "mailto:service@example.org"}));

    opened.clear();
    for (const char* address : {"--no-such-option", "file:///etc/passwd", "/usr/bin/xterm", "ftp://example.org/",
                                "http:", "smb://server/share", "javascript:alert(1)", "see http://example.org"}) {
        std::string error;
        EXPECT_FALSE(app.ConnectToWWW(address, &error)) << address;
        EXPECT_EQ(error, platform::Format("Can not launch Internet Browser for\nURL = %s.\nError code = 5", address));
    }
    std::string error;
    EXPECT_FALSE(app.ConnectToWWW("", &error));
    EXPECT_THAT(error, testing::EndsWith("Error code = 2"));
    EXPECT_FALSE(app.ConnectToWWW(nullptr, nullptr));
    EXPECT_TRUE(opened.empty());
}

TEST_F(VazBaseAppTest, AnOpenerThatFailsGivesItsResultNumber)
{
    TestApp app(APP_ID_READCOMPARE, FALSE);
    app.SetAddressOpener([](const std::string&) { return 31L; });
    std::string error;
    EXPECT_FALSE(app.ConnectToWWW("https://example.org/", &error));
    EXPECT_EQ(error, "Can not launch Internet Browser for\nURL = https://example.org/.\nError code = 31");
}

TEST_F(VazBaseAppTest, AboutCommandShowsTheAboutBoxOverTheMainWindow)
{
    FakeDesktop desktop;
    FakeMainWindow window;
    TestApp app(APP_ID_READCOMPARE, FALSE);
    app.SetDesktop(&desktop);
    EXPECT_TRUE(app.OnCommand(ID_APP_ABOUT));
    app.SetMainWnd(&window);
    app.OnCommand(ID_APP_ABOUT);
    EXPECT_THAT(desktop.calls, testing::ElementsAre("ShowAboutBox", "ShowAboutBox over the main window"));
    EXPECT_FALSE(app.OnCommand(1));
}

TEST_F(VazBaseAppTest, AppSectionNameIsTheProgramTablesName)
{
    TestApp archivist(APP_ID_ARCHIVIST, FALSE);
    std::string section;
    archivist.GetAppSectionName(section);
    EXPECT_EQ(section, "VazDataManager");
    TestApp unnamed(static_cast<EWYN_APP_ID>(14), FALSE);
    unnamed.SetAppName("Bridge");
    unnamed.GetAppSectionName(section);
    EXPECT_EQ(section, "Bridge");
}

// ---- Version ------------------------------------------------------------------------------------

TEST_F(VazBaseAppTest, TheProgramsVersionComesFromItsRecordAndTravelsThroughTheBlockWhole)
{
    TestApp app(APP_ID_READCOMPARE, FALSE);
    CVazVersionID version;
    ASSERT_TRUE(app.GetAppVersionID(version));
    EXPECT_EQ(version.GetProductName(), "VAZ Test Program");
    EXPECT_EQ(version.GetSpecialBuild(), "B3");
    EXPECT_EQ(version.GetVersionHigh(), 0x00090001u);
    EXPECT_EQ(version.GetVersionLow(), 25u);
    EXPECT_EQ(version.GetObName(), "VAZ Test Program Version 9.1.25 B3");

    sysmastertest::TestSystem system;
    system.Manager().SetSystemVersion(version);
    CVazVersionID back;
    ASSERT_TRUE(system.Manager().GetSystemVersion(back));
    EXPECT_EQ(back.GetObName(), version.GetObName());
    EXPECT_EQ(back.GetObType(), version.GetObType());
    EXPECT_EQ(back.GetProductName(), version.GetProductName());
    EXPECT_EQ(back.GetSpecialBuild(), version.GetSpecialBuild());
    EXPECT_EQ(back.GetFileTime(), version.GetFileTime());
    EXPECT_EQ(back.GetVersionHigh(), version.GetVersionHigh());
    EXPECT_EQ(back.GetVersionLow(), version.GetVersionLow());
}

} // namespace
