#include "platform/base/RegistryHive.h"

namespace platform::registry {

std::string_view TopKeyName(std::string_view folded)
{
    if (folded == "hkey_current_user") {
        return "HKEY_CURRENT_USER";
    }
    if (folded == "hkey_local_machine") {
        return "HKEY_LOCAL_MACHINE";
    }
    if (folded == "hkey_users") {
        return "HKEY_USERS";
    }
    if (folded == "software") {
        return "SOFTWARE";
    }
    return "Classes";
}

Key* FindKey(Key& top, const std::vector<std::string>& path)
{
    Key* key = &top;
    for (const std::string& folded : path) {
        key = key->Child(folded);
        if (key == nullptr) {
            return nullptr;
        }
    }
    return key;
}

Key& MakeKey(Key& top, const std::vector<std::string>& path, const std::vector<std::string>& names)
{
    Key* key = &top;
    const std::size_t firstNamed = path.size() - names.size();
    for (std::size_t i = 0; i < path.size(); ++i) {
        key = &key->ChildOrNew(path[i], i >= firstNamed ? std::string_view(names[i - firstNamed]) : TopKeyName(path[i]));
    }
    return *key;
}

} // namespace platform::registry
