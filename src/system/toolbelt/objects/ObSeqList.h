#pragma once
// Lists of CObSeq objects: the plain list, whose destructor leaves the elements alone and whose
// Destroy deletes them, and the stack and queue built on it. Copies are not offered: a copy
// would share the elements without owning them.
#include "system/toolbelt/objects/ObSeq.h"
#include "system/toolbelt/objects/PointerList.h"

class CObSeqList : public TPointerList<CObSeq> {
public:
    explicit CObSeqList(int blockSize = 10) : TPointerList<CObSeq>(blockSize) {}

    // The target's Destroy, then the target's clone of every non-null element appended (also
    // when the clone is null).
    virtual void CloneList(CObSeqList& target) const;
    // Null here: lists of a kind that can be cloned say how.
    virtual CObSeq* CloneElement(const CObSeq* element) const;
    // Deletes a non-null element.
    virtual void DeleteElement(CObSeq* element) const;
    // Deletes every element, from the tail to the head, and empties the list.
    virtual void Destroy();
};

class CObSeqStack : public CObSeqList {
public:
    explicit CObSeqStack(int blockSize = 10) : CObSeqList(blockSize) {}

    POSITION Push(CObSeq* element) { return AddHead(element); }
    // The head element taken off, or null when the stack is empty.
    CObSeq* Pop() { return IsEmpty() ? nullptr : RemoveHead(); }
    CObSeq* Peek() const { return IsEmpty() ? nullptr : GetHead(); }
    // Deletes every element, head first, and empties the stack.
    virtual void DeleteContents();
};

class CObSeqQueue : public CObSeqList {
public:
    explicit CObSeqQueue(int blockSize = 10) : CObSeqList(blockSize) {}

    POSITION AddToEnd(CObSeq* element) { return AddTail(element); }
    // The front element taken off, or null when the queue is empty.
    CObSeq* GetFromFront() { return IsEmpty() ? nullptr : RemoveHead(); }
    // Deletes every element, front first, and empties the queue.
    virtual void DeleteContents();
};
