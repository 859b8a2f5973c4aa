#include "dbase/storecore/BaseGenstorePermStgObject.h"

#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/Prompter.h"
#include "system/toolbelt/objects/BaseObject.h"
#include "system/toolbelt/objects/ObSeqID.h"

int CBaseGenstorePermStgObject::IsBaseDirty()
{
    return GetOwner() != nullptr && GetOwner()->IsModified() ? 1 : 0;
}

int CBaseGenstorePermStgObject::IsBaseLoaded()
{
    return GetOwner() != nullptr && GetOwner()->IsLoaded() ? 1 : 0;
}

CObSeqID* CBaseGenstorePermStgObject::GetBaseID()
{
    return GetOwner() != nullptr ? GetOwner()->GetObjID() : nullptr;
}

std::unique_ptr<CObSeqID> CBaseGenstorePermStgObject::CreateNewBaseID(const CObSeqID* id)
{
    return GetOwner() != nullptr ? GetOwner()->CreateObjID(id) : nullptr;
}

void CBaseGenstorePermStgObject::DisplayProperties()
{
    platform::CurrentPrompter().MessageBox("Base Perm Stg DisplayProperties", std::string(), MB_OK | MB_ICONWARNING);
}

const std::string& CBaseGenstorePermStgObject::GetDatabaseName()
{
    static const std::string name = GenstoreDatabaseName;
    return name;
}
