#pragma once
// Independent readings of an XML log for the tests: its bytes, libxml2's verdict on it, and the
// verdict of the xmllint program.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace journaltest {

std::string ReadBytes(const std::filesystem::path& path);

// The UTF-16LE bytes of an ASCII text written in the test (no converter of the code under test).
std::string Utf16LeOfAscii(std::string_view text);

// The texts of the SysLogEntry elements' MsgBody children, in order; nullopt when the bytes are
// not a well-formed document whose root is SysLog.
std::optional<std::vector<std::string>> ParseLog(const std::string& bytes);

// True when `xmllint --noout` accepts the file.
bool XmllintAccepts(const std::filesystem::path& path);

} // namespace journaltest
