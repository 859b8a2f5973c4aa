#pragma once
// The XML log file shared between processes. Every access holds the named mutex "mtxSysLog" +
// the log's base name, so logs with the same base name in different folders share one mutex.
// Nothing stays open between calls. The path is used as given (a Windows drive path goes under
// the writable root, see platform::LocalPath); no folder is ever created.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"

std::string SysLogMutexName(std::string_view baseName);

// The backup of a log: its drive, folder and base name with the extension ".bak".
std::string SysLogBackupName(std::string_view logFileName);

// Opens the log (creating an empty file when missing) and closes it again, under the mutex.
// False when that failed, with the system error in *systemError (0 when none is known).
bool TouchSysLogFile(std::string_view logFileName, std::string_view baseName, DWORD* systemError);

// Writes one entry (UTF-8 text, stored as UTF-16LE) under the mutex: a file smaller than the
// header first gets the byte-order mark and the header; the entry goes over the footer and the
// footer follows it. When `maxBytes` is not 0 and the entry's end reaches it, the log becomes
// the backup (an older backup is replaced) and the next entry starts a new file. A file whose
// end is not the footer (not a log of this kind, or cut short) is never overwritten: the entry
// and the footer are appended. False when the file or the mutex could not be opened.
bool AppendSysLogEntry(std::string_view logFileName, std::string_view baseName, std::string_view entryText,
                       std::uint64_t maxBytes);
