#include "platform/base/StringTable.h"

#include <algorithm>
#include <mutex>

namespace platform {

StringTable& StringTable::Process()
{
    // Never destroyed: modules unloaded during exit still unregister safely.
    static StringTable* const chain = new StringTable();
    return *chain;
}

void StringTable::Register(std::string module, StringMap strings)
{
    std::unique_lock lock(mutex_);
    std::erase_if(chain_, [&](const Module& entry) { return entry.name == module; });
    chain_.push_back(Module{std::move(module), std::move(strings)});
}

bool StringTable::Unregister(std::string_view module)
{
    std::unique_lock lock(mutex_);
    return std::erase_if(chain_, [&](const Module& entry) { return entry.name == module; }) > 0;
}

std::optional<std::string> StringTable::Load(UINT number) const
{
    std::shared_lock lock(mutex_);
    for (auto entry = chain_.rbegin(); entry != chain_.rend(); ++entry) {
        if (const auto found = entry->strings.find(number); found != entry->strings.end()) {
            return found->second;
        }
    }
    return std::nullopt;
}

std::optional<std::string> StringTable::Load(std::string_view module, UINT number) const
{
    std::shared_lock lock(mutex_);
    const auto entry =
        std::find_if(chain_.begin(), chain_.end(), [&](const Module& candidate) { return candidate.name == module; });
    if (entry == chain_.end()) {
        return std::nullopt;
    }
    const auto found = entry->strings.find(number);
    return found != entry->strings.end() ? std::optional<std::string>(found->second) : std::nullopt;
}

StringTableRegistration::StringTableRegistration(std::string module, StringMap strings) : module_(module)
{
    StringTable::Process().Register(std::move(module), std::move(strings));
}

StringTableRegistration::~StringTableRegistration()
{
    StringTable::Process().Unregister(module_);
}

std::optional<std::string> LoadString(UINT number)
{
    return StringTable::Process().Load(number);
}

std::optional<std::string> LoadString(std::string_view module, UINT number)
{
    return StringTable::Process().Load(module, number);
}

} // namespace platform
