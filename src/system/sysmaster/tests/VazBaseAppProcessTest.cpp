// The application base between programs: the test plays the parent (and the main program) of
// sysmaster_testapp, started with the suite's command line, and talks to it by thread messages.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "FakeMainWindow.h"
#include "MessageCollector.h"
#include "TestAppMessages.h"
#include "platform/ipc/ChildProcess.h"
#include "platform/ipc/CommandLine.h"
#include "platform/base/Roots.h"
#include "platform/ipc/tests/TestChild.h"
#include "system/sysmaster/ProcessMap.h"
#include "system/sysmaster/SystemManager.h"
#include "system/sysmaster/VazAppMessages.h"
#include "system/sysmaster/VazBaseApp.h"

namespace {

using sysmastertest::FakeMainWindow;
using sysmastertest::MessageCollector;

constexpr EWYN_APP_ID ProgramId = APP_ID_READCOMPARE;

std::string TestProgram()
{
    return std::string(VAZ_BINARY_DIR) + "/bin/sysmaster_testapp";
}

class ProcessTest : public testing::Test {
protected:
    void TearDown() override { systemManager_.UnRegisterMainApp(static_cast<DWORD>(getpid())); }

    // Starts the test program as a child of the collector's thread, with a token when not 0.
    std::optional<ipctest::TestChild> Start(WORD token, ipctest::Environment environment = {})
    {
        const std::string line = platform::BuildSuiteCommandLine(TestProgram(), parent_.ThreadId(), token);
        std::vector<std::string> arguments = platform::SplitCommandLine(line);
        arguments.erase(arguments.begin());
        platform::SpawnOptions options;
        options.environment = std::move(environment);
        options.environment.emplace_back("VAZ_TEST_CHILD", "1");
        auto process = platform::Spawn(TestProgram(), arguments, options);
        if (!process) {
            ADD_FAILURE() << "sysmaster_testapp did not start";
            return std::nullopt;
        }
        return ipctest::TestChild(std::move(*process));
    }

    // The next message of that number from the child `pid`.
    std::optional<platform::ThreadMessage> From(DWORD pid, UINT message)
    {
        return parent_.Take([pid, message](const platform::ThreadMessage& m) {
            return m.message == message && m.senderProcessId == pid;
        });
    }

    // The text of a token the child stored, released.
    std::string TokenText(WPARAM token)
    {
        std::string text;
        systemManager_.GetGlobalString(static_cast<WORD>(token), text);
        systemManager_.DeleteGlobalData(static_cast<WORD>(token));
        return text;
    }

    // Asks the child to close and waits for its end.
    void Close(ipctest::TestChild& child)
    {
        const DWORD thread = systemManager_.GetAppThreadID(ProgramId, child.ProcessId());
        ASSERT_NE(thread, 0u);
        ASSERT_TRUE(platform::PostThreadMessage(thread, VAZ_CLOSE_APP, 0, getpid()));
        auto closed = From(child.ProcessId(), VAZ_APP_CLOSED);
        ASSERT_TRUE(closed);
        EXPECT_EQ(closed->lParam, static_cast<LPARAM>(child.ProcessId()));
        EXPECT_EQ(child.ExitCode(), 0u);
    }

    CSystemManager systemManager_; // this process made the shared memory: it is the first of the suite
    MessageCollector parent_;
};

TEST_F(ProcessTest, ChildReadsItsCommandLineRegistersAndReportsItsStart)
{
    const WORD token = systemManager_.StoreGlobalString("C:\\VAZ\\Plates\\plate7.xml");
    ASSERT_NE(token, 0);
    auto child = Start(token);
    ASSERT_TRUE(child);
    const DWORD pid = child->ProcessId();

    auto started = From(pid, TestAppStarted);
    ASSERT_TRUE(started);
    EXPECT_EQ(TokenText(started->wParam), "C:\\VAZ\\Plates\\plate7.xml");
    auto opened = From(pid, VAZ_APP_OPENED);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->wParam, 0u);
    EXPECT_EQ(opened->lParam, static_cast<LPARAM>(pid));

    EXPECT_EQ(systemManager_.GetNumberOfInstances(ProgramId), 1);
    EXPECT_EQ(systemManager_.GetAppProcessID(ProgramId), pid);
    EXPECT_NE(systemManager_.GetAppThreadID(ProgramId, pid), 0u);

    Close(*child);
    EXPECT_EQ(systemManager_.GetNumberOfInstances(ProgramId), 0);
}

