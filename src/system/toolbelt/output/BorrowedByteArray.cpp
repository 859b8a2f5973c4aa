#include "system/toolbelt/output/BorrowedByteArray.h"

#include <stdexcept>
#include <string>

CBorrowedByteArray::CBorrowedByteArray(BYTE* block, std::ptrdiff_t size)
{
    if (block != nullptr && size > 0) {
        m_data = block;
        m_size = size;
    }
}

void CBorrowedByteArray::CheckIndex(std::ptrdiff_t index) const
{
    if (index < 0 || index >= m_size) {
        throw std::out_of_range("byte array index " + std::to_string(index) + " outside 0.." +
                                std::to_string(m_size - 1));
    }
}

BYTE CBorrowedByteArray::GetAt(std::ptrdiff_t index) const
{
    CheckIndex(index);
    return m_data[index];
}

void CBorrowedByteArray::SetAt(std::ptrdiff_t index, BYTE value)
{
    CheckIndex(index);
    m_data[index] = value;
}

BYTE& CBorrowedByteArray::ElementAt(std::ptrdiff_t index)
{
    CheckIndex(index);
    return m_data[index];
}
