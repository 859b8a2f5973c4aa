#pragma once
// CObjectSelectListBox: a list box of the objects of one type, read from the database through
// the selection interface (CObjectSelectCtrl). It has no sort and no selection by text.
#include <string>
#include <vector>

#include "dbase/storecore/widgets/ObjectSelectCtrl.h"
#include "system/toolbelt/widgets/ObSeqIDControls.h"

class CObjectSelectListBox : public CObSeqIDListBox, public CObjectSelectCtrl {
    Q_OBJECT
public:
    explicit CObjectSelectListBox(QWidget* parent = nullptr);
    ~CObjectSelectListBox() override;

    using CObjectSelectCtrl::DisplayList;
    using CObjectSelectCtrl::GetSelectedList;
    // Every item the box holds, selected or not.
    int GetSelectedCount() const override;
    int GetRawSelectedList(std::vector<CObSeqID*>& list) const override;

protected:
    int ShowCurrentList(const CObSeqID* defaultId) override;
};
