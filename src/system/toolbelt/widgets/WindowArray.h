#pragma once
// A group of windows treated as one: shown or hidden, enabled, moved to another parent or
// destroyed together. The array holds guarded pointers, so a window destroyed meanwhile reads as
// null ("not a window") instead of dangling.
//
// The storage grows by 10 elements when it is full and shrinks only through RemoveAll. A position
// is the address of an element's slot, valid while the array is not changed; positions outside
// the used elements are invalid.
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/tools/Position.h"

class CWindowArray {
public:
    using Element = QPointer<QWidget>;
    static constexpr UINT GrowBy = 10;

    CWindowArray() = default;
    CWindowArray(const CWindowArray& other);
    CWindowArray& operator=(const CWindowArray& other);
    virtual ~CWindowArray() = default;

    UINT GetCount() const { return m_count; }
    UINT GetCapacity() const { return static_cast<UINT>(m_slots.size()); }
    // Frees the storage.
    void RemoveAll();

    POSITION GetHeadPosition() const;
    // The last element's position (null when empty).
    POSITION GetTailPosition() const;
    // The element at position; position moves on (null after the last or when invalid).
    Element* GetNext(POSITION& position) const;
    Element* GetPrev(POSITION& position) const;
    POSITION FindIndex(UINT index) const;
    // 0 for an invalid position.
    UINT IndexOf(POSITION position) const;

    // The element's slot, or null out of range.
    Element* GetAt(UINT index) const;
    Element* GetAtPosition(POSITION position) const;
    Element* GetHead() const { return GetAt(0); }
    Element* GetTail() const { return m_count == 0 ? nullptr : GetAt(m_count - 1); }
    // The element's slot; out of range, a scratch cell that belongs to no element.
    Element& ElementAt(UINT index);

    // Ignored out of range.
    void SetAt(UINT index, QWidget* window);
    void SetAtPosition(POSITION position, QWidget* window);
    // Ignored for a null value.
    void SetAtChecked(POSITION position, const Element* value);

    // The new element's index.
    UINT Add(QWidget* window);
    // Appends at or beyond the count; the index used.
    UINT InsertAt(UINT index, QWidget* window);
    // Inserts the other array's elements in order; the index is cut to the count.
    void InsertCollectionAt(UINT index, const CWindowArray& other);
    // A new null element at the end.
    Element* AddNew();
    POSITION AddHead(QWidget* window);
    POSITION AddTail(QWidget* window);
    void AddHead(const CWindowArray& other) { InsertCollectionAt(0, other); }
    void AddTail(const CWindowArray& other) { InsertCollectionAt(m_count, other); }
    // Null for an invalid position; before: the position given, after: the new element's.
    POSITION InsertBefore(POSITION position, QWidget* window);
    POSITION InsertAfter(POSITION position, QWidget* window);

    // Removes up to n elements from index; nothing when index is not below the count.
    void RemoveAt(UINT index, UINT n = 1);
    // Nothing for an invalid position.
    void RemoveAtPosition(POSITION position);
    // The removed element, kept until the next removal; null when empty.
    Element* RemoveHead();
    Element* RemoveTail();

    std::unique_ptr<CWindowArray> CloneArray() const;
    // Empties other, then adds every element in order.
    void CopyTo(CWindowArray& other) const;
    // The used elements; the array is left empty without storage.
    std::vector<Element> DetachBuffer();

    // The group operations (each returns the array).
    CWindowArray& AddHwnd(QWidget* window);
    CWindowArray& operator<<(QWidget* window) { return AddHwnd(window); }
    // Adds the parent's control with that identifier, also when there is none (a null element).
    CWindowArray& AddControl(QWidget* parent, UINT id);
    CWindowArray& SetArray(QWidget* const* windows, UINT n);
    // The parent's controls with those identifiers, in that order; left as it was when one of
    // them does not exist.
    CWindowArray& SetArray(QWidget* parent, const UINT* ids, UINT n);
    CWindowArray& Flush();
    // FALSE when an element is not a window or, with noDuplicates, occurs twice.
    BOOL ValidateAll(BOOL noDuplicates) const;
    // Destroys (deletes) the windows in index order; the array is emptied when flush is set.
    CWindowArray& DestroyWindows(BOOL flush);
    // Moves every window under parent, each keeping whether it was shown.
    const CWindowArray& SetAllParent(QWidget* parent) const;
    // 0 hides every window, any other command shows it.
    const CWindowArray& ShowWindows(int showCommand) const;
    const CWindowArray& EnableWindows(BOOL enable) const;
    CWindowArray& AssertValid(int level)
    {
        (void)level;
        return *this;
    }

private:
    bool SlotIndex(POSITION position, UINT& index) const;
    POSITION PositionOf(UINT index) const;
    void Reserve(UINT count);

    std::vector<Element> m_slots; // size() is the capacity
    UINT m_count = 0;
    Element m_lastRemoved;
    Element m_outside;
};
