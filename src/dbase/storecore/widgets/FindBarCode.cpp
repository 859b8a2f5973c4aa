#include "dbase/storecore/widgets/FindBarCode.h"

#include "dbase/storecore/widgets/SelectBarCodeDlg.h"
#include "platform/ui/MessageBoxStyle.h"
#include "system/toolbelt/objects/ObSeqIDList.h"
#include "system/toolbelt/objects/TypedIDs.h"

namespace {

// A project of that name; none or an empty name restricts nothing.
CProjectID NamedProject(const char* name)
{
    CProjectID project;
    project.SetObName(name != nullptr ? name : "");
    return project;
}

} // namespace

CFindBarCode::CFindBarCode() = default;

CFindBarCode::~CFindBarCode() = default;

int CFindBarCode::Search(CObSeqIDList& list, LONG objType, const char* barcode, BOOL multiple, const char* caption,
                         const CProjectID& project)
{
    m_pSelectDlg.reset();
    m_pSelectDlg = std::make_unique<CSelectBarCodeDlg>(caption, multiple, nullptr);
    m_pSelectDlg->SetBarCode(barcode);
    m_pSelectDlg->SetObjType(objType);
    m_pSelectDlg->SetSystemDataProject(&project, CSelectBarCodeDlg::GetDatabaseSource(objType));
    int found = static_cast<int>(m_pSelectDlg->GetObListByBarcode());
    if (found == 1) {
        m_pSelectDlg->GetIDSelected(list);
    } else if (found > 1) {
        if (m_pSelectDlg->DoModal() == IDOK) {
            m_pSelectDlg->GetIDSelectList(list);
            found = list.GetCount();
        } else {
            found = -1;
        }
    }
    return found;
}

int CFindBarCode::FindObSeqID(CObSeqID& id, LONG objType, const char* barcode, const char* caption,
                              const char* projectName)
{
    CObSeqIDList found;
    const int result = Search(found, objType, barcode, FALSE, caption, NamedProject(projectName));
    if (result > 0 && !found.IsEmpty()) {
        found.GetHead()->CopyID(id);
    }
    return result;
}

int CFindBarCode::FindObSeqList(CObSeqIDList& list, LONG objType, const char* barcode, BOOL multiple,
                                const char* caption, const char* projectName)
{
    return Search(list, objType, barcode, multiple, caption, NamedProject(projectName));
}

int CFindBarCode::FindObSeqList(CObSeqIDList& list, LONG objType, const char* barcode, BOOL multiple,
                                const char* caption, const CProjectID* project)
{
    return Search(list, objType, barcode, multiple, caption, project != nullptr ? *project : NamedProject(nullptr));
}
