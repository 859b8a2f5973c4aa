#pragma once
// The tree of one registry hive file as the registry keeps it in memory: keys with their values in
// the order they were first set and their sub-keys by folded name. Private to the registry.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Registry.h"

namespace platform::registry {

struct Value {
    std::string name;
    std::string folded;
    DWORD type = REG_NONE;
    std::string data;
};

struct Key {
    std::string name;
    std::vector<Value> values;
    std::map<std::string, std::unique_ptr<Key>> subkeys; // by folded name, the enumeration order

    Value* FindValue(std::string_view folded)
    {
        for (Value& value : values) {
            if (value.folded == folded) {
                return &value;
            }
        }
        return nullptr;
    }
    const Value* FindValue(std::string_view folded) const { return const_cast<Key*>(this)->FindValue(folded); }

    Key* Child(const std::string& folded) const
    {
        const auto found = subkeys.find(folded);
        return found == subkeys.end() ? nullptr : found->second.get();
    }

    Key& ChildOrNew(const std::string& folded, std::string_view name)
    {
        std::unique_ptr<Key>& child = subkeys[folded];
        if (!child) {
            child = std::make_unique<Key>();
            child->name = std::string(name);
        }
        return *child;
    }
};

// The spelling the top keys of a hive are written with.
std::string_view TopKeyName(std::string_view folded);

Key* FindKey(Key& top, const std::vector<std::string>& path);

// Makes the keys along `path` that are missing. `names` spells the last names of the path; the
// ones before them belong to a predefined key.
Key& MakeKey(Key& top, const std::vector<std::string>& path, const std::vector<std::string>& names);

} // namespace platform::registry
