#include "sequencing/rawtrace/ImpOgramData.h"

#include <algorithm>
#include <string>

#include "sequencing/rawtrace/ComOgramData.h"
#include "sequencing/rawtrace/DataArrayFiller.h"
#include "sequencing/rawtrace/RawSampleRecords.h"

namespace {

LONG CopyText(const std::string& text, char* buffer, int size)
{
    if (buffer != nullptr && size > 0) {
        const std::size_t length = std::min(text.size(), static_cast<std::size_t>(size - 1));
        text.copy(buffer, length);
        buffer[length] = '\0';
    }
    return 0;
}

} // namespace

LONG CImpOgramData::ResolveType(LONG dataCollectionType) const
{
    return dataCollectionType == -1 ? ogram_.GetContainer()->GetCollectionType(channel_) : dataCollectionType;
}

LONG CImpOgramData::GetRunTimePoints(double& startTime, double& endTime, LONG& numberOfPoints, LONG dataCollectionType,
                                     int trimEnd)
{
    return ogram_.GetRunTimePoints(startTime, endTime, numberOfPoints, ResolveType(dataCollectionType), trimEnd,
                                   ogram_.GetContainer()->GetPhysChannel(channel_));
}

LONG CImpOgramData::GetSamplingRateArray(double* rates, LONG dataCollectionType)
{
    if (rates == nullptr)
        return RAWTRACE_MISSING_PART;
    const LONG type = ResolveType(dataCollectionType);
    TraceReadGuard guard(ogram_.GetLock());
    for (const auto& set : ogram_.GetDataSets())
        if (type == ALL_COLLECTION_TYPES || set->nCollectionType == type)
            *rates++ = set->TimeSamplingRate;
    return 0;
}

double CImpOgramData::FindMinSampRate(double, double, LONG dataCollectionType)
{
    TraceReadGuard guard(ogram_.GetLock());
    return ogram_.FindMinSampRate(ResolveType(dataCollectionType));
}

LONG CImpOgramData::GetDataArray(EDATAVALUETYPE type, CDataArray* array, double startTime, double endTime,
                                 const CDataScaleInfo& scale, double rate, EDATAARRAYTYPE arrayType,
                                 float arrayParameter)
{
    if (array == nullptr)
        return RAWTRACE_MISSING_PART;
    CDataScaleInfo used = scale;
    return GetChanDataArray(ogram_, type, arrayType, arrayParameter, rate, *array, startTime, endTime, used, channel_);
}

LONG CImpOgramData::GetDataArray(EDATAVALUETYPE type, CDataArray* array, double startTime, double endTime,
                                 const CDataScaleInfo& scale, EDATAARRAYTYPE arrayType, float arrayParameter)
{
    return GetDataArray(type, array, startTime, endTime, scale, FindMinSampRate(startTime, endTime, -1), arrayType,
                        arrayParameter);
}

LONG CImpOgramData::GetDataArray(EDATAVALUETYPE type, CDataArray* array, double startTime, double endTime, double rate)
{
    return GetDataArray(type, array, startTime, endTime, CDataScaleInfo(), rate, DATAARRAY_DEFAULT, 0.0f);
}

LONG CImpOgramData::GetDataArray(EDATAVALUETYPE type, CDataArray* array, double startTime, double endTime)
{
    return GetDataArray(type, array, startTime, endTime, CDataScaleInfo(), DATAARRAY_DEFAULT, 0.0f);
}

LONG CImpOgramData::UpdateDataArray(CDataArray* array, double startTime, double endTime)
{
    if (array == nullptr)
        return 0;
    double oldStart = 0.0, oldEnd = 0.0, rate = 0.0, increment = 0.0;
    array->GetAxisLimits(oldStart, oldEnd, rate, increment);
    if (oldStart == startTime && oldEnd == endTime)
        return 0;
    return GetDataArray(array->m_valueType, array, startTime, endTime, array->m_scale, rate, array->m_arrayType,
                        array->m_arrayParameter);
}

LONG CImpOgramData::GetXAxisLabel(char* buffer, int size)
{
    std::string label, unit;
    ogram_.GetContainer()->GetXAxisLabels(channel_, label, unit);
    return CopyText(label, buffer, size);
}

LONG CImpOgramData::GetXAxisUnitString(char* buffer, int size)
{
    std::string label, unit;
    ogram_.GetContainer()->GetXAxisLabels(channel_, label, unit);
    return CopyText(unit, buffer, size);
}

LONG CImpOgramData::GetYAxisLabel(char* buffer, int size)
{
    std::string label, unit;
    ogram_.GetContainer()->GetYAxisLabels(channel_, label, unit);
    return CopyText(label, buffer, size);
}

LONG CImpOgramData::GetYAxisUnitString(char* buffer, int size)
{
    std::string label, unit;
    ogram_.GetContainer()->GetYAxisLabels(channel_, label, unit);
    return CopyText(unit, buffer, size);
}

LONG CImpOgramData::GetTitleStrings(char* title, char* subtitle, int size)
{
    std::string first, second;
    ogram_.GetContainer()->GetTitleStrings(channel_, first, second);
    CopyText(first, title, size);
    return CopyText(second, subtitle, size);
}

int CImpOgramData::IsXAxisTime()
{
    return ogram_.GetContainer()->IsXAxisTime();
}

void CImpOgramData::GetDataName(std::string& name)
{
    ogram_.GetDataName(name);
}

double CImpOgramData::GetMinValue()
{
    TraceReadGuard guard(ogram_.GetLock());
    CRawDataContainer& container = *ogram_.GetContainer();
    return container.GetMinValue(container.GetPhysChannel(channel_));
}

double CImpOgramData::GetMaxValue()
{
    TraceReadGuard guard(ogram_.GetLock());
    CRawDataContainer& container = *ogram_.GetContainer();
    return container.GetMaxValue(container.GetPhysChannel(channel_));
}

LONG CImpOgramData::GetAvailableDataCollectionTypes(CBitVector& types)
{
    types.RemoveAll();
    TraceReadGuard guard(ogram_.GetLock());
    for (const auto& set : ogram_.GetDataSets())
        types += static_cast<int>(set->nCollectionType);
    return 0;
}

int CImpOgramData::IsDataCollectionTypePresent(LONG dataCollectionType)
{
    TraceReadGuard guard(ogram_.GetLock());
    return ogram_.GetNumberOfDataSets(dataCollectionType) > 0 ? TRUE : FALSE;
}
