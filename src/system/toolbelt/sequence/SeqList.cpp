#include "system/toolbelt/sequence/SeqList.h"

#include <stdexcept>

void CSeqList::CloneList(CSeqList* target) const
{
    if (target == nullptr || target == this) {
        return;
    }
    if (target->SeqElementType() != SeqElementType()) {
        throw std::invalid_argument("a list cannot be cloned into a list of another element type");
    }
    target->Destroy();
    POSITION position = GetFirstSeqPosition();
    while (position != nullptr) {
        void* element = GetNextSeqElement(position);
        if (element == nullptr) {
            continue;
        }
        void* clone = target->CloneSeqElement(element);
        try {
            target->AddSeqElement(clone);
        } catch (...) {
            target->DeleteSeqElement(clone);
            throw;
        }
    }
}

void CSeqList::Destroy()
{
    POSITION position = GetFirstSeqPosition();
    while (position != nullptr) {
        DeleteSeqElement(GetNextSeqElement(position));
    }
}
