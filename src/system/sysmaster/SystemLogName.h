#pragma once
// The name of the system log file that the programs of the suite share while they run together:
// <log directory>/Sys<yymmdd><count, two digits>.log. The count is kept in vaz.ini
// [VazSystemInfo] "SysLogCount" (with the day in "Date"); it starts again at 00 on a new day
// and after 99. The first program to start names the log for all: the name lives in the shared
// system memory, and the naming runs under the suite's mutex, so programs that start together
// get one name and the count moves on once.
#include <string>

#include "platform/base/Time32.h"

class CSystemManager;

// The name the system manager holds, or a new one for local time `now` (stored in the system
// manager). Without a log directory the logs folder of the writable root is used.
std::string MakeSystemLogName(CSystemManager& manager, platform::Time32 now);
