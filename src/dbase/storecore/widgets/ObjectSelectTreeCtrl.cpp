#include "dbase/storecore/widgets/ObjectSelectTreeCtrl.h"

#include <QTreeWidgetItemIterator>

CObjectSelectTreeCtrl::CObjectSelectTreeCtrl(QWidget* parent)
    : CObSeqIDTreeCtrl(parent), CObjectSelectCtrl(std::make_unique<CObSeqIDList>())
{
}

CObjectSelectTreeCtrl::~CObjectSelectTreeCtrl()
{
    clear();
}

int CObjectSelectTreeCtrl::GetSelectedCount() const
{
    int items = 0;
    for (QTreeWidgetItemIterator it(const_cast<CObjectSelectTreeCtrl*>(this)); *it != nullptr; ++it)
        ++items;
    return items;
}

int CObjectSelectTreeCtrl::GetRawSelectedList(std::vector<CObSeqID*>& list) const
{
    return CObSeqIDTreeCtrl::GetSelectedList(list);
}

int CObjectSelectTreeCtrl::ShowCurrentList(const CObSeqID* defaultId)
{
    CObSeqIDTreeCtrl::DisplayList(GetCurrentList(), defaultId);
    return 1;
}
