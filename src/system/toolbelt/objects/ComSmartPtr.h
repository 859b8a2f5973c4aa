#pragma once
// Smart pointers through which callers hold interface objects. A smart pointer holds one
// counted reference while it is not empty and gives it back once (destructor, Delete, or
// assignment of another object); Kill lets go of the object without giving the reference back,
// for a reference handed elsewhere or one that was never counted.
//
// CComSmartPtr is the untyped base; TComSmartPtr<T> gives typed access and CGenericComSmartPtr
// is the untyped concrete pointer. ClonePtr makes a heap copy of the same concrete class, which
// is how containers keep their own copies.
#include <memory>
#include <type_traits>

#include "platform/base/ClassRegistry.h"
#include "platform/base/WinTypes.h"
#include "system/toolbelt/objects/TIUnknown.h"

class CComSmartPtr : public platform::Object {
public:
    CComSmartPtr() = default;
    ~CComSmartPtr() override { TRelease(); }

    // Takes the other's object with a reference of its own and releases the one held before;
    // nothing happens when both hold the same object.
    CComSmartPtr& operator=(const CComSmartPtr& other);

    // Whether the held object is at this address.
    virtual BOOL operator==(const void* object) const;
    virtual BOOL operator!=(const void* object) const;

    // Releases the held object; the pointer is empty afterwards.
    virtual void Delete() { TRelease(); }
    // The held object's type number, 0 when empty.
    virtual LONG GetObjType() const;
    // A new heap smart pointer of the same concrete class holding the same object with a
    // reference of its own.
    virtual std::unique_ptr<CComSmartPtr> ClonePtr() const = 0;
    // Makes target hold the same object (target's assignment).
    virtual void CopyPtr(CComSmartPtr& target) const = 0;
    // Empties the pointer without releasing the object.
    virtual void Kill() { m_held = nullptr; }

    TIUnknown* GetHeld() const { return m_held; }
    bool IsEmpty() const { return m_held == nullptr; }

    void TAdd();
    void TRelease();
    static void TRelease(TIUnknown* object);

protected:
    // Empty, then assignment: the copy takes a reference of its own.
    CComSmartPtr(const CComSmartPtr& other) : platform::Object() { *this = other; }

    // Holds object with a new reference and releases the object held before; nothing happens
    // when object is already held.
    virtual void TCopy(TIUnknown* object);

    TIUnknown* m_held = nullptr;
};

class CGenericComSmartPtr : public CComSmartPtr {
public:
    CGenericComSmartPtr() = default;
    CGenericComSmartPtr(const CGenericComSmartPtr& other) : CComSmartPtr(other) {}
    CGenericComSmartPtr& operator=(const CGenericComSmartPtr& other)
    {
        CComSmartPtr::operator=(other);
        return *this;
    }
    using CComSmartPtr::operator=;

    std::unique_ptr<CComSmartPtr> ClonePtr() const override;
    void CopyPtr(CComSmartPtr& target) const override { target = *this; }
};

template <class T>
class TComSmartPtr : public CComSmartPtr {
    static_assert(std::is_base_of_v<TIUnknown, T>, "TComSmartPtr holds interface objects");

public:
    TComSmartPtr() = default;
    // Holds object with a reference of its own (the caller keeps its reference).
    explicit TComSmartPtr(T* object)
    {
        m_held = object;
        TAdd();
    }
    TComSmartPtr(const TComSmartPtr& other) : CComSmartPtr(other) {}
    TComSmartPtr& operator=(const TComSmartPtr& other)
    {
        CComSmartPtr::operator=(other);
        return *this;
    }
    TComSmartPtr& operator=(T* object)
    {
        TCopy(object);
        return *this;
    }

    T* Get() const { return static_cast<T*>(m_held); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    std::unique_ptr<CComSmartPtr> ClonePtr() const override { return std::make_unique<TComSmartPtr>(*this); }
    void CopyPtr(CComSmartPtr& target) const override { target = *this; }
};
