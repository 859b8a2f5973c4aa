#include "dbase/storecore/BasePermStgObject.h"

#include <string_view>

#include "dbase/storecore/DbLock.h"
#include "dbase/storecore/ObjectFile.h"
#include "dbase/storecore/Storekeeper.h"
#include "dbase/tablestore/ObHeader.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/Prompter.h"
#include "system/toolbelt/objects/BaseComObject.h"
#include "system/toolbelt/objects/MemArchive.h"
#include "system/toolbelt/objects/ObSeqID.h"

namespace {

void WarnMissingOverride(const char* text)
{
    platform::CurrentPrompter().MessageBox(text, std::string(), MB_OK | MB_ICONWARNING);
}

} // namespace

void CBasePermStgObject::DisplayProperties()
{
    WarnMissingOverride("Base Perm Stg DisplayProperties");
}

int CBasePermStgObject::ExportToYxFile(const char* path)
{
    (void)path;
    WarnMissingOverride("Base Perm Stg ExportToYxFile");
    return 0;
}

int CBasePermStgObject::ImportFromYxFile(const char* path, LONG projectId)
{
    (void)path;
    (void)projectId;
    WarnMissingOverride("Base Perm Stg ImportFromYxFile");
    return 0;
}

void CBasePermStgObject::Init(CBaseComObject* owner)
{
    CBaseImpObject::Init(owner);
}

std::string CBasePermStgObject::GetDatabaseName()
{
    std::string name;
    const CObSeqID* id = GetBaseID();
    if (id == nullptr)
        return name;
    CStorekeeper().GetDatabaseName(id->GetDatabaseID(), name, 1, 0);
    return name;
}

void CBasePermStgObject::StickOnAppropriateYxExtension(std::string& path, LONG type)
{
    storecore::StickOnObjectFileExtension(path, type);
}

int CBasePermStgObject::SaveToDisk(std::string& path, CMemArchive& archive, LONG type, int append)
{
    const BYTE* data = archive.GetDataPtr();
    const DWORD size = archive.GetDataSize();
    const std::string_view bytes =
        data != nullptr ? std::string_view(reinterpret_cast<const char*>(data), size) : std::string_view();
    return storecore::SaveObjectFile(path, bytes, type, append);
}

int CBasePermStgObject::LoadFromDisk(const char* path, CMemArchive& archive, LONG type)
{
    return storecore::LoadObjectFile(path, archive, type);
}

LONG CBasePermStgObject::FindObject(DbConnection* connection, const CObSeqID& id)
{
    if (connection == nullptr)
        return 0;
    CDbLock lock(connection);
    ObHeader header(*connection);
    header.ClearFilter();
    header.SetnIdfCOM_Type(id.GetObType());
    header.SetstrObName(id.GetObName().c_str());
    if (header.GetSubsetRows() != DBERR_SUCCESS)
        return 0;
    const LONG key = header.GetnIdObHeader();
    header.EndFetch();
    return key;
}
