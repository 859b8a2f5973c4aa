#include "platform/base/RegistryHandles.h"

#include <algorithm>
#include <string_view>

#include "platform/base/Collation.h"
#include "platform/base/Utf.h"

namespace platform {

namespace registry_roots {
using registry::Hive;
RegistryKeyObject classesRoot{Hive::Machine, {"hkey_local_machine", "software", "classes"}, KEY_ALL_ACCESS};
RegistryKeyObject currentUser{Hive::User, {"hkey_current_user"}, KEY_ALL_ACCESS};
RegistryKeyObject localMachine{Hive::Machine, {"hkey_local_machine"}, KEY_ALL_ACCESS};
RegistryKeyObject users{Hive::Machine, {"hkey_users"}, KEY_ALL_ACCESS};
} // namespace registry_roots

namespace registry {

std::unordered_set<HKEY> openKeys;

namespace {

constexpr std::size_t kMaxKeyNameBytes = 255;

RegistryKeyObject* Resolve(HKEY key)
{
    if (IsPredefined(key) || (key != nullptr && openKeys.count(key) != 0)) {
        return key;
    }
    return nullptr;
}

// Splits a sub-key path into names; a single trailing backslash is allowed.
DWORD SplitPath(const char* subKey, std::vector<std::string>& names)
{
    std::string_view path = subKey != nullptr ? subKey : "";
    if (!path.empty() && path.back() == '\\') {
        path.remove_suffix(1);
    }
    while (!path.empty()) {
        const std::size_t end = path.find('\\');
        const std::string_view name = path.substr(0, end);
        if (name.empty()) {
            return ERROR_BAD_PATHNAME;
        }
        const bool hasControl = std::any_of(name.begin(), name.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
        });
        if (name.size() > kMaxKeyNameBytes || hasControl || !IsValidUtf8(name)) {
            return ERROR_INVALID_PARAMETER;
        }
        names.emplace_back(name);
        if (end == std::string_view::npos) {
            break;
        }
        path.remove_prefix(end + 1);
        if (path.empty()) {
            return ERROR_BAD_PATHNAME;
        }
    }
    return ERROR_SUCCESS;
}

} // namespace

bool IsPredefinedPath(Hive hive, const std::vector<std::string>& path)
{
    for (HKEY root : {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS}) {
        if (root->hive == hive && root->path == path) {
            return true;
        }
    }
    return false;
}

DWORD LookUp(const RegistryKeyObject& handle, const Key*& key)
{
    static const Key emptyKey;
    HiveState& state = Refresh(handle.hive);
    if (state.error != ERROR_SUCCESS) {
        return state.error;
    }
    key = FindKey(state.top, handle.path);
    if (key == nullptr && IsPredefinedPath(handle.hive, handle.path)) {
        key = &emptyKey;
    }
    return key != nullptr ? ERROR_SUCCESS : ERROR_KEY_DELETED;
}

bool IsPredefined(HKEY key)
{
    return key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE || key == HKEY_USERS;
}

DWORD HandleWith(HKEY key, REGSAM needed, const RegistryKeyObject*& handle)
{
    handle = Resolve(key);
    if (handle == nullptr) {
        return ERROR_INVALID_HANDLE;
    }
    return (handle->access & needed) != 0 ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

DWORD KeyWith(HKEY key, REGSAM needed, const Key*& found)
{
    const RegistryKeyObject* handle = nullptr;
    if (const DWORD error = HandleWith(key, needed, handle); error != ERROR_SUCCESS) {
        return error;
    }
    return LookUp(*handle, found);
}

DWORD NameSubKey(HKEY key, const char* subKey, REGSAM access, SubKey& named)
{
    named.parent = Resolve(key);
    if (named.parent == nullptr) {
        return ERROR_INVALID_HANDLE;
    }
    if (const DWORD error = SplitPath(subKey, named.names); error != ERROR_SUCCESS) {
        return error;
    }
    named.target = RegistryKeyObject{named.parent->hive, named.parent->path, access};
    for (const std::string& name : named.names) {
        named.target.path.push_back(FoldCase(name));
    }
    return ERROR_SUCCESS;
}

HKEY NewHandle(Hive hive, std::vector<std::string> path, REGSAM access)
{
    HKEY handle = new RegistryKeyObject{hive, std::move(path), access};
    openKeys.insert(handle);
    return handle;
}

} // namespace registry
} // namespace platform
