#include "system/sysmaster/LogFile.h"

#include <cstring>
#include <limits>
#include <new>

#include "platform/base/Archive.h"
#include "platform/base/ArchiveException.h"
#include "platform/base/File.h"
#include "platform/base/FileException.h"
#include "platform/base/Format.h"
#include "platform/base/StringTable.h"
#include "platform/base/Time32.h"
#include "system/sysmaster/LogFileOutput.h"
#include "system/sysmaster/VazBaseApp.h"

namespace {

constexpr UINT FirstTemplateId = 20000;

// The clock as a stored 32-bit time; 0 when the clock fails or has run past 2038.
std::int32_t CurrentStoredTime()
{
    const platform::Time32 now = platform::Time32::GetCurrentTime();
    return now.GetTime() > 0 && now.FitsStored32() ? now.ToStored32() : 0;
}

// A text of 256 characters or more does not fit the field with its terminator.
bool FitsFieldText(const char* text)
{
    return text == nullptr || std::strlen(text) < sizeof(LOGMSG::fieldText);
}

void FillRecord(LOGMSG& record, std::int32_t time, WORD messageNumber, LOGLEVEL level, const char* text)
{
    std::memset(&record, 0, sizeof record);
    record.time = time;
    if (text != nullptr) {
        std::strncpy(record.fieldText, text, sizeof record.fieldText - 1);
    }
    record.messageNumber = messageNumber;
    record.level = level;
    record.literal = 0;
}

// Which view levels show a message of `level`: 0-3 show the errors and their own level, 4 every
// level but the service messages.
bool ViewShows(int viewLevel, std::int32_t level)
{
    if (viewLevel == LOGLEVEL_DETAIL) {
        return level != LOGLEVEL_SERVICE;
    }
    return level == LOGLEVEL_ERROR || level == viewLevel;
}

// A field of a message ends at its first control character.
bool IsControl(unsigned char c)
{
    return c < 0x20 || c == 0x7F;
}

} // namespace

CLogFile::CLogFile()
{
    m_recordStore.SetLength(0);
}

CLogFile::CLogFile(std::string tempFileName, LogFileSaveType saveType, std::string fileName, LONG saveInterval)
    : m_strTempFileName(std::move(tempFileName)),
      m_eSaveType(saveType),
      m_strFileName(std::move(fileName)),
      m_nSaveInterval(saveInterval)
{
    CreateLogFile();
}

CLogFile::~CLogFile()
{
    ShutDown();
}

void CLogFile::CreateLogFile()
{
    if (m_bCreated) {
        ClearLog();
        return;
    }
    ClearLog();
    m_strDateTimeFormat = LogDateTimeFormat();
    if (m_strFileName.empty()) {
        m_eSaveType = LOGSAVE_MEMORY_ONLY;
    }
    if (m_eSaveType == LOGSAVE_EACH_MESSAGE || m_eSaveType == LOGSAVE_AT_SHUTDOWN || m_eSaveType == LOGSAVE_EVERY_N) {
        // The run starts with a new text file.
        std::string path = m_strFileName;
        AddLogDirectory(path);
        try {
            platform::File::Remove(path);
        } catch (const platform::FileException&) {
            // There was none.
        }
    }
    if (m_eSaveType == LOGSAVE_EVERY_N) {
        if (m_nSaveInterval == 1) {
            m_eSaveType = LOGSAVE_EACH_MESSAGE;
        } else if (m_nSaveInterval < 0) {
            m_nSaveInterval = DefaultSaveInterval;
        }
        m_nSinceLastSave = 0;
    }
    m_nMessageCount = 0;
    m_recordStore.SetLength(0);
    m_bCreated = TRUE;
    m_eCurrentViewLevel = LOGLEVEL_DETAIL;
}

void CLogFile::ClearLog()
{
    m_recordStore.SetLength(0);
    m_recordStore.SeekToBegin();
    for (auto& index : m_levelIndex) {
        index.clear();
    }
    m_nMessageCount = 0;
    m_strDateTimeFormat = LogDateTimeFormat();
}

void CLogFile::ShutDown()
{
    if (m_eSaveType == LOGSAVE_AT_SHUTDOWN) {
        SaveLog(m_strFileName, LOGLEVEL_SERVICE, -1);
    } else if (m_eSaveType == LOGSAVE_EVERY_N) {
        SaveLog(m_strFileName, LOGLEVEL_SERVICE, static_cast<int>(m_nSinceLastSave));
    }
    m_recordStore.SetLength(0);
    m_recordStore.SeekToBegin();
}

// ---- Writing messages -----------------------------------------------------------------------

BOOL CLogFile::CreateLogMsg(LOGMSG& record, WORD messageNumber, LOGLEVEL level, const char* text)
{
    const std::int32_t now = CurrentStoredTime();
    if (now == 0 || text == nullptr || *text == '\0' || !FitsFieldText(text)) {
        return FALSE;
    }
    FillRecord(record, now, messageNumber, level, text);
    return TRUE;
}

