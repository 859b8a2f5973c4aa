#pragma once
// A byte array over a block that someone else owns: the array reads and writes the block in place
// and never frees it, so a block that lives on the stack, in a vector or in another object can be
// handed to code that takes a byte array. The block must outlive the array. Its size is fixed:
// there is no operation that would grow (and so reallocate) the block.
#include <cstddef>

#include "platform/base/WinTypes.h"

class CBorrowedByteArray {
public:
    // size bytes at block; a null block or a negative size gives an empty array.
    CBorrowedByteArray(BYTE* block, std::ptrdiff_t size);
    // A copy would be a second borrower of the same block; pass the array by reference instead.
    CBorrowedByteArray(const CBorrowedByteArray&) = delete;
    CBorrowedByteArray& operator=(const CBorrowedByteArray&) = delete;

    std::ptrdiff_t GetSize() const { return m_size; }
    std::ptrdiff_t GetUpperBound() const { return m_size - 1; }
    bool IsEmpty() const { return m_size == 0; }
    // The borrowed block itself (null for an empty array).
    BYTE* GetData() { return m_data; }
    const BYTE* GetData() const { return m_data; }

    // An index outside 0..GetUpperBound() raises std::out_of_range.
    BYTE GetAt(std::ptrdiff_t index) const;
    void SetAt(std::ptrdiff_t index, BYTE value);
    BYTE& ElementAt(std::ptrdiff_t index);
    BYTE operator[](std::ptrdiff_t index) const { return GetAt(index); }
    BYTE& operator[](std::ptrdiff_t index) { return ElementAt(index); }

private:
    void CheckIndex(std::ptrdiff_t index) const;

    BYTE* m_data = nullptr;
    std::ptrdiff_t m_size = 0;
};
