#include "system/journal/SysLog.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "XmlLogCheck.h"
#include "platform/base/DebugTrace.h"
#include "platform/base/Format.h"
#include "platform/base/Registry.h"
#include "platform/base/Roots.h"
#include "platform/com/ComponentRegistry.h"
#include "platform/com/ErrorInfo.h"
#include "platform/ipc/ChildProcess.h"
#include "platform/ipc/NamedMutex.h"
#include "platform/ipc/ThreadMessage.h"
#include "system/journal/SysLogFile.h"
#include "system/journal/SysLogText.h"

namespace {

namespace fs = std::filesystem;
using journaltest::ParseLog;
using journaltest::ReadBytes;
using journaltest::Utf16LeOfAscii;
using platform::ComPtr;

class RecordingEventLog final : public EventLogWriter {
public:
    bool Report(const EventRecord& record) override
    {
        records.push_back(record);
        return true;
    }
    std::vector<EventRecord> records;
};

// 2024-03-07 09:05:02 in New York (the tests' time zone).
platform::Time32 FixedTime() { return platform::Time32(2024, 3, 7, 9, 5, 2); }

class SysLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetErrorInfo(nullptr);
        folder_ = platform::WritableRoot() / ("syslog-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(folder_);
    }

    ComPtr<SysLog> MakeLog()
    {
        return platform::MakeComObject<SysLog>(SysLogSurroundings{FixedTime, "BENCH-7", events_});
    }

    std::string Entry(int type, LONG logLevel, LONG level, std::string_view body) const
    {
        return platform::Format("\t<SysLogEntry EntryType=\"%d\">\r\n"
                                "\t\t<SysLogDate>03/07/2024 09:05:02</SysLogDate>\r\n"
                                "\t\t<SystemName>BENCH-7</SystemName>\r\n"
                                "\t\t<SysLogLevel>%d</SysLogLevel>\r\n"
                                "\t\t<MsgLevel>%d</MsgLevel>\r\n"
                                "\t\t<MsgLevelDesc>%s</MsgLevelDesc>\r\n"
                                "\t\t<MsgThreadID>%d</MsgThreadID>\r\n"
                                "\t\t<MsgBody>%s</MsgBody>\r\n"
                                "\t</SysLogEntry>\r\n",
                                type, logLevel, level, LevelDescription(level), platform::GetCurrentThreadId(), body);
    }

    std::shared_ptr<RecordingEventLog> events_ = std::make_shared<RecordingEventLog>();
    fs::path folder_;
};

TEST_F(SysLogTest, TheFileHoldsTheHeaderAndEntryBytesOfTheFormat)
{
    ComPtr<SysLog> log = MakeLog();
    const fs::path file = folder_ / "Run.xml";
    ASSERT_EQ(log->put_LogFileName((folder_ / "Run.log").string()), S_OK);
    ASSERT_EQ(log->put_LogLevel(2), S_OK);
    log->LogOutput(1, "Lamp <on> & ready");
    log->LogOutput(0, "second");

    const std::string expected = std::string("\xFF\xFE", 2) +
                                 Utf16LeOfAscii("<?xml version=\"1.0\"?>\r\n"
                                                "<?xml-stylesheet type=\"text/xsl\" href=\"Journal.xsl\"?>\r\n"
                                                "<SysLog>\r\n") +
                                 Utf16LeOfAscii(Entry(0, 2, 1, "Lamp &lt;on&gt; &amp; ready")) +
                                 Utf16LeOfAscii(Entry(0, 2, 0, "second")) + Utf16LeOfAscii("\r\n</SysLog>");
    EXPECT_EQ(ReadBytes(file), expected);
    EXPECT_TRUE(journaltest::XmllintAccepts(file));
}

TEST_F(SysLogTest, TheLogLevelSelectsTheEntriesWritten)
{
    ComPtr<SysLog> log = MakeLog();
    ASSERT_EQ(log->put_LogFileName((folder_ / "Levels").string()), S_OK);
    log->put_LogLevel(LOGLEVEL_MED);
    for (LONG level : {-1, 0, 1, 2, 3, 4}) {
        log->LogOutput(level, platform::Format("level %d", level));
    }
    auto bodies = ParseLog(ReadBytes(folder_ / "Levels.xml"));
    ASSERT_TRUE(bodies);
    EXPECT_EQ(*bodies, (std::vector<std::string>{"level -1", "level 0", "level 1", "level 2"}));
}

TEST_F(SysLogTest, AnEmptyTextWritesNothingAnywhere)
{
    ComPtr<SysLog> log = MakeLog();
    platform::ScopedDebugTraceSink sink;
    log->LogOutput(0, "");
    EXPECT_TRUE(sink.Texts().empty());
    log->LogOutput(0, "seen");
    ASSERT_EQ(sink.Texts().size(), 1u) << "entries go to the debugger output also without a file";
    EXPECT_EQ(sink.Texts()[0], Entry(0, 2147483647, 0, "seen"));
}

