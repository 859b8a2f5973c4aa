#include "system/journal/SysLogFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "XmlLogCheck.h"
#include "platform/base/LastError.h"
#include "platform/base/Roots.h"
#include "platform/testing/FileSizeLimit.h"

namespace {

namespace fs = std::filesystem;
using journaltest::ReadBytes;
using journaltest::Utf16LeOfAscii;

const std::string kBom("\xFF\xFE", 2);
const std::string kHeader = Utf16LeOfAscii("<?xml version=\"1.0\"?>\r\n"
                                           "<?xml-stylesheet type=\"text/xsl\" href=\"Journal.xsl\"?>\r\n"
                                           "<SysLog>\r\n");
const std::string kFooter = Utf16LeOfAscii("\r\n</SysLog>");

class SysLogFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = platform::WritableRoot() / ("logs-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(folder_);
        log_ = (folder_ / "Run.xml").string();
    }

    fs::path folder_;
    std::string log_;
};

TEST_F(SysLogFileTest, ANewLogHoldsTheMarkTheHeaderOneEntryAndTheFooter)
{
    ASSERT_TRUE(AppendSysLogEntry(log_, "Run", "\t<e>1</e>\r\n", 0));
    EXPECT_EQ(ReadBytes(log_), kBom + kHeader + Utf16LeOfAscii("\t<e>1</e>\r\n") + kFooter);

    ASSERT_TRUE(AppendSysLogEntry(log_, "Run", "\t<e>2</e>\r\n", 0));
    EXPECT_EQ(ReadBytes(log_),
              kBom + kHeader + Utf16LeOfAscii("\t<e>1</e>\r\n") + Utf16LeOfAscii("\t<e>2</e>\r\n") + kFooter)
        << "the second entry lies between the first and the footer";
}

TEST_F(SysLogFileTest, AnEmptyFileGetsTheHeaderFirst)
{
    DWORD error = 99;
    ASSERT_TRUE(TouchSysLogFile(log_, "Run", &error));
    EXPECT_EQ(error, 0u);
    EXPECT_EQ(ReadBytes(log_), "");
    ASSERT_TRUE(AppendSysLogEntry(log_, "Run", "x", 0));
    EXPECT_EQ(ReadBytes(log_), kBom + kHeader + Utf16LeOfAscii("x") + kFooter);
}

TEST_F(SysLogFileTest, AFileThatDoesNotEndWithTheFooterIsNeverOverwritten)
{
    const std::string foreign(200, 'q');
    std::ofstream(log_, std::ios::binary) << foreign;
    ASSERT_TRUE(AppendSysLogEntry(log_, "Run", "x", 0));
    EXPECT_EQ(ReadBytes(log_), foreign + Utf16LeOfAscii("x") + kFooter);
}

TEST_F(SysLogFileTest, AnEntryThatDoesNotFitLeavesTheLogAsItWas)
{
    ASSERT_TRUE(AppendSysLogEntry(log_, "Run", "\t<e>1</e>\r\n", 0));
    const std::string old = ReadBytes(log_);
    const std::string entry = "\t<e>" + std::string(400, 'z') + "</e>\r\n";
    EXPECT_TRUE(platform::testing_support::RunWithFileSizeLimit(old.size() + 100,
                                                   [&] { return !AppendSysLogEntry(log_, "Run", entry, 0); }))
        << "the append reports the full disk";
    EXPECT_EQ(ReadBytes(log_), old);

    const std::string foreign(200, 'q'); // no footer: the failed entry's start is cut off again
    std::ofstream(log_, std::ios::binary | std::ios::trunc) << foreign;
    EXPECT_TRUE(platform::testing_support::RunWithFileSizeLimit(300, [&] { return !AppendSysLogEntry(log_, "Run", entry, 0); }));
    EXPECT_EQ(ReadBytes(log_), foreign);
}

TEST_F(SysLogFileTest, ALogRollsOverToItsBackupWhenAnEntryReachesTheLimit)
{
    const std::string entry(100, 'e'); // 200 bytes in the file
    const std::uint64_t start = 2 + kHeader.size();
    // The first entry ends just below the limit, the second reaches it.
    const std::uint64_t limit = start + 2 * 200;
    std::ofstream(folder_ / "Run.bak") << "an older backup";

    ASSERT_TRUE(AppendSysLogEntry(log_, "Run", entry, limit));
    EXPECT_TRUE(fs::exists(log_));
    ASSERT_TRUE(AppendSysLogEntry(log_, "Run", entry, limit));
    EXPECT_FALSE(fs::exists(log_));
    EXPECT_EQ(ReadBytes(folder_ / "Run.bak"),
              kBom + kHeader + Utf16LeOfAscii(entry) + Utf16LeOfAscii(entry) + kFooter)
        << "the older backup is replaced";

    ASSERT_TRUE(AppendSysLogEntry(log_, "Run", "next", limit));
    EXPECT_EQ(ReadBytes(log_), kBom + kHeader + Utf16LeOfAscii("next") + kFooter);
}

TEST_F(SysLogFileTest, AMissingFolderIsReportedAndNeverCreated)
{
    const fs::path missing = folder_ / "no" / "such";
    DWORD error = 0;
    EXPECT_FALSE(TouchSysLogFile((missing / "Run.xml").string(), "Run", &error));
    EXPECT_EQ(error, ERROR_PATH_NOT_FOUND);
    EXPECT_FALSE(AppendSysLogEntry((missing / "Run.xml").string(), "Run", "x", 0));
    EXPECT_FALSE(fs::exists(folder_ / "no"));
}

TEST(SysLogFileNamesTest, MutexAndBackupNames)
{
    EXPECT_EQ(SysLogMutexName("Run"), "mtxSysLogRun");
    EXPECT_EQ(SysLogBackupName("C:\\Logs\\Run.xml"), "C:\\Logs\\Run.bak");
    EXPECT_EQ(SysLogBackupName("/var/log/vaz/Run.xml"), "/var/log/vaz/Run.bak");
    EXPECT_EQ(SysLogBackupName("Run.xml"), "Run.bak");
}

} // namespace
