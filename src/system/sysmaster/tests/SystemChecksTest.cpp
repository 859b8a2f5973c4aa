// Error messages of a program and its checks of disk space and the page file.
#include "system/sysmaster/SystemChecks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "SystemTestSupport.h"
#include "platform/base/FixedText.h"
#include "platform/base/LastError.h"
#include "platform/base/Roots.h"
#include "platform/ui/ScriptedPrompter.h"
#include "system/sysmaster/SystemStatusHelper.h"

namespace {

using sysmastertest::TestSystem;

constexpr std::uint64_t MB = 1048576;

// Free space by path, and the paths asked.
class FakeSpaceHelper : public CSystemStatusHelper {
public:
    std::map<std::string, std::uint64_t> freeMB;
    std::vector<std::string> asked;
    platform::MemoryStatus memory{8000 * MB, 1000 * MB, 2000 * MB, 1000 * MB};

    BOOL GetDiskSpaceInfo(const char* path, DWORD& a, DWORD& b, DWORD& c, DWORD& d) override
    {
        asked.push_back(path);
        const auto found = freeMB.find(path);
        if (found == freeMB.end()) {
            return FALSE;
        }
        const std::uint64_t bytes = found->second * MB;
        a = c = static_cast<DWORD>(bytes);
        b = d = static_cast<DWORD>(bytes >> 32);
        return TRUE;
    }
    platform::MemoryStatus GetMemoryStatus() override { return memory; }
};

class WindowedChecks : public CVazSystemChecks {
public:
    using CVazSystemChecks::CVazSystemChecks;
    using CVazSystemChecks::GetStatusReportConfig;
    bool mainWindow = true;

protected:
    bool HasMainWindow() const override { return mainWindow; }
    std::string GetMainWindowCaption() const override { return mainWindow ? "Run Control" : ""; }
};

class SystemChecksTest : public ::testing::Test {
protected:
    void SetUp() override { sysmastertest::ClearWritableRoot(); }
    void TearDown() override { sysmastertest::ClearWritableRoot(); }

    void SetDatabase(const char* directory) { platform::CopyToField(system_.Block().dbaseDirectory, directory); }

