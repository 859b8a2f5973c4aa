#include "dbase/storesetup/InstallTarget.h"

#include <algorithm>

bool IsInstallableDatabaseName(std::string_view name)
{
    constexpr std::size_t longest = 63;
    if (name.empty() || name.size() > longest || name.front() == '.')
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
    });
}