TEST_F(ProcessTest, ASecondInstanceOfASingleInstanceProgramEndsAtStart)
{
    auto first = Start(0);
    ASSERT_TRUE(first);
    ASSERT_TRUE(From(first->ProcessId(), VAZ_APP_OPENED));

    auto second = Start(0);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->ExitCode(), 3u);
    // The refused start still ends through ExitInstance, which tells the parent.
    EXPECT_TRUE(From(second->ProcessId(), VAZ_APP_CLOSED));
    EXPECT_EQ(systemManager_.GetNumberOfInstances(ProgramId), 1);
    EXPECT_EQ(systemManager_.GetAppProcessID(ProgramId), first->ProcessId());

    // A program that allows several instances starts beside the first.
    auto third = Start(0, {{"TESTAPP_MULTIPLE", "1"}});
    ASSERT_TRUE(third);
    ASSERT_TRUE(From(third->ProcessId(), VAZ_APP_OPENED));
    EXPECT_EQ(systemManager_.GetNumberOfInstances(ProgramId), 2);

    Close(*third);
    Close(*first);
}

TEST_F(ProcessTest, OpenFileHandsATextTokenToTheRunningProgram)
{
    auto child = Start(0);
    ASSERT_TRUE(child);
    const DWORD pid = child->ProcessId();
    ASSERT_TRUE(From(pid, VAZ_APP_OPENED));
    const DWORD thread = systemManager_.GetAppThreadID(ProgramId, pid);

    const WORD token = systemManager_.StoreGlobalString("run12.log");
    ASSERT_TRUE(platform::PostThreadMessage(thread, VAZ_OPEN_FILE, token, getpid()));
    auto opened = From(pid, TestAppOpened);
    ASSERT_TRUE(opened);
    EXPECT_EQ(TokenText(opened->wParam), "run12.log");
    // The receiver released the token it was sent.
    std::string left;
    EXPECT_FALSE(systemManager_.GetGlobalString(token, left));

    Close(*child);
}

TEST_F(ProcessTest, AFailedStartRepliesWithTheLastError)
{
    auto child = Start(0, {{"TESTAPP_FAIL", "5"}});
    ASSERT_TRUE(child);
    const DWORD pid = child->ProcessId();
    auto failed = From(pid, VAZ_APP_OPEN_FAILED);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->wParam, 5u);
    EXPECT_EQ(failed->lParam, static_cast<LPARAM>(pid));
    EXPECT_TRUE(From(pid, VAZ_APP_CLOSED));
    EXPECT_EQ(child->ExitCode(), 4u);
    EXPECT_EQ(systemManager_.GetNumberOfInstances(ProgramId), 0);
}

TEST_F(ProcessTest, ACloseRequestIsRefusedWhileClosingIsDisabled)
{
    auto child = Start(0, {{"TESTAPP_NO_CLOSE", "1"}});
    ASSERT_TRUE(child);
    const DWORD pid = child->ProcessId();
    ASSERT_TRUE(From(pid, VAZ_APP_OPENED));
    const DWORD thread = systemManager_.GetAppThreadID(ProgramId, pid);

    ASSERT_TRUE(platform::PostThreadMessage(thread, VAZ_CLOSE_APP, 0, getpid()));
    auto cancelled = From(pid, VAZ_APP_CLOSE_CANCELLED);
    ASSERT_TRUE(cancelled);
    EXPECT_EQ(cancelled->lParam, static_cast<LPARAM>(pid));
    EXPECT_EQ(child->Process().WaitForExit(0), static_cast<DWORD>(WAIT_TIMEOUT));

    ASSERT_TRUE(platform::PostThreadMessage(thread, TestAppAllowClose, 0, 0));
    Close(*child);
}

TEST_F(ProcessTest, GoToRequestReachesTheMainProgramWithTheApplicationAndTheText)
{
    // This test is the main program (the launcher's part) as well as the parent.
    ASSERT_TRUE(systemManager_.RegisterMainApp(static_cast<DWORD>(getpid()), parent_.ThreadId()));
    auto child = Start(0, {{"TESTAPP_GOTO", "6"}, {"TESTAPP_GOTO_TEXT", "sample 12.ab1"}});
    ASSERT_TRUE(child);
    const DWORD pid = child->ProcessId();

    auto request = From(pid, VAZ_GOTO_APP);
    ASSERT_TRUE(request);
    EXPECT_EQ(LOWORD(static_cast<DWORD>(request->wParam)), APP_ID_CALLSTATION);
    EXPECT_EQ(TokenText(HIWORD(static_cast<DWORD>(request->wParam))), "sample 12.ab1");
    EXPECT_EQ(request->lParam, static_cast<LPARAM>(pid));

    Close(*child);
}

// ---- Through the process map ------------------------------------------------------------------

