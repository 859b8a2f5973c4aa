#include "platform/ui/FileFilter.h"

#include <stdexcept>

namespace platform {
namespace {

std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> SplitPatterns(std::string_view text, char separator)
{
    std::vector<std::string> patterns;
    while (!text.empty()) {
        const auto end = text.find(separator);
        const std::string_view word = Trim(text.substr(0, end));
        if (!word.empty()) {
            patterns.emplace_back(word);
        }
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return patterns;
}

std::string Join(const std::vector<std::string>& words, std::string_view separator)
{
    std::string joined;
    for (const std::string& word : words) {
        if (!joined.empty()) {
            joined += separator;
        }
        joined += word;
    }
    return joined;
}

// The position of a trailing "(...)" group that lists patterns, or npos.
std::size_t TrailingPatternList(std::string_view description)
{
    const std::string_view trimmed = Trim(description);
    if (trimmed.empty() || trimmed.back() != ')') {
        return std::string_view::npos;
    }
    const auto open = trimmed.rfind('(');
    if (open == std::string_view::npos) {
        return std::string_view::npos;
    }
    const std::string_view inside = trimmed.substr(open);
    if (inside.find_first_of("*?") == std::string_view::npos) {
        return std::string_view::npos;
    }
    return (trimmed.data() - description.data()) + open;
}

} // namespace

std::vector<FileFilterEntry> ParseMfcFileFilter(std::string_view filter)
{
    std::vector<FileFilterEntry> entries;
    while (!filter.empty()) {
        const auto descriptionEnd = filter.find('|');
        const std::string_view description = filter.substr(0, descriptionEnd);
        if (description.empty()) {
            break; // the empty description that ends the list
        }
        if (descriptionEnd == std::string_view::npos) {
            throw std::invalid_argument("file filter entry \"" + std::string(description) + "\" has no pattern");
        }
        filter.remove_prefix(descriptionEnd + 1);
        const auto patternEnd = filter.find('|');
        std::vector<std::string> patterns = SplitPatterns(filter.substr(0, patternEnd), ';');
        if (patterns.empty()) {
            throw std::invalid_argument("file filter entry \"" + std::string(description) + "\" has no pattern");
        }
        entries.push_back({std::string(description), std::move(patterns)});
        filter.remove_prefix(patternEnd == std::string_view::npos ? filter.size() : patternEnd + 1);
    }
    return entries;
}

std::string FormatMfcFileFilter(const std::vector<FileFilterEntry>& entries)
{
    std::string filter;
    for (const FileFilterEntry& entry : entries) {
        filter += entry.description + "|" + Join(entry.patterns, ";") + "|";
    }
    return entries.empty() ? filter : filter + "|";
}

std::vector<FileFilterEntry> ParseQtFileFilter(std::string_view filter)
{
    std::vector<FileFilterEntry> entries;
    while (!filter.empty()) {
        const auto end = filter.find(";;");
        const std::string_view entry = Trim(filter.substr(0, end));
        if (!entry.empty()) {
            const auto open = entry.back() == ')' ? entry.rfind('(') : std::string_view::npos;
            const std::string_view patterns =
                open == std::string_view::npos ? entry : entry.substr(open + 1, entry.size() - open - 2);
            entries.push_back({std::string(entry), SplitPatterns(patterns, ' ')});
        }
        if (end == std::string_view::npos) {
            break;
        }
        filter.remove_prefix(end + 2);
    }
    return entries;
}

std::vector<std::string> QtNameFilters(const std::vector<FileFilterEntry>& entries)
{
    std::vector<std::string> filters;
    for (const FileFilterEntry& entry : entries) {
        std::string_view description = entry.description;
        description = Trim(description.substr(0, TrailingPatternList(description)));
        std::vector<std::string> patterns;
        for (const std::string& pattern : entry.patterns) {
            patterns.push_back(pattern == "*.*" ? "*" : pattern);
        }
        std::string filter(description);
        if (!filter.empty()) {
            filter += ' ';
        }
        filters.push_back(filter + "(" + Join(patterns, " ") + ")");
    }
    return filters;
}

std::string FormatQtFileFilter(const std::vector<FileFilterEntry>& entries)
{
    return Join(QtNameFilters(entries), ";;");
}

std::string QtFileFilterFromMfc(std::string_view filter)
{
    return FormatQtFileFilter(ParseMfcFileFilter(filter));
}

std::string MfcFileFilterFromQt(std::string_view filter)
{
    return FormatMfcFileFilter(ParseQtFileFilter(filter));
}

std::string ApplyDefaultExtension(const std::string& path, std::string_view extension)
{
    if (!extension.empty() && extension.front() == '.') {
        extension.remove_prefix(1);
    }
    const auto nameStart = path.find_last_of('/');
    const std::string_view name =
        std::string_view(path).substr(nameStart == std::string::npos ? 0 : nameStart + 1);
    if (extension.empty() || name.empty() || name.find('.') != std::string_view::npos) {
        return path;
    }
    return path + "." + std::string(extension);
}

} // namespace platform
