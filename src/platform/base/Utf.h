#pragma once
// The one place where UTF-8 and UTF-16 texts are converted. Invalid sequences become U+FFFD, so a
// damaged text is shown damaged instead of being cut short.
#include <string>
#include <string_view>

namespace platform {

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

// True when the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

} // namespace platform
