// Child programs: the command line they are started with and what they read from it, their
// life in the process map, the messages that hand them files and ask them to close, and the
// disk check after every start.
#include "system/sysmaster/ProcessMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>
#include <unistd.h>

#include "SystemTestSupport.h"
#include "platform/base/FixedText.h"
#include "platform/base/LastError.h"
#include "platform/base/Roots.h"
#include "platform/ipc/CommandLine.h"
#include "platform/ipc/MessageQueue.h"
#include "platform/ipc/NamedEvent.h"
#include "platform/ipc/ProcessList.h"
#include "system/sysmaster/ProgramTable.h"
#include "system/sysmaster/SystemChecks.h"
#include "system/sysmaster/SystemStatusHelper.h"

namespace {

namespace fs = std::filesystem;
using sysmastertest::TestSystem;

constexpr const char* ResultSetting = "SYSMASTER_TEST_RESULT";
constexpr const char* ReadySetting = "SYSMASTER_TEST_READY";

// Sets environment variables for the test's duration; started children inherit them.
class ScopedEnvironment {
public:
    void Set(const std::string& name, const std::string& value)
    {
        const char* old = std::getenv(name.c_str());
        saved_.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
        setenv(name.c_str(), value.c_str(), 1);
    }
    ~ScopedEnvironment()
    {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) {
                setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                unsetenv(it->first.c_str());
            }
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The application object: a fixed main thread id, and every reported error kept.
class TestApp : public CVazSystemChecks {
public:
    struct Report {
        std::string text;
        BOOL show;
        int appId;
    };

    TestApp(CSystemManager* manager, CSystemStatusHelper* helper, DWORD mainThread)
        : CVazSystemChecks(manager, helper), mainThread_(mainThread)
    {
    }
    DWORD GetMainThreadID() const override { return mainThread_; }
    using CVazSystemChecks::ProcessErrorMsg;
    void ProcessErrorMsg(const char* text, BOOL show, int appId) override { reports.push_back({text, show, appId}); }

    std::vector<Report> reports;

private:
    DWORD mainThread_;
};

// Every start's program and command line, then the real start.
class RecordingMap : public CSystemProcessMap {
public:
    using CSystemProcessMap::CSystemProcessMap;
    std::vector<std::pair<fs::path, std::string>> starts;

protected:
    std::optional<platform::ChildProcess> StartProgram(const fs::path& program, const std::string& commandLine) override
    {
        starts.emplace_back(program, commandLine);
        return CSystemProcessMap::StartProgram(program, commandLine);
    }
};

// Free space by path: the database's file system and the root one.
class FixedSpaceHelper : public CSystemStatusHelper {
public:
    explicit FixedSpaceHelper(std::uint64_t freeMB) : freeMB_(freeMB) {}
    BOOL GetDiskSpaceInfo(const char*, DWORD& a, DWORD& b, DWORD& c, DWORD& d) override
    {
        const std::uint64_t bytes = freeMB_ * 1048576u;
        a = c = static_cast<DWORD>(bytes);
        b = d = static_cast<DWORD>(bytes >> 32);
        return TRUE;
    }

private:
    std::uint64_t freeMB_;
};

class ProcessMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        install_ = platform::WritableRoot() / ("install-" + std::to_string(getpid()));
        fs::create_directories(install_ / "bin");
        environment_.Set("VAZ_INSTALL_ROOT", install_.string());
        result_ = platform::WritableRoot() / "child-result.txt";
        fs::remove(result_);
        // The started programs are this test program under the programs' names, each running
        // the child case the filter names.
        environment_.Set("VAZ_TEST_CHILD", "1");
        environment_.Set("GTEST_ALSO_RUN_DISABLED_TESTS", "1");
        environment_.Set("GTEST_BRIEF", "1");
        environment_.Set(ResultSetting, result_.string());
        // The database lies on the root file system, so only one file system is checked.
        platform::CopyToField(system_.Block().dbaseDirectory, "/");
    }
    void TearDown() override
    {
        std::error_code error;
        fs::remove_all(install_, error);
        fs::remove(result_, error);
    }

    void Install(const char* program)
    {
        const fs::path target = install_ / "bin" / program;
        std::error_code error;
        fs::create_hard_link(ipctest::ThisProgram(), target, error);
        if (error) {
            fs::copy_file(ipctest::ThisProgram(), target, error);
        }
        ASSERT_FALSE(error) << error.message();
    }

