#pragma once
// Puts a copy of a memory block into a byte-array variant (VT_ARRAY | VT_UI1, lower bound 0), the
// form in which blocks travel through Automation.
#include "platform/base/HResult.h"
#include "platform/com/Variant.h"

// S_OK and out holds the length bytes at data; E_INVALIDARG for a negative length, E_POINTER for
// a null data with a positive length, E_OUTOFMEMORY when the copy does not fit. On failure out is
// unchanged.
HRESULT MakeByteArrayVariant(platform::Variant& out, const void* data, int length);
