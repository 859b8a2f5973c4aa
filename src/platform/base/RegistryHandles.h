#pragma once
// The handle table of the registry: what an HKEY stands for (a hive, a key path and the rights it
// was opened with), the predefined keys, and the keys named by a handle and a sub-key path.
// Private to the registry; callers hold registryMutex.
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/base/Registry.h"
#include "platform/base/RegistryHiveFiles.h"

struct RegistryKeyObject {
    platform::registry::Hive hive;
    std::vector<std::string> path; // folded names from the top of the hive file
    REGSAM access;
};

namespace platform::registry {

// The handles open now; the predefined keys are never in it.
extern std::unordered_set<HKEY> openKeys;

bool IsPredefined(HKEY key);
bool IsPredefinedPath(Hive hive, const std::vector<std::string>& path);

// The key a handle stands for, as the file has it now. The predefined keys always exist, empty
// until something is written below them.
DWORD LookUp(const RegistryKeyObject& handle, const Key*& key);

// The handle behind `key` when it grants one of the `needed` rights.
DWORD HandleWith(HKEY key, REGSAM needed, const RegistryKeyObject*& handle);

// The key behind a handle that grants one of the `needed` rights, as the file has it now.
DWORD KeyWith(HKEY key, REGSAM needed, const Key*& found);

// A key named by a handle and a sub-key path below it.
struct SubKey {
    const RegistryKeyObject* parent = nullptr;
    std::vector<std::string> names; // as spelled by the caller
    RegistryKeyObject target{};
};

DWORD NameSubKey(HKEY key, const char* subKey, REGSAM access, SubKey& named);

HKEY NewHandle(Hive hive, std::vector<std::string> path, REGSAM access);

} // namespace platform::registry
