#pragma once
// Interface references in and out of late-bound calls and held-reference properties: an
// IDispatch-based interface travels as VT_DISPATCH, any other as VT_UNKNOWN; Nothing is a null
// object of either type.
#include <concepts>

#include "platform/base/HResult.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Variant.h"

template <platform::ComInterface I>
platform::Variant InterfaceVariant(I* object)
{
    if constexpr (std::derived_from<I, platform::IDispatch>) {
        return platform::Variant(platform::ComPtr<platform::IDispatch>(object));
    } else {
        return platform::Variant(platform::ComPtr<platform::IUnknown>(object));
    }
}

// The object a Variant holds, asked for I. Nothing (and Empty) gives null; a value that is no
// object, or an object without I, gives DISP_E_TYPEMISMATCH.
template <platform::ComInterface I>
HRESULT InterfaceFromVariant(const platform::Variant& value, platform::ComPtr<I>& object)
{
    object.Reset();
    const platform::VARTYPE type = value.Type();
    if (type == platform::VT_EMPTY) {
        return S_OK;
    }
    if (type != platform::VT_UNKNOWN && type != platform::VT_DISPATCH) {
        return DISP_E_TYPEMISMATCH;
    }
    platform::IUnknown* unknown = value.Unknown();
    if (unknown == nullptr) {
        return S_OK;
    }
    void* raw = nullptr;
    if (FAILED(unknown->QueryInterface(platform::IidOf<I>(), &raw))) {
        return DISP_E_TYPEMISMATCH;
    }
    object.Attach(static_cast<I*>(raw));
    return S_OK;
}

// A held reference handed out through an interface property: E_POINTER for a null target;
// otherwise the target is cleared, stays null with S_OK when nothing is held, and else receives
// the held object asked for I (the query's result is the call's result).
template <platform::ComInterface I, class Held>
HRESULT GetHeldInterface(const platform::ComPtr<Held>& held, I** target)
{
    if (target == nullptr) {
        return E_POINTER;
    }
    *target = nullptr;
    if (!held) {
        return S_OK;
    }
    return held->QueryInterface(platform::IidOf<I>(), reinterpret_cast<void**>(target));
}

// A held reference replaced through an interface property: the new one (null accepted) is held
// before the old one is released.
template <platform::ComInterface I>
HRESULT PutHeldInterface(platform::ComPtr<I>& held, I* value)
{
    held = value;
    return S_OK;
}
