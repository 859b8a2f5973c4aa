#include "system/toolbelt/widgets/QtObjectDialogs.h"

#include "platform/ui/MessageBoxStyle.h"
#include "system/toolbelt/widgets/ExportObjectDialog.h"
#include "system/toolbelt/widgets/ObjectPropertiesDlg.h"

void QtObjectDialogs::ShowProperties(const PropPages& pages, BOOL generalBarcode, BOOL barcode, BOOL subjectId)
{
    CComObjectPropertiesDlg sheet(pages, generalBarcode, barcode, subjectId, parent_);
    sheet.DoModal();
}

BOOL QtObjectDialogs::ChooseExportFile(LONG objectType, const std::string& proposedName, ExportChoice& choice)
{
    CExportObjectDialog dialog(parent_, objectType, FALSE, proposedName.c_str());
    if (dialog.DoModal() != IDOK)
        return FALSE;
    choice.type = static_cast<EEXPORT_TYPE>(dialog.m_eExportType);
    choice.path = dialog.GetPathName();
    choice.resolveConflicts = dialog.m_bResolveConflicts;
    return TRUE;
}
