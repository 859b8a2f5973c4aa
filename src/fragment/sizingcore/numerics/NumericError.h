#pragma once
// The two failures of the vector and matrix kit: a numeric error carrying its text (bounds,
// lengths, shapes, bad arguments of the numeric routines, their "Insufficient points ..." texts),
// and running out of memory, which is std::bad_alloc. Run methods and calculators map the first
// to E_FAIL and the second to E_OUTOFMEMORY.
#include <stdexcept>
#include <string>

class NumericError : public std::runtime_error {
public:
    explicit NumericError(const std::string& text) : std::runtime_error(text) {}
};
