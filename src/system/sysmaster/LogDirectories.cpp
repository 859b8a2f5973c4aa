// Where logs are written: the system's log directory, the run-log directories of the instruments,
// and the completion of bare file names.
#include "system/sysmaster/LogFile.h"

#include <filesystem>
#include <system_error>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "platform/base/FixedText.h"
#include "platform/base/Format.h"
#include "platform/base/Roots.h"
#include "platform/base/WindowsPath.h"
#include "system/sysmaster/SystemManager.h"

namespace {

bool HasDirectoryPart(const std::string& fileName)
{
    const platform::PathParts parts = platform::SplitPath(fileName);
    return !parts.drive.empty() || !parts.directory.empty();
}

bool HasExtension(const std::string& fileName)
{
    return !platform::SplitPath(fileName).extension.empty();
}

std::string NativeDirectory(std::string_view path)
{
    std::string native = platform::NormalizeSeparators(path, '/');
    while (native.size() > 1 && native.back() == '/') {
        native.pop_back();
    }
    return native;
}

// Logs are written under the writable root, never into the working folder: a system without a
// log directory keeps its logs in the root's "logs" folder.
std::string FallbackLogDirectory()
{
    const std::filesystem::path folder = platform::WritableRoot() / "logs";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder.string() + "\\";
}

} // namespace

BOOL CLogFile::IsLogOutputEnabled()
{
    CSystemManager systemManager;
    return systemManager.GetVAZSystemProfileInt("RUNPILOT", "LogOutput", 0) != 0 ? TRUE : FALSE;
}

std::string CLogFile::LogDateTimeFormat()
{
    CSystemManager systemManager;
    const std::string format = systemManager.GetVAZSystemProfileString("RUNPILOT", "LogDateTimeFormat",
                                                                       InitialDateTimeFormat);
    if (IsReadableDateTimeFormat(format)) {
        return format;
    }
    ReportLoggingStatus("LOG DATE FORMAT \"" + format + "\" cannot be read back; " + InitialDateTimeFormat + " used");
    return InitialDateTimeFormat;
}

BOOL CLogFile::GetLogDirectory(std::string& directory)
{
    directory.clear();
    CSystemManager systemManager;
    systemManager.GetLogDirectory(directory);
    if (!directory.empty() && directory.back() != '\\') {
        directory += '\\';
    }
    return directory.size() > 1 ? TRUE : FALSE;
}

BOOL CLogFile::SetLogDirectory(const std::string& directory)
{
    if (directory.empty()) {
        return FALSE;
    }
    CSystemManager systemManager;
    return systemManager.SetLogDirectory(directory.c_str());
}

BOOL CLogFile::AddLogDirectory(std::string& fileName)
{
    platform::Trim(fileName);
    if (!HasDirectoryPart(fileName)) {
        std::string directory;
        if (!GetLogDirectory(directory)) {
            directory = FallbackLogDirectory();
        }
        fileName.insert(0, directory);
    }
    if (!HasExtension(fileName)) {
        fileName += ".log";
    }
    return TRUE;
}

std::string CLogFile::AddRunLogDirectory(std::string& fileName, int instrument)
{
    std::string directory;
    platform::Trim(fileName);
    if (!HasDirectoryPart(fileName)) {
        if (!GetLogDirectory(directory)) {
            directory = FallbackLogDirectory();
        }
        AddSubdirectory(directory, instrument);
        fileName.insert(0, directory);
    }
    if (!HasExtension(fileName)) {
        fileName += ".log";
    }
    return directory;
}

BOOL CLogFile::AddSubdirectory(std::string& path, int instrument)
{
    if (instrument < 2 || instrument > 4) {
        return TRUE;
    }
    path += platform::Format("Run%d\\", instrument);
    if (DoesDirectoryExist(path.c_str())) {
        return TRUE;
    }
    std::error_code error;
    return std::filesystem::create_directory(NativeDirectory(path), error) ? TRUE : FALSE;
}

BOOL CLogFile::DoesDirectoryExist(const char* path)
{
    if (path == nullptr || *path == '\0') {
        return FALSE;
    }
    std::error_code error;
    return std::filesystem::is_directory(NativeDirectory(path), error) ? TRUE : FALSE;
}

std::string& CLogFile::ConvertToValidLogFileName(std::string& fileName)
{
    // Letters and digits of any language stay whole; every other character, a multi-byte one
    // included, becomes one underscore.
    std::string valid;
    valid.reserve(fileName.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(fileName.data());
    const int32_t length = static_cast<int32_t>(fileName.size());
    int32_t offset = 0;
    while (offset < length) {
        const int32_t start = offset;
        UChar32 character = 0;
        U8_NEXT(bytes, offset, length, character);
        if (character >= 0 && (u_isalnum(character) || character == '-' || character == '_')) {
            valid.append(fileName, static_cast<std::size_t>(start), static_cast<std::size_t>(offset - start));
        } else {
            valid += '_';
        }
    }
    fileName = std::move(valid);
    return fileName;
}
