#include "dbase/storecore/ProjectInBlob.h"

#include <vector>

#include "dbase/storecore/DbLock.h"
#include "dbase/tablestore/ObHeader.h"
#include "dbase/tablestore/Project.h"
#include "system/toolbelt/objects/MemArchive.h"
#include "system/toolbelt/objects/ObjHeader.h"
#include "system/toolbelt/objects/ObjInfo.h"

void SetProjectInBlob(DbConnection* connection, CObjHeader& workHeader, LONG headerKey, LONG projectKey)
{
    if (connection == nullptr)
        return;
    CDbLock lock(connection);
    ObHeader header(*connection);
    Project project(*connection);
    if (header.GetRow(headerKey) != DBERR_SUCCESS || project.GetRow(projectKey) != DBERR_SUCCESS)
        return;
    const std::int32_t length = header.GetblobNonKeyDataLength();
    if (length <= 0)
        return;
    std::vector<unsigned char> blob(static_cast<std::size_t>(length));
    if (header.GetblobNonKeyData(blob.data()) != DBERR_SUCCESS)
        return;

    CMemArchive loading(1);
    loading.SetData(blob.data(), static_cast<DWORD>(blob.size()));
    workHeader.Serialize(loading);
    if (CObjInfo* info = workHeader.GetObjInfoPtr())
        info->GetEditRecord().SetProject(project.GetstrProjectName());

    CMemArchive storing(0);
    workHeader.Serialize(storing);
    if (header.SetblobNonKeyData(storing.GetDataPtr(), static_cast<std::int32_t>(storing.GetDataSize())) !=
        DBERR_SUCCESS)
        return;
    header.UpdateRow();
}