// Handles the application object's thread messages until `done` holds, at most for the bound of
// every cross-process wait.
bool PumpUntil(CVazBaseApp& app, const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(sysmastertest::MessageWaitSeconds);
    while (!done()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd watched{app.QueueHandle(), POLLIN, 0};
        poll(&watched, 1, static_cast<int>(left.count()));
        app.PumpWaitingMessages();
    }
    return true;
}

// What arrives at the launcher's own thread, seen by a GetMessage hook before the message map.
struct Arrivals {
    std::vector<platform::ThreadMessage> messages;

    static BOOL Record(MSG* message, void* userData)
    {
        static_cast<Arrivals*>(userData)->messages.push_back(
            {message->message, message->wParam, message->lParam, message->senderProcessId});
        return FALSE;
    }
    std::optional<platform::ThreadMessage> Find(UINT message) const
    {
        for (const auto& m : messages) {
            if (m.message == message) {
                return m;
            }
        }
        return std::nullopt;
    }
};

// The programs of the table are found in <install root>/bin by their base names: here the test
// program stands in for the sequence investigator.
class LauncherTest : public ProcessTest {
protected:
    void SetUp() override
    {
        if (const char* root = std::getenv("VAZ_INSTALL_ROOT")) {
            savedRoot_ = root;
        }
        const std::filesystem::path root = platform::WritableRoot() / "install";
        std::filesystem::create_directories(root / "bin");
        std::filesystem::remove(root / "bin" / "readcompare");
        std::filesystem::create_symlink(TestProgram(), root / "bin" / "readcompare");
        setenv("VAZ_INSTALL_ROOT", root.c_str(), 1);

        launcher_.SetCommandLine({});
        launcher_.SetMainWnd(&window_);
        ASSERT_TRUE(launcher_.InitInstance());
        launcher_.AddGetMessageHook(Arrivals::Record, &arrivals_);
    }
    void TearDown() override
    {
        launcher_.ExitInstance();
        if (savedRoot_) {
            setenv("VAZ_INSTALL_ROOT", savedRoot_->c_str(), 1);
        } else {
            unsetenv("VAZ_INSTALL_ROOT");
        }
        ProcessTest::TearDown();
    }

    std::optional<std::string> savedRoot_;
    FakeMainWindow window_;
    Arrivals arrivals_;
    CVazBaseApp launcher_{APP_ID_LAUNCHPAD, FALSE};
};

TEST_F(LauncherTest, AChildStartedWithItsTextIsClosedBeforeTheLauncher)
{
    const DWORD pid = launcher_.CreateChildApp(ProgramId, "C:\\VAZ\\Plates\\plate7.xml");
    ASSERT_NE(pid, 0u);
    // The child answers the launcher's own thread: it read the launcher's thread from its
    // command line, and the text from the token that came with it.
    ASSERT_TRUE(PumpUntil(launcher_, [&] {
        const auto entry = launcher_.GetProcessMap()->Lookup(pid);
        return entry && CSystemProcessMap::IsEntryTalking(*entry);
    }));
    const auto started = arrivals_.Find(TestAppStarted);
    ASSERT_TRUE(started);
    EXPECT_EQ(TokenText(started->wParam), "C:\\VAZ\\Plates\\plate7.xml");
    EXPECT_EQ(systemManager_.GetAppProcessID(ProgramId), pid);

    launcher_.CloseVazApp();
    EXPECT_TRUE(window_.calls.empty()); // the child goes first
    ASSERT_TRUE(PumpUntil(launcher_, [&] { return !window_.calls.empty(); }));
    EXPECT_THAT(window_.calls, testing::ElementsAre("PostClose"));
    EXPECT_EQ(launcher_.GetProcessMap()->GetCount(), 0);
    EXPECT_FALSE(launcher_.AreAnyChildrenAlive());
}

TEST_F(LauncherTest, ASingleInstanceProgramThatRunsGetsTheTextInsteadOfASecondStart)
{
    // The program already runs, as the child of another program.
    auto running = Start(0);
    ASSERT_TRUE(running);
    const DWORD pid = running->ProcessId();
    ASSERT_TRUE(From(pid, VAZ_APP_OPENED));

    EXPECT_EQ(launcher_.CreateChildApp(ProgramId, "second.xml"), pid);
    auto opened = From(pid, TestAppOpened);
    ASSERT_TRUE(opened);
    EXPECT_EQ(TokenText(opened->wParam), "second.xml");
    // The launcher's own handlers see the reply a child would have sent.
    ASSERT_TRUE(PumpUntil(launcher_, [&] { return arrivals_.Find(VAZ_APP_OPENED).has_value(); }));
    EXPECT_EQ(arrivals_.Find(VAZ_APP_OPENED)->lParam, static_cast<LPARAM>(pid));
    EXPECT_EQ(systemManager_.GetNumberOfInstances(ProgramId), 1);

    Close(*running);
}

} // namespace
