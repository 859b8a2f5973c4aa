#pragma once
// Profile (INI) files with the behaviour the suite's code was written against: sections and keys
// found regardless of case but stored with the case they were written with, blanks around names
// and values ignored, a value in matching quotes read without them, comments kept, a missing file
// read as empty. Every change re-reads the file under a FileLock and replaces it atomically, so
// processes that change different keys of one file at once lose nothing. Files are written with
// CR LF line ends and read with LF or CR LF.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/LastError.h"
#include "platform/base/WinTypes.h"

namespace platform {

class ProfileFile {
public:
    // A bare file name (no folder) names a file in the writable root, where the suite keeps its
    // profiles; any other path is taken as it is.
    explicit ProfileFile(const std::filesystem::path& file);

    const std::filesystem::path& Path() const { return path_; }

    // The value with surrounding matching quotes removed; nothing when the key is missing.
    std::optional<std::string> ReadString(std::string_view section, std::string_view key) const;
    std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;

    // Leading blanks, an optional sign and decimal digits up to the first other character; a
    // missing or empty value gives `fallback`, a value that is not a number gives 0. Wraps
    // modulo 2^32 as the original did.
    UINT ReadInt(std::string_view section, std::string_view key, int fallback) const;

    // The section names and a section's key names in file order, each once (first spelling).
    std::vector<std::string> Sections() const;
    std::vector<std::string> Keys(std::string_view section) const;

    // A section's entries as "key=value" lines (values as stored, quotes kept), and lines of the
    // section that have no '=' as they are; comments are left out.
    std::vector<std::string> SectionEntries(std::string_view section) const;

    // Writers return ERROR_SUCCESS or a Win32 error number; the file is unchanged on failure.
    // Names and values may not hold line breaks, and a key may not hold '=' nor start with ';' or
    // '[' (ERROR_INVALID_PARAMETER): they would read back as something else.
    [[nodiscard]] DWORD WriteString(std::string_view section, std::string_view key, std::string_view value);
    [[nodiscard]] DWORD DeleteKey(std::string_view section, std::string_view key);
    [[nodiscard]] DWORD DeleteSection(std::string_view section);
    // Replaces everything in the section (comments included) by the entries, each "key=value" or
    // a line without '='; creates the section when it is missing.
    [[nodiscard]] DWORD WriteSection(std::string_view section, const std::vector<std::string>& entries);

private:
    std::filesystem::path path_;
};

} // namespace platform

// The Windows profile functions, on ProfileFile. Texts are UTF-8; sizes count bytes.

// Copies the value (or `defaultValue` with trailing blanks removed) into the buffer, at most
// size - 1 bytes (cut at a byte, as the stored fields are) and NULs after them, and returns the
// bytes copied. With a null section the
// buffer receives the section names, with a null key the section's key names: each NUL-terminated,
// then one more NUL; when they do not fit, the last name is cut, two NULs end the buffer and the
// result is size - 2.
DWORD GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                              DWORD size, const char* fileName);

UINT GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* fileName);

// A null key deletes the section, a null value deletes the key; the file and the section are
// created as needed. FALSE with the thread's last error set on failure.
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* fileName);

// The section's entries ("key=value", see ProfileFile::SectionEntries) in the NUL-separated layout
// and with the truncation rule of GetPrivateProfileString's lists.
DWORD GetPrivateProfileSection(const char* section, char* buffer, DWORD size, const char* fileName);

// Replaces the section's content by the entries of a NUL-separated list ended by an empty entry; a
// null list deletes the section.
BOOL WritePrivateProfileSection(const char* section, const char* entries, const char* fileName);
