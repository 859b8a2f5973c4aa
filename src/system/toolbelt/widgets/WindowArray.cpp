#include "system/toolbelt/widgets/WindowArray.h"

#include <algorithm>
#include <cstdint>

#include "system/toolbelt/widgets/DlgItem.h"

CWindowArray::CWindowArray(const CWindowArray& other)
{
    other.CopyTo(*this);
}

CWindowArray& CWindowArray::operator=(const CWindowArray& other)
{
    if (this != &other) {
        other.CopyTo(*this);
    }
    return *this;
}

void CWindowArray::RemoveAll()
{
    std::vector<Element>().swap(m_slots);
    m_count = 0;
}

void CWindowArray::Reserve(UINT count)
{
    const UINT capacity = GetCapacity();
    if (count <= capacity) {
        return;
    }
    const UINT missing = count - capacity;
    m_slots.resize(capacity + (missing + GrowBy - 1) / GrowBy * GrowBy);
}

POSITION CWindowArray::PositionOf(UINT index) const
{
    return index < m_count ? reinterpret_cast<POSITION>(const_cast<Element*>(&m_slots[index])) : nullptr;
}

bool CWindowArray::SlotIndex(POSITION position, UINT& index) const
{
    if (position == nullptr || m_count == 0) {
        return false;
    }
    const auto address = reinterpret_cast<std::uintptr_t>(position);
    const auto begin = reinterpret_cast<std::uintptr_t>(m_slots.data());
    const auto end = reinterpret_cast<std::uintptr_t>(m_slots.data() + m_count);
    if (address < begin || address >= end || (address - begin) % sizeof(Element) != 0) {
        return false;
    }
    index = static_cast<UINT>((address - begin) / sizeof(Element));
    return true;
}

POSITION CWindowArray::GetHeadPosition() const
{
    return PositionOf(0);
}

POSITION CWindowArray::GetTailPosition() const
{
    return m_count == 0 ? nullptr : PositionOf(m_count - 1);
}

CWindowArray::Element* CWindowArray::GetNext(POSITION& position) const
{
    UINT index = 0;
    if (!SlotIndex(position, index)) {
        position = nullptr;
        return nullptr;
    }
    position = PositionOf(index + 1);
    return GetAt(index);
}

CWindowArray::Element* CWindowArray::GetPrev(POSITION& position) const
{
    UINT index = 0;
    if (!SlotIndex(position, index)) {
        position = nullptr;
        return nullptr;
    }
    position = index == 0 ? nullptr : PositionOf(index - 1);
    return GetAt(index);
}

POSITION CWindowArray::FindIndex(UINT index) const
{
    return PositionOf(index);
}

UINT CWindowArray::IndexOf(POSITION position) const
{
    UINT index = 0;
    return SlotIndex(position, index) ? index : 0;
}

CWindowArray::Element* CWindowArray::GetAt(UINT index) const
{
    return index < m_count ? const_cast<Element*>(&m_slots[index]) : nullptr;
}

CWindowArray::Element* CWindowArray::GetAtPosition(POSITION position) const
{
    UINT index = 0;
    return SlotIndex(position, index) ? GetAt(index) : nullptr;
}

CWindowArray::Element& CWindowArray::ElementAt(UINT index)
{
    if (index < m_count) {
        return m_slots[index];
    }
    m_outside = nullptr;
    return m_outside;
}

void CWindowArray::SetAt(UINT index, QWidget* window)
{
    if (index < m_count) {
        m_slots[index] = window;
    }
}

void CWindowArray::SetAtPosition(POSITION position, QWidget* window)
{
    UINT index = 0;
    if (SlotIndex(position, index)) {
        m_slots[index] = window;
    }
}

void CWindowArray::SetAtChecked(POSITION position, const Element* value)
{
    if (value != nullptr) {
        SetAtPosition(position, value->data());
    }
}

UINT CWindowArray::Add(QWidget* window)
{
    Reserve(m_count + 1);
    m_slots[m_count] = window;
    return m_count++;
}

UINT CWindowArray::InsertAt(UINT index, QWidget* window)
{
    if (index >= m_count) {
        return Add(window);
    }
    Reserve(m_count + 1);
    std::move_backward(m_slots.begin() + index, m_slots.begin() + m_count, m_slots.begin() + m_count + 1);
    m_slots[index] = window;
    ++m_count;
    return index;
}

void CWindowArray::InsertCollectionAt(UINT index, const CWindowArray& other)
{
    // Copied first, so that an array inserted into itself is seen unchanged.
    const std::vector<Element> elements(other.m_slots.begin(), other.m_slots.begin() + other.m_count);
    index = std::min(index, m_count);
    for (const Element& element : elements) {
        InsertAt(index++, element.data());
    }
}

CWindowArray::Element* CWindowArray::AddNew()
{
    return GetAt(Add(nullptr));
}

POSITION CWindowArray::AddHead(QWidget* window)
{
    InsertAt(0, window);
    return PositionOf(0);
}

