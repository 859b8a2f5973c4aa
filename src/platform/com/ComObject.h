#pragma once
// The concrete side of an interface object: a thread-safe reference count and a QueryInterface
// that answers for the listed interfaces (and their bases). A class of the suite derives from
// ComObject<IFoo, IBar> and implements the interfaces' own members.
#include <atomic>
#include <new>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/com/ComPtr.h"
#include "platform/com/Unknown.h"

namespace platform {

template <ComInterface... Interfaces>
class ComObject : public Interfaces... {
    static_assert(sizeof...(Interfaces) > 0, "a ComObject offers at least one interface");

public:
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    HRESULT QueryInterface(const Guid& iid, void** object) override
    {
        if (object == nullptr) {
            return E_POINTER;
        }
        *object = nullptr;
        void* found = nullptr;
        if (iid == IID_IUnknown) {
            found = GetUnknown();
        } else {
            ((found = found != nullptr ? found : FindInChain<Interfaces>(static_cast<Interfaces*>(this), iid)), ...);
        }
        if (found == nullptr) {
            return QueryOtherInterface(iid, object);
        }
        AddRef();
        *object = found;
        return S_OK;
    }

    ULONG AddRef() override { return count_.fetch_add(1, std::memory_order_relaxed) + 1; }

    ULONG Release() override
    {
        const ULONG count = count_.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (count == 0) {
            delete this;
        }
        return count;
    }

    // The object's identity (the IUnknown that QueryInterface(IID_IUnknown) gives), no reference
    // added.
    IUnknown* GetUnknown() { return static_cast<FirstInterface*>(this); }

protected:
    ComObject() = default;
    virtual ~ComObject() = default;

    // For interfaces an object hands out in its own way (a member object, a tear-off). Must
    // leave *object null and return E_NOINTERFACE when it has nothing to give.
    virtual HRESULT QueryOtherInterface(const Guid& /*iid*/, void** /*object*/) { return E_NOINTERFACE; }

private:
    using FirstInterface = std::tuple_element_t<0, std::tuple<Interfaces...>>;

    template <class I>
    static void* FindInChain(I* self, const Guid& iid)
    {
        if (iid == IidOf<I>()) {
            return static_cast<void*>(self);
        }
        if constexpr (!std::is_same_v<typename I::BaseInterface, IUnknown>) {
            using Base = typename I::BaseInterface;
            return FindInChain<Base>(static_cast<Base*>(self), iid);
        } else {
            return nullptr;
        }
    }

    std::atomic<ULONG> count_{0};
};

// Creates an object and holds it with its first reference.
template <class T, class... Args>
ComPtr<T> MakeComObject(Args&&... args)
{
    return ComPtr<T>(new T(std::forward<Args>(args)...));
}

// What a class factory does: creates an object and hands out the interface asked for. The
// object is destroyed again when it has no such interface.
template <class T, class... Args>
HRESULT CreateComObject(const Guid& iid, void** object, Args&&... args)
{
    if (object == nullptr) {
        return E_POINTER;
    }
    *object = nullptr;
    T* created = new (std::nothrow) T(std::forward<Args>(args)...);
    if (created == nullptr) {
        return E_OUTOFMEMORY;
    }
    ComPtr<T> holder(created);
    return holder->QueryInterface(iid, object);
}

} // namespace platform
