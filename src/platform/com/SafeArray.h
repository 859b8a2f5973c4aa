#pragma once
// An Automation array: one element type and, usually, one dimension with a lower bound and a
// count. Elements are kept as Variants of that type (any type for VT_VARIANT). Arrays of several
// dimensions (and the degenerate array of none) are made by CreateWithBounds and reached by
// index lists; the one-index members serve one-dimensional arrays only.
#include <optional>
#include <span>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/com/VarType.h"
#include "platform/com/Variant.h"

namespace platform {

struct SafeArrayBound {
    LONG lowerBound = 0;
    ULONG count = 0;
};

class SafeArray {
public:
    // Each element starts as the empty value of the element type (0, "", False, null object;
    // Empty for VT_VARIANT). E_INVALIDARG for an element type an array cannot hold (Empty,
    // Null, arrays, references) or bounds beyond the 32-bit index range; E_OUTOFMEMORY when the
    // elements do not fit in memory.
    static HRESULT Create(VARTYPE elementType, LONG lowerBound, ULONG count, std::optional<SafeArray>* array);

    // Bounds in index order (the first bound is the first index of an element); none gives an
    // array without dimensions. Errors as Create.
    static HRESULT CreateWithBounds(VARTYPE elementType, std::span<const SafeArrayBound> bounds,
                                    std::optional<SafeArray>* array);

    VARTYPE ElementType() const { return elementType_; }
    UINT Dimensions() const { return static_cast<UINT>(bounds_.size()); }
    // dimension counts from 1; DISP_E_BADINDEX for a dimension the array does not have.
    HRESULT GetBound(UINT dimension, SafeArrayBound* bound) const;
    // One index per dimension, in index order; DISP_E_BADINDEX for a wrong number of indexes or
    // an index outside its bounds.
    HRESULT GetElement(std::span<const LONG> indexes, Variant* value) const;
    HRESULT PutElement(std::span<const LONG> indexes, const Variant& value);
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
    SafeArray(VARTYPE elementType, LONG lowerBound)
        : elementType_(elementType), lowerBound_(lowerBound), bounds_{{lowerBound, 0}}
    {
    }

    std::optional<std::size_t> Offset(LONG index) const;
    std::optional<std::size_t> Offset(std::span<const LONG> indexes) const;
    HRESULT GetAt(std::optional<std::size_t> offset, Variant* value) const;
    HRESULT PutAt(std::optional<std::size_t> offset, const Variant& value);

    VARTYPE elementType_;
    LONG lowerBound_;
    std::vector<Variant> elements_;
    // Every dimension's bounds; the first index varies fastest in elements_. One entry, kept
    // equal to lowerBound_ and the element count, for a one-dimensional array.
    std::vector<SafeArrayBound> bounds_;
};

} // namespace platform
