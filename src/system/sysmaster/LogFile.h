#pragma once
// The message log that the suite's programs keep in memory while they run: fixed-size message
// records (LOGMSG), an index of them per view level, the text line of a record built from a
// numbered message template, a text file mirrored while logging (LogFileSaveType), and the text,
// archive and LZSS-compressed archive forms.
//
// A log has no lock: one thread at a time uses it.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/MemFile.h"
#include "platform/base/WinTypes.h"

namespace platform {
class Archive;
class File;
}
class CLogFileOutput;

// The level of a message and, for a reader, the view level that selects which messages it reads.
// A view level v of 0 to 3 shows the errors and the messages of level v; 4 shows every level but
// 5; 5 shows everything. A message of a level outside 0-5 is seen at view levels 4 and 5 only.
enum LOGLEVEL : std::int32_t {
    LOGLEVEL_CURRENT = -1, // readers: the log's current view level
    LOGLEVEL_ERROR = 0,
    LOGLEVEL_PLATE = 1,
    LOGLEVEL_CATEGORY2 = 2,
    LOGLEVEL_CATEGORY3 = 3,
    LOGLEVEL_DETAIL = 4,
    LOGLEVEL_SERVICE = 5,
};

// How the log mirrors itself into its text file.
enum LogFileSaveType : std::int32_t {
    LOGSAVE_MEMORY_ONLY = 0,   // nothing is written
    LOGSAVE_EACH_MESSAGE = 1,  // every message is appended as it is logged
    LOGSAVE_AT_SHUTDOWN = 2,   // the whole log replaces the file at shut-down
    LOGSAVE_EVERY_N = 3,       // the last N messages are appended after every N
};

// One message, 270 bytes little-endian without gaps: the unit of the record store (record n at
// byte 270 * n) and what other programs fill for CreateLogMsg and AppendLogMsg.
#pragma pack(push, 1)
struct LOGMSG {
    std::int32_t time;          // seconds since 1970 UTC; 0 or less prints as "*** "
    WORD messageNumber;         // template number (below 20000: 20000 + number); 0 = none
    std::int32_t level;         // LOGLEVEL
    char fieldText[256];        // NUL-terminated: the template's fields separated by CR, or the message
    std::int32_t literal;       // nonzero: fieldText is the message itself
};
#pragma pack(pop)
static_assert(sizeof(LOGMSG) == 270);
static_assert(offsetof(LOGMSG, messageNumber) == 4);
static_assert(offsetof(LOGMSG, level) == 6);
static_assert(offsetof(LOGMSG, fieldText) == 10);
static_assert(offsetof(LOGMSG, literal) == 266);
static_assert(std::endian::native == std::endian::little, "records are kept as their little-endian bytes");

class CLogFile {
public:
    static constexpr std::size_t RecordSize = sizeof(LOGMSG);
    static constexpr LONG DefaultSaveInterval = 100;
    static constexpr const char* InitialDateTimeFormat = "%m/%d/%y %H:%M:%S";
    // Version word of the compressed archive form (written, not tested when reading).
    static constexpr DWORD CompressedFormVersion = 1000;

    // An empty memory-only log, not yet created; it takes messages at once.
    CLogFile();
    // Stores the four values, then CreateLogFile. The temporary file name is kept and not used.
    CLogFile(std::string tempFileName, LogFileSaveType saveType, std::string fileName, LONG saveInterval);
    CLogFile(const CLogFile&) = delete;
    CLogFile& operator=(const CLogFile&) = delete;
    // ShutDown (the pending text file of save types 2 and 3 is written), then the output object goes.
    virtual ~CLogFile();

    // Starts the log: an empty log, the text file of save types 1-3 deleted for a fresh run. On a
    // log already created it only clears it.
    void CreateLogFile();
    // Empties the records, indices and count and re-reads the date-time format
    // (LogDateTimeFormat); the save type, file name and interval stay.
    void ClearLog();

    // Zeroes and fills `record` with the current time, the text, number and level (literal 0).
    // FALSE when the clock fails, or the text is null, empty or 256 characters or more.
    static BOOL CreateLogMsg(LOGMSG& record, WORD messageNumber, LOGLEVEL level, const char* text);
    // Logs a message; a null or empty text gives an empty field text. FALSE when the clock fails,
    // the text has 256 characters or more, or the record cannot be appended.
    BOOL AppendLogMsg(WORD messageNumber, LOGLEVEL level, const char* text);
    // Appends the record, indexes it and, with save type 1 or 3, writes the text file.
    BOOL AppendLogMsg(LOGMSG& record);
    // CreateLogFile, then AppendLogEntries.
    void CopyLogEntries(const CLogFile& other);
    // Appends the other log's records in order, stopping at the first that fails.
    void AppendLogEntries(const CLogFile& other);

    LONG GetNumLogMsgs() const { return m_nMessageCount; }
    // Messages shown at a view level (the message count for 5 and any other value).
    LONG GetLogMsgCount(LOGLEVEL viewLevel) const;
    LONG GetCurrentLevelLogMsgCount() const { return GetLogMsgCount(m_eCurrentViewLevel); }
    void SetCurrentViewLevel(LOGLEVEL viewLevel) { m_eCurrentViewLevel = viewLevel; }
    LOGLEVEL GetCurrentViewLevel() const { return m_eCurrentViewLevel; }
    // The record number at a position of a view level; 0 when there is none.
    LONG GetAbsoluteLine(LOGLEVEL viewLevel, LONG position) const;
    // The position in a view level of the last message whose record number is at most `record`.
    LONG GetLeveledLine(LOGLEVEL viewLevel, LONG record) const;
    // The text of the message at a position of a view level (LOGLEVEL_CURRENT: the current one),
    // with a tab after the date or two blanks. FALSE when there is no such message or its text is
    // empty.
    BOOL GetLogMsg(LOGLEVEL viewLevel, LONG position, std::string& text, BOOL tabbed);

