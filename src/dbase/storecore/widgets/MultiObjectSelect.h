#pragma once
// CMultiObjectSelect: the library's own object selection for plain identifiers, for one object or
// several. On a GA (laboratory) system database it shows the date-filtered result open dialog
// instead of the selection dialog.
#include <memory>

#include "dbase/storecore/widgets/ObjectSelect.h"

class CMultiObjectSelect : public CObjectSelect {
public:
    CMultiObjectSelect(QWidget* parent, QWidget* owner);
    ~CMultiObjectSelect() override;

    void CopyID(CObSeqID& target, const CObSeqID& source) override;
    std::unique_ptr<CObSeqIDList> CreateNewIDList() override;
    void SetObjectTypeList(LONG defaultType, const LONG* types, int count) override;

    using CObjectSelect::SelectObjectList;
    using CObjectSelect::SelectObjectListModal;
    using CObjectSelect::SelectOneObject;
    using CObjectSelect::SelectOneObjectModal;
    // One object of the current type (or of the offered types); `id` receives a copy the caller
    // owns, null when nothing was chosen. The dialog's result.
    int SelectOneObjectModal(std::unique_ptr<CObSeqID>& id, const CProjectID* project);
    // Empties `list`; on OK it receives copies of the chosen objects. The dialog's result.
    int SelectObjectListModal(CObSeqIDList& list, const CProjectID* project);
    // Modeless selects on the current type.
    BOOL SelectOneObject(UINT notifyId, BOOL disableOwner, const CProjectID* project);
    BOOL SelectObjectList(UINT notifyId, BOOL disableOwner, const CProjectID* project);
    // After a modeless close: a new copy of the first chosen object; -1 when nothing was chosen,
    // else the dialog's result.
    int GetSelectedObject(std::unique_ptr<CObSeqID>& id);
    // After a modeless close: copies of the chosen objects; -1 without a selected list, else the
    // dialog's result.
    int GetSelectedObjectList(CObSeqIDList& list);

private:
    // The GA database's result open dialog in place of the selection dialog.
    int SelectFromGenstore(BOOL multiple);
};
