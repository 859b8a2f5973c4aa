#pragma once
// How the property maps turn a failure into the calling thread's error information: a format
// whose "%s" placeholders take the text of Variant arguments, followed, for a failure code, by
// the description that came with the failure and the system's text for the code.
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/Variant.h"

namespace keybag {

// The formatted text is cut to this many bytes.
inline constexpr std::size_t kReportTextLimit = 4095;
// At most this many "%s" placeholders are filled.
inline constexpr std::size_t kReportArgumentLimit = 10;

// The format with each of its first ten "%s" replaced by the next argument's text (the
// Variant's conversion to a string; an argument that does not convert gives ""), cut to
// kReportTextLimit bytes.
std::string FormatVariantArgs(std::string_view format, std::initializer_list<platform::Variant> arguments);

// Replaces the thread's error information with one whose description is the formatted text,
// then for a failure code " -> " and the description of `carried` (when it has one) and " -> "
// and the system's text for the code. An empty composed text leaves the thread's error
// information as it was. Never fails.
void ReportComError(HRESULT code, platform::IErrorInfo* carried, std::string_view format,
                    std::initializer_list<platform::Variant> arguments);

} // namespace keybag