TEST_F(SysLogTest, TheFileNameAlwaysGetsTheExtensionXml)
{
    ComPtr<SysLog> log = MakeLog();
    struct Case {
        std::string given;
        std::string stored;
    };
    const std::string base = folder_.string() + "/";
    const Case cases[] = {
        {base + "Run.log", base + "Run.xml"},
        {base + "Run", base + "Run.xml"},
        {base + "Run.xml", base + "Run.xml"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(log->put_LogFileName(c.given), S_OK);
        std::string stored;
        log->get_LogFileName(&stored);
        EXPECT_EQ(stored, c.stored);
    }
    EXPECT_TRUE(fs::exists(folder_ / "Run.xml"));
    EXPECT_FALSE(fs::exists(folder_ / "Run.log"));

    EXPECT_EQ(log->put_LogFileName(""), S_OK);
    log->LogOutput(0, "not in a file");
    EXPECT_EQ(ReadBytes(folder_ / "Run.xml"), "") << "an empty name turns file logging off";
}

TEST_F(SysLogTest, AnUnusablePathFailsWithTheSystemErrorAndCreatesNoFolder)
{
    ComPtr<SysLog> log = MakeLog();
    const HRESULT result = log->put_LogFileName("C:\\Logs\\Run.log");
    EXPECT_EQ(result, HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND));
    std::string stored;
    log->get_LogFileName(&stored);
    EXPECT_EQ(stored, "C:\\Logs\\Run.xml") << "the name stays stored";
    EXPECT_FALSE(fs::exists(platform::WritableRoot() / "drives" / "c" / "Logs"));

    ComPtr<platform::IErrorInfo> info;
    ASSERT_EQ(platform::GetErrorInfo(info.ReleaseAndGetAddressOf()), S_OK);
    std::string text;
    info->GetDescription(&text);
    EXPECT_EQ(text, "C:\\Logs\\Run.xml - invalid path or file name.");
    info->GetSource(&text);
    EXPECT_EQ(text, "Journal.SysLog.1");
    platform::Guid guid;
    info->GetGUID(&guid);
    EXPECT_EQ(guid, ISysLog::Iid());
    ASSERT_EQ(events_->records.size(), 1u);
    EXPECT_EQ(events_->records[0].type, NTEVENTLOG_ERROR);
    EXPECT_EQ(events_->records[0].description, "C:\\Logs\\Run.xml - invalid path or file name.");

    // Once the client has made the folder, the same name works.
    fs::create_directories(platform::WritableRoot() / "drives" / "c" / "Logs");
    EXPECT_EQ(log->put_LogFileName("C:\\Logs\\Run.log"), S_OK);
    log->LogOutput(0, "there");
    auto bodies = ParseLog(ReadBytes(platform::WritableRoot() / "drives" / "c" / "Logs" / "Run.xml"));
    ASSERT_TRUE(bodies);
    EXPECT_EQ(*bodies, std::vector<std::string>{"there"});
}

TEST_F(SysLogTest, TheMaximumSizeIsKeptInMegabytes)
{
    ComPtr<SysLog> log = MakeLog();
    const std::pair<LONG, LONG> cases[] = {{3, 3}, {0, 0}, {-5, 0}, {5000, 5000}};
    for (const auto& [given, read] : cases) {
        log->put_MaxLogFileSize(given);
        LONG megabytes = -1;
        ASSERT_EQ(log->get_MaxLogFileSize(&megabytes), S_OK);
        EXPECT_EQ(megabytes, read) << given;
    }
}

TEST_F(SysLogTest, AOneMegabyteLogRollsOverToItsBackup)
{
    ComPtr<SysLog> log = MakeLog();
    std::ofstream(folder_ / "Big.bak") << "older";
    ASSERT_EQ(log->SetLogOptions((folder_ / "Big.xml").string(), 99999999, 1), S_OK);
    const std::string text(100000, 'm'); // about 200 kB an entry in the file
    int written = 0;
    while (!fs::exists(folder_ / "Big.bak") || ReadBytes(folder_ / "Big.bak") == "older") {
        ASSERT_LT(written, 10) << "the log never rolled over";
        log->LogOutput(0, text);
        ++written;
    }
    EXPECT_FALSE(fs::exists(folder_ / "Big.xml"));
    const std::uintmax_t backupSize = fs::file_size(folder_ / "Big.bak");
    EXPECT_GE(backupSize, 1048576u);
    EXPECT_LT(backupSize, 1048576u + 200100u + 22u) << "it rolled over at the first entry that reached the limit";
    auto bodies = ParseLog(ReadBytes(folder_ / "Big.bak"));
    ASSERT_TRUE(bodies);
    EXPECT_EQ(static_cast<int>(bodies->size()), written);

    log->LogOutput(0, "fresh");
    bodies = ParseLog(ReadBytes(folder_ / "Big.xml"));
    ASSERT_TRUE(bodies);
    EXPECT_EQ(*bodies, std::vector<std::string>{"fresh"});
}

