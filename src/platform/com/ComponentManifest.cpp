#include "platform/com/ComponentManifest.h"

#include <dlfcn.h>

#include <cstdlib>

#include "platform/base/Roots.h"

namespace platform {

namespace {

bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// The first word and the rest of the line after the blanks that follow it.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view line)
{
    const std::size_t end = line.find_first_of(" \t");
    if (end == std::string_view::npos) {
        return {line, {}};
    }
    return {line.substr(0, end), TrimBlanks(line.substr(end))};
}

} // namespace

bool IsValidProgId(std::string_view progId)
{
    if (progId.empty() || progId.size() > 255 || !IsAsciiLetter(progId.front())) {
        return false;
    }
    for (char c : progId) {
        if (!IsAsciiLetter(c) && !(c >= '0' && c <= '9') && c != '.' && c != '_' && c != '-') {
            return false;
        }
    }
    return true;
}

bool IsPlainFileName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::optional<ComponentManifest> ParseComponentManifest(std::string_view text, std::string* error)
{
    ComponentManifest manifest;
    bool haveServer = false;
    int lineNumber = 0;
    const auto fail = [&](const std::string& why) -> std::optional<ComponentManifest> {
        if (error != nullptr) {
            *error = "line " + std::to_string(lineNumber) + ": " + why;
        }
        return std::nullopt;
    };
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        std::string_view line = TrimBlanks(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const auto [keyword, rest] = SplitWord(line);
        if (keyword == "library" || keyword == "program") {
            if (haveServer) {
                return fail("a second server line");
            }
            if (rest.empty()) {
                return fail("no server named");
            }
            manifest.kind = keyword == "library" ? ComponentManifest::ServerKind::Library
                                                 : ComponentManifest::ServerKind::Program;
            if (manifest.kind == ComponentManifest::ServerKind::Library && !IsPlainFileName(rest)) {
                return fail("a library is named by its file name only");
            }
            manifest.server = std::string(rest);
            haveServer = true;
        } else if (keyword == "class") {
            const auto [clsidText, progId] = SplitWord(rest);
            const std::optional<Guid> clsid = Guid::Parse(clsidText);
            if (!clsid || clsid->IsNull()) {
                return fail("not a class id: " + std::string(clsidText));
            }
            if (!IsValidProgId(progId)) {
                return fail("not a ProgID: " + std::string(progId));
            }
            manifest.classes.push_back({*clsid, std::string(progId)});
        } else {
            return fail("unknown entry: " + std::string(keyword));
        }
    }
    if (!haveServer) {
        if (error != nullptr) {
            *error = "no library or program line";
        }
        return std::nullopt;
    }
    return manifest;
}

std::string FormatComponentManifest(const ComponentManifest& manifest)
{
    std::string text = manifest.kind == ComponentManifest::ServerKind::Library ? "library " : "program ";
    text += manifest.server + "\n";
    for (const ComponentManifest::Class& entry : manifest.classes) {
        text += "class " + entry.clsid.ToString() + " " + entry.progId + "\n";
    }
    return text;
}

std::filesystem::path DefaultComponentsFolder()
{
    if (const char* overridden = std::getenv("VAZ_COMPONENTS_DIR"); overridden != nullptr && *overridden != '\0') {
        return overridden;
    }
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&DefaultComponentsFolder), &info) == 0 || info.dli_fname == nullptr) {
        return {};
    }
    std::error_code ignored;
    const std::filesystem::path library = std::filesystem::canonical(info.dli_fname, ignored);
    return (library.empty() ? std::filesystem::path(info.dli_fname) : library).parent_path() / "components";
}

std::filesystem::path UserComponentsFolder()
{
    return WritableRoot() / "components";
}

} // namespace platform
