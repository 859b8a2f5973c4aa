#pragma once
// CObjectSelectTreeCtrl: a tree of the objects of one type, built from the node levels of the
// identifiers the selection interface (CObjectSelectCtrl) read. No sort, no selection by text.
#include <string>
#include <vector>

#include "dbase/storecore/widgets/ObjectSelectCtrl.h"
#include "system/toolbelt/widgets/ObSeqIDControls.h"

class CObjectSelectTreeCtrl : public CObSeqIDTreeCtrl, public CObjectSelectCtrl {
    Q_OBJECT
public:
    explicit CObjectSelectTreeCtrl(QWidget* parent = nullptr);
    ~CObjectSelectTreeCtrl() override;

    using CObjectSelectCtrl::DisplayList;
    using CObjectSelectCtrl::GetSelectedList;
    // Every item the tree holds, selected or not.
    int GetSelectedCount() const override;
    // The selected item's identifier (0 or 1 of them).
    int GetRawSelectedList(std::vector<CObSeqID*>& list) const override;

protected:
    int ShowCurrentList(const CObSeqID* defaultId) override;
};
