// The stored forms of a log: text files, text lines in an archive, and the compressed archive
// form.
#include "system/sysmaster/LogFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>

#include "platform/base/Archive.h"
#include "platform/base/ArchiveException.h"
#include "platform/base/File.h"
#include "platform/base/FileException.h"
#include "platform/base/Format.h"
#include "system/toolbelt/objects/MemArchive.h"
#include "system/toolbelt/traces/LzssCompressor.h"

namespace {

constexpr std::size_t ArchiveBufferSize = 4096;

// Takes the text before the first `separator` off the front of `line`, with the separator. Without
// the separator the field is empty and the line stays.
std::string TakeField(std::string& line, std::string_view separator)
{
    const std::size_t at = line.find(separator);
    if (at == std::string::npos) {
        return {};
    }
    std::string field = line.substr(0, at);
    line.erase(0, at + separator.size());
    return field;
}

// A decimal number as the C run time's atoi reads it: what is not a number reads as 0.
int ReadNumber(const std::string& text)
{
    return std::atoi(text.c_str());
}

// The message text of a text line, taken off the front of what follows the time: the text before
// the bracket part. A text that holds brackets of its own keeps the first of them.
std::string TakeMessageText(std::string& line)
{
    const std::size_t first = line.find('[');
    if (first == std::string::npos) {
        std::string text = std::move(line);
        line.clear();
        return text;
    }
    if (line.find('[', first + 1) == std::string::npos) {
        return TakeField(line, "[");
    }
    std::string text = TakeField(line, "[");
    text += "[";
    text += TakeField(line, "[");
    return text;
}

bool SameWallClock(const std::tm& first, const std::tm& second)
{
    return first.tm_year == second.tm_year && first.tm_mon == second.tm_mon && first.tm_mday == second.tm_mday &&
           first.tm_hour == second.tm_hour && first.tm_min == second.tm_min && first.tm_sec == second.tm_sec;
}

// The local time of a line's date and time. The hour that the change back to standard time
// repeats is read with the daylight-saving flag of the line before, so that the lines of that
// hour keep their order; every other time has one reading, which the C run time gives.
std::time_t LocalTime(const std::tm& parts, int& previousFlag)
{
    std::tm decided = parts;
    decided.tm_isdst = -1;
    std::time_t time = std::mktime(&decided);
    if (previousFlag >= 0 && decided.tm_isdst >= 0 && decided.tm_isdst != previousFlag) {
        std::tm other = parts;
        other.tm_isdst = previousFlag;
        const std::time_t alternative = std::mktime(&other);
        if (alternative != static_cast<std::time_t>(-1) && SameWallClock(other, decided)) {
            time = alternative;
            decided = other;
        }
    }
    previousFlag = decided.tm_isdst;
    return time;
}

} // namespace

BOOL CLogFile::SaveLog(std::string fileName, LOGLEVEL viewLevel, int lines)
{
    BOOL result = TRUE;
    m_strLastError.clear();
    if (fileName.empty()) {
        SetErrorAndReport("Save file name is length zero.");
        return FALSE;
    }
    AddLogDirectory(fileName);

    platform::File file;
    platform::FileException openError;
    const UINT flags = lines == -1 ? platform::File::modeCreate | platform::File::modeWrite
                                   : platform::File::modeCreate | platform::File::modeNoTruncate | platform::File::modeWrite;
    if (!file.Open(fileName, flags, &openError)) {
        m_strLastError = "SAVE LOG ERROR - " + CFileExceptionToString(openError.GetCause());
        result = FALSE;
    } else {
        bool positioned = true;
        if (lines != -1) {
            try {
                file.SeekToEnd();
            } catch (const platform::FileException& error) {
                m_strLastError = "SEEKTOEND LOG ERROR - " + CFileExceptionToString(error.GetCause());
                file.Abort();
                result = FALSE;
                positioned = false;
            }
        }
        if (positioned) {
            try {
                platform::Archive archive(file, platform::Archive::store, ArchiveBufferSize);
                Serialize(archive, viewLevel, lines);
                archive.Close();
                file.Close();
            } catch (const std::bad_alloc&) {
                m_strLastError = "LOG ERROR - Memory exception occurred archiving Log file";
                file.Abort();
                result = FALSE;
            } catch (const platform::FileException& error) {
                m_strLastError = "LOG ERROR - " + CFileExceptionToString(error.GetCause());
                file.Abort();
                result = FALSE;
            } catch (const platform::ArchiveException& error) {
                m_strLastError = platform::Format("LOG ERROR - Archive exception %d occurred", static_cast<int>(error.GetCause()));
                file.Abort();
                result = FALSE;
            }
        }
    }
    ReportLoggingStatus(result ? "LOG FILE SAVED " + fileName : fileName + " : " + m_strLastError);
    return result;
}

BOOL CLogFile::Load(std::string fileName)
{
    ShutDown();
    ClearLog();
    m_strFileName = fileName;
    m_eSaveType = LOGSAVE_MEMORY_ONLY;

    platform::File file;
    platform::FileException openError;
    if (!file.Open(fileName, platform::File::modeRead, &openError)) {
        SetErrorAndReport("LOAD LOG ERROR - " + CFileExceptionToString(openError.GetCause()));
        return FALSE;
    }
    file.SeekToBegin();
    platform::Archive archive(file, platform::Archive::load, ArchiveBufferSize);
    Serialize(archive);
    archive.Close();
    file.Close();
    return TRUE;
}

void CLogFile::Serialize(platform::Archive& archive)
{
    if (archive.IsStoring()) {
        Serialize(archive, LOGLEVEL_SERVICE, -1);
    } else {
        LoadFromArchive(archive);
    }
}

