#pragma once
// The texts Windows gives for HRESULTs, as callers show them in messages and error objects.
#include <optional>
#include <string>

#include "platform/base/WinTypes.h"

namespace platform {

// The system's text for the code, without a trailing line break; nullopt when the system has
// none (codes in the Win32 family take the Win32 text of their low word).
std::optional<std::string> FindHResultMessage(HRESULT result);

// The system's text, else "IDispatch error #<n>" for 0x80040201..0x8004FFFF (n counted from
// 0x80040200), else "Unknown error 0x<code>".
std::string HResultMessage(HRESULT result);

} // namespace platform
