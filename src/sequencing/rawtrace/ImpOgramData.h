#pragma once
// One logical channel of a trace as the trace interface of the class library (CBaseOgramData):
// run time range, sampling rates, display arrays for a window, axis texts, minimum and maximum,
// data sets. Graphics, output and the monitors hold these views; the data stay in the trace.
// A collection-type argument of -1 means the type of the view's channel, -2 every type. Views are
// made through TComObject, which supplies their IUnknown.
#include "inc/BaseOgramData.h"

class CComOgramData;

class CImpOgramData : public CBaseOgramData {
public:
    CImpOgramData(CComOgramData& ogram, int channel) : ogram_(ogram), channel_(channel) {}

    LONG GetRunTimePoints(double& startTime, double& endTime, LONG& numberOfPoints, LONG dataCollectionType,
                          int trimEnd) override;
    // The rates of the sets of the type in list order; -30996 without an array.
    LONG GetSamplingRateArray(double* rates, LONG dataCollectionType) override;
    double FindMinSampRate(double startTime, double endTime, LONG dataCollectionType) override;
    LONG GetDataArray(EDATAVALUETYPE type, CDataArray* array, double startTime, double endTime,
                      const CDataScaleInfo& scale, double rate, EDATAARRAYTYPE arrayType, float arrayParameter) override;
    LONG GetDataArray(EDATAVALUETYPE type, CDataArray* array, double startTime, double endTime,
                      const CDataScaleInfo& scale, EDATAARRAYTYPE arrayType, float arrayParameter) override;
    LONG GetDataArray(EDATAVALUETYPE type, CDataArray* array, double startTime, double endTime, double rate) override;
    LONG GetDataArray(EDATAVALUETYPE type, CDataArray* array, double startTime, double endTime) override;
    LONG UpdateDataArray(CDataArray* array, double startTime, double endTime) override;
    LONG GetXAxisLabel(char* buffer, int size) override;
    LONG GetXAxisUnitString(char* buffer, int size) override;
    LONG GetYAxisLabel(char* buffer, int size) override;
    LONG GetYAxisUnitString(char* buffer, int size) override;
    LONG GetTitleStrings(char* title, char* subtitle, int size) override;
    int IsXAxisTime() override;
    void GetDataName(std::string& name) override;
    double GetMinValue() override;
    double GetMaxValue() override;
    LONG GetAvailableDataCollectionTypes(CBitVector& types) override;
    int IsDataCollectionTypePresent(LONG dataCollectionType) override;

    void SetOgramChannel(int channel)
    {
        if (channel >= 0)
            channel_ = channel;
    }
    int GetOgramChannel() const { return channel_; }

private:
    LONG ResolveType(LONG dataCollectionType) const;

    CComOgramData& ogram_;
    int channel_;
};