    TestSystem system_;
    FakeSpaceHelper helper_;
};

TEST_F(SystemChecksTest, FailedStartOfAMissingProgramNamesItsFile)
{
    WindowedChecks checks(&system_.Manager(), &helper_);
    platform::ScriptedPrompter prompter;
    prompter.ExpectMessageBox("Could not access the Callstation application.\n\nCould not file the file "
                              "Callstation.exe.\n\nPlease verify that the installation directories and "
                              "files\nhave not been moved or modified.",
                              CVazSystemChecks::ErrorBoxType, 1);
    platform::ScopedPrompter scope(prompter);
    checks.ProcessErrorMsg(DWORD{ERROR_FILE_NOT_FOUND}, TRUE, 6);
    EXPECT_TRUE(prompter.Problems().empty());
    ASSERT_EQ(prompter.Shown().size(), 1u);
    EXPECT_EQ(prompter.Shown()[0].caption, "Run Control");
    EXPECT_EQ(checks.GetLastError(), 2);
}

TEST_F(SystemChecksTest, OwnErrorsShowTheSystemText)
{
    WindowedChecks checks(&system_.Manager(), &helper_);
    platform::ScriptedPrompter prompter;
    prompter.ExpectMessageBox(SystemErrorText(ERROR_ACCESS_DENIED), 0x30, 1);
    prompter.ExpectMessageBox("disk on fire", 0x30, 1);
    platform::ScopedPrompter scope(prompter);
    checks.ProcessErrorMsg(DWORD{ERROR_ACCESS_DENIED}, TRUE, -1);
    const std::runtime_error failure("disk on fire");
    checks.ProcessErrorMsg(&failure, TRUE, -1);
    checks.ProcessErrorMsg(static_cast<const std::exception*>(nullptr), TRUE, -1);
    EXPECT_TRUE(prompter.Problems().empty());
    EXPECT_NE(SystemErrorText(ERROR_ACCESS_DENIED), "General System Error");
}

TEST_F(SystemChecksTest, SilentFormOnlyRecordsTheError)
{
    WindowedChecks checks(&system_.Manager(), &helper_);
    platform::ScriptedPrompter prompter; // any box would be a problem
    platform::ScopedPrompter scope(prompter);
    checks.ProcessErrorMsg(DWORD{1444}, FALSE, 3);
    SetLastError(ERROR_BUSY);
    checks.ProcessErrorMsg(FALSE, -1);
    EXPECT_EQ(checks.GetLastError(), static_cast<long>(ERROR_BUSY));
    EXPECT_TRUE(prompter.Shown().empty());
}

TEST_F(SystemChecksTest, WithoutMainWindow)
{
    WindowedChecks checks(&system_.Manager(), &helper_);
    checks.mainWindow = false;
    platform::ScriptedPrompter prompter;
    prompter.ExpectMessageBox("own problem", 1);
    platform::ScopedPrompter scope(prompter);
    checks.ProcessErrorMsg(DWORD{ERROR_FILE_NOT_FOUND}, TRUE, 6); // another program's: not shown
    checks.ProcessErrorMsg("own problem", TRUE, -1);              // own: shown without a title
    EXPECT_TRUE(prompter.Problems().empty());
    ASSERT_EQ(prompter.Shown().size(), 1u);
    EXPECT_EQ(prompter.Shown()[0].caption, "");
}

TEST_F(SystemChecksTest, SystemTextsWhereTheSystemHasNone)
{
    EXPECT_EQ(SystemErrorText(0xFFFF1234u), "General System Error");
    EXPECT_EQ(SystemErrorText(ERROR_ACCESS_DENIED), platform::Win32ErrorMessage(ERROR_ACCESS_DENIED));
}

TEST_F(SystemChecksTest, DatabaseElsewhereAndLowSystemDrive)
{
    // /proc stands for a database on another file system than the system's.
    SetDatabase("/proc");
    helper_.freeMB = {{"/proc", 150}, {"/", 10}};
    CVazSystemChecks checks(&system_.Manager(), &helper_);
    int veryLow = -1;
    std::uint64_t limit = 0;
    BOOL systemLow = FALSE;
    EXPECT_TRUE(checks.IsDiskSpaceSufficient(&veryLow, &limit, TRUE, &systemLow));
    EXPECT_TRUE(systemLow);
    EXPECT_EQ(veryLow, 1);
    EXPECT_EQ(limit, 20 * MB);
    EXPECT_EQ(helper_.asked, (std::vector<std::string>{"/proc", "/"}));
}

TEST_F(SystemChecksTest, DatabaseOnTheSystemDriveIsTestedOnce)
{
    SetDatabase("/");
    helper_.freeMB = {{"/", 50}};
    CVazSystemChecks checks(&system_.Manager(), &helper_);
    int veryLow = -1;
    std::uint64_t limit = 0;
    BOOL systemLow = FALSE;
    EXPECT_FALSE(checks.IsDiskSpaceSufficient(&veryLow, &limit, TRUE, &systemLow));
    EXPECT_EQ(veryLow, 0);
    EXPECT_EQ(limit, 100 * MB);
    EXPECT_FALSE(systemLow);
    EXPECT_EQ(helper_.asked.size(), 1u);
}

TEST_F(SystemChecksTest, ThresholdsComeFromTheProfile)
{
    sysmastertest::WriteFile(platform::WritableRoot() / "vaz.ini",
                             "[Preferences]\r\nLowMbDiskWarning=300\r\nVeryLowMbDiskWarning=40\r\n"
                             "[VazSystemInfo]\r\nWarningLimit=35\r\nReportSysStatus=0\r\n");
    SetDatabase("/");
    helper_.freeMB = {{"/", 250}};
    WindowedChecks checks(&system_.Manager(), &helper_);
    int veryLow = -1;
    std::uint64_t limit = 0;
    EXPECT_FALSE(checks.IsDiskSpaceSufficient(&veryLow, &limit, FALSE, nullptr));
    EXPECT_EQ(veryLow, 0);
    EXPECT_EQ(limit, 300 * MB);
    EXPECT_EQ(checks.GetVirtualMemWarningLimit(), 35.0);
    EXPECT_FALSE(checks.GetStatusReportConfig());
}

TEST_F(SystemChecksTest, NoCheckWithoutDatabaseOrHelper)
{
    CVazSystemChecks withoutDatabase(&system_.Manager(), &helper_);
    EXPECT_TRUE(withoutDatabase.IsDiskSpaceSufficient(nullptr, nullptr, TRUE, nullptr));
    EXPECT_TRUE(helper_.asked.empty());

    SetDatabase("/");
    CVazSystemChecks withoutHelper(&system_.Manager(), nullptr);
    EXPECT_TRUE(withoutHelper.IsDiskSpaceSufficient(nullptr, nullptr, TRUE, nullptr));
    EXPECT_TRUE(withoutHelper.CheckSystemResource());
    EXPECT_TRUE(withoutHelper.LogSystemStatus("text"));
    EXPECT_FALSE(withoutHelper.IsDriveFixNLocal("/"));
    DWORD a, b, c, d;
    EXPECT_FALSE(withoutHelper.GetDiskSpaceInfo("/", a, b, c, d));
    EXPECT_EQ(withoutHelper.GetVirtualMemWarningLimit(), 20.0);
}

TEST_F(SystemChecksTest, ThresholdsAboveFourGigabytes)
{
    sysmastertest::WriteFile(platform::WritableRoot() / "vaz.ini",
                             "[Preferences]\r\nLowMbDiskWarning=5000\r\nVeryLowMbDiskWarning=4500\r\n");
    SetDatabase("/");
    struct Case {
        std::uint64_t freeMB;
        BOOL sufficient;
        int veryLow;
        std::uint64_t limitMB;
    };
    const Case cases[] = {
        {200000, TRUE, 0, 5000}, {5000, TRUE, 0, 5000}, {4999, FALSE, 0, 5000}, {4000, FALSE, 1, 4500}};
    for (const Case& c : cases) {
        helper_.freeMB = {{"/", c.freeMB}};
        CVazSystemChecks checks(&system_.Manager(), &helper_);
        int veryLow = -1;
        std::uint64_t limit = 0;
        EXPECT_EQ(checks.IsDiskSpaceSufficient(&veryLow, &limit, FALSE, nullptr), c.sufficient) << c.freeMB;
        EXPECT_EQ(veryLow, c.veryLow) << c.freeMB;
        EXPECT_EQ(limit, c.limitMB * MB) << c.freeMB;
    }
}

TEST_F(SystemChecksTest, ResourcesAreTheAvailableMemoryAndTheFreeSwap)
{
    CVazSystemChecks checks(&system_.Manager(), &helper_);
    helper_.SetWarningLimit(20.0);
    struct Case {
        std::uint64_t availableMemoryMB;
        std::uint64_t swapTotalMB;
        std::uint64_t swapFreeMB;
        BOOL sufficient;
    };
    const Case cases[] = {
        {6000, 0, 0, TRUE},     // no swap at all: the memory decides
        {10, 0, 0, FALSE},
        {10, 2000, 5, FALSE},   // 15 MB in all
        {10, 2000, 15, TRUE},   // 25 MB in all
        {0, 2000, 1500, TRUE},
    };
    for (const Case& c : cases) {
        helper_.memory = {8000 * MB, c.availableMemoryMB * MB, c.swapTotalMB * MB, c.swapFreeMB * MB};
        EXPECT_EQ(checks.CheckSystemResource(), c.sufficient) << c.availableMemoryMB << " " << c.swapFreeMB;
    }
    helper_.memory = {8000 * MB, 3000 * MB, 2000 * MB, 500 * MB};
    double available = 0.0;
    double total = 0.0;
    EXPECT_DOUBLE_EQ(helper_.GetPageFileStatus(&available, &total), 6500.0);
    EXPECT_DOUBLE_EQ(available, 3500.0);
    EXPECT_DOUBLE_EQ(total, 10000.0);
}

} // namespace
