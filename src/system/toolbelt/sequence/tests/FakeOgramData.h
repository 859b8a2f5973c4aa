#pragma once
// Test helper: a channel's data object that answers GetRunTimePoints with a set range and
// records the arguments it was asked with; every other operation is outside what the channel
// array uses and answers nothing.
#include <string>

#include "inc/BaseOgramData.h"

namespace seqtest {

class CFakeOgramData : public CBaseOgramData {
public:
    CFakeOgramData(double start, double end, LONG points) : m_start(start), m_end(end), m_points(points) {}

    LONG GetRunTimePoints(double& startTime, double& endTime, LONG& numberOfPoints, LONG dataCollectionType,
                          int flag) override
    {
        ++m_calls;
        m_lastCollectionType = dataCollectionType;
        m_lastFlag = flag;
        startTime = m_start;
        endTime = m_end;
        numberOfPoints = m_points;
        return -1; // a failure the combining operations must ignore
    }
    LONG GetSamplingRateArray(double*, LONG) override { return 0; }
    double FindMinSampRate(double, double, LONG) override { return 0.0; }
    LONG GetDataArray(EDATAVALUETYPE, CDataArray*, double, double, const CDataScaleInfo&, double, EDATAARRAYTYPE,
                      float) override
    {
        return 0;
    }
    LONG GetDataArray(EDATAVALUETYPE, CDataArray*, double, double, const CDataScaleInfo&, EDATAARRAYTYPE,
                      float) override
    {
        return 0;
    }
    LONG GetDataArray(EDATAVALUETYPE, CDataArray*, double, double, double) override { return 0; }
    LONG GetDataArray(EDATAVALUETYPE, CDataArray*, double, double) override { return 0; }
    LONG UpdateDataArray(CDataArray*, double, double) override { return 0; }
    LONG GetXAxisLabel(char*, int) override { return 0; }
    LONG GetXAxisUnitString(char*, int) override { return 0; }
    LONG GetYAxisLabel(char*, int) override { return 0; }
    LONG GetYAxisUnitString(char*, int) override { return 0; }
    LONG GetTitleStrings(char*, char*, int) override { return 0; }
    int IsXAxisTime() override { return 1; }
    void GetDataName(std::string& name) override { name.clear(); }
    double GetMinValue() override { return 0.0; }
    double GetMaxValue() override { return 0.0; }
    LONG GetAvailableDataCollectionTypes(CBitVector&) override { return 0; }
    int IsDataCollectionTypePresent(LONG) override { return 0; }

    int m_calls = 0;
    LONG m_lastCollectionType = 0;
    int m_lastFlag = 0;

private:
    double m_start;
    double m_end;
    LONG m_points;
};

} // namespace seqtest
