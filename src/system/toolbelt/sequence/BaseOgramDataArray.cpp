#include "system/toolbelt/sequence/BaseOgramDataArray.h"

CBaseOgramDataArray::DataPtr& CBaseOgramDataArray::HeldOrEmpty(CComSmartPtr* held)
{
    // The base array takes any smart pointer; one of another type counts as no object.
    if (auto* data = dynamic_cast<DataPtr*>(held)) {
        return *data;
    }
    // A caller may have put an object into the empty pointer it was given last time.
    m_empty.Delete();
    return m_empty;
}

CBaseOgramDataArray::DataPtr& CBaseOgramDataArray::GetInterface(int index)
{
    return HeldOrEmpty(CIUnknownArray::GetInterface(index));
}

CBaseOgramDataArray::DataPtr& CBaseOgramDataArray::GetFirstInterface(int& index)
{
    return HeldOrEmpty(CIUnknownArray::GetFirstInterface(index));
}

CBaseOgramDataArray::DataPtr& CBaseOgramDataArray::GetNextInterface(int& index)
{
    return HeldOrEmpty(CIUnknownArray::GetNextInterface(index));
}

CBaseOgramDataArray::DataPtr& CBaseOgramDataArray::GetFirstInterface(YX_DATACHANNEL_ID& id)
{
    int index = -1;
    DataPtr& data = GetFirstInterface(index);
    id = SeqToYXChannel(index);
    return data;
}

CBaseOgramDataArray::DataPtr& CBaseOgramDataArray::GetNextInterface(YX_DATACHANNEL_ID& id)
{
    int index = -1;
    DataPtr& data = GetNextInterface(index);
    id = SeqToYXChannel(index);
    return data;
}

LONG CBaseOgramDataArray::GetMinRunTimePoints(double& startTime, double& endTime, LONG& numberOfPoints,
                                              CBitVector* channels, LONG dataCollectionType, int flag)
{
    return CombineRunTimePoints(true, startTime, endTime, numberOfPoints, channels, dataCollectionType, flag);
}

LONG CBaseOgramDataArray::GetMaxRunTimePoints(double& startTime, double& endTime, LONG& numberOfPoints,
                                              CBitVector* channels, LONG dataCollectionType, int flag)
{
    return CombineRunTimePoints(false, startTime, endTime, numberOfPoints, channels, dataCollectionType, flag);
}

LONG CBaseOgramDataArray::CombineRunTimePoints(bool shared, double& startTime, double& endTime,
                                               LONG& numberOfPoints, CBitVector* channels,
                                               LONG dataCollectionType, int flag)
{
    startTime = 0.0;
    endTime = 0.0;
    numberOfPoints = 0;
    // The array's own set is walked on a copy, so a caller's iteration of the array goes on.
    CBitVector occupied;
    if (channels == nullptr) {
        GetChanList(occupied);
        channels = &occupied;
    }
    bool first = true;
    for (int index = channels->GetFirstSet(); index >= 0; index = channels->GetNextSet()) {
        CBaseOgramData* data = GetInterface(index).Get();
        if (data == nullptr) {
            continue;
        }
        double start = 0.0;
        double end = 0.0;
        LONG points = 0;
        data->GetRunTimePoints(start, end, points, dataCollectionType, flag);
        if (first) {
            startTime = start;
            endTime = end;
            numberOfPoints = points;
            first = false;
        } else if (shared) {
            startTime = start > startTime ? start : startTime;
            endTime = end < endTime ? end : endTime;
            numberOfPoints = points < numberOfPoints ? points : numberOfPoints;
        } else {
            startTime = start < startTime ? start : startTime;
            endTime = end > endTime ? end : endTime;
            numberOfPoints = points > numberOfPoints ? points : numberOfPoints;
        }
    }
    return 0;
}
