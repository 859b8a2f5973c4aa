// The table registry of the process: every table class registers its allocation function while
// its library is loaded, so a program can create a table object of every class of a schema
// without naming the classes. It has no fixed size: every class that registers is kept.
#include <mutex>
#include <vector>

#include "dbase/rowbase/BaseTable.h"

namespace {

struct Registration {
    BaseTable::AllocFunctionType function;
    const char* schemaName;
};

struct Registry {
    std::mutex lock;
    std::vector<Registration> entries;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

} // namespace

void BaseTable::AddAllocFunction(AllocFunctionType function, const char* schemaName)
{
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    registry.entries.push_back({function, schemaName});
}

int BaseTable::NumAllocFunctions()
{
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    return static_cast<int>(registry.entries.size());
}

BaseTable* BaseTable::AllocFunction(int index, void* argument, int flag)
{
    Registry& registry = TheRegistry();
    AllocFunctionType function = nullptr;
    {
        std::lock_guard guard(registry.lock);
        if (index < 0 || index >= static_cast<int>(registry.entries.size()))
            return nullptr;
        function = registry.entries[static_cast<std::size_t>(index)].function;
    }
    return function != nullptr ? function(argument, flag) : nullptr;
}

const char* BaseTable::AllocName(int index)
{
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    if (index < 0 || index >= static_cast<int>(registry.entries.size()))
        return nullptr;
    return registry.entries[static_cast<std::size_t>(index)].schemaName;
}
