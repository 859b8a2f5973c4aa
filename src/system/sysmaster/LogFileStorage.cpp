// The stored forms of a log: text files, text lines in an archive, and the compressed archive
// form.
#include "system/sysmaster/LogFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <new>
#include <string_view>
#include <vector>

#include "platform/base/Archive.h"
#include "platform/base/ArchiveException.h"
#include "platform/base/AtomicWrite.h"
#include "platform/base/File.h"
#include "platform/base/FileException.h"
#include "platform/base/Format.h"
#include "platform/base/NumberText.h"
#include "platform/base/WindowsPath.h"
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
    return platform::AtoI(text);
}

// One conversion of a date-time format and the literal text that follows it there.
struct DateField {
    char conversion;
    bool noLeadingZeros; // MSVC's '#' flag: the width varies
    std::string literal;
};

constexpr std::string_view ReadableConversions = "dmyYHMS";

// Splits a strftime format into the literal text before its first conversion and its
// conversions; false when it holds a conversion the line reader does not understand. MSVC's '#'
// flag (no leading zeros) is accepted.
bool SplitDateFormat(std::string_view format, std::string& leading, std::vector<DateField>& fields)
{
    leading.clear();
    fields.clear();
    for (std::size_t at = 0; at < format.size(); ++at) {
        std::string& literal = fields.empty() ? leading : fields.back().literal;
        if (format[at] != '%') {
            literal.push_back(format[at]);
            continue;
        }
        const bool noLeadingZeros = ++at < format.size() && format[at] == '#';
        if (noLeadingZeros) {
            ++at;
        }
        if (at >= format.size()) {
            return false;
        }
        if (format[at] == '%') {
            literal.push_back('%');
        } else if (ReadableConversions.find(format[at]) != std::string_view::npos) {
            fields.push_back(DateField{format[at], noLeadingZeros, {}});
        } else {
            return false;
        }
    }
    return true;
}

// Takes up to `width` digits off the front of `line`: a field that the format does not end
// with literal text ("%H%M") has its full width.
std::string TakeDigits(std::string& line, std::size_t width)
{
    std::size_t count = 0;
    while (count < width && count < line.size() && line[count] >= '0' && line[count] <= '9') {
        ++count;
    }
    std::string digits = line.substr(0, count);
    line.erase(0, count);
    return digits;
}

