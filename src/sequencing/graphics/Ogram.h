#pragma once
// A chart line filled from a channel's data object: it chooses the display rate, aligns the
// range to it, reads the values straight into the plot window's y buffer, computes the x
// values and, in the live data monitor, appends new points as the run goes on.
#include <memory>
#include <string>

#include "inc/BaseOgramData.h"
#include "sequencing/graphics/GraphicsTypes.h"
#include "sequencing/graphics/LayerElement.h"
#include "system/toolbelt/objects/ComSmartPtr.h"
#include "system/toolbelt/sequence/DataArray.h"

// A range aligned to a display rate: start and stop fall on whole steps, points counts them.
struct AlignedRange {
    double start = 0.0;
    double stop = 0.0;
    LONG points = 0;
};
AlignedRange AlignToDisplayRate(double from, double to, double displayRate, double nativeRate);

class COgram : public CLayerElement {
public:
    // Reads the data object's whole run (unless readWholeRun is cleared: then nothing is read).
    COgram(CPlotWnd* owner, const char* name, CBaseOgramData* data, int channel, int subset, COLORREF color,
           GraphicsAppType appType, BOOL excludeExtrapolation, BOOL minutes, BOOL useDisplayRate,
           double displayRate, BOOL placeholder, float migrationOffset, BOOL readWholeRun = TRUE);
    // Reads start to stop.
    COgram(CPlotWnd* owner, const char* name, CBaseOgramData* data, int channel, int subset, COLORREF color,
           double start, double stop, GraphicsAppType appType, BOOL excludeExtrapolation, BOOL minutes,
           BOOL useDisplayRate, double displayRate, BOOL placeholder, float migrationOffset);
    COgram(const COgram& other);
    COgram& operator=(const COgram&) = delete;
    ~COgram() override;

    double StartTime() const { return m_startTime; }
    double StopTime() const { return m_stopTime; }
    void SetDataRate(double rate) { m_displayRateGiven = rate; }
    double GetDisplayRate() const { return m_useDisplayRate ? m_displayRateGiven : m_nativeRate; }
    bool IsInitialized() const { return m_initialized != 0; }
    // The result of the construction's read: 1 when the trace holds points.
    int InitResult() const { return m_initResult; }

    // The first two arguments are not used.
    int ReInitializeOgramData(double, double, double rate, BOOL useRate);
    UPDATE_IOGRAM_DATA_RES UpdateOgramData(double& start, double& stop);
    UPDATE_IOGRAM_DATA_RES UpdateOgramData(double from, double to, double& start, double& stop);
    void RemoveDataArray() { m_dataArray.reset(); }

    LONG GetDataPoints(double& xMin, double& xMax, LONG& points) override;
    // Buffer sizes 1 to 80 (labels) and 1 to 30 (titles); other sizes write nothing.
    void GetXAxisLabel(char* buffer, int size);
    void GetYAxisLabel(char* buffer, int size);
    void GetPlotTitle(char* title, char* subtitle, int size);

private:
    int InitializeOgramData(double from, double to, double& start, double& stop);
    int InitializeWholeRun();

    BOOL m_useDisplayRate = 0;
    double m_displayRateGiven = 0.0;
    BOOL m_placeholder = 0;
    double m_minutesUnit = 1.0;
    TComSmartPtr<CBaseOgramData> m_data;
    std::unique_ptr<CDataArray> m_dataArray;
    double m_effectiveRate = 0.0;
    double m_displayRate = 0.0;
    double m_startTime = 0.0;
    double m_stopTime = 0.0;
    int m_initialized = 0;
    int m_initResult = 0;
    GraphicsAppType m_appType = GRAPHICS_ANALYSIS;
    BOOL m_excludeExtrapolation = 0;
    double m_requestedStart = 0.0;
    double m_requestedStop = 0.0;
};
