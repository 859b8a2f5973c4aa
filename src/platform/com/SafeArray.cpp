#include "platform/com/SafeArray.h"

#include <cstdint>
#include <new>

namespace platform {

namespace {

bool CanHold(VARTYPE elementType)
{
    return elementType == VT_VARIANT || (IsScalarVarType(elementType) && elementType != VT_EMPTY && elementType != VT_NULL);
}

bool BoundsFit(LONG lowerBound, ULONG count)
{
    return static_cast<std::int64_t>(lowerBound) + count - 1 <= INT32_MAX;
}

Variant EmptyElement(VARTYPE elementType)
{
    Variant element;
    if (elementType != VT_VARIANT) {
        // Empty converts to the zero of every element type.
        element.ChangeType(elementType);
    }
    return element;
}

} // namespace

HRESULT SafeArray::Create(VARTYPE elementType, LONG lowerBound, ULONG count, std::optional<SafeArray>* array)
{
    if (array == nullptr) {
        return E_POINTER;
    }
    if (!CanHold(elementType) || !BoundsFit(lowerBound, count)) {
        return E_INVALIDARG;
    }
    SafeArray created(elementType, lowerBound);
    try {
        created.elements_.assign(count, EmptyElement(elementType));
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::length_error&) {
        return E_OUTOFMEMORY;
    }
    *array = std::move(created);
    return S_OK;
}

std::optional<std::size_t> SafeArray::Offset(LONG index) const
{
    const std::int64_t offset = static_cast<std::int64_t>(index) - lowerBound_;
    if (offset < 0 || offset >= static_cast<std::int64_t>(elements_.size())) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(offset);
}

HRESULT SafeArray::Get(LONG index, Variant* value) const
{
    if (value == nullptr) {
        return E_POINTER;
    }
    const auto offset = Offset(index);
    if (!offset) {
        return DISP_E_BADINDEX;
    }
    *value = elements_[*offset];
    return S_OK;
}

HRESULT SafeArray::Put(LONG index, const Variant& value)
{
    const auto offset = Offset(index);
    if (!offset) {
        return DISP_E_BADINDEX;
    }
    Variant converted;
    const HRESULT result = value.ConvertTo(elementType_, &converted);
    if (FAILED(result)) {
        return result;
    }
    elements_[*offset] = std::move(converted);
    return S_OK;
}

HRESULT SafeArray::Redim(LONG lowerBound, ULONG count)
{
    if (!BoundsFit(lowerBound, count)) {
        return E_INVALIDARG;
    }
    try {
        elements_.resize(count, EmptyElement(elementType_));
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::length_error&) {
        return E_OUTOFMEMORY;
    }
    lowerBound_ = lowerBound;
    return S_OK;
}

} // namespace platform
