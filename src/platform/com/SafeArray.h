#pragma once
// A one-dimensional Automation array: a lower bound, a count and one element type. Elements are
// kept as Variants of that type (any type for VT_VARIANT).
#include <optional>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/com/VarType.h"
#include "platform/com/Variant.h"

namespace platform {

class SafeArray {
public:
    // Each element starts as the empty value of the element type (0, "", False, null object;
    // Empty for VT_VARIANT). E_INVALIDARG for an element type an array cannot hold (Empty,
    // Null, arrays, references) or bounds beyond the 32-bit index range; E_OUTOFMEMORY when the
    // elements do not fit in memory.
    static HRESULT Create(VARTYPE elementType, LONG lowerBound, ULONG count, std::optional<SafeArray>* array);

    VARTYPE ElementType() const { return elementType_; }
    LONG LowerBound() const { return lowerBound_; }
    // LowerBound() - 1 for an empty array, as Basic's UBound.
    LONG UpperBound() const { return static_cast<LONG>(static_cast<std::int64_t>(lowerBound_) + Count() - 1); }
    ULONG Count() const { return static_cast<ULONG>(elements_.size()); }

    // DISP_E_BADINDEX outside LowerBound()..UpperBound().
    HRESULT Get(LONG index, Variant* value) const;
    // Converts the value to the element type first (its conversion failure is the result, and the
    // element is unchanged); DISP_E_BADINDEX outside the bounds.
    HRESULT Put(LONG index, const Variant& value);

    // ReDim Preserve: new bounds; elements keep their position from the start (so with an
    // unchanged lower bound, their index), those beyond the new end are dropped, new ones start
    // empty. Errors as Create, the array unchanged.
    HRESULT Redim(LONG lowerBound, ULONG count);

private:
    SafeArray(VARTYPE elementType, LONG lowerBound) : elementType_(elementType), lowerBound_(lowerBound) {}

    std::optional<std::size_t> Offset(LONG index) const;

    VARTYPE elementType_;
    LONG lowerBound_;
    std::vector<Variant> elements_;
};

} // namespace platform
