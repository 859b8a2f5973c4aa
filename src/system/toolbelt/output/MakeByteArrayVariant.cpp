#include "system/toolbelt/output/MakeByteArrayVariant.h"

#include <cstdint>
#include <optional>

#include "platform/com/SafeArray.h"

HRESULT MakeByteArrayVariant(platform::Variant& out, const void* data, int length)
{
    if (length < 0) {
        return E_INVALIDARG;
    }
    if (data == nullptr && length > 0) {
        return E_POINTER;
    }
    std::optional<platform::SafeArray> array;
    HRESULT result = platform::SafeArray::Create(platform::VT_UI1, 0, static_cast<ULONG>(length), &array);
    if (FAILED(result)) {
        return result;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    for (int i = 0; i < length; ++i) {
        result = array->Put(i, platform::Variant(bytes[i]));
        if (FAILED(result)) {
            return result;
        }
    }
    out = platform::Variant(std::move(*array));
    return S_OK;
}