// The date and time at the front of a text line, read by the format that wrote it, then the tab
// behind it: each field is the text before the literal that follows it in the format (the
// literal is taken with it); a literal that is missing leaves the line and reads the field as 0.
std::tm TakeDateTime(std::string& line, std::string_view format)
{
    std::string leading;
    std::vector<DateField> fields;
    if (!SplitDateFormat(format, leading, fields) || fields.empty()) {
        SplitDateFormat(CLogFile::InitialDateTimeFormat, leading, fields);
    }
    fields.back().literal += '\t';
    if (!leading.empty()) {
        TakeField(line, leading);
    }
    int month = 0;
    int year = 0;
    std::tm parts{};
    for (const DateField& field : fields) {
        const std::size_t width = field.conversion == 'Y' ? 4 : 2;
        const int value = ReadNumber(field.literal.empty() ? TakeDigits(line, width) : TakeField(line, field.literal));
        switch (field.conversion) {
        case 'm': month = value; break;
        case 'd': parts.tm_mday = value; break;
        case 'y':
        case 'Y': year = value; break;
        case 'H': parts.tm_hour = value; break;
        case 'M': parts.tm_min = value; break;
        default: parts.tm_sec = value; break;
        }
    }
    parts.tm_mon = std::max(month - 1, 0);
    if (year > 1900) {
        year -= 1900;
    }
    if (year < 70) {
        year += 100;
    }
    parts.tm_year = year;
    return parts;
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
    std::string text = TakeField(line, "[");
    if (line.find('[') != std::string::npos) {
        text += "[";
        text += TakeField(line, "[");
    }
    // The writer puts a blank between the text and its bracket part.
    if (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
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

// Called from a catch block: the last error of a save that a memory shortage, a file error or an
// archive error stopped. Anything else passes on to the caller.
std::string CLogFile::SaveFailureText()
{
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return "LOG ERROR - Memory exception occurred archiving Log file";
    } catch (const platform::FileException& error) {
        return "LOG ERROR - " + CFileExceptionToString(error.GetCause());
    } catch (const platform::ArchiveException& error) {
        return platform::Format("LOG ERROR - Archive exception %d occurred", static_cast<int>(error.GetCause()));
    }
}

bool CLogFile::IsReadableDateTimeFormat(std::string_view format)
{
    std::string leading;
    std::vector<DateField> fields;
    if (format.find_first_of("\t\r\n[") != std::string_view::npos || !SplitDateFormat(format, leading, fields) ||
        fields.empty()) {
        return false;
    }
    // A field of varying width needs literal text behind it to end it (the last one has the tab).
    return std::none_of(fields.begin(), fields.end() - 1,
                        [](const DateField& field) { return field.noLeadingZeros && field.literal.empty(); });
}

BOOL CLogFile::SaveLog(std::string fileName, LOGLEVEL viewLevel, int lines)
{
    m_strLastError.clear();
    if (fileName.empty()) {
        SetErrorAndReport("Save file name is length zero.");
        return FALSE;
    }
    AddLogDirectory(fileName);
    const BOOL result =
        lines == -1 ? ReplaceLogFile(fileName, viewLevel) : AppendLinesToFile(fileName, viewLevel, lines);
    ReportLoggingStatus(result ? "LOG FILE SAVED " + fileName : fileName + " : " + m_strLastError);
    return result;
}

// Opens the file for writing, made when missing and never emptied.
BOOL CLogFile::OpenForSaving(const std::string& fileName, platform::File& file)
{
    platform::FileException openError;
    if (!file.Open(fileName, platform::File::modeCreate | platform::File::modeNoTruncate | platform::File::modeWrite,
                   &openError)) {
        m_strLastError = "SAVE LOG ERROR - " + CFileExceptionToString(openError.GetCause());
        return FALSE;
    }
    return TRUE;
}

BOOL CLogFile::ReplaceLogFile(const std::string& fileName, LOGLEVEL viewLevel)
{
    // The old file is replaced only once the new one is whole on disk, so a full disk or a crash
    // on the way leaves it as it was. Opening it first keeps the refusal of a file that cannot be
    // written (and its text) as it was before the file is touched.
    const std::filesystem::path path = platform::NormalizeSeparators(fileName, '/');
    std::error_code ignored;
    const bool existed = std::filesystem::exists(path, ignored);
    platform::File file;
    if (!OpenForSaving(fileName, file)) {
        return FALSE;
    }
    file.Abort();
    BOOL result = FALSE;
    try {
        CMemArchive text(platform::Archive::store);
        Serialize(text, viewLevel, -1);
        const std::string_view bytes(reinterpret_cast<const char*>(text.GetDataPtr()), text.GetDataSize());
        const platform::FileResult written = platform::WriteFileAtomically(path, bytes);
        if (written) {
            result = TRUE;
        } else {
            const auto cause = platform::FileException::OsErrorToCause(written.error);
            m_strLastError = "LOG ERROR - " + CFileExceptionToString(cause);
        }
    } catch (...) {
        m_strLastError = SaveFailureText();
    }
    if (!result && !existed) {
        std::filesystem::remove(path, ignored);
    }
    return result;
}

BOOL CLogFile::AppendLinesToFile(const std::string& fileName, LOGLEVEL viewLevel, int lines)
{
    platform::File file;
    if (!OpenForSaving(fileName, file)) {
        return FALSE;
    }
    try {
        file.SeekToEnd();
    } catch (const platform::FileException& error) {
        m_strLastError = "SEEKTOEND LOG ERROR - " + CFileExceptionToString(error.GetCause());
        file.Abort();
        return FALSE;
    }
    try {
        platform::Archive archive(file, platform::Archive::store, ArchiveBufferSize);
        Serialize(archive, viewLevel, lines);
        archive.Close();
        file.Close();
        return TRUE;
    } catch (...) {
        m_strLastError = SaveFailureText();
    }
    file.Abort();
    return FALSE;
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
        const std::time_t time = LocalTime(TakeDateTime(line, m_strDateTimeFormat), daylightSaving);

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