    void RunChildCase(const char* testCase) { environment_.Set("GTEST_FILTER", testCase); }

    static DWORD WaitForExit(const ProcessEntry& entry)
    {
        if (entry.process == nullptr || entry.process->WaitForExit(ipctest::ChildWaitMs) != WAIT_OBJECT_0) {
            return WAIT_TIMEOUT;
        }
        DWORD code = 0;
        entry.process->GetExitCode(code);
        return code;
    }

    std::string Result() const { return sysmastertest::ReadFile(result_); }

    ScopedEnvironment environment_;
    fs::path install_;
    fs::path result_;
    TestSystem system_;
    FixedSpaceHelper helper_{5000};
};

std::string ReadOwnSwitches()
{
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    std::vector<std::string> arguments;
    std::string argument;
    while (std::getline(file, argument, '\0')) {
        arguments.push_back(argument);
    }
    arguments.erase(arguments.begin());
    const platform::SuiteSwitches switches = platform::ReadSuiteSwitches(arguments);
    std::ostringstream text;
    text << "standAlone=" << switches.standAlone << " parent=" << std::hex << switches.parentThreadId
         << " token=" << switches.token;
    return text.str();
}

TEST(DISABLED_ProcessMapChild, ReportsItsSwitches)
{
    sysmastertest::WriteFile(ipctest::ChildSetting(ResultSetting), ReadOwnSwitches());
    ipctest::FinishChild();
}

TEST(DISABLED_ProcessMapChild, AnswersMessages)
{
    auto queue = platform::MessageQueue::Create();
    ASSERT_TRUE(queue);
    EXPECT_EQ(queue->ThreadId(), static_cast<DWORD>(getpid())); // the main thread has the process's id
    auto ready = platform::NamedEvent::Open(ipctest::ChildSetting(ReadySetting), true, false);
    ASSERT_TRUE(ready);
    ready->Set();
    std::string log;
    platform::ThreadMessage message;
    while (queue->GetMessage(message) == TRUE) {
        log += std::to_string(message.message) + " " + std::to_string(message.wParam) + " " +
               std::to_string(message.lParam) + " from " + std::to_string(message.senderProcessId) + "\n";
        if (message.message == WM_VAZ_CLOSE_APPLICATION) {
            break;
        }
    }
    sysmastertest::WriteFile(ipctest::ChildSetting(ResultSetting), log);
    ipctest::FinishChild();
}

TEST_F(ProcessMapTest, ChildIsStartedWithTheParentThreadAndTheToken)
{
    Install("runpilot2");
    RunChildCase("DISABLED_ProcessMapChild.ReportsItsSwitches");
    TestApp app(&system_.Manager(), &helper_, 0x1A4);
    RecordingMap map(&app, &system_.Manager());

    const DWORD child = map.CreateChildApp(2, WORD{3});
    ASSERT_NE(child, 0u);
    ASSERT_EQ(map.starts.size(), 1u);
    EXPECT_EQ(map.starts[0].first, install_ / "bin" / "runpilot2");
    EXPECT_EQ(map.starts[0].second, "Runpilot2.exe /Vedirazo    0X1A4 /token 0X3");
    const std::optional<ProcessEntry> entry = map.Lookup(child);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->appId, 2);
    EXPECT_EQ(entry->state, ProcessEntry::Started);
    EXPECT_NE(entry->process, nullptr);
    EXPECT_EQ(entry->processId, child);
    EXPECT_EQ(entry->threadId, child);

    ASSERT_EQ(WaitForExit(*entry), ipctest::ChildPassed);
    EXPECT_EQ(Result(), "standAlone=0 parent=1a4 token=3");
    EXPECT_TRUE(app.reports.empty());
}

