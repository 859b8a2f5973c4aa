#pragma once
// The library's interface of an ordered collection of owned element pointers, with access by
// index and by position. Elements handed to a collection belong to it: removing or replacing an
// element deletes it unless the operation detaches it and hands it back.
#include <memory>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/tools/Position.h"

template <class T>
class TCollection {
public:
    virtual ~TCollection() = default;

    virtual UINT GetCount() const = 0;
    virtual void RemoveAll() = 0;

    virtual POSITION GetHeadPosition() const = 0;
    virtual POSITION GetTailPosition() const = 0;
    virtual T* GetNext(POSITION& position) const = 0;
    virtual T* GetPrev(POSITION& position) const = 0;
    virtual POSITION PositionOf(UINT index) const = 0;
    virtual UINT IndexOf(POSITION position) const = 0;

    virtual T* GetAt(UINT index) const = 0;
    virtual T* GetAtPosition(POSITION position) const = 0;
    virtual T* GetAtIndex(UINT index) const = 0;
    virtual T* GetAtChecked(UINT index) const = 0;
    virtual T* GetHead() const = 0;
    virtual T* GetTail() const = 0;
    virtual T* GetNextAt(POSITION& position) const = 0;
    virtual T* GetPrevAt(POSITION& position) const = 0;

    virtual int SetAt(UINT index, T* element) = 0;
    virtual int SetAtPosition(POSITION position, T* element) = 0;
    virtual int SetAtPositionChecked(POSITION position, T* element) = 0;
    virtual int SetCopyAt(UINT index, const T& element) = 0;

    virtual int Add(T* element) = 0;
    virtual int AddCopy(const T& element) = 0;
    virtual T* AddNew() = 0;
    virtual POSITION AddHead(T* element) = 0;
    virtual POSITION AddTail(T* element) = 0;
    virtual void AddHeadCopies(const TCollection& other) = 0;
    virtual void AddTailCopies(const TCollection& other) = 0;
    virtual int InsertAt(UINT index, T* element) = 0;
    virtual int InsertCopyAt(UINT index, const T& element) = 0;
    virtual void InsertCopies(UINT index, const TCollection& other) = 0;
    virtual POSITION InsertBefore(POSITION position, T* element) = 0;
    virtual POSITION InsertAfter(POSITION position, T* element) = 0;

    virtual void RemoveAtPosition(POSITION position) = 0;
    virtual void RemoveRange(UINT index, UINT count) = 0;
    virtual BOOL RemoveElement(T* element) = 0;
    virtual T* RemoveHead() = 0;
    virtual T* RemoveTail() = 0;
    virtual T* DetachAt(UINT index) = 0;

    virtual std::unique_ptr<TCollection> Clone() const = 0;
    virtual void CopyTo(TCollection& other) const = 0;
};
