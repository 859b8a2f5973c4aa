#include "dbase/storecore/BaseGenstorePermStgObject.h"

#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/Prompter.h"

void CBaseGenstorePermStgObject::DisplayProperties()
{
    platform::CurrentPrompter().MessageBox("Base Perm Stg DisplayProperties", std::string(), MB_OK | MB_ICONWARNING);
}

const std::string& CBaseGenstorePermStgObject::GetDatabaseName()
{
    static const std::string name = GenstoreDatabaseName;
    return name;
}
