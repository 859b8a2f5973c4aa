#include "system/journal/SysLogFile.h"

#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/base/AtomicWrite.h"
#include "platform/base/File.h"
#include "platform/base/FileException.h"
#include "platform/base/LastError.h"
#include "platform/base/Utf.h"
#include "platform/base/WindowsPath.h"
#include "platform/ipc/NamedMutex.h"
#include "system/journal/SysLogText.h"

namespace {

constexpr UINT kOpenFlags = platform::File::modeReadWrite | platform::File::modeCreate |
                            platform::File::modeNoTruncate | platform::File::shareDenyNone |
                            platform::File::typeBinary;

std::string Utf16LeBytes(std::string_view text)
{
    const std::u16string units = platform::Utf8ToUtf16(text);
    std::string bytes;
    bytes.reserve(units.size() * 2);
    for (const char16_t unit : units) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

const std::string& HeaderBytes()
{
    static const std::string bytes = std::string("\xFF\xFE", 2) + Utf16LeBytes(SysLogHeaderText());
    return bytes;
}

const std::string& FooterBytes()
{
    static const std::string bytes = Utf16LeBytes(SysLogFooterText());
    return bytes;
}

// Holds the log's mutex for its lifetime.
class SysLogLock {
public:
    explicit SysLogLock(std::string_view baseName) : mutex_(platform::NamedMutex::Open(SysLogMutexName(baseName)))
    {
        if (mutex_) {
            const DWORD wait = mutex_->Lock();
            locked_ = wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
        }
    }
    ~SysLogLock()
    {
        if (locked_) {
            mutex_->Unlock();
        }
    }
    SysLogLock(const SysLogLock&) = delete;
    SysLogLock& operator=(const SysLogLock&) = delete;

    bool Locked() const { return locked_; }

private:
    std::optional<platform::NamedMutex> mutex_;
    bool locked_ = false;
};

std::string NativePath(std::string_view logFileName)
{
    return platform::LocalPath(logFileName).string();
}

bool EndsWithFooter(platform::File& file, std::uint64_t size)
{
    const std::string& footer = FooterBytes();
    if (size < footer.size()) {
        return false;
    }
    std::string tail(footer.size(), '\0');
    file.Seek(static_cast<std::int64_t>(size - footer.size()), platform::FileBase::begin);
    return file.Read(tail.data(), tail.size()) == tail.size() && tail == footer;
}

void RollOver(std::string_view logFileName)
{
    const std::filesystem::path log = NativePath(logFileName);
    const std::filesystem::path backup = NativePath(SysLogBackupName(logFileName));
    std::error_code error;
    std::filesystem::remove(backup, error);
    std::filesystem::rename(log, backup, error);
    if (!error) {
        platform::FlushFolder(log.parent_path());
    }
}

// Puts a log whose append failed (a full disk) back as it was: the entry's part that reached the
// file is cut off and the footer it overwrote is written again. The footer's bytes lie inside the
// old length, so writing them needs no new room.
void RestoreLength(platform::File& file, std::uint64_t size, bool hadFooter)
{
    try {
        file.SetLength(size);
        if (hadFooter) {
            const std::string& footer = FooterBytes();
            file.Seek(static_cast<std::int64_t>(size - footer.size()), platform::FileBase::begin);
            file.Write(footer.data(), footer.size());
        }
        file.Close();
    } catch (const platform::FileException&) {
        // Nothing more can be done; the next append finds no footer and adds after what is there.
    }
}

} // namespace

std::string SysLogMutexName(std::string_view baseName)
{
    return "mtxSysLog" + std::string(baseName);
}

std::string SysLogBackupName(std::string_view logFileName)
{
    const platform::PathParts parts = platform::SplitPath(logFileName);
    return platform::MakePath(parts.drive, parts.directory, parts.fileName, ".bak");
}

bool TouchSysLogFile(std::string_view logFileName, std::string_view baseName, DWORD* systemError)
{
    DWORD ignored = 0;
    DWORD& error = systemError != nullptr ? *systemError : ignored;
    error = 0;
    SysLogLock lock(baseName);
    if (!lock.Locked()) {
        error = GetLastError();
        return false;
    }
    platform::File file;
    platform::FileException failure;
    if (!file.Open(NativePath(logFileName), kOpenFlags, &failure)) {
        error = failure.GetOsError() > 0 ? static_cast<DWORD>(failure.GetOsError()) : 0;
        return false;
    }
    file.Abort();
    return true;
}

bool AppendSysLogEntry(std::string_view logFileName, std::string_view baseName, std::string_view entryText,
                       std::uint64_t maxBytes)
{
    SysLogLock lock(baseName);
    if (!lock.Locked()) {
        return false;
    }
    const std::string entry = Utf16LeBytes(entryText);
    std::uint64_t position = 0;
    platform::File file;
    if (!file.Open(NativePath(logFileName), kOpenFlags)) {
        return false;
    }
    std::optional<std::uint64_t> size;
    bool hadFooter = false;
    try {
        size = file.GetLength();
        const std::string& header = HeaderBytes();
        // The header's size without its byte-order mark.
        if (*size < header.size() - 2) {
            file.Seek(static_cast<std::int64_t>(*size), platform::FileBase::begin);
            file.Write(header.data(), header.size());
            position = *size + header.size();
        } else if (EndsWithFooter(file, *size)) {
            hadFooter = true;
            position = *size - FooterBytes().size();
        } else {
            position = *size;
        }
        file.Seek(static_cast<std::int64_t>(position), platform::FileBase::begin);
        std::string bytes = entry + FooterBytes();
        file.Write(bytes.data(), bytes.size());
        file.Close();
    } catch (const platform::FileException&) {
        if (size) {
            RestoreLength(file, *size, hadFooter);
        }
        file.Abort();
        return false;
    }
    if (maxBytes != 0 && position + entry.size() >= maxBytes) {
        RollOver(logFileName);
    }
    return true;
}
