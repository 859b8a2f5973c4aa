#pragma once
// Writes a whole trace file at once, replacing any file of that name only when every byte is on
// disk, so a failed write leaves the old file as it was; then takes the new file's status.
#include <string>
#include <string_view>

#include "platform/base/AtomicWrite.h"
#include "platform/base/FileStatus.h"
#include "platform/base/WindowsPath.h"

// True when the file was written and its status taken. Either separator may be used in `path`.
inline bool WriteTraceFile(std::string_view path, std::string_view bytes, platform::FileStatus& status)
{
    return platform::WriteFileAtomically(platform::NormalizeSeparators(path, '/'), bytes) &&
           platform::FileStatus::GetStatus(path, status);
}