BOOL CLogFile::Serialize(platform::Archive& archive, LOGLEVEL viewLevel, int lines)
{
    if (!archive.IsStoring()) {
        return LoadFromArchive(archive);
    }
    BOOL result = TRUE;
    const LONG count = GetLogMsgCount(viewLevel);
    const LONG first = lines != -1 && lines < count ? count - lines : 0;
    int written = 0;
    for (LONG position = first; position < count; ++position) {
        std::string text;
        if (!GetLogMsg(viewLevel, position, text, TRUE)) {
            m_strLastError = "GetLogMsg error";
            result = FALSE;
            continue;
        }
        text += "\r\n";
        try {
            archive.Write(text.data(), text.size());
            result = TRUE;
            ++written;
        } catch (const platform::FileException& error) {
            SetErrorAndReport("SERIALIZE LOG ERROR - " + CFileExceptionToString(error.GetCause()));
            result = FALSE;
        }
    }
    if (lines == -1) {
        ReportLoggingStatus(platform::Format("Save Log from CMemFile to archive for (%d) lines", written));
    }
    return result;
}

BOOL CLogFile::LoadFromArchive(platform::Archive& archive)
{
    ClearLog();
    std::string line;
    int linesRead = 0;
    int daylightSaving = -1; // not known before the first line
    while (archive.ReadString(line)) {
        if (line.empty()) {
            continue;
        }
        std::tm parts{};
        parts.tm_mon = std::max(ReadNumber(TakeField(line, "/")) - 1, 0);
        parts.tm_mday = ReadNumber(TakeField(line, "/"));
        int year = ReadNumber(TakeField(line, " "));
        parts.tm_hour = ReadNumber(TakeField(line, ":"));
        parts.tm_min = ReadNumber(TakeField(line, ":"));
        parts.tm_sec = ReadNumber(TakeField(line, "\t"));
        if (year > 1900) {
            year -= 1900;
        }
        if (year < 70) {
            year += 100;
        }
        parts.tm_year = year;
        const std::time_t time = LocalTime(parts, daylightSaving);

        const std::string text = TakeMessageText(line);
        const WORD number = static_cast<WORD>(ReadNumber(TakeField(line, ",")));
        const std::int32_t level = ReadNumber(TakeField(line, "]"));

        LOGMSG record;
        std::memset(&record, 0, sizeof record);
        record.time = static_cast<std::int32_t>(time);
        std::strncpy(record.fieldText, text.c_str(), sizeof record.fieldText - 1);
        record.messageNumber = number;
        record.level = level;
        record.literal = 1;
        AppendLogMsg(record);
        ++linesRead;
    }
    m_dwArchiveSize = 0;
    ReportLoggingStatus(platform::Format("Load Log from archive for (%d) lines", linesRead));
    return TRUE;
}

BOOL CLogFile::SerializeCompressed(platform::Archive& archive)
{
    CLZSS_Compressor compressor;
    if (archive.IsStoring()) {
        CMemArchive lines(platform::Archive::store);
        if (!Serialize(lines, LOGLEVEL_SERVICE, -1)) {
            return FALSE;
        }
        archive << CompressedFormVersion;
        BYTE* block = nullptr;
        DWORD blockLength = 0;
        compressor.CompressBlock(block, blockLength, lines.GetDataPtr(), lines.GetDataSize());
        archive << blockLength;
        if (block != nullptr) {
            if (blockLength != 0) {
                archive.Write(block, blockLength);
            }
            std::free(block);
        }
        return TRUE;
    }

    ClearLog();
    DWORD version = 0;
    DWORD length = 0;
    archive >> version >> length;
    if (length == 0) {
        return TRUE;
    }
    // A length beyond the stored bytes is a damaged form, not a reason to allocate it.
    if (length > archive.GetBytesRemaining()) {
        throw platform::ArchiveException(platform::ArchiveException::endOfFile);
    }
    std::vector<BYTE> compressed;
    try {
        compressed.resize(length);
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    archive.Read(compressed.data(), compressed.size());
    BYTE* block = nullptr;
    DWORD blockLength = 0;
    compressor.DecompressBlock(block, blockLength, compressed.data(), length);
    if (block == nullptr) {
        return FALSE;
    }
    if (blockLength == 0) {
        std::free(block);
        return FALSE;
    }
    m_dwArchiveSize = blockLength;
    try {
        CMemArchive lines(platform::Archive::load);
        lines.Attach(block, blockLength);
        Serialize(lines);
    } catch (...) {
        std::free(block);
        throw;
    }
    std::free(block);
    return TRUE;
}

BOOL CLogFile::AppendStringToFile(const std::string& fileName, const std::string& text)
{
    std::string path = fileName;
    AddLogDirectory(path);
    platform::File file;
    platform::FileException openError;
    if (!file.Open(path, platform::File::modeCreate | platform::File::modeNoTruncate | platform::File::modeWrite,
                   &openError)) {
        SetErrorAndReport("APPEND STR LOG ERROR - " + CFileExceptionToString(openError.GetCause()));
        return FALSE;
    }
    try {
        file.SeekToEnd();
        const std::string line = text + "\r\n";
        file.Write(line.data(), line.size());
    } catch (const platform::FileException& error) {
        SetErrorAndReport("WRITE STR LOG ERROR - " + CFileExceptionToString(error.GetCause()));
        file.Abort();
        return FALSE;
    }
    try {
        file.Close();
    } catch (const platform::FileException& error) {
        SetErrorAndReport("CLOSE LOG ERROR - " + CFileExceptionToString(error.GetCause()));
        file.Abort();
        return FALSE;
    }
    return TRUE;
}
