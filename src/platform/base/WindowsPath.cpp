#include "platform/base/WindowsPath.h"

#include <cctype>
#include <vector>

#include "platform/base/Roots.h"

namespace platform {

namespace {

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

bool IsDriveLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The components of `path` below the folder it is placed in, with "." dropped and ".." clamped.
std::vector<std::string_view> ClampedComponents(std::string_view path)
{
    std::vector<std::string_view> components;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = start;
        while (end < path.size() && !IsSeparator(path[end])) {
            ++end;
        }
        const std::string_view component = path.substr(start, end - start);
        if (component == "..") {
            if (!components.empty()) {
                components.pop_back();
            }
        } else if (!component.empty() && component != ".") {
            components.push_back(component);
        }
        start = end + 1;
    }
    return components;
}

std::filesystem::path Below(std::filesystem::path base, std::string_view path)
{
    for (std::string_view component : ClampedComponents(path)) {
        base /= std::string(component);
    }
    return base;
}

} // namespace

PathParts SplitPath(std::string_view path)
{
    PathParts parts;
    if (path.size() >= 2 && path[1] == ':') {
        parts.drive = path.substr(0, 2);
        path.remove_prefix(2);
    }
    const std::size_t lastSeparator = path.find_last_of("\\/");
    if (lastSeparator != std::string_view::npos) {
        parts.directory = path.substr(0, lastSeparator + 1);
        path.remove_prefix(lastSeparator + 1);
    }
    const std::size_t lastDot = path.rfind('.');
    if (lastDot != std::string_view::npos) {
        parts.extension = path.substr(lastDot);
        path.remove_suffix(path.size() - lastDot);
    }
    parts.fileName = path;
    return parts;
}

std::string MakePath(std::string_view drive, std::string_view directory, std::string_view fileName,
                     std::string_view extension)
{
    std::string path;
    if (!drive.empty()) {
        path += drive.front();
        path += ':';
    }
    path += directory;
    if (!directory.empty() && !IsSeparator(directory.back())) {
        path += '\\';
    }
    path += fileName;
    if (!extension.empty()) {
        if (extension.front() != '.') {
            path += '.';
        }
        path += extension;
    }
    return path;
}

std::string NormalizeSeparators(std::string_view path, char separator)
{
    std::string result(path);
    for (char& c : result) {
        if (IsSeparator(c)) {
            c = separator;
        }
    }
    return result;
}

std::filesystem::path LocalPath(std::string_view path)
{
    if (path.empty()) {
        return {};
    }
    if (path.front() == '/') {
        return std::filesystem::path(path);
    }
    if (path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == ':') {
        const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(path[0])));
        return Below(WritableRoot() / "drives" / std::string(1, letter), path.substr(2));
    }
    if (path.front() == '\\') {
        return Below(WritableRoot(), path);
    }
    return Below(std::filesystem::path(), path);
}

} // namespace platform
