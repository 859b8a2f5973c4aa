#include "system/toolbelt/objects/ObSeqList.h"

void CObSeqList::CloneList(CObSeqList& target) const
{
    if (&target == this) {
        return; // cloning into itself would destroy the source first
    }
    target.Destroy();
    for (POSITION position = GetHeadPosition(); position != nullptr;) {
        const CObSeq* element = GetNext(position);
        if (element != nullptr) {
            target.AddTail(target.CloneElement(element));
        }
    }
}

CObSeq* CObSeqList::CloneElement(const CObSeq* /*element*/) const
{
    return nullptr;
}

void CObSeqList::DeleteElement(CObSeq* element) const
{
    delete element;
}

void CObSeqList::Destroy()
{
    while (!IsEmpty()) {
        DeleteElement(RemoveTail());
    }
    RemoveAll();
}

namespace {

void DeleteFromHead(CObSeqList& list)
{
    while (!list.IsEmpty()) {
        list.DeleteElement(list.RemoveHead());
    }
}

} // namespace

void CObSeqStack::DeleteContents()
{
    DeleteFromHead(*this);
}

void CObSeqQueue::DeleteContents()
{
    DeleteFromHead(*this);
}
