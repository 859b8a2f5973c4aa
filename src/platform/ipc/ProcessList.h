#pragma once
// Looking at the running processes of the machine, in place of the process snapshots and
// performance data the suite used to tell whether a program still runs.
#include <string_view>
#include <vector>

#include "platform/base/WinTypes.h"

namespace platform {

DWORD GetCurrentProcessId();

// The ids of the running processes whose executable's base name (the file name before its last
// '.') is `baseName`, compared without regard to ASCII case. Only processes whose executable
// the caller may look at are seen (all of the caller's own user).
std::vector<DWORD> FindProcessesByName(std::string_view baseName);

// True while the process runs; false once it has ended, also while its parent has not yet
// collected its exit status.
bool IsProcessAlive(DWORD processId);

} // namespace platform
