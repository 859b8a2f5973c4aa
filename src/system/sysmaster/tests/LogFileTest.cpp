#include "system/sysmaster/LogFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <locale.h>

#include "CTimeLocale.h"
#include "platform/base/ArchiveException.h"
#include "platform/base/Roots.h"
#include "platform/testing/FileSizeLimit.h"
#include "system/sysmaster/SystemManager.h"
#include "system/toolbelt/objects/MemArchive.h"

namespace {

// 9 June 2004 17:49:39 in New York, where the test main pins the time zone.
constexpr std::int32_t June9 = 1086817779;
// 15 January 2004 08:05:01, in standard time.
constexpr std::int32_t January15 = 1074171901;

// Reaches the protected record access.
class InspectableLog : public CLogFile {
public:
    using CLogFile::CLogFile;
    using CLogFile::ReadLogMsg;
};

LOGMSG Record(std::int32_t time, WORD number, std::int32_t level, const char* text, std::int32_t literal = 0)
{
    LOGMSG record;
    std::memset(&record, 0, sizeof record);
    record.time = time;
    record.messageNumber = number;
    record.level = level;
    std::strncpy(record.fieldText, text, sizeof record.fieldText - 1);
    record.literal = literal;
    return record;
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
}

std::vector<BYTE> Bytes(const CMemArchive& archive)
{
    std::vector<BYTE> bytes;
    archive.GetData(bytes);
    return bytes;
}

std::string Text(const std::vector<BYTE>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Every log of a test writes into a folder of its own, the system's log directory, and reads its
// dates in the C locale's month/day/year order.
class LogFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        logDirectory_ = platform::WritableRoot() / "logs-test" / test->name();
        std::filesystem::remove_all(logDirectory_);
        std::filesystem::create_directories(logDirectory_);
        ASSERT_TRUE(CLogFile::SetLogDirectory(logDirectory_.string()));
        // Other tests of this process may leave the shared memory naming a vaz.ini in a folder
        // they removed.
        CSystemManager systemManager;
        std::string ini;
        if (systemManager.GetINIPathname(ini) && !ini.empty()) {
            std::filesystem::create_directories(std::filesystem::path(ini).parent_path());
        }
    }
    // The text file that a log of `records` saves under `name` in the log directory.
    std::string SaveRecords(std::vector<LOGMSG> records, const char* name)
    {
        CLogFile log;
        for (LOGMSG& record : records) {
            EXPECT_TRUE(log.AppendLogMsg(record));
        }
        EXPECT_TRUE(log.SaveLog(name, LOGLEVEL_SERVICE, -1));
        return ReadFile(logDirectory_ / (std::string(name) + ".log"));
    }

    sysmastertest::CTimeLocale locale_;
    std::filesystem::path logDirectory_;
};

// ---- The record --------------------------------------------------------------------------------

TEST_F(LogFileTest, RecordIs270LittleEndianBytesWithTheLevelAtByte6)
{
    std::vector<BYTE> golden(270, 0);
    const BYTE head[] = {0xF3, 0x85, 0xC7, 0x40, 0x03, 0x00, 0x07, 0x00, 0x00, 0x00};
    std::memcpy(golden.data(), head, sizeof head);
    std::memcpy(golden.data() + 10, "disk full", 9);
    golden[266] = 0x01;

    LOGMSG record;
    std::memcpy(&record, golden.data(), golden.size());
    EXPECT_EQ(record.time, June9);
    EXPECT_EQ(record.messageNumber, 3);
    EXPECT_EQ(record.level, 7);
    EXPECT_STREQ(record.fieldText, "disk full");
    EXPECT_EQ(record.literal, 1);

    // The store keeps the record byte for byte, the second at byte 270.
    InspectableLog log;
    LOGMSG first = Record(January15, 1, 0, "first");
    ASSERT_TRUE(log.AppendLogMsg(first));
    ASSERT_TRUE(log.AppendLogMsg(record));
    LOGMSG stored;
    ASSERT_TRUE(log.ReadLogMsg(1, stored));
    EXPECT_EQ(0, std::memcmp(&stored, golden.data(), golden.size()));
}

TEST_F(LogFileTest, CreateLogMsgFillsTheRecordAndRefusesEmptyOrOverlongTexts)
{
    LOGMSG record = Record(1, 99, 3, "old", 1);
    ASSERT_TRUE(CLogFile::CreateLogMsg(record, 20003, LOGLEVEL_ERROR, "disk full"));
    EXPECT_GT(record.time, June9);
    EXPECT_EQ(record.messageNumber, 20003);
    EXPECT_EQ(record.level, 0);
    EXPECT_STREQ(record.fieldText, "disk full");
    EXPECT_EQ(record.literal, 0);

    EXPECT_FALSE(CLogFile::CreateLogMsg(record, 3, LOGLEVEL_ERROR, ""));
    EXPECT_FALSE(CLogFile::CreateLogMsg(record, 3, LOGLEVEL_ERROR, nullptr));
    EXPECT_FALSE(CLogFile::CreateLogMsg(record, 3, LOGLEVEL_ERROR, std::string(256, 'x').c_str()));
    EXPECT_TRUE(CLogFile::CreateLogMsg(record, 3, LOGLEVEL_ERROR, std::string(255, 'x').c_str()));
}

