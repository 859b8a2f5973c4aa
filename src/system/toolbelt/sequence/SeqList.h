#pragma once
// The library's owning, cloneable list pattern. CSeqList is the element-type-free interface that
// clones one list into another; TSeqList<T> is a pointer list that owns its elements and makes
// its element copies through CloneElement. The base sequence (lists of called bases) is built on
// it.
#include <typeinfo>

#include "platform/base/ClassRegistry.h"
#include "system/toolbelt/objects/PointerList.h"
#include "system/toolbelt/tools/Position.h"

class CSeqList {
public:
    CSeqList() = default;
    // The bare interface has nothing to copy; a list copies its elements once it is fully built.
    CSeqList(const CSeqList&) {}
    // The source's CloneList into this list.
    CSeqList& operator=(const CSeqList& source)
    {
        source.CloneList(this);
        return *this;
    }
    virtual ~CSeqList() = default;

    // Empties the target (its Destroy), then appends the target's clone of every non-null element
    // of this list, in order. Nothing happens for a null target or for this list itself. Lists of
    // different element types cannot be cloned into each other (std::invalid_argument).
    virtual void CloneList(CSeqList* target) const;
    virtual void* CloneSeqElement(const void* element) = 0;
    virtual void DeleteSeqElement(void* element) = 0;
    virtual POSITION GetFirstSeqPosition() const = 0;
    // The element at the position; the position moves on (null after the last).
    virtual void* GetNextSeqElement(POSITION& position) const = 0;
    virtual void AddSeqElement(void* element) = 0;
    // Deletes every element through DeleteSeqElement; the nodes stay (a list's own Destroy
    // removes them as well).
    virtual void Destroy();

protected:
    // What the elements are, so that CloneList never hands one list's elements to another kind.
    virtual const std::type_info& SeqElementType() const = 0;
};

template <class T>
class TSeqList : public platform::Object, public TPointerList<T>, public CSeqList {
public:
    explicit TSeqList(int blockSize = 10) : TPointerList<T>(blockSize) {}
    // A derived list default-constructs this part and then clones the source into itself.
    TSeqList(const TSeqList&) = delete;
    // Deletes the elements with this level's DeleteElement; a list whose elements need another
    // deletion calls Destroy in its own destructor.
    ~TSeqList() override { TSeqList::Destroy(); }

    // The source's CloneList into this list (nothing for self-assignment).
    virtual TSeqList& operator=(const TSeqList& source)
    {
        if (&source != this) {
            source.CloneList(this);
        }
        return *this;
    }

    using CSeqList::CloneList;
    virtual void CloneList(TSeqList* target) const { CSeqList::CloneList(target); }
    // A new copy of the element, owned by the caller.
    virtual T* CloneElement(const T* element) const = 0;
    virtual void DeleteElement(T* element) const { delete element; }

    void* CloneSeqElement(const void* element) override { return CloneElement(static_cast<const T*>(element)); }
    void DeleteSeqElement(void* element) override { DeleteElement(static_cast<T*>(element)); }
    POSITION GetFirstSeqPosition() const override { return this->GetHeadPosition(); }
    void* GetNextSeqElement(POSITION& position) const override { return TPointerList<T>::GetNext(position); }
    void AddSeqElement(void* element) override { this->AddTail(static_cast<T*>(element)); }
    // Deletes every element, then removes every node.
    void Destroy() override
    {
        CSeqList::Destroy();
        this->RemoveAll();
    }

protected:
    const std::type_info& SeqElementType() const override { return typeid(T); }
};
