#pragma once
// The data object of one data channel's trace (raw fluorescence, analysed data, currents,
// voltages, temperatures): an implementation object of the sample-data component, which gives
// every operation its meaning. The class library only holds these objects per channel
// (CBaseOgramDataArray) and combines their run-time ranges.
#include <string>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/objects/BaseImpObject.h"
#include "system/toolbelt/sequence/DataArray.h"
#include "system/toolbelt/sequence/DataScaleInfo.h"
#include "system/toolbelt/sequence/DataValueType.h"
#include "system/toolbelt/tools/BitVector.h"

class CBaseOgramData : public CBaseImpObject {
public:
    // Over the data sets of the data collection type (-2: any), the earliest start time, the
    // latest end time and the number of points, all 0 without data; a non-zero flag leaves out
    // the trailing points the data store reports. 0.
    virtual LONG GetRunTimePoints(double& startTime, double& endTime, LONG& numberOfPoints,
                                  LONG dataCollectionType, int flag) = 0;
    virtual LONG GetSamplingRateArray(double* rates, LONG length) = 0;
    virtual double FindMinSampRate(double startTime, double endTime, LONG dataCollectionType) = 0;
    virtual LONG GetDataArray(EDATAVALUETYPE type, CDataArray* array, double startTime, double endTime,
                              const CDataScaleInfo& scale, double rate, EDATAARRAYTYPE arrayType,
                              float arrayParameter) = 0;
    virtual LONG GetDataArray(EDATAVALUETYPE type, CDataArray* array, double startTime, double endTime,
                              const CDataScaleInfo& scale, EDATAARRAYTYPE arrayType, float arrayParameter) = 0;
    virtual LONG GetDataArray(EDATAVALUETYPE type, CDataArray* array, double startTime, double endTime,
                              double rate) = 0;
    virtual LONG GetDataArray(EDATAVALUETYPE type, CDataArray* array, double startTime, double endTime) = 0;
    // Extends an array already filled.
    virtual LONG UpdateDataArray(CDataArray* array, double startTime, double endTime) = 0;
    virtual LONG GetXAxisLabel(char* buffer, int size) = 0;
    virtual LONG GetXAxisUnitString(char* buffer, int size) = 0;
    virtual LONG GetYAxisLabel(char* buffer, int size) = 0;
    virtual LONG GetYAxisUnitString(char* buffer, int size) = 0;
    virtual LONG GetTitleStrings(char* title, char* subtitle, int size) = 0;
    virtual int IsXAxisTime() = 0;
    virtual void GetDataName(std::string& name) = 0;
    virtual double GetMinValue() = 0;
    virtual double GetMaxValue() = 0;
    virtual LONG GetAvailableDataCollectionTypes(CBitVector& types) = 0;
    virtual int IsDataCollectionTypePresent(LONG dataCollectionType) = 0;
};
