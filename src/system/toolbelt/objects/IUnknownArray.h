#pragma once
// 128 smart-pointer slots indexed 0..127 (the data channels of its users) with the set of
// indices in use. The array owns a copy of every smart pointer put into it.
#include <array>
#include <memory>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/objects/ComSmartPtr.h"
#include "system/toolbelt/tools/BitVector.h"

class CIUnknownArray {
public:
    static constexpr int SlotCount = CBitVector::MaxMembers;
    // Result of an index outside 0..127.
    static constexpr LONG IndexOutOfRange = -30996;

    CIUnknownArray() = default;
    // Every occupied slot of the source is cloned into the same slot.
    CIUnknownArray(const CIUnknownArray& other);
    CIUnknownArray& operator=(const CIUnknownArray& other);
    virtual ~CIUnknownArray() = default;

    // The slot gets a clone of smart (the caller keeps its own) and joins the channel list; a
    // null smart empties the slot and takes it out of the list. Whatever the slot held before
    // is deleted. 0, or IndexOutOfRange with nothing changed.
    LONG AddInterface(int index, const CComSmartPtr* smart);
    // Deletes the slot's smart pointer and takes the slot out of the channel list.
    LONG RemoveInterface(int index);
    // The slot's own smart pointer (still owned by the array); null when empty or out of range.
    CComSmartPtr* GetInterface(int index) const;

    // Iteration over the channel list with its cursor: the member index found goes to index
    // (-1 at the end, with null returned).
    CComSmartPtr* GetFirstInterface(int& index);
    CComSmartPtr* GetNextInterface(int& index);

    // Copy the channel list in or out; slots are not touched. Both return 0.
    LONG SetChanList(const CBitVector& channels);
    LONG GetChanList(CBitVector& channels) const;
    int GetNumberOfMembers() const { return m_channels.GetNumberOfMembers(); }

    // Deletes every smart pointer and empties the channel list.
    void Destroy();

private:
    static bool InRange(int index) { return index >= 0 && index < SlotCount; }
    void CopyFrom(const CIUnknownArray& other);

    CBitVector m_channels;
    std::array<std::unique_ptr<CComSmartPtr>, SlotCount> m_slots;
};
