#pragma once
// The library's collection as a growable array of owned element pointers. The storage grows by
// a fixed step when it is full and only shrinks through RemoveAll. A position is the address of
// an element's slot: valid while the array is not changed.
//
// Copying an array would share its elements, so arrays are not copyable; Clone and CopyTo make
// deep copies.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "system/toolbelt/tools/Collection.h"

// How an array makes, copies and deletes its elements; specialise for element types that need
// more than new and delete.
template <class T>
struct TOwnedElementTraits {
    static T* CreateNew() { return new T(); }
    static T* CreateCopy(const T& element) { return new T(element); }
    static void Delete(T* element) { delete element; }
};

template <class T, class Traits = TOwnedElementTraits<T>>
class TOwnedPtrArray : public TCollection<T> {
public:
    using Base = TCollection<T>;

    explicit TOwnedPtrArray(int growStep) : m_growStep(growStep) {}
    ~TOwnedPtrArray() override { RemoveAll(); }
    TOwnedPtrArray(const TOwnedPtrArray&) = delete;
    TOwnedPtrArray& operator=(const TOwnedPtrArray&) = delete;

    UINT GetCount() const override { return m_count; }
    // The number of slots allocated.
    UINT GetCapacity() const { return static_cast<UINT>(m_slots.size()); }
    int GetGrowStep() const { return m_growStep; }

    void RemoveAll() override
    {
        for (UINT i = 0; i < m_count; ++i) {
            DeleteElement(m_slots[i]);
        }
        std::vector<T*>().swap(m_slots);
        m_count = 0;
    }

    POSITION GetHeadPosition() const override { return PositionOf(0); }
    POSITION GetTailPosition() const override { return m_count == 0 ? nullptr : PositionOf(m_count - 1); }
    T* GetNext(POSITION& position) const override { return GetNextAt(position); }
    T* GetPrev(POSITION& position) const override { return GetPrevAt(position); }

    POSITION PositionOf(UINT index) const override
    {
        return index < m_count ? reinterpret_cast<POSITION>(const_cast<T**>(&m_slots[index])) : nullptr;
    }

    // 0 for a position outside the occupied slots.
    UINT IndexOf(POSITION position) const override
    {
        UINT index = 0;
        return SlotIndex(position, index) ? index : 0;
    }

    // The element; for an index at or beyond the count, a new empty element that belongs to the
    // caller.
    T* GetAt(UINT index) const override { return index < m_count ? m_slots[index] : Traits::CreateNew(); }
    T* GetAtPosition(POSITION position) const override
    {
        UINT index = 0;
        return SlotIndex(position, index) ? m_slots[index] : nullptr;
    }
    T* GetAtIndex(UINT index) const override { return GetAtChecked(index); }
    T* GetAtChecked(UINT index) const override { return index < m_count ? m_slots[index] : nullptr; }
    T* GetHead() const override { return GetAtChecked(0); }
    T* GetTail() const override { return m_count == 0 ? nullptr : m_slots[m_count - 1]; }

    T* GetNextAt(POSITION& position) const override
    {
        UINT index = 0;
        if (!SlotIndex(position, index)) {
            position = nullptr;
            return nullptr;
        }
        position = PositionOf(index + 1);
        return m_slots[index];
    }

    T* GetPrevAt(POSITION& position) const override
    {
        UINT index = 0;
        if (!SlotIndex(position, index)) {
            position = nullptr;
            return nullptr;
        }
        position = index == 0 ? nullptr : PositionOf(index - 1);
        return m_slots[index];
    }

    // Deletes the element at the index and stores the new one there; 0 when stored. An index
    // at or beyond the count has no slot: the handed-over element is deleted and non-zero
    // answered.
    int SetAt(UINT index, T* element) override
    {
        if (index >= m_count) {
            DeleteElement(element);
            return 1;
        }
        if (m_slots[index] != element) {
            DeleteElement(m_slots[index]);
            m_slots[index] = element;
        }
        return 0;
    }
    int SetAtPosition(POSITION position, T* element) override
    {
        UINT index = 0;
        if (!SlotIndex(position, index)) {
            DeleteElement(element);
            return 1;
        }
        return SetAt(index, element);
    }
    // Non-zero, and nothing happens, for a missing element (memory that cannot be read is
    // not detectable here beyond a null pointer).
    int SetAtPositionChecked(POSITION position, T* element) override
    {
        return element == nullptr ? 1 : SetAtPosition(position, element);
    }
    int SetCopyAt(UINT index, const T& element) override { return SetAt(index, Traits::CreateCopy(element)); }

    // Appends the element; answers its index.
    int Add(T* element) override
    {
        GrowIfFull(element);
        m_slots[m_count] = element;
        return static_cast<int>(m_count++);
    }
    int AddCopy(const T& element) override { return Add(Traits::CreateCopy(element)); }
    T* AddNew() override
    {
        T* element = Traits::CreateNew();
        Add(element);
        return element;
    }
    POSITION AddHead(T* element) override
    {
        InsertAt(0, element);
        return PositionOf(0);
    }
    POSITION AddTail(T* element) override { return PositionOf(static_cast<UINT>(Add(element))); }
    void AddHeadCopies(const Base& other) override { InsertCopies(0, other); }
    void AddTailCopies(const Base& other) override { InsertCopies(m_count, other); }

