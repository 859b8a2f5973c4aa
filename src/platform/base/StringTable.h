#pragma once
// String resources by message number. Each module (program or library) registers its own table
// when it is loaded and removes it when it is unloaded; a number is looked up along the chain
// from the most recently registered module back to the first, as resources were found along the
// original's chain of resource modules. Safe to use from any thread.
#include <map>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/WinTypes.h"

namespace platform {

using StringMap = std::map<UINT, std::string>;

class StringTable {
public:
    // The chain of the process, which LoadString and StringTableRegistration use.
    static StringTable& Process();

    // Adds a module's table at the head of the chain. Registering a module name again replaces
    // its table and moves it to the head.
    void Register(std::string module, StringMap strings);
    // Removes a module's table; false when no module of that name is registered.
    bool Unregister(std::string_view module);

    // The text of `number` in the first module along the chain that has it.
    std::optional<std::string> Load(UINT number) const;
    // The text of `number` in one module only.
    std::optional<std::string> Load(std::string_view module, UINT number) const;

private:
    struct Module {
        std::string name;
        StringMap strings;
    };

    mutable std::shared_mutex mutex_;
    std::vector<Module> chain_; // the head of the chain is the last element
};

// Registers a module's table in the process chain for the lifetime of the object; a module keeps
// one as a static object so that its table goes when the module is unloaded.
class StringTableRegistration {
public:
    StringTableRegistration(std::string module, StringMap strings);
    ~StringTableRegistration();
    StringTableRegistration(const StringTableRegistration&) = delete;
    StringTableRegistration& operator=(const StringTableRegistration&) = delete;

private:
    std::string module_;
};

// Lookups in the process chain.
std::optional<std::string> LoadString(UINT number);
std::optional<std::string> LoadString(std::string_view module, UINT number);

} // namespace platform
