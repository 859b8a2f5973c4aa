// The name of the system log of a start: its form, the count kept in vaz.ini, a new day, the
// wrap after 99, and programs that start together.
#include "system/sysmaster/SystemLogName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SystemTestSupport.h"
#include "platform/base/ProfileFile.h"
#include "platform/base/Roots.h"
#include "platform/ipc/NamedEvent.h"

namespace {

using sysmastertest::TestSystem;

constexpr const char* SystemSetting = "SYSMASTER_TEST_SYSTEM";
constexpr const char* StartSetting = "SYSMASTER_TEST_START";
constexpr const char* ResultSetting = "SYSMASTER_TEST_RESULT";

// Local times of the time zone the test main pins (so made after it ran).
platform::Time32 December17()
{
    return platform::Time32(2026, 12, 17, 10, 30, 0);
}
platform::Time32 December18()
{
    return platform::Time32(2026, 12, 18, 0, 0, 5);
}

platform::ProfileFile Profile()
{
    return platform::ProfileFile(platform::WritableRoot() / "vaz.ini");
}

void WriteCounter(const std::string& count, const std::string& day)
{
    sysmastertest::WriteFile(platform::WritableRoot() / "vaz.ini",
                             "[VazSystemInfo]\r\nSysLogCount=" + count + "\r\nDate=" + day + "\r\n");
}

class SystemLogNameTest : public ::testing::Test {
protected:
    void SetUp() override { sysmastertest::ClearWritableRoot(); }
    void TearDown() override { sysmastertest::ClearWritableRoot(); }
};

TEST_F(SystemLogNameTest, NameCountAndDay)
{
    struct Case {
        const char* count;       // stored before, empty for none
        const char* day;         // stored before
        platform::Time32 (*now)();
        const char* name;        // after the log directory
        const char* storedCount; // after
        const char* storedDay;
    };
    const Case cases[] = {
        {"", "", December17, "/Sys26121700.log", "1", "261217"},
        {"3", "261217", December17, "/Sys26121703.log", "4", "261217"},
        {"98", "261217", December17, "/Sys26121798.log", "99", "261217"},
        {"99", "261217", December17, "/Sys26121799.log", "0", "261217"},
        {"57", "261217", December18, "/Sys26121800.log", "1", "261218"}, // a new day starts again
        {"150", "261217", December17, "/Sys26121700.log", "1", "261217"}, // edited by hand
        {"-4", "261217", December17, "/Sys26121700.log", "1", "261217"},
    };
    int index = 0;
    for (const Case& c : cases) {
        sysmastertest::ClearWritableRoot();
        if (*c.count != '\0') {
            WriteCounter(c.count, c.day);
        }
        TestSystem system(std::to_string(index++));
        ASSERT_TRUE(system.Manager().SetLogDirectory("/var/vaz/logs"));
        EXPECT_EQ(MakeSystemLogName(system.Manager(), c.now()), std::string("/var/vaz/logs") + c.name) << c.count;
        EXPECT_EQ(Profile().ReadString("VazSystemInfo", "SysLogCount", ""), c.storedCount) << c.count;
        EXPECT_EQ(Profile().ReadString("VazSystemInfo", "Date", ""), c.storedDay) << c.count;
        std::string held;
        EXPECT_TRUE(system.Manager().GetSystemLogName(held));
        EXPECT_EQ(held, std::string("/var/vaz/logs") + c.name);
    }
}

TEST_F(SystemLogNameTest, ProgramsStartingWhileOthersRunTakeTheHeldName)
{
    TestSystem system;
    const std::string first = MakeSystemLogName(system.Manager(), December17());
    CSystemManager later(system.Library());
    EXPECT_EQ(MakeSystemLogName(later, December18()), first);
    EXPECT_EQ(Profile().ReadString("VazSystemInfo", "SysLogCount", ""), "1"); // counted once
}

TEST_F(SystemLogNameTest, WithoutLogDirectoryTheWritableRootsLogsAreUsed)
{
    TestSystem system;
    EXPECT_EQ(MakeSystemLogName(system.Manager(), December17()),
              (platform::WritableRoot() / "logs" / "Sys26121700.log").string());
}

TEST_F(SystemLogNameTest, HundredAndFirstNameOfADayRepeatsTheFirst)
{
    std::vector<std::string> names;
    for (int start = 0; start < 101; ++start) {
        TestSystem system(std::to_string(start)); // each start of the suite has a new block
        system.Manager().SetLogDirectory("/logs");
        names.push_back(MakeSystemLogName(system.Manager(), December17()));
    }
    EXPECT_EQ(names[0], "/logs/Sys26121700.log");
    EXPECT_EQ(names[42], "/logs/Sys26121742.log");
    EXPECT_EQ(names[99], "/logs/Sys26121799.log");
    EXPECT_EQ(names[100], names[0]);
}

TEST(SystemLogNameProcesses, ProgramsStartingTogetherShareOneNameAndOneCount)
{
    sysmastertest::ClearWritableRoot();
    WriteCounter("5", "261217");
    TestSystem system;
    system.Manager().SetLogDirectory("/logs");
    const std::string startName = ipctest::TestObjectName(".start");
    auto start = platform::NamedEvent::Open(startName, true, false);
    ASSERT_TRUE(start);
    std::vector<ipctest::TestChild> children;
    std::vector<std::string> results;
    for (int index = 0; index < 3; ++index) {
        results.push_back((platform::WritableRoot() / ("name-" + std::to_string(index))).string());
        auto child = ipctest::SpawnTestChild(
            "DISABLED_SystemLogNameChild.NamesTheLog",
            {{SystemSetting, system.Name()}, {StartSetting, startName}, {ResultSetting, results.back()}});
        ASSERT_TRUE(child);
        children.push_back(std::move(*child));
    }
    start->Set();
    for (ipctest::TestChild& child : children) {
        EXPECT_EQ(child.ExitCode(), ipctest::ChildPassed);
    }
    for (const std::string& result : results) {
        EXPECT_EQ(sysmastertest::ReadFile(result), "/logs/Sys26121705.log");
    }
    EXPECT_EQ(Profile().ReadString("VazSystemInfo", "SysLogCount", ""), "6");
    sysmastertest::ClearWritableRoot();
}

TEST(DISABLED_SystemLogNameChild, NamesTheLog)
{
    TestSystem system(ipctest::ChildSetting(SystemSetting), true);
    auto start = platform::NamedEvent::Open(ipctest::ChildSetting(StartSetting), true, false);
    ASSERT_TRUE(start);
    ASSERT_EQ(start->Wait(ipctest::ChildWaitMs), WAIT_OBJECT_0);
    sysmastertest::WriteFile(ipctest::ChildSetting(ResultSetting), MakeSystemLogName(system.Manager(), December17()));
    ipctest::FinishChild();
}

} // namespace