TEST_F(SysLogTest, AnEventGoesToTheEventLogAndToTheFile)
{
    ComPtr<SysLog> log = MakeLog();
    ASSERT_EQ(log->put_LogFileName((folder_ / "Events.xml").string()), S_OK);
    ASSERT_EQ(log->LogNTEvent(NTEVENTLOG_WARNING, "Lamp <hot>", 0, 3, "raw"), S_OK);

    ASSERT_EQ(events_->records.size(), 1u);
    const EventRecord& record = events_->records[0];
    EXPECT_EQ(record.source, "NTEventLogger");
    EXPECT_EQ(record.eventId, 0x20000000u);
    EXPECT_EQ(record.type, NTEVENTLOG_WARNING);
    EXPECT_EQ(record.category, 3);
    EXPECT_EQ(record.description, "Lamp <hot>");
    EXPECT_EQ(record.rawData, "raw");

    const std::string body = "\t\t<NTEventLogEntry>Warning</NTEventLogEntry>\r\n"
                             "\t\t<NTEventSource>NTEventLogger</NTEventSource>\r\n"
                             "\t\t<NTEventDescription>Lamp &lt;hot&gt;</NTEventDescription>\r\n";
    const std::string bytes = ReadBytes(folder_ / "Events.xml");
    EXPECT_NE(bytes.find(Utf16LeOfAscii(Entry(1, 2147483647, 0, body))), std::string::npos);
    EXPECT_TRUE(journaltest::XmllintAccepts(folder_ / "Events.xml"));

    log->LogNTEvent(NTEVENTLOG_INFO, "with id", 77, 0, "");
    EXPECT_EQ(events_->records.back().eventId, 77u);
}

TEST_F(SysLogTest, TheEventSourceIsRegisteredWithItsMessageFile)
{
    ComPtr<SysLog> log = MakeLog();
    ASSERT_EQ(log->SetNTEventOptions("RunPilot", ""), S_OK);
    platform::RegistryKey key = platform::RegistryKey::Open(HKEY_LOCAL_MACHINE, EventSourceKey("RunPilot"));
    ASSERT_TRUE(key.IsOpen());
    EXPECT_EQ(key.ReadDword("TypesSupported"), 7u);
    const auto messageFile = key.ReadString("EventMessageFile");
    ASSERT_TRUE(messageFile);
    EXPECT_EQ(fs::path(*messageFile).filename(), "libjournal.so");

    log->LogNTEvent(NTEVENTLOG_INFO, "started", 0, 0, "");
    EXPECT_EQ(events_->records.back().source, "RunPilot");

    ComPtr<SysLog> other = MakeLog();
    ASSERT_EQ(other->SetNTEventOptions("", "/opt/vaz/messages.so"), S_OK);
    key = platform::RegistryKey::Open(HKEY_LOCAL_MACHINE, EventSourceKey("NTEventLogger"));
    EXPECT_EQ(key.ReadString("EventMessageFile"), "/opt/vaz/messages.so");
}

TEST_F(SysLogTest, AfterAFailedRegistrationTheNextEventUsesTheDefaultSource)
{
    ComPtr<SysLog> log = MakeLog();
    platform::ScopedDebugTraceSink sink;
    EXPECT_EQ(log->SetNTEventOptions("Bad\x01Source", ""), E_FAIL);
    ASSERT_FALSE(sink.Texts().empty());
    EXPECT_EQ(sink.Texts()[0], "Could not create registry key\n");

    log->LogNTEvent(NTEVENTLOG_ERROR, "after", 0, 0, "");
    ASSERT_EQ(events_->records.size(), 1u);
    EXPECT_EQ(events_->records[0].source, "NTEventLogger");
}

TEST_F(SysLogTest, AnEventAsAUserNamesTheUser)
{
    ComPtr<SysLog> log = MakeLog();
    ASSERT_EQ(log->put_LogFileName((folder_ / "Users.xml").string()), S_OK);
    const passwd* me = getpwuid(getuid());
    ASSERT_NE(me, nullptr);
    const std::string myName = me->pw_name;

    log->LogNTEventAsUser(myName, NTEVENTLOG_INFO, "mine", 0, 0, "");
    log->LogNTEventAsUser("no-such-account-vaz", NTEVENTLOG_INFO, "nobody's", 0, 0, "");
    ASSERT_EQ(events_->records.size(), 2u);
    EXPECT_EQ(events_->records[0].userName, myName);
    EXPECT_EQ(events_->records[1].userName, "") << "an unknown account gives an event without a user";

    const std::string bytes = ReadBytes(folder_ / "Users.xml");
    EXPECT_NE(bytes.find(Utf16LeOfAscii("<NTEventUserName>no-such-account-vaz</NTEventUserName>")), std::string::npos);
}

