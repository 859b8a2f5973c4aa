#pragma once
// The answer of a plain getter: E_POINTER for a null out address, else the value and S_OK.
#include "platform/base/HResult.h"

template <class T, class V>
HRESULT Answer(T* out, const V& value)
{
    if (out == nullptr)
        return E_POINTER;
    *out = static_cast<T>(value);
    return S_OK;
}
