#pragma once
// What the two fit calculators share: the guard that maps what a method body throws to its
// HRESULT with the method's debug line, and the reading and writing of double arrays in
// Variants.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "fragment/sizingcore/numerics/NumericArrays.h"
#include "platform/base/HResult.h"
#include "platform/com/SafeArray.h"
#include "platform/com/Variant.h"

// An HRESULT raised inside a method body (an array without dimensions, an element index outside
// an array, an array that cannot be made).
struct RaisedHResult {
    HRESULT code;
};

// Writes "<prefix> <event>" as one line to the debugger output.
void CalculatorTrace(std::string_view prefix, std::string_view event);

// Runs `body` and returns its result. Failures are mapped, each with its line: running out of
// memory to E_OUTOFMEMORY ("caught RWxalloc", only when `mapsOutOfMemory`), a RaisedHResult to
// its code ("caught HRESULT"), anything else to E_FAIL ("caught other (E_FAIL)"). Without
// `mapsOutOfMemory` running out of memory counts as another failure.
HRESULT GuardCalculatorCall(std::string_view prefix, bool mapsOutOfMemory,
                            const std::function<HRESULT()>& body);

// True for a Variant that holds exactly an array of doubles (no reference, no other element type).
bool HoldsDoubleArray(const platform::Variant& value);

// The element count of the array's first dimension; an array without dimensions raises
// DISP_E_BADINDEX.
ULONG FirstDimensionCount(const platform::SafeArray& array);

// The first `count` elements of the array in storage order (the first index varying fastest). An
// element that cannot be read as a double raises E_INVALIDARG.
DoubleVector CopyLeadingDoubles(const platform::SafeArray& array, ULONG count);

// A new one-dimensional array of doubles with lower bound 0 holding `values`.
platform::Variant DoubleArrayVariant(const DoubleVector& values);