    // At or beyond the count the element is appended; answers the index it went to.
    int InsertAt(UINT index, T* element) override
    {
        if (index >= m_count) {
            return Add(element);
        }
        GrowIfFull(element);
        std::move_backward(m_slots.begin() + index, m_slots.begin() + m_count, m_slots.begin() + m_count + 1);
        m_slots[index] = element;
        ++m_count;
        return static_cast<int>(index);
    }
    int InsertCopyAt(UINT index, const T& element) override { return InsertAt(index, Traits::CreateCopy(element)); }

    void InsertCopies(UINT index, const Base& other) override
    {
        // Copies are made first, so inserting a collection into itself sees it unchanged.
        std::vector<std::unique_ptr<T, Deleter>> copies;
        const UINT otherCount = other.GetCount();
        copies.reserve(otherCount);
        for (UINT i = 0; i < otherCount; ++i) {
            const T* element = other.GetAtChecked(i);
            copies.emplace_back(element == nullptr ? nullptr : Traits::CreateCopy(*element));
        }
        index = std::min(index, m_count);
        for (auto& copy : copies) {
            InsertAt(index++, copy.release());
        }
    }

    POSITION InsertBefore(POSITION position, T* element) override
    {
        UINT index = 0;
        if (!SlotIndex(position, index)) {
            DeleteElement(element);
            return nullptr;
        }
        return PositionOf(static_cast<UINT>(InsertAt(index, element)));
    }
    POSITION InsertAfter(POSITION position, T* element) override
    {
        return PositionOf(static_cast<UINT>(InsertAt(IndexOf(position) + 1, element)));
    }

    void RemoveAtPosition(POSITION position) override
    {
        UINT index = 0;
        if (SlotIndex(position, index)) {
            RemoveRange(index, 1);
        }
    }

    // Deletes up to `count` elements from the index (not past the end) and closes the gap.
    void RemoveRange(UINT index, UINT count) override
    {
        if (index >= m_count) {
            return;
        }
        const UINT removed = std::min(count, m_count - index);
        for (UINT i = index; i < index + removed; ++i) {
            DeleteElement(m_slots[i]);
        }
        std::move(m_slots.begin() + index + removed, m_slots.begin() + m_count, m_slots.begin() + index);
        std::fill(m_slots.begin() + (m_count - removed), m_slots.begin() + m_count, nullptr);
        m_count -= removed;
    }

    // Deletes and removes the first slot holding exactly this pointer; FALSE when none does.
    BOOL RemoveElement(T* element) override
    {
        for (UINT i = 0; i < m_count; ++i) {
            if (m_slots[i] == element) {
                RemoveRange(i, 1);
                return TRUE;
            }
        }
        return FALSE;
    }

    T* RemoveHead() override { return DetachAt(0); }
    T* RemoveTail() override { return m_count == 0 ? nullptr : DetachAt(m_count - 1); }

    // Removes the element without deleting it and hands it to the caller; null for an index
    // not below the count.
    T* DetachAt(UINT index) override
    {
        if (index >= m_count) {
            return nullptr;
        }
        T* element = m_slots[index];
        std::move(m_slots.begin() + index + 1, m_slots.begin() + m_count, m_slots.begin() + index);
        m_slots[--m_count] = nullptr;
        return element;
    }

    std::unique_ptr<Base> Clone() const override
    {
        auto clone = std::make_unique<TOwnedPtrArray>(m_growStep);
        clone->InsertCopies(0, *this);
        return clone;
    }

    void CopyTo(Base& other) const override
    {
        if (&other == this) {
            return;
        }
        other.RemoveAll();
        for (UINT i = 0; i < m_count; ++i) {
            if (m_slots[i] == nullptr) {
                other.Add(nullptr);
            } else {
                other.AddCopy(*m_slots[i]);
            }
        }
    }

private:
    struct Deleter {
        void operator()(T* element) const { DeleteElement(element); }
    };

    static void DeleteElement(T* element)
    {
        if (element != nullptr) {
            Traits::Delete(element);
        }
    }

    bool SlotIndex(POSITION position, UINT& index) const
    {
        if (position == nullptr || m_count == 0) {
            return false;
        }
        const auto* slot = reinterpret_cast<T* const*>(position);
        const T* const* first = m_slots.data();
        // Compared as addresses, so a position from another array is simply outside.
        const auto address = reinterpret_cast<std::uintptr_t>(slot);
        const auto begin = reinterpret_cast<std::uintptr_t>(first);
        const auto end = reinterpret_cast<std::uintptr_t>(first + m_count);
        if (address < begin || address >= end || (address - begin) % sizeof(T*) != 0) {
            return false;
        }
        index = static_cast<UINT>((address - begin) / sizeof(T*));
        return true;
    }

    // Makes room for one more element. When memory runs out the handed-over element is deleted
    // before the failure is passed on, so it is not lost silently.
    void GrowIfFull(T* element)
    {
        if (m_count < m_slots.size()) {
            return;
        }
        try {
            m_slots.resize(m_slots.size() + static_cast<std::size_t>(std::max(m_growStep, 1)), nullptr);
        } catch (...) {
            DeleteElement(element);
            throw;
        }
    }

    std::vector<T*> m_slots; // size() is the capacity; new slots are null
    UINT m_count = 0;
    int m_growStep;
};
