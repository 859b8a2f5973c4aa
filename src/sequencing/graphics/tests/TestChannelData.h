#pragma once
// Test helpers of the trace graphics: a channel's data object with a known signal that can grow
// as a simulated run goes on, and an owner view whose answers a test sets.
#include <functional>
#include <string>

#include "inc/BaseOgramData.h"
#include "platform/chart/ChartPicture.h"
#include "sequencing/graphics/FragmentPeakInfo.h"
#include "sequencing/graphics/PlotOwnerView.h"
#include "system/toolbelt/objects/TComObject.h"
#include "system/toolbelt/sequence/BaseOgramDataArray.h"
#include "system/toolbelt/sequence/BaseSequence.h"
#include "system/toolbelt/sequence/ChannelIDList.h"

#include <array>
#include <memory>
#include <vector>

namespace plottest {

// Values y(t) at a fixed sampling rate from 0 to the current end time. GetDataArray and
// UpdateDataArray write floats into the array's buffer and keep its count and times, as the
// sample data does: an update writes only the points the array does not hold yet.
class CTestChannelData : public CBaseOgramData {
public:
    CTestChannelData(double rate, double endTime, std::function<float(double)> signal);

    void SetEndTime(double seconds) { m_end = seconds; }
    void FailReads(bool fail) { m_fail = fail; }
    void SetUnits(std::string xUnit, std::string yUnit)
    {
        m_xUnit = std::move(xUnit);
        m_yUnit = std::move(yUnit);
    }
    void SetTitles(std::string title, std::string subtitle)
    {
        m_title = std::move(title);
        m_subtitle = std::move(subtitle);
    }
    int m_reads = 0;
    int m_updates = 0;

    LONG GetRunTimePoints(double& startTime, double& endTime, LONG& numberOfPoints, LONG, int) override;
    LONG GetSamplingRateArray(double*, LONG) override { return 0; }
    double FindMinSampRate(double, double, LONG) override { return m_rate; }
    LONG GetDataArray(EDATAVALUETYPE, CDataArray*, double, double, const CDataScaleInfo&, double, EDATAARRAYTYPE,
                      float) override
    {
        return -1;
    }
    LONG GetDataArray(EDATAVALUETYPE, CDataArray*, double, double, const CDataScaleInfo&, EDATAARRAYTYPE,
                      float) override
    {
        return -1;
    }
    LONG GetDataArray(EDATAVALUETYPE type, CDataArray* array, double start, double stop, double rate) override;
    LONG GetDataArray(EDATAVALUETYPE, CDataArray*, double, double) override { return -1; }
    LONG UpdateDataArray(CDataArray* array, double start, double stop) override;
    LONG GetXAxisLabel(char* buffer, int size) override;
    LONG GetXAxisUnitString(char* buffer, int size) override;
    LONG GetYAxisLabel(char* buffer, int size) override;
    LONG GetYAxisUnitString(char* buffer, int size) override;
    LONG GetTitleStrings(char* title, char* subtitle, int size) override;
    int IsXAxisTime() override { return 1; }
    void GetDataName(std::string& name) override { name = "test"; }
    double GetMinValue() override { return 0.0; }
    double GetMaxValue() override { return 0.0; }
    LONG GetAvailableDataCollectionTypes(CBitVector&) override { return 0; }
    int IsDataCollectionTypePresent(LONG) override { return 1; }

private:
    void Write(CDataArray* array, LONG first, LONG last, double origin, double rate);

    double m_rate;
    double m_end;
    std::function<float(double)> m_signal;
    bool m_fail = false;
    std::string m_xUnit = "Minutes";
    std::string m_yUnit = "cnts";
    std::string m_title = "Sample Data";
    std::string m_subtitle = "Raw";
};

using ChannelData = TComObject<CTestChannelData>;

// A channel whose x axis counts data points (one a second), as analysed sequencing data does.
class CPointChannelData : public CTestChannelData {
public:
    using CTestChannelData::CTestChannelData;
    int IsXAxisTime() override { return 0; }
};

using PointChannelData = TComObject<CPointChannelData>;

// A made-up sequencing trace: bases numbered from 1, a peak every spacing points in the dye of
// its letter (A, C, G, T are dyes 0 to 3), the first peak at spacing.
struct MadeUpSequencing {
    // points: the run's length when longer than the bases need.
    MadeUpSequencing(const std::string& letters, int spacing, int points = 0);

    // The channels of capillary A's four dyes.
    CChannelIDList Channels() const;

    std::string letters;
    int spacing;
    CBaseSequence sequence;
    std::vector<std::unique_ptr<PointChannelData>> dyes;
    CBaseOgramDataArray data;
};

// n letters of a fixed pseudo-random sequence.
std::string MadeUpLetters(int n);

// Four dye channels of capillary A at 2 points a second, dye d running to ends[d] seconds with
// the values signal(d, t).
struct FourDyes {
    FourDyes(const std::array<double, 4>& ends, const std::function<float(int, double)>& signal);

    std::vector<std::unique_ptr<ChannelData>> dyes;
    CBaseOgramDataArray data;
    CChannelIDList channels;
};

// A made-up fragment run of capillary A over 300 seconds at 4 points a second: a peak of dye d
// every 30 seconds from 10 + 5d seconds, of height 400 + 100d, each with its peak record
// (estimated size 50 + its time in seconds).
struct MadeUpFragments {
    MadeUpFragments();

    std::vector<std::unique_ptr<ChannelData>> dyes;
    CBaseOgramDataArray data;
    CChannelIDList channels;
    std::vector<CFragmentPeakInfo> peaks;
};

// Replays the picture into target of a page of the recording printer; the printer's calls.
std::vector<std::string> ReplayOnRecordingPage(const platform::ChartPicture& picture, const platform::PixelRect& target);

class CTestView : public CPlotOwnerView {
public:
    // The plot window reads the application type when it is built.
    explicit CTestView(GraphicsAppType appType = GRAPHICS_ANALYSIS) : m_appType(appType) {}

    GraphicsAppType IsLiveUpdateApp() const override { return m_appType; }
    int GetViewType() const override { return m_viewType; }
    int GetCurrentType() const override { return m_currentType; }
    CBaseOgramDataArray* GetIOGramDataArray() override { return m_dataSet; }
    std::string GetPrintPlotTitle() const override { return {}; }
    void SetPlotTitle(const std::string& title) override { m_plotTitle = title; }

    GraphicsAppType m_appType;
    int m_viewType = 12;
    int m_currentType = 1;
    CBaseOgramDataArray* m_dataSet = nullptr;
    std::string m_plotTitle;
};

} // namespace plottest