TEST_F(LogFileTest, AppendLogMsgTakesAnEmptyTextButNotAnOverlongOne)
{
    CLogFile log;
    EXPECT_TRUE(log.AppendLogMsg(3, LOGLEVEL_ERROR, ""));
    EXPECT_TRUE(log.AppendLogMsg(3, LOGLEVEL_ERROR, nullptr));
    EXPECT_FALSE(log.AppendLogMsg(3, LOGLEVEL_ERROR, std::string(256, 'x').c_str()));
    EXPECT_EQ(log.GetNumLogMsgs(), 2);
    std::string text;
    ASSERT_TRUE(log.GetLogMsg(LOGLEVEL_SERVICE, 0, text, TRUE));
    EXPECT_THAT(text, testing::EndsWith("\tError:  [3,0] "));
}

// ---- The text of a record ----------------------------------------------------------------------

struct TextCase {
    const char* name;
    WORD number;
    std::int32_t literal;
    const char* fields;
    const char* expected; // after the date and the tab
};

class RecordTextTest : public LogFileTest, public testing::WithParamInterface<TextCase> {};

TEST_P(RecordTextTest, BuildsTheLineFromTheTemplate)
{
    const TextCase& c = GetParam();
    CLogFile log;
    LOGMSG record = Record(June9, c.number, 0, c.fields, c.literal);
    ASSERT_TRUE(log.AppendLogMsg(record));
    std::string text;
    ASSERT_TRUE(log.GetLogMsg(LOGLEVEL_SERVICE, 0, text, TRUE));
    EXPECT_EQ(text, std::string("06/09/04 17:49:39\t") + c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Templates, RecordTextTest,
    testing::Values(TextCase{"OneField", 3, 0, "disk full", "Error: disk full [3,0] "},
                    TextCase{"FullNumber", 20003, 0, "disk full", "Error: disk full [20003,0] "},
                    TextCase{"TwoFields", 4, 0, "a\rb", "Error: a b [4,0] "},
                    TextCase{"MissingField", 4, 0, "a", "Error: a  [4,0] "},
                    TextCase{"LineFeedEndsNoField", 4, 0, "a\nb", "Error:   [4,0] "},
                    TextCase{"SurplusFieldsIgnored", 3, 0, "a\rb", "Error: a [3,0] "},
                    TextCase{"NoMarker", 2, 0, "ignored", "Error: Generic [2,0] "},
                    TextCase{"Literal", 3, 1, "as it is %s", "as it is %s [3,0] "},
                    TextCase{"EmptyLiteral", 3, 1, "", "EMPTY LOG MESSAGE #3: "},
                    TextCase{"UnknownTemplate", 999, 0, "x", "UNKNOWN LOG MESSAGE #999: "},
                    TextCase{"Utf8StaysInTheField", 11, 0, "5 \xC2\xB5L", "Information: 5 \xC2\xB5L [11,0] "}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

TEST_F(LogFileTest, NonPositiveTimesPrintAsStarsAndUntabbedTextsUseTwoBlanks)
{
    CLogFile log;
    LOGMSG record = Record(0, 3, 0, "x");
    ASSERT_TRUE(log.AppendLogMsg(record));
    record = Record(June9, 3, 0, "y");
    ASSERT_TRUE(log.AppendLogMsg(record));
    std::string text;
    ASSERT_TRUE(log.GetLogMsg(LOGLEVEL_SERVICE, 0, text, TRUE));
    EXPECT_EQ(text, "*** \tError: x [3,0] ");
    ASSERT_TRUE(log.GetLogMsg(LOGLEVEL_SERVICE, 1, text, FALSE));
    EXPECT_EQ(text, "06/09/04 17:49:39  Error: y [3,0] ");
}

TEST_F(LogFileTest, RecordWithoutTemplateOrTextBuildsNothing)
{
    CLogFile log;
    LOGMSG empty = Record(June9, 0, 0, "ignored");
    ASSERT_TRUE(log.AppendLogMsg(empty));
    std::string text = "stale";
    EXPECT_FALSE(log.GetLogMsg(LOGLEVEL_SERVICE, 0, text, TRUE));
    EXPECT_EQ(text, "");

    // The text forms skip it.
    LOGMSG real = Record(June9, 3, 0, "kept");
    ASSERT_TRUE(log.AppendLogMsg(real));
    CMemArchive archive(platform::Archive::store);
    log.Serialize(archive);
    EXPECT_EQ(Text(Bytes(archive)), "06/09/04 17:49:39\tError: kept [3,0] \r\n");
}

// ---- View levels -------------------------------------------------------------------------------

TEST_F(LogFileTest, EachViewLevelShowsItsLevelsAndTheErrors)
{
    CLogFile log;
    const std::int32_t levels[] = {0, 1, 2, 3, 4, 5, 7, 1};
    for (std::int32_t level : levels) {
        LOGMSG record = Record(June9, 1, level, "m");
        ASSERT_TRUE(log.AppendLogMsg(record));
    }
    // Record numbers shown at each view level.
    const std::vector<std::vector<LONG>> shown = {
        {0}, {0, 1, 7}, {0, 2}, {0, 3}, {0, 1, 2, 3, 4, 6, 7}, {0, 1, 2, 3, 4, 5, 6, 7}};
    for (int view = 0; view <= 5; ++view) {
        SCOPED_TRACE(view);
        const auto level = static_cast<LOGLEVEL>(view);
        ASSERT_EQ(log.GetLogMsgCount(level), static_cast<LONG>(shown[view].size()));
        for (std::size_t position = 0; position < shown[view].size(); ++position) {
            EXPECT_EQ(log.GetAbsoluteLine(level, static_cast<LONG>(position)), shown[view][position]);
        }
    }
    EXPECT_EQ(log.GetLogMsgCount(static_cast<LOGLEVEL>(9)), 8);
    EXPECT_EQ(log.GetNumLogMsgs(), 8);
}

TEST_F(LogFileTest, PositionsAndRecordNumbersConvertBothWays)
{
    CLogFile log;
    for (std::int32_t level : {0, 3, 2, 3, 1, 3}) {
        LOGMSG record = Record(June9, 1, level, "m");
        ASSERT_TRUE(log.AppendLogMsg(record));
    }
    // View level 3 holds records 0, 1, 3, 5.
    EXPECT_EQ(log.GetAbsoluteLine(LOGLEVEL_CATEGORY3, 2), 3);
    EXPECT_EQ(log.GetAbsoluteLine(LOGLEVEL_CATEGORY3, 4), 0); // the position equal to the count
    EXPECT_EQ(log.GetAbsoluteLine(LOGLEVEL_SERVICE, 42), 42);
    EXPECT_EQ(log.GetAbsoluteLine(static_cast<LOGLEVEL>(6), 1), 0);
    EXPECT_EQ(log.GetLeveledLine(LOGLEVEL_CATEGORY3, 4), 2);
    EXPECT_EQ(log.GetLeveledLine(LOGLEVEL_CATEGORY3, 5), 3);
    // View level 1 holds records 0 and 4: below 4 the last one at most is record 0.
    EXPECT_EQ(log.GetLeveledLine(LOGLEVEL_PLATE, 3), 0);
    EXPECT_EQ(log.GetLeveledLine(LOGLEVEL_SERVICE, 3), 3);
    EXPECT_EQ(log.GetLeveledLine(static_cast<LOGLEVEL>(-2), 3), 0);

    std::string text;
    EXPECT_FALSE(log.GetLogMsg(LOGLEVEL_CATEGORY3, 0x7FFFFFFF, text, TRUE));
    EXPECT_FALSE(log.GetLogMsg(static_cast<LOGLEVEL>(6), 0, text, TRUE));
    // Past the end of the store a view-level-5 read gives the empty record.
    EXPECT_FALSE(log.GetLogMsg(LOGLEVEL_SERVICE, 6, text, TRUE));
    EXPECT_TRUE(log.GetLastErrorString().empty());
    // A negative record number is a failed read of the store.
    EXPECT_FALSE(log.GetLogMsg(LOGLEVEL_SERVICE, -1, text, TRUE));
    EXPECT_EQ(log.GetLastErrorString(), "READ LOG ERROR - There was an error trying to set the file pointer.");
}

TEST_F(LogFileTest, CurrentViewLevelIsWhatLevelMinusOneReads)
{
    CLogFile log;
    LOGMSG plate = Record(June9, 1, 1, "plate");
    LOGMSG detail = Record(June9, 1, 4, "detail");
    ASSERT_TRUE(log.AppendLogMsg(plate));
    ASSERT_TRUE(log.AppendLogMsg(detail));
    EXPECT_EQ(log.GetCurrentLevelLogMsgCount(), 2);
    log.SetCurrentViewLevel(LOGLEVEL_PLATE);
    EXPECT_EQ(log.GetCurrentLevelLogMsgCount(), 1);
    std::string text;
    EXPECT_TRUE(log.GetLogMsg(LOGLEVEL_CURRENT, 0, text, TRUE));
    EXPECT_THAT(text, testing::HasSubstr("plate"));
    EXPECT_FALSE(log.GetLogMsg(LOGLEVEL_CURRENT, 1, text, TRUE));
}

TEST_F(LogFileTest, AppendLogEntriesCopiesTheOtherLogsRecords)
{
    CLogFile source;
    for (const char* text : {"a", "b", "c"}) {
        ASSERT_TRUE(source.AppendLogMsg(1, LOGLEVEL_PLATE, text));
    }
    // A log not yet created starts afresh; a created one keeps what it holds.
    CLogFile fresh;
    ASSERT_TRUE(fresh.AppendLogMsg(1, LOGLEVEL_ERROR, "dropped"));
    fresh.AppendLogEntries(source);
    EXPECT_EQ(fresh.GetNumLogMsgs(), 3);
    CLogFile target("", LOGSAVE_MEMORY_ONLY, "", 100);
    ASSERT_TRUE(target.AppendLogMsg(1, LOGLEVEL_ERROR, "already"));
    target.AppendLogEntries(source);
    EXPECT_EQ(target.GetNumLogMsgs(), 4);
    EXPECT_EQ(target.GetLogMsgCount(LOGLEVEL_PLATE), 4);
    target.CopyLogEntries(source);
    EXPECT_EQ(target.GetNumLogMsgs(), 3);
    std::string text;
    ASSERT_TRUE(target.GetLogMsg(LOGLEVEL_SERVICE, 2, text, TRUE));
    EXPECT_THAT(text, testing::EndsWith("\tc [1,1] "));
}

// ---- Stored forms ------------------------------------------------------------------------------

TEST_F(LogFileTest, ArchiveFormIsTheTextLinesAndTheCompressedFormWrapsTheirLzssBlock)
{
    CLogFile log;
    LOGMSG record = Record(June9, 3, 0, "disk full");
    ASSERT_TRUE(log.AppendLogMsg(record));

    CMemArchive plain(platform::Archive::store);
    log.Serialize(plain);
    EXPECT_EQ(Text(Bytes(plain)), "06/09/04 17:49:39\tError: disk full [3,0] \r\n");

    // 43 bytes without a repeat of three: all literals, eight to a flag byte.
    const std::vector<BYTE> golden = {
        0xE8, 0x03, 0x00, 0x00, 0x31, 0x00, 0x00, 0x00,
        0xFF, 0x30, 0x36, 0x2F, 0x30, 0x39, 0x2F, 0x30, 0x34, 0xFF, 0x20, 0x31, 0x37, 0x3A, 0x34, 0x39, 0x3A,
        0x33, 0xFF, 0x39, 0x09, 0x45, 0x72, 0x72, 0x6F, 0x72, 0x3A, 0xFF, 0x20, 0x64, 0x69, 0x73, 0x6B, 0x20,
        0x66, 0x75, 0xFF, 0x6C, 0x6C, 0x20, 0x5B, 0x33, 0x2C, 0x30, 0x5D, 0x07, 0x20, 0x0D, 0x0A};
    CMemArchive compressed(platform::Archive::store);
    ASSERT_TRUE(log.SerializeCompressed(compressed));
    EXPECT_EQ(Bytes(compressed), golden);

    CMemArchive reading(platform::Archive::load);
    reading.SetData(golden.data(), static_cast<DWORD>(golden.size()));
    CLogFile loaded;
    ASSERT_TRUE(loaded.SerializeCompressed(reading));
    ASSERT_EQ(loaded.GetNumLogMsgs(), 1);
    std::string text;
    ASSERT_TRUE(loaded.GetLogMsg(LOGLEVEL_SERVICE, 0, text, TRUE));
    EXPECT_EQ(text, "06/09/04 17:49:39\tError: disk full [3,0] ");
}

TEST_F(LogFileTest, EmptyLogHasACompressedFormWithoutBlock)
{
    CLogFile log;
    CMemArchive compressed(platform::Archive::store);
    ASSERT_TRUE(log.SerializeCompressed(compressed));
    const std::vector<BYTE> golden = {0xE8, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(Bytes(compressed), golden);

    CLogFile loaded;
    ASSERT_TRUE(loaded.AppendLogMsg(1, LOGLEVEL_ERROR, "replaced"));
    CMemArchive reading(platform::Archive::load);
    reading.SetData(golden.data(), static_cast<DWORD>(golden.size()));
    EXPECT_TRUE(loaded.SerializeCompressed(reading));
    EXPECT_EQ(loaded.GetNumLogMsgs(), 0);
}

TEST_F(LogFileTest, DamagedCompressedFormsFailWithoutReadingPastTheirBytes)
{
    // A block longer than the bytes that follow.
    const std::vector<BYTE> truncated = {0xE8, 0x03, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0x41};
    CMemArchive reading(platform::Archive::load);
    reading.SetData(truncated.data(), static_cast<DWORD>(truncated.size()));
    CLogFile log;
    EXPECT_THROW(log.SerializeCompressed(reading), platform::ArchiveException);

    // A block that decompresses to nothing.
    const std::vector<BYTE> emptyBlock = {0xE8, 0x03, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00};
    CMemArchive second(platform::Archive::load);
    second.SetData(emptyBlock.data(), static_cast<DWORD>(emptyBlock.size()));
    EXPECT_FALSE(log.SerializeCompressed(second));
    EXPECT_EQ(log.GetNumLogMsgs(), 0);
}

TEST_F(LogFileTest, TextLinesReadBackWithTheirTimeNumberLevelAndText)
{
    const std::string firstSave =
        SaveRecords({Record(June9, 3, 0, "disk full"), Record(January15, 20007, 4, "low signal")}, "first");
    EXPECT_EQ(firstSave, "06/09/04 17:49:39\tError: disk full [3,0] \r\n"
                         "01/15/04 08:05:01\tWarning: low signal [20007,4] \r\n");

    InspectableLog loaded;
    ASSERT_TRUE(loaded.Load((logDirectory_ / "first.log").string()));
    ASSERT_EQ(loaded.GetNumLogMsgs(), 2);
    LOGMSG read;
    ASSERT_TRUE(loaded.ReadLogMsg(0, read));
    EXPECT_EQ(read.time, June9);
    EXPECT_EQ(read.messageNumber, 3);
    EXPECT_EQ(read.level, 0);
    EXPECT_EQ(read.literal, 1);
    EXPECT_STREQ(read.fieldText, "Error: disk full");
    ASSERT_TRUE(loaded.ReadLogMsg(1, read));
    EXPECT_EQ(read.time, January15);
    EXPECT_EQ(read.messageNumber, 20007);
    EXPECT_EQ(read.level, 4);
    EXPECT_STREQ(read.fieldText, "Warning: low signal");
    // A loaded log is memory-only: its file is not written again.
    EXPECT_EQ(loaded.GetSaveType(), LOGSAVE_MEMORY_ONLY);

    // Saved again: the same bytes.
    ASSERT_TRUE(loaded.SaveLog("second", LOGLEVEL_SERVICE, -1));
    EXPECT_EQ(ReadFile(logDirectory_ / "second.log"), firstSave);

    // The archive and compressed forms of the reloaded log read back to the same records.
    CMemArchive compressed(platform::Archive::store);
    ASSERT_TRUE(loaded.SerializeCompressed(compressed));
    std::vector<BYTE> bytes = Bytes(compressed);
    CMemArchive reading(platform::Archive::load);
    reading.SetData(bytes.data(), static_cast<DWORD>(bytes.size()));
    InspectableLog again;
    ASSERT_TRUE(again.SerializeCompressed(reading));
    ASSERT_EQ(again.GetNumLogMsgs(), 2);
    ASSERT_TRUE(again.ReadLogMsg(1, read));
    EXPECT_EQ(read.time, January15);
    EXPECT_STREQ(read.fieldText, "Warning: low signal");
}

// Texts that end in a blank of their own or hold a bracket pair come back as they were, however
// often the log is saved and loaded.
TEST_F(LogFileTest, SavingAndLoadingAgainChangesNoByte)
{
    // The first record builds "Error: a " with its second field empty.
    const std::string saved =
        SaveRecords({Record(June9, 4, 0, "a"), Record(January15, 1, 2, "size [bp] 350")}, "round");
    ASSERT_EQ(saved, "06/09/04 17:49:39\tError: a  [4,0] \r\n"
                     "01/15/04 08:05:01\tsize [bp] 350 [1,2] \r\n");
    for (int round = 0; round < 3; ++round) {
        CLogFile loaded;
        ASSERT_TRUE(loaded.Load((logDirectory_ / "round.log").string()));
        ASSERT_TRUE(loaded.SaveLog("round", LOGLEVEL_SERVICE, -1));
        EXPECT_EQ(ReadFile(logDirectory_ / "round.log"), saved) << "round " << round;
    }
}

// The dates of a log never follow the user's locale: a log written under a day.month.year
// locale reads back the same, and the profile may name another format the loader can read.
TEST_F(LogFileTest, DatesAreWrittenAndReadInTheLogsOwnFormat)
{
    const locale_t german = newlocale(LC_ALL_MASK, "de_DE.UTF-8", static_cast<locale_t>(nullptr));
    ASSERT_NE(german, static_cast<locale_t>(nullptr)) << "scripts/setup generates the de_DE.UTF-8 locale";
    freelocale(german);
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    CSystemManager systemManager;
    struct FormatCase {
        const char* profile; // null: no setting
        const char* line;
    };
    const FormatCase cases[] = {
        {nullptr, "06/09/04 17:49:39\tError: disk full [3,0] \r\n"},
        {"%Y-%m-%d %H:%M:%S", "2004-06-09 17:49:39\tError: disk full [3,0] \r\n"},
        {"%d.%m.%Y %#H.%M.%S", "09.06.2004 17.49.39\tError: disk full [3,0] \r\n"},
        {"%y%m%d%H%M%S", "040609174939\tError: disk full [3,0] \r\n"},
        // Formats the loader cannot read back give way to the one it can.
        {"%b %d %H:%M", "06/09/04 17:49:39\tError: disk full [3,0] \r\n"},
        {"", "06/09/04 17:49:39\tError: disk full [3,0] \r\n"},
        {"[%H]", "06/09/04 17:49:39\tError: disk full [3,0] \r\n"},
        {"%#d%#m%y %H:%M:%S", "06/09/04 17:49:39\tError: disk full [3,0] \r\n"},
    };
    for (const FormatCase& format : cases) {
        SCOPED_TRACE(format.profile != nullptr ? format.profile : "(none)");
        ASSERT_TRUE(systemManager.WriteVAZSystemProfileString("RUNPILOT", "LogDateTimeFormat", format.profile));
        InspectableLog log;
        log.ClearLog();
        LOGMSG record = Record(June9, 3, 0, "disk full");
        ASSERT_TRUE(log.AppendLogMsg(record));
        ASSERT_TRUE(log.SaveLog("dated", LOGLEVEL_SERVICE, -1));
        EXPECT_EQ(ReadFile(logDirectory_ / "dated.log"), format.line);

        InspectableLog loaded;
        ASSERT_TRUE(loaded.Load((logDirectory_ / "dated.log").string()));
        LOGMSG read;
        ASSERT_TRUE(loaded.ReadLogMsg(0, read));
        EXPECT_EQ(read.time, June9);
        EXPECT_STREQ(read.fieldText, "Error: disk full");
    }
    ASSERT_TRUE(systemManager.WriteVAZSystemProfileString("RUNPILOT", "LogDateTimeFormat", nullptr));
}

TEST_F(LogFileTest, LinesOfOtherShapesLoadAsLevelZeroLiterals)
{
    WriteFile(logDirectory_ / "odd.log", "\r\n"
                                         "06/09/2004 17:49:39\tUNKNOWN LOG MESSAGE #12: \r\n"
                                         "*** \tsize [bp] 350 [5,2] \r\n"
                                         "garbage\r\n");
    InspectableLog log;
    ASSERT_TRUE(log.Load((logDirectory_ / "odd.log").string()));
    ASSERT_EQ(log.GetNumLogMsgs(), 3);
    LOGMSG read;
    ASSERT_TRUE(log.ReadLogMsg(0, read));
    EXPECT_EQ(read.time, June9); // a four-digit year reads the same
    EXPECT_STREQ(read.fieldText, "UNKNOWN LOG MESSAGE #12: ");
    EXPECT_EQ(read.messageNumber, 0);
    EXPECT_EQ(read.level, 0);
    ASSERT_TRUE(log.ReadLogMsg(1, read));
    EXPECT_STREQ(read.fieldText, "size [bp] 350");
    EXPECT_EQ(read.messageNumber, 5);
    EXPECT_EQ(read.level, 2);
    ASSERT_TRUE(log.ReadLogMsg(2, read));
    EXPECT_STREQ(read.fieldText, "garbage");
    EXPECT_EQ(read.literal, 1);
}

// 31 October 2004 01:30 happened twice in New York: the line before decides which one it was.
TEST_F(LogFileTest, TheRepeatedHourTakesTheDaylightSavingOfTheLineBefore)
{
    WriteFile(logDirectory_ / "fallback.log", "10/31/04 00:59:59\tbefore [1,0] \r\n"
                                              "10/31/04 01:30:00\tsummer time [1,0] \r\n"
                                              "10/31/04 03:00:00\tafter [1,0] \r\n"
                                              "10/31/04 01:30:00\tstandard time [1,0] \r\n");
    InspectableLog log;
    ASSERT_TRUE(log.Load((logDirectory_ / "fallback.log").string()));
    ASSERT_EQ(log.GetNumLogMsgs(), 4);
    LOGMSG read;
    ASSERT_TRUE(log.ReadLogMsg(0, read));
    EXPECT_EQ(read.time, 1099198799);
    ASSERT_TRUE(log.ReadLogMsg(1, read));
    EXPECT_EQ(read.time, 1099200600); // 05:30 UTC
    ASSERT_TRUE(log.ReadLogMsg(3, read));
    EXPECT_EQ(read.time, 1099204200); // 06:30 UTC
}

TEST_F(LogFileTest, BinaryJunkLoadsWithoutHarm)
{
    static constexpr char Junk[] = "\x00\xFF[[[,]]/\t:\r\n\x01\x02 /\x80\x81[12,-7] \x00tail";
    std::string junk(Junk, sizeof Junk - 1);
    junk += std::string(5000, '\xEE'); // a last line without a line break
    WriteFile(logDirectory_ / "junk.log", junk);
    InspectableLog log;
    ASSERT_TRUE(log.Load((logDirectory_ / "junk.log").string()));
    EXPECT_EQ(log.GetNumLogMsgs(), 2);
    std::string text;
    for (LONG position = 0; position < log.GetNumLogMsgs(); ++position) {
        log.GetLogMsg(LOGLEVEL_SERVICE, position, text, TRUE);
    }
    CMemArchive lines(platform::Archive::store);
    log.Serialize(lines);
    EXPECT_GT(Bytes(lines).size(), 0u);
}

TEST_F(LogFileTest, OverlongLinesAreCutToTheField)
{
    WriteFile(logDirectory_ / "long.log", "06/09/04 17:49:39\t" + std::string(400, 'x') + " [1,0] \r\n");
    InspectableLog log;
    ASSERT_TRUE(log.Load((logDirectory_ / "long.log").string()));
    LOGMSG read;
    ASSERT_TRUE(log.ReadLogMsg(0, read));
    EXPECT_EQ(std::string(read.fieldText), std::string(255, 'x'));
}

// ---- Text files while logging ------------------------------------------------------------------

TEST_F(LogFileTest, SaveTypeOneAppendsEachMessageAndStartsWithANewFile)
{
    WriteFile(logDirectory_ / "run.log", "from the last run\r\n");
    {
        CLogFile log("", LOGSAVE_EACH_MESSAGE, (logDirectory_ / "run.log").string(), 100);
        EXPECT_FALSE(std::filesystem::exists(logDirectory_ / "run.log"));
        LOGMSG record = Record(June9, 3, 0, "disk full");
        ASSERT_TRUE(log.AppendLogMsg(record));
        LOGMSG empty = Record(June9, 0, 0, "no template");
        ASSERT_TRUE(log.AppendLogMsg(empty));
        EXPECT_EQ(ReadFile(logDirectory_ / "run.log"), "06/09/04 17:49:39\tError: disk full [3,0] \r\n\r\n");
    }
    // Nothing more at shut-down.
    EXPECT_EQ(ReadFile(logDirectory_ / "run.log"), "06/09/04 17:49:39\tError: disk full [3,0] \r\n\r\n");
}

TEST_F(LogFileTest, SaveTypeTwoWritesTheWholeLogAtShutDown)
{
    {
        CLogFile log("", LOGSAVE_AT_SHUTDOWN, "atend", 100);
        LOGMSG record = Record(June9, 3, 0, "one");
        ASSERT_TRUE(log.AppendLogMsg(record));
        record = Record(June9, 3, 5, "two");
        ASSERT_TRUE(log.AppendLogMsg(record));
        EXPECT_FALSE(std::filesystem::exists(logDirectory_ / "atend.log"));
    }
    EXPECT_EQ(ReadFile(logDirectory_ / "atend.log"), "06/09/04 17:49:39\tError: one [3,0] \r\n"
                                                     "06/09/04 17:49:39\tError: two [3,5] \r\n");
}

TEST_F(LogFileTest, SaveTypeThreeAppendsEveryIntervalAndTheRestAtShutDown)
{
    {
        CLogFile log("", LOGSAVE_EVERY_N, "every", 2);
        for (const char* text : {"a", "b", "c"}) {
            ASSERT_TRUE(log.AppendLogMsg(1, LOGLEVEL_ERROR, text));
        }
        const std::string afterTwo = ReadFile(logDirectory_ / "every.log");
        EXPECT_THAT(afterTwo, testing::HasSubstr("\ta [1,0] \r\n"));
        EXPECT_THAT(afterTwo, testing::EndsWith("\tb [1,0] \r\n"));
    }
    EXPECT_THAT(ReadFile(logDirectory_ / "every.log"), testing::EndsWith("\tc [1,0] \r\n"));

    // Interval 0 writes only at shut-down; interval 1 is save type 1.
    {
        CLogFile log("", LOGSAVE_EVERY_N, "zero", 0);
        ASSERT_TRUE(log.AppendLogMsg(1, LOGLEVEL_ERROR, "a"));
        ASSERT_TRUE(log.AppendLogMsg(1, LOGLEVEL_ERROR, "b"));
        EXPECT_FALSE(std::filesystem::exists(logDirectory_ / "zero.log"));
    }
    EXPECT_THAT(ReadFile(logDirectory_ / "zero.log"), testing::EndsWith("\tb [1,0] \r\n"));
    CLogFile one("", LOGSAVE_EVERY_N, "one", 1);
    EXPECT_EQ(one.GetSaveType(), LOGSAVE_EACH_MESSAGE);
    CLogFile negative("", LOGSAVE_EVERY_N, "negative", -5);
    EXPECT_EQ(negative.GetSaveInterval(), 100);
    CLogFile nameless("", LOGSAVE_AT_SHUTDOWN, "", 100);
    EXPECT_EQ(nameless.GetSaveType(), LOGSAVE_MEMORY_ONLY);
}

TEST_F(LogFileTest, SaveLogAppendsTheLastLinesOfAViewLevel)
{
    CLogFile log;
    for (std::int32_t level : {0, 1, 4, 1}) {
        LOGMSG record = Record(June9, 11, level, std::to_string(level).c_str());
        ASSERT_TRUE(log.AppendLogMsg(record));
    }
    ASSERT_TRUE(log.SaveLog("plate.txt", LOGLEVEL_PLATE, -1));
    ASSERT_TRUE(log.SaveLog("plate.txt", LOGLEVEL_PLATE, 1));
    ASSERT_TRUE(log.SaveLog("plate.txt", LOGLEVEL_PLATE, 10));
    EXPECT_EQ(ReadFile(logDirectory_ / "plate.txt"), "06/09/04 17:49:39\tInformation: 0 [11,0] \r\n"
                                                     "06/09/04 17:49:39\tInformation: 1 [11,1] \r\n"
                                                     "06/09/04 17:49:39\tInformation: 1 [11,1] \r\n"
                                                     "06/09/04 17:49:39\tInformation: 1 [11,1] \r\n"
                                                     "06/09/04 17:49:39\tInformation: 0 [11,0] \r\n"
                                                     "06/09/04 17:49:39\tInformation: 1 [11,1] \r\n"
                                                     "06/09/04 17:49:39\tInformation: 1 [11,1] \r\n");
}

TEST_F(LogFileTest, FileFailuresLeaveTheirText)
{
    CLogFile log;
    ASSERT_TRUE(log.AppendLogMsg(1, LOGLEVEL_ERROR, "a"));
    EXPECT_FALSE(log.SaveLog("", LOGLEVEL_SERVICE, -1));
    EXPECT_EQ(log.GetLastErrorString(), "Save file name is length zero.");
    EXPECT_FALSE(log.SaveLog((logDirectory_ / "missing" / "x.log").string(), LOGLEVEL_SERVICE, -1));
    EXPECT_EQ(log.GetLastErrorString(), "SAVE LOG ERROR - All or part of the path is invalid.");
    EXPECT_FALSE(log.Load((logDirectory_ / "absent.log").string()));
    EXPECT_EQ(log.GetLastErrorString(), "LOAD LOG ERROR - The file could not be located.");
    EXPECT_EQ(log.GetNumLogMsgs(), 0);

    // A log mirrored into a file it cannot write keeps the message.
    CLogFile mirrored("", LOGSAVE_EACH_MESSAGE, (logDirectory_ / "missing" / "run.log").string(), 100);
    EXPECT_TRUE(mirrored.AppendLogMsg(1, LOGLEVEL_ERROR, "kept"));
    EXPECT_EQ(mirrored.GetNumLogMsgs(), 1);
    EXPECT_EQ(mirrored.GetLastErrorString(), "APPEND STR LOG ERROR - All or part of the path is invalid.");
}

TEST_F(LogFileTest, ASaveThatRunsOutOfDiskLeavesTheOldFileAsItWas)
{
    CLogFile log;
    ASSERT_TRUE(log.AppendLogMsg(1, LOGLEVEL_ERROR, "first"));
    ASSERT_TRUE(log.SaveLog("kept", LOGLEVEL_SERVICE, -1));
    const std::string old = ReadFile(logDirectory_ / "kept.log");
    ASSERT_FALSE(old.empty());
    for (int message = 0; message < 20; ++message) {
        ASSERT_TRUE(log.AppendLogMsg(1, LOGLEVEL_ERROR, "a message that makes the new file longer"));
    }
    {
        const platform::testing_support::FileSizeLimit limit(old.size() + 64);
        ASSERT_TRUE(limit.Active());
        EXPECT_FALSE(log.SaveLog("kept", LOGLEVEL_SERVICE, -1));
        EXPECT_FALSE(log.SaveLog("new", LOGLEVEL_SERVICE, -1));
    }
    EXPECT_EQ(log.GetLastErrorString(), "LOG ERROR - The disk is full.");
    EXPECT_EQ(ReadFile(logDirectory_ / "kept.log"), old);
    // Neither a half-written file nor a temporary one is left behind.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(logDirectory_)) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_THAT(names, testing::ElementsAre("kept.log"));
}

// ---- Directories and names ---------------------------------------------------------------------

TEST_F(LogFileTest, BareNamesGoIntoTheLogDirectoryWithTheLogExtension)
{
    std::string directory;
    ASSERT_TRUE(CLogFile::GetLogDirectory(directory));
    EXPECT_EQ(directory, logDirectory_.string() + "\\");

    std::string name = "  today ";
    EXPECT_TRUE(CLogFile::AddLogDirectory(name));
    EXPECT_EQ(name, logDirectory_.string() + "\\today.log");
    name = "/elsewhere/run.txt";
    CLogFile::AddLogDirectory(name);
    EXPECT_EQ(name, "/elsewhere/run.txt");
    name = "C:\\logs\\run";
    CLogFile::AddLogDirectory(name);
    EXPECT_EQ(name, "C:\\logs\\run.log");

    CLogFile log;
    ASSERT_TRUE(log.AppendLogMsg(1, LOGLEVEL_ERROR, "a"));
    ASSERT_TRUE(log.SaveLog("today", LOGLEVEL_SERVICE, -1));
    EXPECT_TRUE(std::filesystem::exists(logDirectory_ / "today.log"));
    EXPECT_FALSE(CLogFile::SetLogDirectory(""));
}

TEST_F(LogFileTest, RunLogsOfInstrumentsTwoToFourHaveTheirOwnFolder)
{
    const std::string base = logDirectory_.string() + "\\";
    struct Case {
        int instrument;
        std::string directory;
    };
    for (const Case& c : {Case{1, base}, Case{5, base}, Case{3, base + "Run3\\"}}) {
        SCOPED_TRACE(c.instrument);
        std::string name = "plate7";
        EXPECT_EQ(CLogFile::AddRunLogDirectory(name, c.instrument), c.directory);
        EXPECT_EQ(name, c.directory + "plate7.log");
    }
    EXPECT_TRUE(std::filesystem::is_directory(logDirectory_ / "Run3"));
    EXPECT_FALSE(std::filesystem::exists(logDirectory_ / "Run1"));
    EXPECT_FALSE(std::filesystem::exists(logDirectory_ / "Run5"));

    std::string own = "/tmp/own.log";
    EXPECT_EQ(CLogFile::AddRunLogDirectory(own, 3), "");
    EXPECT_EQ(own, "/tmp/own.log");

    EXPECT_TRUE(CLogFile::DoesDirectoryExist((base + "Run3\\").c_str()));
    EXPECT_FALSE(CLogFile::DoesDirectoryExist((base + "Run4\\").c_str()));
}

TEST_F(LogFileTest, ValidLogFileNamesKeepLettersDigitsDashesAndUnderscores)
{
    std::string name = "Run 12/plate.A-1_b:\xC3\xA4\xE2\x82\xAC";
    EXPECT_EQ(CLogFile::ConvertToValidLogFileName(name), "Run_12_plate_A-1_b_\xC3\xA4_");
}

TEST_F(LogFileTest, LogOutputFollowsTheProfile)
{
    CSystemManager systemManager;
    ASSERT_TRUE(systemManager.WriteVAZSystemProfileInt("RUNPILOT", "LogOutput", 0));
    EXPECT_FALSE(CLogFile::IsLogOutputEnabled());
    ASSERT_TRUE(systemManager.WriteVAZSystemProfileInt("RUNPILOT", "LogOutput", 1));
    EXPECT_TRUE(CLogFile::IsLogOutputEnabled());
}

} // namespace
