#include "platform/ipc/NamedObjectPath.h"

#include <string>

#include "platform/base/LastError.h"
#include "platform/base/Roots.h"

namespace platform {

namespace {

// Windows limits object names to MAX_PATH characters.
constexpr std::size_t MaxNameLength = 260;

bool KeptAsIs(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
}

// Every other byte becomes %XX; '%' itself is escaped, so the mapping is one to one. A leading
// '.' is escaped too, so that no object becomes a hidden file or "." / "..".
std::string EscapedName(std::string_view name)
{
    static const char Digits[] = "0123456789ABCDEF";
    std::string escaped;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (KeptAsIs(c) && !(i == 0 && c == '.')) {
            escaped.push_back(static_cast<char>(c));
        } else {
            escaped.push_back('%');
            escaped.push_back(Digits[c >> 4]);
            escaped.push_back(Digits[c & 0x0F]);
        }
    }
    return escaped;
}

} // namespace

std::optional<std::filesystem::path> NamedObjectPath(std::string_view name, std::string_view kind)
{
    if (name.empty()) {
        SetLastError(ERROR_INVALID_NAME);
        return std::nullopt;
    }
    if (name.size() > MaxNameLength) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return std::nullopt;
    }
    // A name whose escaped form is longer than a file name may be fails instead of being cut:
    // cutting could make two names share one object.
    std::string fileName = EscapedName(name);
    fileName.push_back('.');
    fileName.append(kind);
    if (fileName.size() > 255) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return std::nullopt;
    }
    return RuntimeRoot() / fileName;
}

} // namespace platform
