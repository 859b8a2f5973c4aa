#include "system/toolbelt/objects/ObSeqArray.h"

#include <stdexcept>

std::size_t CObSeqArray::Checked(int index)
{
    if (index < 0) {
        throw std::out_of_range("negative array index");
    }
    return static_cast<std::size_t>(index);
}

void CObSeqArray::SetSize(int size, int /*growBy*/)
{
    m_elements.resize(Checked(size), nullptr);
}

void CObSeqArray::SetAtGrow(int index, CObSeq* element)
{
    const std::size_t at = Checked(index);
    if (at >= m_elements.size()) {
        m_elements.resize(at + 1, nullptr);
    }
    m_elements[at] = element;
}

int CObSeqArray::Add(CObSeq* element)
{
    m_elements.push_back(element);
    return GetUpperBound();
}

void CObSeqArray::InsertAt(int index, CObSeq* element, int count)
{
    const std::size_t at = Checked(index);
    if (count <= 0) {
        throw std::out_of_range("insert count must be positive");
    }
    if (at >= m_elements.size()) {
        m_elements.resize(at, nullptr);
    }
    m_elements.insert(m_elements.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::size_t>(count), element);
}

void CObSeqArray::InsertAt(int index, const CObSeqArray& other)
{
    const std::size_t at = Checked(index);
    if (at >= m_elements.size()) {
        m_elements.resize(at, nullptr);
    }
    const std::vector<CObSeq*> inserted = other.m_elements; // `other` may be this array
    m_elements.insert(m_elements.begin() + static_cast<std::ptrdiff_t>(at), inserted.begin(), inserted.end());
}

void CObSeqArray::RemoveAt(int index, int count)
{
    const std::size_t at = Checked(index);
    if (count < 0 || at + static_cast<std::size_t>(count) > m_elements.size()) {
        throw std::out_of_range("array range outside the array");
    }
    const auto first = m_elements.begin() + static_cast<std::ptrdiff_t>(at);
    m_elements.erase(first, first + count);
}
