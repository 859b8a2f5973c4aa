#include "dbase/storecore/widgets/ObjectSelectListBox.h"

CObjectSelectListBox::CObjectSelectListBox(QWidget* parent) : CObSeqIDListBox(parent) {}

CObjectSelectListBox::~CObjectSelectListBox()
{
    // The items point at the current list, which the interface part frees after this body.
    clear();
}

int CObjectSelectListBox::GetSelectedCount() const
{
    return count();
}

int CObjectSelectListBox::GetRawSelectedList(std::vector<CObSeqID*>& list) const
{
    return CObSeqIDListBox::GetSelectedList(list);
}

int CObjectSelectListBox::ShowCurrentList(const CObSeqID* defaultId)
{
    CObSeqIDListBox::DisplayList(GetCurrentList(), defaultId);
    return 1;
}
