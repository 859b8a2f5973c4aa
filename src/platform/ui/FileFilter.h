#pragma once
// File-type filters of file dialogs in the two forms the suite meets: the form the original
// callers pass ("Text Files (*.txt)|*.txt|All Files (*.*)|*.*||": description and pattern list
// pairs, patterns separated by ';', ended by an empty description) and Qt's name-filter form
// ("Text Files (*.txt);;All Files (*)"). The patterns always come from the pattern part; the
// description is only shown.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct FileFilterEntry {
    std::string description;
    std::vector<std::string> patterns;

    bool operator==(const FileFilterEntry&) const = default;
};

// Reads the '|' form up to its empty description. Throws std::invalid_argument naming the entry
// when a description has no pattern.
std::vector<FileFilterEntry> ParseMfcFileFilter(std::string_view filter);
std::string FormatMfcFileFilter(const std::vector<FileFilterEntry>& entries);

// Reads the ";;" form; an entry's patterns are the space-separated words in its last parentheses,
// or the whole entry when it has none (Qt's own rule).
std::vector<FileFilterEntry> ParseQtFileFilter(std::string_view filter);
// One Qt name filter per entry: the description without a pattern list it may carry, followed by
// the entry's own patterns in parentheses ("*.*" becomes "*", which means the same on Linux).
std::vector<std::string> QtNameFilters(const std::vector<FileFilterEntry>& entries);
std::string FormatQtFileFilter(const std::vector<FileFilterEntry>& entries);

std::string QtFileFilterFromMfc(std::string_view filter);
std::string MfcFileFilterFromQt(std::string_view filter);

// The name with ".extension" added when its last component has no extension (what a save
// dialog does with its default extension). extension may start with a dot; empty changes nothing.
std::string ApplyDefaultExtension(const std::string& path, std::string_view extension);

} // namespace platform