BOOL CLogFile::AppendLogMsg(WORD messageNumber, LOGLEVEL level, const char* text)
{
    m_strLastError.clear();
    const std::int32_t now = CurrentStoredTime();
    if (now == 0 || !FitsFieldText(text)) {
        return FALSE;
    }
    LOGMSG record;
    FillRecord(record, now, messageNumber, level, text);
    return AppendLogMsg(record);
}

BOOL CLogFile::AppendLogMsg(LOGMSG& record)
{
    m_strLastError.clear();
    try {
        m_recordStore.SeekToEnd();
        m_recordStore.Write(&record, sizeof record);
    } catch (const platform::FileException& error) {
        SetErrorAndReport("APPEND LOG ERROR - " + CFileExceptionToString(error.GetCause()));
        return FALSE;
    } catch (const std::bad_alloc&) {
        SetErrorAndReport("APPEND LOG ERROR - Memory Exception occurred");
        return FALSE;
    }
    const std::int32_t number = m_nMessageCount;
    try {
        for (int viewLevel = LOGLEVEL_ERROR; viewLevel <= LOGLEVEL_DETAIL; ++viewLevel) {
            if (ViewShows(viewLevel, record.level)) {
                m_levelIndex[viewLevel].push_back(number);
            }
        }
    } catch (const std::bad_alloc&) {
        SetErrorAndReport("APPEND LOG ERROR - Memory Exception occurred");
        return FALSE;
    }
    ++m_nMessageCount;

    if (m_eSaveType == LOGSAVE_EACH_MESSAGE) {
        // A failed line does not fail the message, which is logged.
        AppendStringToFile(m_strFileName, BuildLogMsg(record, TRUE));
    } else if (m_eSaveType == LOGSAVE_EVERY_N) {
        ++m_nSinceLastSave;
        if (m_nSinceLastSave == m_nSaveInterval) {
            SaveLog(m_strFileName, LOGLEVEL_SERVICE, static_cast<int>(m_nSinceLastSave));
            m_nSinceLastSave = 0;
        }
    }
    return TRUE;
}

void CLogFile::CopyLogEntries(const CLogFile& other)
{
    CreateLogFile();
    AppendLogEntries(other);
}

void CLogFile::AppendLogEntries(const CLogFile& other)
{
    if (!m_bCreated) {
        CreateLogFile();
    }
    const LONG count = other.m_nMessageCount;
    for (LONG record = 0; record < count; ++record) {
        LOGMSG message;
        std::string error;
        if (!other.ReadRecord(record, message, error) || !AppendLogMsg(message)) {
            return;
        }
    }
}

// ---- Reading messages -----------------------------------------------------------------------

const std::vector<std::int32_t>* CLogFile::Index(LOGLEVEL viewLevel) const
{
    if (viewLevel < LOGLEVEL_ERROR || viewLevel > LOGLEVEL_DETAIL) {
        return nullptr;
    }
    return &m_levelIndex[viewLevel];
}

LONG CLogFile::GetLogMsgCount(LOGLEVEL viewLevel) const
{
    const auto* index = Index(viewLevel);
    return index ? static_cast<LONG>(index->size()) : m_nMessageCount;
}

LONG CLogFile::GetAbsoluteLine(LOGLEVEL viewLevel, LONG position) const
{
    if (viewLevel == LOGLEVEL_SERVICE) {
        return position;
    }
    const auto* index = Index(viewLevel);
    if (!index || position < 0 || static_cast<std::size_t>(position) >= index->size()) {
        return 0;
    }
    return (*index)[static_cast<std::size_t>(position)];
}

LONG CLogFile::GetLeveledLine(LOGLEVEL viewLevel, LONG record) const
{
    if (viewLevel == LOGLEVEL_SERVICE) {
        return record;
    }
    const auto* index = Index(viewLevel);
    if (!index) {
        return 0;
    }
    LONG position = 0;
    while (static_cast<std::size_t>(position) < index->size() && (*index)[static_cast<std::size_t>(position)] <= record) {
        ++position;
    }
    return position > 0 ? position - 1 : 0;
}

BOOL CLogFile::GetLogMsg(LOGLEVEL viewLevel, LONG position, std::string& text, BOOL tabbed)
{
    text.clear();
    if (viewLevel == LOGLEVEL_CURRENT) {
        viewLevel = m_eCurrentViewLevel;
    }
    LONG record = 0;
    if (viewLevel == LOGLEVEL_SERVICE) {
        record = position;
    } else {
        const auto* index = Index(viewLevel);
        if (!index || position < 0 || static_cast<std::size_t>(position) >= index->size()) {
            return FALSE;
        }
        record = (*index)[static_cast<std::size_t>(position)];
    }
    LOGMSG message;
    if (!ReadLogMsg(record, message)) {
        return FALSE;
    }
    text = BuildLogMsg(message, tabbed);
    return text.empty() ? FALSE : TRUE;
}

