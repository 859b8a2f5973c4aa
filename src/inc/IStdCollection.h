#pragma once
// The basic collection of the fragment object server: an enumerator, the item at an index and
// the count. Each collection interface derives from it and adds Item, Add, Remove and RemoveAll
// for its own item interface.
#include "platform/base/WinTypes.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Variant.h"

// Dual, "VazMk1 basic collection interface".
class IStdCollection : public platform::IDispatch {
public:
    VAZ_INTERFACE(IStdCollection, platform::IDispatch, "{A025A8E0-1DCF-11D3-B66F-080009C16B5C}")

    struct DispId {
        static constexpr platform::DISPID NewEnum = -4;
        static constexpr platform::DISPID ObjectAt = 200;
        static constexpr platform::DISPID Count = 201;
        // The members the derived collections add.
        static constexpr platform::DISPID Item = 0;
        static constexpr platform::DISPID Add = 203;
        static constexpr platform::DISPID Remove = 204;
        static constexpr platform::DISPID RemoveAll = 205;
    };

    virtual HRESULT get__NewEnum(platform::IUnknown** enumerator) = 0;
    virtual HRESULT get_ObjectAt(const platform::Variant& index, platform::IDispatch** item) = 0;
    virtual HRESULT get_Count(LONG* count) = 0;

protected:
    ~IStdCollection() = default;
};
