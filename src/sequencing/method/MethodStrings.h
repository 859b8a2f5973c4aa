#pragma once
// The string resources of the run method library: the time-program error messages (one template a
// code, composed with %1 the event name, %2 and %3 the event positions, %4 the count, %5 and %6
// the values), the name of the End event and the closing text of every message.
#include "platform/base/WinTypes.h"

namespace methodstrings {

inline constexpr UINT EndEventName = 3521;
inline constexpr UINT ErrorClosing = 3628;

// The string of an error code 1 to 29; 0 for any other code.
UINT ErrorStringOf(LONG code);

} // namespace methodstrings
