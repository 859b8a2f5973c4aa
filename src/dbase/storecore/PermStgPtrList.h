#pragma once
// CPermStgPtrList: an ordered list of smart pointers to storage objects, addressed by POSITION as
// the library's lists are. Each element holds one reference on its storage object.
#include "dbase/storecore/BasePermStgObject.h"
#include "platform/base/ClassRegistry.h"
#include "system/toolbelt/objects/ComSmartPtr.h"
#include "system/toolbelt/objects/PointerList.h"
#include "system/toolbelt/tools/Position.h"

using CBasePermStgPtr = TComSmartPtr<CBasePermStgObject>;

class CPermStgPtrList : public platform::Object {
public:
    // The node block size of the original list; nodes are allocated one by one here.
    explicit CPermStgPtrList(int blockSize = 10);
    // Copies take one more reference on each object.
    CPermStgPtrList(const CPermStgPtrList& other);
    // Destroy, then a copy of each element of other in order.
    CPermStgPtrList& operator=(const CPermStgPtrList& other);
    ~CPermStgPtrList() override;

    // Removes every element, releasing its reference.
    virtual void Destroy();
    // Forgets every element without releasing its reference (for references handed elsewhere or
    // never counted), then empties the list.
    virtual void Kill();

    int GetCount() const { return m_elements.GetCount(); }
    bool IsEmpty() const { return m_elements.IsEmpty(); }

    // The list takes a reference of its own.
    POSITION AddTail(const CBasePermStgPtr& object);
    POSITION AddHead(const CBasePermStgPtr& object);

    // Positions handed in must be ones the list gave out for elements still in it; a null one
    // raises std::out_of_range.
    POSITION GetHeadPosition() const { return m_elements.GetHeadPosition(); }
    // The element at position; position moves on (null after the tail).
    CBasePermStgPtr& GetNext(POSITION& position) { return *m_elements.GetNext(position); }
    CBasePermStgPtr& GetAt(POSITION position) { return *m_elements.GetAt(position); }
    // The old object's reference is released; the list holds a new one on object.
    void SetAt(POSITION position, const CBasePermStgPtr& object);
    // Releases the element's reference and removes it.
    void RemoveAt(POSITION position);

private:
    // The smart pointers, each owned by the list.
    TPointerList<CBasePermStgPtr> m_elements;
};
