#include "StorecoreTestDatabase.h"

#include "dbase/rowbase/ConnectString.h"
#include "dbase/storekeeper/DatabaseList.h"
#include "platform/base/Roots.h"
#include "platform/ipc/tests/TestChild.h"

namespace storecoretest {

bool CreateMainDatabase(const std::string& connectString)
{
    DATABASELIST list;
    DATABASELIST* entry = list.Add("storecoretest", connectString.c_str(), true);
    return entry != nullptr && entry->pConnection && entry->pConnection->IsOpen() && entry->CreateSchema(false);
}

std::string CreateMainDatabaseFile(const std::string& stem)
{
    const std::string path = (platform::WritableRoot() / (stem + ".db")).string();
    auto text = ConnectString::ForSqlite(path);
    return text && CreateMainDatabase(text->Text()) ? path : std::string();
}

std::unique_ptr<CStorekeeperDLL> TestRegistry(const std::string& blockName, const std::string& mutexName)
{
    auto registry = std::make_unique<CStorekeeperDLL>(blockName, mutexName);
    registry->InitInstance();
    return registry;
}

std::string TestBlockName(const std::string& suffix)
{
    return ipctest::TestObjectName(".block" + suffix);
}

std::string TestMutexName(const std::string& suffix)
{
    return ipctest::TestObjectName(".mutex" + suffix);
}

} // namespace storecoretest
