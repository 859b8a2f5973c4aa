// The table registry of the process: every table class registers its allocation function while
// its library is loaded, so a program can create a table object of every class of a schema
// without naming the classes.
#include <mutex>

#include "dbase/rowbase/BaseTable.h"

namespace {

struct Registration {
    BaseTable::AllocFunctionType function;
    const char* schemaName;
};

struct Registry {
    std::mutex lock;
    Registration entries[BaseTable::MaxAllocFunctions] = {};
    int count = 0;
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
    if (registry.count >= MaxAllocFunctions)
        return;
    registry.entries[registry.count++] = {function, schemaName};
}

int BaseTable::NumAllocFunctions()
{
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    return registry.count;
}

BaseTable* BaseTable::AllocFunction(int index, void* argument, int flag)
{
    Registry& registry = TheRegistry();
    AllocFunctionType function = nullptr;
    {
        std::lock_guard guard(registry.lock);
        if (index < 0 || index >= registry.count)
            return nullptr;
        function = registry.entries[index].function;
    }
    return function != nullptr ? function(argument, flag) : nullptr;
}

const char* BaseTable::AllocName(int index)
{
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    if (index < 0 || index >= registry.count)
        return nullptr;
    return registry.entries[index].schemaName;
}
