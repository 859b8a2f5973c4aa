#include "system/toolbelt/objects/IUnknownArray.h"

CIUnknownArray::CIUnknownArray(const CIUnknownArray& other)
{
    CopyFrom(other);
}

CIUnknownArray& CIUnknownArray::operator=(const CIUnknownArray& other)
{
    if (&other != this) {
        CopyFrom(other);
    }
    return *this;
}

void CIUnknownArray::CopyFrom(const CIUnknownArray& other)
{
    Destroy();
    m_channels = other.m_channels;
    for (int index = 0; index < SlotCount; ++index) {
        if (other.m_slots[index]) {
            m_slots[index] = other.m_slots[index]->ClonePtr();
        }
    }
}

LONG CIUnknownArray::AddInterface(int index, const CComSmartPtr* smart)
{
    if (!InRange(index)) {
        return IndexOutOfRange;
    }
    // Cloned before the old one goes: smart may be the slot's own pointer.
    std::unique_ptr<CComSmartPtr> copy = smart != nullptr ? smart->ClonePtr() : nullptr;
    if (copy) {
        m_channels += index;
    } else {
        m_channels -= index;
    }
    m_slots[index] = std::move(copy);
    return 0;
}

LONG CIUnknownArray::RemoveInterface(int index)
{
    if (!InRange(index)) {
        return IndexOutOfRange;
    }
    m_slots[index].reset();
    m_channels -= index;
    return 0;
}

CComSmartPtr* CIUnknownArray::GetInterface(int index) const
{
    return InRange(index) ? m_slots[index].get() : nullptr;
}

CComSmartPtr* CIUnknownArray::GetFirstInterface(int& index)
{
    index = m_channels.GetFirstSet();
    return GetInterface(index);
}

CComSmartPtr* CIUnknownArray::GetNextInterface(int& index)
{
    index = m_channels.GetNextSet();
    return GetInterface(index);
}

LONG CIUnknownArray::SetChanList(const CBitVector& channels)
{
    m_channels = channels;
    return 0;
}

LONG CIUnknownArray::GetChanList(CBitVector& channels) const
{
    channels = m_channels;
    return 0;
}

void CIUnknownArray::Destroy()
{
    for (auto& slot : m_slots) {
        slot.reset();
    }
    m_channels.RemoveAll();
}
