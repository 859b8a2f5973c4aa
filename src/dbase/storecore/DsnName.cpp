#include "dbase/storecore/DsnName.h"

namespace {

std::size_t SkipBlanks(std::string_view name, std::size_t at)
{
    while (at < name.size() && name[at] == ' ')
        ++at;
    return at;
}

} // namespace

std::size_t DsnPrefixLength(std::string_view name)
{
    if (name.size() < 3)
        return 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const char upper = static_cast<char>(name[i] & ~0x20);
        if (upper != "DSN"[i])
            return 0;
    }
    std::size_t at = SkipBlanks(name, 3);
    if (at >= name.size() || name[at] != '=')
        return 0;
    return SkipBlanks(name, at + 1);
}

std::string_view StripDsnPrefix(std::string_view name)
{
    return name.substr(DsnPrefixLength(name));
}
