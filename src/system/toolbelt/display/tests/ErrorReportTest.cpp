#include "inc/ErrorReport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/base/DebugTrace.h"
#include "platform/base/FileException.h"
#include "platform/base/LastError.h"
#include "platform/base/Roots.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ScriptedPrompter.h"

namespace {

std::filesystem::path LogFile()
{
    return platform::WritableRoot() / "YxeLog.txt";
}

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class ErrorReportTest : public testing::Test {
protected:
    void SetUp() override
    {
        YxErr.Flush();
        YxeReport.SetReportFlags(YxeReportStream::ReportTrace);
    }
    void TearDown() override
    {
        YxErr.Flush();
        YxeReport.SetReportFlags(YxeReportStream::ReportTrace);
    }
};

TEST_F(ErrorReportTest, PiecesAppendInOrder)
{
    YxErr << "Error saving object header. " << 42 << " wells, " << YxePrintf("%s %5.2f", "level", 3.5);
    EXPECT_STREQ(YxErr.GetMsg(), "Error saving object header. 42 wells, level  3.50");
    YxErr << YxePrepend("Run %d: ", 7);
    EXPECT_STREQ(YxErr.GetMsg(), "Run 7: Error saving object header. 42 wells, level  3.50");
}

TEST_F(ErrorReportTest, TextsAreCutAtTheirCapacity)
{
    YxErr.AppendTitle(std::string(250, 't'));
    YxErr.AppendTitle("ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(std::string(YxErr.GetTitle()), std::string(250, 't') + "ABCDE");

    const std::string full(8191, 'm');
    YxErr << full.c_str() << "dropped";
    EXPECT_EQ(std::string(YxErr.GetMsg()), full);
    YxErr.PrependMsg("abc");
    EXPECT_EQ(std::string(YxErr.GetMsg()), "abc" + full.substr(0, 8188));

    YxErr.Flush();
    YxErr << YxePrintf("%s", std::string(600, 'p').c_str());
    EXPECT_EQ(std::string(YxErr.GetMsg()).size(), 511u);
}

TEST_F(ErrorReportTest, TenCodesAreKeptUntilTheFlush)
{
    for (int code = 1; code <= 11; ++code) {
        YxErr << YxErrorCode(-code);
    }
    ASSERT_EQ(YxErr.GetCodeCount(), 10u);
    EXPECT_EQ(static_cast<int>(YxErr.GetCodes()[0]), -1);
    EXPECT_EQ(static_cast<int>(YxErr.GetCodes()[9]), -10);
    EXPECT_STREQ(YxErr.GetMsg(), "") << "codes are not text";
    YxErr.Flush();
    EXPECT_EQ(YxErr.GetCodeCount(), 0u);
}

TEST_F(ErrorReportTest, ExceptionsAddTheirMessageCutAt127)
{
    const platform::FileException missing(platform::FileException::fileNotFound, 2, "run.dat");
    YxErr << missing;
    EXPECT_EQ(std::string(YxErr.GetMsg()), missing.GetErrorMessage().substr(0, 127));
    YxErr.Flush();
    YxErr << YxeException(std::string(200, 'e'));
    EXPECT_EQ(std::string(YxErr.GetMsg()), std::string(127, 'e'));
}

TEST_F(ErrorReportTest, ThrowRaisesTheMessageAndKeepsItForTheCatcher)
{
    try {
        YxErr << "Unexpected version in CNotifyFormat::Load" << YxeThrow;
        FAIL() << "nothing was thrown";
    } catch (const YxeException& error) {
        EXPECT_EQ(error.GetErrorMessage(), "Unexpected version in CNotifyFormat::Load");
    }
    EXPECT_STREQ(YxErr.GetMsg(), "Unexpected version in CNotifyFormat::Load");
}

TEST_F(ErrorReportTest, LastErrorAddsTheSystemsText)
{
    SetLastError(ERROR_FILE_NOT_FOUND);
    YxErr << "Open: " << YxeLastError;
    EXPECT_EQ(std::string(YxErr.GetMsg()), "Open: " + platform::Win32ErrorMessage(ERROR_FILE_NOT_FOUND));
}

TEST_F(ErrorReportTest, ReportAtItsInitialFlagsTracesAndFlushes)
{
    platform::ScopedDebugTraceSink traces;
    platform::ScriptedPrompter prompter; // any box would be a problem
    platform::ScopedPrompter scoped(prompter);
    YxErr << "lost sample" << YxErrorCode(3) << YxeReport;
    EXPECT_STREQ(YxErr.GetMsg(), "");
    EXPECT_STREQ(YxErr.GetTitle(), "");
    EXPECT_EQ(YxErr.GetCodeCount(), 0u);
    EXPECT_EQ(traces.Texts(), std::vector<std::string>{"lost sample\n"});
    EXPECT_TRUE(prompter.Problems().empty());
}

TEST_F(ErrorReportTest, BoxWithKeepShowsUnderErrorAndKeepsTheMessage)
{
    platform::ScriptedPrompter prompter;
    prompter.ExpectMessageBox("disk full", MB_ICONWARNING | MB_OK, IDOK);
    platform::ScopedPrompter scoped(prompter);
    YxErr << "disk full";
    EXPECT_EQ(YxErr.DoReport(0x12), static_cast<UINT>(IDOK));
    EXPECT_TRUE(prompter.Problems().empty());
    EXPECT_EQ(prompter.Shown().at(0).caption, "Error");
    EXPECT_STREQ(YxErr.GetMsg(), "disk full");
}

TEST_F(ErrorReportTest, TraceFlagsTraceOnceAndTitleIsTheCaption)
{
    platform::ScopedDebugTraceSink traces;
    platform::ScriptedPrompter prompter;
    prompter.ExpectMessageBox("bad well", MB_ICONWARNING | MB_OK, IDOK);
    platform::ScopedPrompter scoped(prompter);
    YxErr.AppendTitle("Plate Editor");
    YxErr << "bad well" << YxeReport(20);
    EXPECT_EQ(YxeReport.GetReportFlags(), 20u) << "calling the functor changes it for later uses";
    EXPECT_EQ(prompter.Shown().at(0).caption, "Plate Editor");
    EXPECT_EQ(traces.Texts(), std::vector<std::string>{"bad well\n"});

    YxErr << "twice?" << YxeTrace; // flags 6: one trace, message kept
    EXPECT_EQ(traces.Texts().size(), 2u);
    EXPECT_STREQ(YxErr.GetMsg(), "twice?");
    YxErr.DoReport(0x05);
    EXPECT_EQ(traces.Texts().size(), 3u) << "0x01 and 0x04 together trace once";
}

TEST_F(ErrorReportTest, LogFileHoldsTheLastReportedMessageWithoutLineEnd)
{
    platform::ScriptedPrompter prompter;
    prompter.ExpectMessageBox("first failure", IDOK);
    platform::ScopedPrompter scoped(prompter);
    std::filesystem::remove(LogFile());
    YxErr << "first failure" << YxeReport(28);
    EXPECT_EQ(ReadBytes(LogFile()), "first failure");
    YxErr << "second" << YxeReport(0x08);
    EXPECT_EQ(ReadBytes(LogFile()), "second");
    EXPECT_TRUE(prompter.Problems().empty());
}

TEST_F(ErrorReportTest, EveryThreadHasItsOwnRecord)
{
    YxErr << "main thread";
    std::string workerMessage;
    bool thrown = false;
    std::thread worker([&] {
        YxErr << "worker " << 2;
        try {
            YxErr << YxeThrow;
        } catch (const YxeException&) {
            thrown = true;
        }
        workerMessage = YxErr.GetMsg();
        YxeReportStream::ThreadCleanup();
    });
    worker.join();
    EXPECT_TRUE(thrown) << "a worker's error is raised, not lost";
    EXPECT_EQ(workerMessage, "worker 2");
    EXPECT_STREQ(YxErr.GetMsg(), "main thread");
}

TEST_F(ErrorReportTest, CleanupStartsAFreshRecord)
{
    YxErr << "old" << YxErrorCode(1);
    YxErr.Cleanup();
    EXPECT_STREQ(YxErr.GetMsg(), "");
    EXPECT_EQ(YxErr.GetCodeCount(), 0u);
    YxErr << "new";
    EXPECT_STREQ(YxErr.GetMsg(), "new");
}

} // namespace
