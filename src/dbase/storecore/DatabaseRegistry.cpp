#include "dbase/storecore/DatabaseRegistry.h"

#include <cstring>

void InitDatabaseRegistry(DATABASE_REGISTRY& registry)
{
    std::memset(&registry, 0, sizeof registry);
    registry.nSysType = MainDatabaseType;
    registry.nDataType = MainDatabaseType;
    registry.nEntries = 0;
    registry.nHighestSlot = -1;
    for (DATABASE_DEF& entry : registry.aEntries)
        entry.nDatabaseId = -1;
}