POSITION CWindowArray::AddTail(QWidget* window)
{
    return PositionOf(Add(window));
}

POSITION CWindowArray::InsertBefore(POSITION position, QWidget* window)
{
    UINT index = 0;
    if (!SlotIndex(position, index)) {
        return nullptr;
    }
    return PositionOf(InsertAt(index, window));
}

POSITION CWindowArray::InsertAfter(POSITION position, QWidget* window)
{
    UINT index = 0;
    if (!SlotIndex(position, index)) {
        return nullptr;
    }
    return PositionOf(InsertAt(index + 1, window));
}

void CWindowArray::RemoveAt(UINT index, UINT n)
{
    if (index >= m_count) {
        return;
    }
    const UINT removed = std::min(n, m_count - index);
    std::move(m_slots.begin() + index + removed, m_slots.begin() + m_count, m_slots.begin() + index);
    std::fill(m_slots.begin() + (m_count - removed), m_slots.begin() + m_count, Element());
    m_count -= removed;
}

void CWindowArray::RemoveAtPosition(POSITION position)
{
    UINT index = 0;
    if (SlotIndex(position, index)) {
        RemoveAt(index, 1);
    }
}

CWindowArray::Element* CWindowArray::RemoveHead()
{
    if (m_count == 0) {
        return nullptr;
    }
    m_lastRemoved = m_slots[0];
    RemoveAt(0, 1);
    return &m_lastRemoved;
}

CWindowArray::Element* CWindowArray::RemoveTail()
{
    if (m_count == 0) {
        return nullptr;
    }
    m_lastRemoved = m_slots[m_count - 1];
    RemoveAt(m_count - 1, 1);
    return &m_lastRemoved;
}

std::unique_ptr<CWindowArray> CWindowArray::CloneArray() const
{
    auto clone = std::make_unique<CWindowArray>();
    clone->m_slots = m_slots;
    clone->m_count = m_count;
    return clone;
}

void CWindowArray::CopyTo(CWindowArray& other) const
{
    if (&other == this) {
        return;
    }
    other.RemoveAll();
    for (UINT i = 0; i < m_count; ++i) {
        other.Add(m_slots[i].data());
    }
}

std::vector<CWindowArray::Element> CWindowArray::DetachBuffer()
{
    std::vector<Element> elements(m_slots.begin(), m_slots.begin() + m_count);
    RemoveAll();
    return elements;
}

CWindowArray& CWindowArray::AddHwnd(QWidget* window)
{
    Add(window);
    return *this;
}

CWindowArray& CWindowArray::AddControl(QWidget* parent, UINT id)
{
    Add(GetDlgItem(parent, id));
    return *this;
}

CWindowArray& CWindowArray::SetArray(QWidget* const* windows, UINT n)
{
    RemoveAll();
    for (UINT i = 0; windows != nullptr && i < n; ++i) {
        Add(windows[i]);
    }
    return *this;
}

CWindowArray& CWindowArray::SetArray(QWidget* parent, const UINT* ids, UINT n)
{
    std::vector<QWidget*> controls;
    for (UINT i = 0; ids != nullptr && i < n; ++i) {
        QWidget* control = GetDlgItem(parent, ids[i]);
        if (control == nullptr) {
            return *this;
        }
        controls.push_back(control);
    }
    return SetArray(controls.data(), static_cast<UINT>(controls.size()));
}

CWindowArray& CWindowArray::Flush()
{
    RemoveAll();
    return *this;
}

BOOL CWindowArray::ValidateAll(BOOL noDuplicates) const
{
    for (UINT i = 0; i < m_count; ++i) {
        if (m_slots[i].isNull()) {
            return FALSE;
        }
        if (noDuplicates) {
            for (UINT j = i + 1; j < m_count; ++j) {
                if (m_slots[j] == m_slots[i]) {
                    return FALSE;
                }
            }
        }
    }
    return TRUE;
}

CWindowArray& CWindowArray::DestroyWindows(BOOL flush)
{
    for (UINT i = 0; i < m_count; ++i) {
        delete m_slots[i].data(); // a window met twice is null the second time
    }
    if (flush) {
        Flush();
    }
    return *this;
}

const CWindowArray& CWindowArray::SetAllParent(QWidget* parent) const
{
    for (UINT i = 0; i < m_count; ++i) {
        if (QWidget* window = m_slots[i]) {
            const bool shown = !window->isHidden();
            window->setParent(parent);
            window->setVisible(shown);
        }
    }
    return *this;
}

const CWindowArray& CWindowArray::ShowWindows(int showCommand) const
{
    for (UINT i = 0; i < m_count; ++i) {
        if (QWidget* window = m_slots[i]) {
            window->setVisible(showCommand != 0);
        }
    }
    return *this;
}

const CWindowArray& CWindowArray::EnableWindows(BOOL enable) const
{
    for (UINT i = 0; i < m_count; ++i) {
        if (QWidget* window = m_slots[i]) {
            window->setEnabled(enable != FALSE);
        }
    }
    return *this;
}