bool CLogFile::ReadRecord(LONG record, LOGMSG& message, std::string& error) const
{
    std::memset(&message, 0, sizeof message);
    const std::int64_t offset = static_cast<std::int64_t>(record) * static_cast<std::int64_t>(RecordSize);
    if (offset < 0) {
        // The record store refuses a position before its start.
        error = "READ LOG ERROR - " + CFileExceptionToString(platform::FileException::badSeek);
        return false;
    }
    const std::uint64_t start = static_cast<std::uint64_t>(offset);
    const std::uint64_t length = m_recordStore.GetLength();
    if (start < length) {
        const std::size_t available = static_cast<std::size_t>(std::min<std::uint64_t>(RecordSize, length - start));
        std::memcpy(&message, m_recordStore.GetData() + start, available);
    }
    return true;
}

BOOL CLogFile::ReadLogMsg(LONG record, LOGMSG& message)
{
    std::string error;
    if (!ReadRecord(record, message, error)) {
        SetErrorAndReport(std::move(error));
        return FALSE;
    }
    return TRUE;
}

BOOL CLogFile::GetLogString(WORD messageNumber, std::string& text)
{
    const UINT id = messageNumber < FirstTemplateId ? FirstTemplateId + messageNumber : messageNumber;
    const auto found = platform::LoadString(id);
    if (!found) {
        return FALSE;
    }
    text = *found;
    return TRUE;
}

std::string CLogFile::BuildLogMsg(const LOGMSG& message, BOOL tabbed) const
{
    std::string line = message.time <= 0 ? std::string("*** ")
                                         : platform::Time32(message.time).Format(m_strDateTimeFormat.c_str());
    line += tabbed ? "\t" : "  ";
    const std::size_t fieldLength = strnlen(message.fieldText, sizeof message.fieldText);
    const std::string_view fields(message.fieldText, fieldLength);

    if (message.literal != 0) {
        if (fields.empty()) {
            return line + platform::Format("EMPTY LOG MESSAGE #%d: ", static_cast<int>(message.messageNumber));
        }
        line += fields;
    } else {
        if (message.messageNumber == 0) {
            return {};
        }
        std::string pattern;
        if (!GetLogString(message.messageNumber, pattern)) {
            return line + platform::Format("UNKNOWN LOG MESSAGE #%d: ", static_cast<int>(message.messageNumber));
        }
        // Each "%s" takes the next field: the text up to a CR or the end. A field cut by another
        // control character, or a field text already used up, leaves the marker empty and the
        // field where it is.
        std::size_t fieldStart = 0;
        std::size_t patternPosition = 0;
        for (std::size_t marker = pattern.find("%s"); marker != std::string::npos;
             marker = pattern.find("%s", patternPosition)) {
            line.append(pattern, patternPosition, marker - patternPosition);
            patternPosition = marker + 2;
            if (fieldStart > fields.size()) {
                continue;
            }
            std::size_t end = fieldStart;
            while (end < fields.size() && !IsControl(static_cast<unsigned char>(fields[end]))) {
                ++end;
            }
            if (end == fields.size() || fields[end] == '\r') {
                line.append(fields.substr(fieldStart, end - fieldStart));
                fieldStart = end + 1;
            }
        }
        line.append(pattern, patternPosition, std::string::npos);
    }
    line += platform::Format(" [%u,%d] ", static_cast<unsigned>(message.messageNumber), static_cast<int>(message.level));
    return line;
}

CLogFileOutput* CLogFile::GetOutputInterface() const
{
    if (!m_pOutput) {
        try {
            m_pOutput = std::make_unique<CLogFileOutput>(const_cast<CLogFile*>(this));
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    return m_pOutput.get();
}

// ---- Errors ---------------------------------------------------------------------------------

void CLogFile::ReportLoggingStatus(const std::string& text)
{
    if (CVazBaseApp* app = CVazBaseApp::GetVazApp()) {
        app->SetLoggingStatus(text.c_str());
    }
}

void CLogFile::SetErrorAndReport(std::string text)
{
    m_strLastError = std::move(text);
    ReportLoggingStatus(m_strLastError);
}

std::string CLogFile::CFileExceptionToString(int cause)
{
    static constexpr const char* Texts[] = {
        "No error occurred.",
        "An unspecified error occurred.",
        "The file could not be located.",
        "All or part of the path is invalid.",
        "The permitted number of open files was exceeded.",
        "The file could not be accessed.",
        "There was an attempt to use an invalid file handle.",
        "The current working directory cannot be removed.",
        "There are no more directory entries.",
        "There was an error trying to set the file pointer.",
        "There was a hardware error.",
        "SHARE.EXE not loaded, or a shared region was locked.",
        "Tried to lock a region that was already locked.",
        "The disk is full.",
        "The end of file was reached.",
    };
    if (cause < 0 || cause >= static_cast<int>(std::size(Texts))) {
        return "An unknown file error occurred.";
    }
    return Texts[cause];
}