TEST_F(ProcessMapTest, ChildWithoutTokenAndProgramOnItsOwn)
{
    Install("vevuved");
    Install("callstation");
    RunChildCase("DISABLED_ProcessMapChild.ReportsItsSwitches");
    TestApp app(&system_.Manager(), &helper_, 0x1A4);
    RecordingMap map(&app, &system_.Manager());

    const DWORD child = map.CreateChildApp(5, WORD{0});
    ASSERT_NE(child, 0u);
    EXPECT_EQ(map.starts.back().second, "Vevuved.exe /Vedirazo    0X1A4");
    ASSERT_EQ(WaitForExit(*map.Lookup(child)), ipctest::ChildPassed);
    EXPECT_EQ(Result(), "standAlone=0 parent=1a4 token=0");

    auto alone = map.CreateApp(6, WORD{0});
    ASSERT_NE(alone, 0u);
    EXPECT_EQ(map.starts.back().first, install_ / "bin" / "callstation");
    EXPECT_EQ(map.starts.back().second, "Callstation.exe");
    EXPECT_FALSE(map.Lookup(alone)); // not a child
    EXPECT_EQ(map.GetNumberOfChildren(6), 0);
    for (int attempt = 0; attempt < 600 && platform::IsProcessAlive(alone); ++attempt) {
        usleep(50000);
    }
    EXPECT_EQ(Result(), "standAlone=1 parent=0 token=0");
}

TEST_F(ProcessMapTest, FailedStartIsReportedAndFreesTheToken)
{
    TestApp app(&system_.Manager(), &helper_, 0x1A4);
    RecordingMap map(&app, &system_.Manager());
    const WORD token = system_.Manager().StoreGlobalString("Plate 5");
    ASSERT_NE(token, 0);

    EXPECT_EQ(map.CreateChildApp(10, token), 0u); // no program installed
    ASSERT_EQ(app.reports.size(), 1u);
    EXPECT_EQ(app.reports[0].appId, 10);
    EXPECT_TRUE(app.reports[0].show);
    EXPECT_EQ(app.GetLastError(), static_cast<long>(ERROR_FILE_NOT_FOUND));
    std::string text;
    EXPECT_FALSE(system_.Manager().GetGlobalString(token, text));
    EXPECT_EQ(map.GetCount(), 0);

    EXPECT_EQ(map.CreateChildApp(16, WORD{0}), 0u); // no such program: nothing tried
    EXPECT_EQ(map.starts.size(), 1u);
}

TEST_F(ProcessMapTest, LiveChildGetsTheFileAndIsAskedToClose)
{
    Install("runpilot");
    RunChildCase("DISABLED_ProcessMapChild.AnswersMessages");
    const std::string readyName = ipctest::TestObjectName(".ready");
    auto ready = platform::NamedEvent::Open(readyName, true, false);
    ASSERT_TRUE(ready);
    environment_.Set(ReadySetting, readyName);
    TestApp app(&system_.Manager(), &helper_, platform::GetCurrentThreadId());
    RecordingMap map(&app, &system_.Manager());

    const DWORD child = map.CreateChildApp(1, WORD{0});
    ASSERT_NE(child, 0u);
    ASSERT_EQ(ready->Wait(ipctest::ChildWaitMs), WAIT_OBJECT_0);
    EXPECT_TRUE(map.AreAnyChildrenAlive());
    EXPECT_TRUE(map.AreAnyLiveChildrenNotTalking()); // it has not said it is up
    DWORD found = 0;
    EXPECT_TRUE(map.IsAppReallyExist(1, found)); // alive, and a process of that name runs
    EXPECT_EQ(found, child);
    map.OnVazAppOpened(0, child);
    EXPECT_FALSE(map.AreAnyLiveChildrenNotTalking());

    // A running child gets the file; nothing new starts.
    EXPECT_EQ(map.OpenChildApp(1, WORD{7}), child);
    EXPECT_EQ(map.starts.size(), 1u);
    EXPECT_EQ(map.CloseChildApp(child), 0);
    EXPECT_EQ(map.Lookup(child)->state, ProcessEntry::AskedToClose);
    const ProcessEntry entry = *map.Lookup(child);
    ASSERT_EQ(WaitForExit(entry), ipctest::ChildPassed);
    const std::string self = std::to_string(getpid());
    EXPECT_EQ(Result(), "10326 7 " + self + " from " + self + "\n10327 0 " + self + " from " + self + "\n");

    // Dead now: closing forgets it and posts nothing.
    EXPECT_FALSE(map.AreAnyChildrenAlive());
    EXPECT_EQ(map.CloseChildApp(child), 0);
    EXPECT_EQ(map.GetCount(), 0);
    EXPECT_TRUE(app.reports.empty());
}

