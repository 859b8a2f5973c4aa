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
        created.bounds_[0].count = count;
        created.elements_.assign(count, EmptyElement(elementType));
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::length_error&) {
        return E_OUTOFMEMORY;
    }
    *array = std::move(created);
    return S_OK;
}

HRESULT SafeArray::CreateWithBounds(VARTYPE elementType, std::span<const SafeArrayBound> bounds,
                                    std::optional<SafeArray>* array)
{
    if (array == nullptr) {
        return E_POINTER;
    }
    if (!CanHold(elementType)) {
        return E_INVALIDARG;
    }
    std::uint64_t total = bounds.empty() ? 0 : 1;
    for (const SafeArrayBound& bound : bounds) {
        if (!BoundsFit(bound.lowerBound, bound.count)) {
            return E_INVALIDARG;
        }
        total *= bound.count;
        if (total > INT32_MAX) {
            return E_OUTOFMEMORY;
        }
    }
    SafeArray created(elementType, bounds.empty() ? 0 : bounds[0].lowerBound);
    try {
        created.bounds_.assign(bounds.begin(), bounds.end());
        created.elements_.assign(static_cast<std::size_t>(total), EmptyElement(elementType));
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    *array = std::move(created);
    return S_OK;
}

HRESULT SafeArray::GetBound(UINT dimension, SafeArrayBound* bound) const
{
    if (bound == nullptr) {
        return E_POINTER;
    }
    if (dimension < 1 || dimension > bounds_.size()) {
        return DISP_E_BADINDEX;
    }
    *bound = bounds_[dimension - 1];
    return S_OK;
}

std::optional<std::size_t> SafeArray::Offset(std::span<const LONG> indexes) const
{
    if (indexes.size() != bounds_.size() || bounds_.empty()) {
        return std::nullopt;
    }
    std::size_t offset = 0;
    std::size_t stride = 1;
    for (std::size_t d = 0; d < bounds_.size(); ++d) {
        const std::int64_t position = static_cast<std::int64_t>(indexes[d]) - bounds_[d].lowerBound;
        if (position < 0 || position >= static_cast<std::int64_t>(bounds_[d].count)) {
            return std::nullopt;
        }
        offset += static_cast<std::size_t>(position) * stride;
        stride *= bounds_[d].count;
    }
    return offset;
}

HRESULT SafeArray::GetElement(std::span<const LONG> indexes, Variant* value) const
{
    return GetAt(Offset(indexes), value);
}

HRESULT SafeArray::PutElement(std::span<const LONG> indexes, const Variant& value)
{
    return PutAt(Offset(indexes), value);
}

std::optional<std::size_t> SafeArray::Offset(LONG index) const
{
    if (bounds_.size() != 1) {
        return std::nullopt;
    }
    const std::int64_t offset = static_cast<std::int64_t>(index) - lowerBound_;
    if (offset < 0 || offset >= static_cast<std::int64_t>(elements_.size())) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(offset);
}

HRESULT SafeArray::Get(LONG index, Variant* value) const
{
    return GetAt(Offset(index), value);
}

HRESULT SafeArray::Put(LONG index, const Variant& value)
{
    return PutAt(Offset(index), value);
}

HRESULT SafeArray::GetAt(std::optional<std::size_t> offset, Variant* value) const
{
    if (value == nullptr) {
        return E_POINTER;
    }
    if (!offset) {
        return DISP_E_BADINDEX;
    }
    *value = elements_[*offset];
    return S_OK;
}

HRESULT SafeArray::PutAt(std::optional<std::size_t> offset, const Variant& value)
{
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
    if (!BoundsFit(lowerBound, count) || bounds_.size() != 1) {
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
    bounds_[0] = {lowerBound, count};
    return S_OK;
}

} // namespace platform
