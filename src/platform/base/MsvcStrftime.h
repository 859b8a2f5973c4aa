#pragma once
// strftime with the texts the original's C run-time printed, so that stored and printed dates read
// as they always did: "%c" is "%m/%d/%y %H:%M:%S", "%x" "%m/%d/%y", "%X" "%H:%M:%S"; the "#" flag
// gives the long forms of %c and %x ("Tuesday, March 14, 1995 12:41:29") and removes leading
// zeros from the numeric fields; %z and %Z both give the zone name. Every other conversion is the
// C library's, always in the "C" locale, so names are English whatever the process locale is.
#include <ctime>
#include <string>

namespace platform {

// Formats `time` (fields as localtime_r fills them; tm_wday and tm_yday are read as given) with
// `format`. A null format gives an empty text. There is no length limit on the result.
std::string MsvcStrftime(const char* format, const std::tm& time);

} // namespace platform