TEST_F(ProcessMapTest, DeadChildIsReplacedAndForgotten)
{
    Install("runpilot");
    RunChildCase("DISABLED_ProcessMapChild.ReportsItsSwitches");
    TestApp app(&system_.Manager(), &helper_, 0x2B);
    RecordingMap map(&app, &system_.Manager());

    const DWORD first = map.CreateChildApp(1, WORD{0});
    ASSERT_NE(first, 0u);
    ASSERT_EQ(WaitForExit(*map.Lookup(first)), ipctest::ChildPassed);
    DWORD found = 0;
    EXPECT_FALSE(map.IsAppReallyExist(1, found)); // ended: forgotten
    EXPECT_EQ(found, first);
    EXPECT_EQ(map.GetCount(), 0);

    const DWORD first2 = map.CreateChildApp(1, WORD{0});
    ASSERT_EQ(WaitForExit(*map.Lookup(first2)), ipctest::ChildPassed);
    const WORD token = system_.Manager().StoreGlobalString("file");
    ASSERT_EQ(token, 1);
    const DWORD second = map.OpenChildApp(1, token);
    ASSERT_NE(second, 0u);
    EXPECT_FALSE(map.Lookup(first2)); // the dead one is gone
    EXPECT_EQ(map.starts.back().second, "Runpilot.exe /Vedirazo     0X2B /token 0X1");
    ASSERT_EQ(WaitForExit(*map.Lookup(second)), ipctest::ChildPassed);

    // A closing report for a process that is not a child removes nothing but the dead.
    map.OnVazAppClosed(0, 999999);
    EXPECT_EQ(map.GetCount(), 0);
}

TEST_F(ProcessMapTest, LowDiskIsReportedAfterEveryStartAttempt)
{
    Install("runpilot");
    RunChildCase("DISABLED_ProcessMapChild.ReportsItsSwitches");
    FixedSpaceHelper lowHelper(50);
    TestApp app(&system_.Manager(), &lowHelper, 0x1A4);
    RecordingMap map(&app, &system_.Manager());
    const std::string warning =
        "Current working drive free disk space is less than 100MB. Please make room for VAZ Sequencing operation.";

    const DWORD child = map.CreateChildApp(1, WORD{0});
    ASSERT_NE(child, 0u);
    ASSERT_EQ(app.reports.size(), 1u);
    EXPECT_EQ(app.reports[0].text, warning);
    EXPECT_EQ(app.reports[0].appId, -1);
    ASSERT_EQ(WaitForExit(*map.Lookup(child)), ipctest::ChildPassed);

    app.reports.clear();
    const DWORD second = map.OpenChildApp(1, WORD{0}); // had to start one: warned twice
    ASSERT_NE(second, 0u);
    ASSERT_EQ(app.reports.size(), 2u);
    EXPECT_EQ(app.reports[1].text, warning);
    WaitForExit(*map.Lookup(second));
}

TEST_F(ProcessMapTest, DiskThresholdsAboveFourGigabytesHold)
{
    Install("runpilot");
    RunChildCase("DISABLED_ProcessMapChild.ReportsItsSwitches");
    sysmastertest::WriteFile(platform::WritableRoot() / "vaz.ini",
                             "[Preferences]\r\nLowMbDiskWarning=5000\r\nVeryLowMbDiskWarning=4800\r\n");
    struct Case {
        std::uint64_t freeMB;
        std::vector<std::string> reports;
    };
    const Case cases[] = {
        {20000, {}},
        {4900, {"Current working drive free disk space is less than 5000MB. Please make room for VAZ Sequencing "
                "operation."}},
        {4000, {"Current working drive free disk space is less than 4800MB. Please make room for VAZ Sequencing "
                "operation."}},
    };
    for (const Case& c : cases) {
        FixedSpaceHelper helper(c.freeMB);
        TestApp app(&system_.Manager(), &helper, 0x1A4);
        RecordingMap map(&app, &system_.Manager());
        const DWORD child = map.CreateChildApp(1, WORD{0});
        ASSERT_NE(child, 0u);
        std::vector<std::string> reports;
        for (const TestApp::Report& report : app.reports) {
            reports.push_back(report.text);
        }
        EXPECT_EQ(reports, c.reports) << c.freeMB;
        ASSERT_EQ(WaitForExit(*map.Lookup(child)), ipctest::ChildPassed);
    }
    fs::remove(platform::WritableRoot() / "vaz.ini");
}

} // namespace
