#pragma once
// An indexed array of CObSeq pointers (the original's pointer array). It never deletes its
// elements. An index outside the array raises std::out_of_range. Copies are not offered.
#include <vector>

#include "system/toolbelt/objects/ObSeq.h"

class CObSeqArray {
public:
    CObSeqArray() = default;
    CObSeqArray(const CObSeqArray&) = delete;
    CObSeqArray& operator=(const CObSeqArray&) = delete;
    virtual ~CObSeqArray() = default;

    int GetSize() const { return static_cast<int>(m_elements.size()); }
    int GetUpperBound() const { return GetSize() - 1; }
    // New slots are null. The growth step of the original does not matter here.
    void SetSize(int size, int growBy = -1);
    void FreeExtra() { m_elements.shrink_to_fit(); }
    void RemoveAll() { m_elements.clear(); }

    CObSeq* GetAt(int index) const { return m_elements.at(Checked(index)); }
    void SetAt(int index, CObSeq* element) { m_elements.at(Checked(index)) = element; }
    CObSeq*& ElementAt(int index) { return m_elements.at(Checked(index)); }
    // Grows the array (with null slots) when index lies past its end.
    void SetAtGrow(int index, CObSeq* element);
    // Returns the new element's index.
    int Add(CObSeq* element);
    // `count` copies of element at index; an index past the end grows the array first.
    void InsertAt(int index, CObSeq* element, int count = 1);
    void InsertAt(int index, const CObSeqArray& other);
    void RemoveAt(int index, int count = 1);

    CObSeq* operator[](int index) const { return GetAt(index); }
    CObSeq*& operator[](int index) { return ElementAt(index); }

private:
    static std::size_t Checked(int index);

    std::vector<CObSeq*> m_elements;
};
