#include "dbase/storecore/widgets/SelectionListLoadDlg.h"

#include <vector>

#include "platform/ui/MessageBoxStyle.h"
#include "system/toolbelt/objects/TypedIDs.h"
#include "system/toolbelt/widgets/ObSeqIDControls.h"

CSelectionListLoadDlg::CSelectionListLoadDlg(const char* caption, UINT templateId, QWidget* parent)
    : CSelectionListBaseDlg(caption, templateId, parent)
{
    setWindowTitle(QStringLiteral("Select List to Load"));
    m_pNameList = new CObSeqIDListBox(this);
    IdentifyControl(m_pNameList, NameControlId);
    m_pNameList->setSelectionMode(QAbstractItemView::SingleSelection);
    PlaceControl(m_pNameList, 12, 16, 104, 144);

    AddButtons("&Load List", LoadButtonId);

    OkOnDoubleClick(m_pNameList);
}

BOOL CSelectionListLoadDlg::OnInitDialog()
{
    // The template's caption stays; the caption handed to the constructor is not shown.
    m_pNameList->DisplayList(&m_ListSelections, m_pListName.get());
    m_pNameList->setFocus(Qt::OtherFocusReason);
    return TRUE;
}

void CSelectionListLoadDlg::CloseDlg(UINT result)
{
    if (!m_pListName) {
        m_pListName = std::make_unique<CProjectID>();
    }
    std::vector<CObSeqID*> selected;
    if (result == static_cast<UINT>(IDOK) && m_pNameList->GetSelectedList(selected) > 0) {
        m_pListName->SetObName(selected.front()->GetObName());
    } else {
        m_pListName->SetObName("");
    }
    CSelectionListBaseDlg::CloseDlg(result);
}