TEST_F(SysLogTest, ScriptsSetOptionsWithDefaultsByName)
{
    ComPtr<platform::IDispatch> log;
    ASSERT_EQ(platform::ComponentRegistry::Global().CreateInstance("Journal.SysLog", log), S_OK);
    platform::Variant name((folder_ / "Script").string());
    ASSERT_EQ(platform::CallByName(log.Get(), "SetLogOptions", platform::DISPATCH_METHOD, std::span(&name, 1), nullptr),
              S_OK);
    platform::Variant value;
    ASSERT_EQ(platform::CallByName(log.Get(), "LogLevel", platform::DISPATCH_PROPERTYGET, {}, &value), S_OK);
    EXPECT_EQ(value.I4(), 99999999);
    ASSERT_EQ(platform::CallByName(log.Get(), "MaxLogFileSize", platform::DISPATCH_PROPERTYGET, {}, &value), S_OK);
    EXPECT_EQ(value.I4(), 0);
    platform::Variant arguments[] = {platform::Variant(std::int32_t{1}), platform::Variant("by name")};
    ASSERT_EQ(platform::CallByName(log.Get(), "LogOutput", platform::DISPATCH_METHOD, arguments, nullptr), S_OK);
    auto bodies = ParseLog(ReadBytes(folder_ / "Script.xml"));
    ASSERT_TRUE(bodies);
    EXPECT_EQ(*bodies, std::vector<std::string>{"by name"});
}

// Two processes write one log at once; each checks, holding the log's mutex, that the file is
// a well-formed document after every entry it wrote.
constexpr int kEntriesPerProcess = 120;

int WriteAndCheck(const std::string& file, const std::string& writer)
{
    ComPtr<SysLog> log = platform::MakeComObject<SysLog>();
    if (FAILED(log->put_LogFileName(file))) {
        return 1;
    }
    auto mutex = platform::NamedMutex::Open(SysLogMutexName("Shared"));
    if (!mutex) {
        return 1;
    }
    int failures = 0;
    for (int i = 0; i < kEntriesPerProcess; ++i) {
        log->LogOutput(0, platform::Format("%s entry %d <&>", writer, i));
        mutex->Lock();
        const std::optional<std::vector<std::string>> bodies = ParseLog(ReadBytes(file));
        mutex->Unlock();
        if (!bodies) {
            ++failures;
        }
    }
    return failures;
}

TEST(SysLogChildTest, DISABLED_WritesEntriesAsTheSecondProcess)
{
    const char* file = std::getenv("JOURNAL_TEST_LOG");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(WriteAndCheck(file, "child"), 0);
}

TEST_F(SysLogTest, TwoProcessesWritingAtOnceKeepTheLogWellFormed)
{
    const std::string file = (folder_ / "Shared.xml").string();
    platform::SpawnOptions options;
    options.environment = {{"VAZ_TEST_CHILD", "1"},
                           {"JOURNAL_TEST_LOG", file},
                           {"GTEST_FILTER", "SysLogChildTest.DISABLED_WritesEntriesAsTheSecondProcess"},
                           {"GTEST_ALSO_RUN_DISABLED_TESTS", "1"},
                           {"GTEST_BRIEF", "1"}};
    auto child = platform::Spawn(fs::read_symlink("/proc/self/exe"), {}, options);
    ASSERT_TRUE(child);

    EXPECT_EQ(WriteAndCheck(file, "parent"), 0);
    ASSERT_EQ(child->WaitForExit(120000), WAIT_OBJECT_0);
    DWORD code = 1;
    ASSERT_TRUE(child->GetExitCode(code));
    EXPECT_EQ(code, 0u);

    auto bodies = ParseLog(ReadBytes(file));
    ASSERT_TRUE(bodies);
    ASSERT_EQ(bodies->size(), 2u * kEntriesPerProcess);
    int parentSeen = 0;
    int childSeen = 0;
    for (const std::string& body : *bodies) {
        const bool parent = body.starts_with("parent entry ");
        int& seen = parent ? parentSeen : childSeen;
        EXPECT_EQ(body, platform::Format("%s entry %d <&>", parent ? "parent" : "child", seen)) << "entries of one writer stay in order";
        ++seen;
    }
    EXPECT_TRUE(journaltest::XmllintAccepts(file));
}

} // namespace
