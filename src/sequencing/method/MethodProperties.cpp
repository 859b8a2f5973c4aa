#include "sequencing/method/MethodProperties.h"

#include "dbase/storecore/DbBaseObjectMgr.h"
#include "dbase/storecore/DbObjectMgr.h"
#include "sequencing/method/ComMethod.h"
#include "sequencing/method/ImpPermStgMethod.h"
#include "system/toolbelt/objects/ObjInfo.h"
#include "system/toolbelt/objects/ObjectDialogs.h"

GeneralPage MethodGeneralPage(CComMethod& method)
{
    GeneralPage page;
    const CMethodID& id = method.GetMethodID();
    page.m_strObjectName = id.GetObName();
    if (CImpPermStgMethod* storage = method.GetStorage())
        page.m_strDatabaseName = storage->GetDatabaseName();
    if (const CObjHeader* header = method.GetObjHeader(); header != nullptr && header->GetObjInfoPtr() != nullptr) {
        const CRevisionRecord& edit = header->GetObjInfoPtr()->GetEditRecord();
        page.m_tmModified = edit.GetTime();
        page.m_strProjectName = std::string(edit.GetProjectName());
    }
    page.m_strCapArraySerialNo = "Not Applicable";
    page.m_strTypeName = CDbBaseObjectMgr(id.GetDatabaseID(), nullptr).GetObjTypeName(id.GetObType(), OTN_LONG_SINGULAR);
    const LONG readOnly = (id.GetAttrFlags() & 1) != 0 ? TRUE : FALSE;
    page.m_nReadOnly = readOnly;
    page.m_nLocked = readOnly;
    page.m_nSystem = page.m_nLocked | page.m_nReadOnly;
    page.m_strSamplePlateBarcode = id.GetObBarCode();
    page.m_strOther = id.GetObSubjectID();
    return page;
}

void ShowMethodProperties(CComMethod& method)
{
    ObjectDialogs* dialogs = CurrentObjectDialogs();
    if (dialogs == nullptr)
        return;
    GeneralPage general = MethodGeneralPage(method);
    PropPages pages;
    pages.pGeneral = &general;
    dialogs->ShowProperties(pages, FALSE, FALSE, FALSE);
}