    std::string GetLastErrorString() const { return m_strLastError; }
    // The log's printout object, made on the first call and owned by the log.
    CLogFileOutput* GetOutputInterface() const;

    // Writes the messages of a view level as text lines: lines -1 replaces the file with all of
    // them (atomically: a save that fails leaves the old file as it was), otherwise the last
    // `lines` are appended. A bare name goes into the log directory and
    // a name without extension gets ".log".
    BOOL SaveLog(std::string fileName, LOGLEVEL viewLevel, int lines);
    // Replaces the log by the messages of a text file; the log becomes memory-only.
    BOOL Load(std::string fileName);
    // Storing: every message as a text line; loading: the log rebuilt from the lines.
    void Serialize(platform::Archive& archive);
    // The compressed archive form: version 1000, the byte count, the LZSS block of the text lines.
    BOOL SerializeCompressed(platform::Archive& archive);
    void SetArchiveSize(DWORD size) { m_dwArchiveSize = size; }

    LogFileSaveType GetSaveType() const { return m_eSaveType; }
    const std::string& GetFileName() const { return m_strFileName; }
    LONG GetSaveInterval() const { return m_nSaveInterval; }

    // Whether [RUNPILOT] LogOutput of vaz.ini is nonzero.
    static BOOL IsLogOutputEnabled();
    // The date-time format of the text lines: [RUNPILOT] LogDateTimeFormat of vaz.ini when the
    // loader can read it back, else InitialDateTimeFormat. Never the user's locale, so that a log
    // reads back the same wherever it was written.
    static std::string LogDateTimeFormat();
    // Whether the loader reads dates written with `format`: strftime conversions %d %m %y %Y %H
    // %M %S (also with '#', then followed by literal text) and %% only, at least one of them, and
    // no tab, CR, LF or '['.
    static bool IsReadableDateTimeFormat(std::string_view format);
    // The system's log directory with a trailing backslash; FALSE when it has none.
    static BOOL GetLogDirectory(std::string& directory);
    static BOOL SetLogDirectory(const std::string& directory);
    // A bare name gets the log directory in front, a name without extension ".log". Always TRUE.
    static BOOL AddLogDirectory(std::string& fileName);
    // The same with the run-log directory of an instrument (Run2-Run4 made when missing); returns
    // the directory put in front, empty when the name had its own.
    static std::string AddRunLogDirectory(std::string& fileName, int instrument);
    // Appends "Run%d\" for instruments 2 to 4 and makes that folder; TRUE when it exists.
    static BOOL AddSubdirectory(std::string& path, int instrument);
    static BOOL DoesDirectoryExist(const char* path);
    // Every character but letters, digits, '-' and '_' becomes '_'.
    static std::string& ConvertToValidLogFileName(std::string& fileName);

protected:
    void ShutDown();
    void CreateTempLogFileName() {}
    // Copies a record; a number past the end gives a zeroed record and TRUE.
    BOOL ReadLogMsg(LONG record, LOGMSG& message);
    std::string BuildLogMsg(const LOGMSG& message, BOOL tabbed) const;
    static BOOL GetLogString(WORD messageNumber, std::string& text);
    BOOL Serialize(platform::Archive& archive, LOGLEVEL viewLevel, int lines);
    // The two ways of SaveLog: every line of the view level replacing the file atomically, or the
    // last `lines` appended to it. FALSE with the last error set.
    BOOL ReplaceLogFile(const std::string& fileName, LOGLEVEL viewLevel);
    BOOL AppendLinesToFile(const std::string& fileName, LOGLEVEL viewLevel, int lines);
    BOOL OpenForSaving(const std::string& fileName, platform::File& file);
    static std::string SaveFailureText();
    BOOL LoadFromArchive(platform::Archive& archive);
    BOOL AppendStringToFile(const std::string& fileName, const std::string& text);
    static std::string CFileExceptionToString(int cause);

private:
    // The index of a view level 0-4, null for other levels.
    const std::vector<std::int32_t>* Index(LOGLEVEL viewLevel) const;
    // The record, or the error text of the record store's file error.
    bool ReadRecord(LONG record, LOGMSG& message, std::string& error) const;
    void SetErrorAndReport(std::string text);
    // Status texts go to the running application's logging status.
    static void ReportLoggingStatus(const std::string& text);

    platform::MemFile m_recordStore;
    std::string m_strTempFileName;
    std::array<std::vector<std::int32_t>, 5> m_levelIndex; // by view level 0-4
    LONG m_nMessageCount = 0;
    std::string m_strLastError;
    LogFileSaveType m_eSaveType = LOGSAVE_MEMORY_ONLY;
    std::string m_strFileName;
    LONG m_nSaveInterval = DefaultSaveInterval;
    LONG m_nSinceLastSave = 0;
    BOOL m_bCreated = FALSE;
    mutable std::unique_ptr<CLogFileOutput> m_pOutput;
    LOGLEVEL m_eCurrentViewLevel = LOGLEVEL_DETAIL;
    std::string m_strDateTimeFormat = InitialDateTimeFormat;
    DWORD m_dwArchiveSize = 0;
};
