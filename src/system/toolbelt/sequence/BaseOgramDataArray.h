#pragma once
// The data objects of a sample's data channels, one per sequential channel index 0..127, with
// the set of channels that have one. Lookups of a channel without object answer the array's own
// empty smart pointer.
#include "inc/BaseOgramData.h"
#include "platform/base/WinTypes.h"
#include "system/toolbelt/objects/ComSmartPtr.h"
#include "system/toolbelt/objects/IUnknownArray.h"
#include "system/toolbelt/sequence/DataChannelID.h"
#include "system/toolbelt/tools/BitVector.h"

class CBaseOgramDataArray : public CIUnknownArray {
public:
    using DataPtr = TComSmartPtr<CBaseOgramData>;

    CBaseOgramDataArray() = default;
    CBaseOgramDataArray(const CBaseOgramDataArray& other) : CIUnknownArray(other) {}
    CBaseOgramDataArray& operator=(const CBaseOgramDataArray& other)
    {
        CIUnknownArray::operator=(other);
        return *this;
    }
    ~CBaseOgramDataArray() override = default;

    // The channel keeps its own copy of data (a reference of its own); 0, or -30996 for an index
    // outside 0..127 (an id whose type is above 10 counts as index -1).
    LONG AddInterface(int index, const DataPtr& data) { return CIUnknownArray::AddInterface(index, &data); }
    LONG AddInterface(const YX_DATACHANNEL_ID& id, const DataPtr& data) { return AddInterface(YXToSeq(id), data); }
    LONG RemoveInterface(int index) { return CIUnknownArray::RemoveInterface(index); }
    LONG RemoveInterface(const YX_DATACHANNEL_ID& id) { return RemoveInterface(YXToSeq(id)); }

    // The channel's smart pointer, still the array's; for a channel without object the array's
    // empty smart pointer, emptied again.
    DataPtr& GetInterface(int index);
    DataPtr& GetInterface(const YX_DATACHANNEL_ID& id) { return GetInterface(YXToSeq(id)); }

    // The channel iteration of CIUnknownArray; at the end the index is -1 (the id source 0,
    // type -1) and the empty smart pointer is answered.
    DataPtr& GetFirstInterface(int& index);
    DataPtr& GetNextInterface(int& index);
    DataPtr& GetFirstInterface(YX_DATACHANNEL_ID& id);
    DataPtr& GetNextInterface(YX_DATACHANNEL_ID& id);

    // The run-time range all the channels share (latest start, earliest end, fewest points) or
    // the one that covers them all (earliest start, latest end, most points), over the given
    // channels (walked with their cursor) or, for null, over the channels that have an object.
    // Channels without object are skipped; the outputs stay 0 when none has one. The data
    // objects' own results are not looked at; always 0.
    LONG GetMinRunTimePoints(double& startTime, double& endTime, LONG& numberOfPoints, CBitVector* channels,
                             LONG dataCollectionType, int flag);
    LONG GetMaxRunTimePoints(double& startTime, double& endTime, LONG& numberOfPoints, CBitVector* channels,
                             LONG dataCollectionType, int flag);

private:
    DataPtr& HeldOrEmpty(CComSmartPtr* held);
    LONG CombineRunTimePoints(bool shared, double& startTime, double& endTime, LONG& numberOfPoints,
                              CBitVector* channels, LONG dataCollectionType, int flag);

    DataPtr m_empty;
};
