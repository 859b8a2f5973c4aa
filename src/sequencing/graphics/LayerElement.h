#pragma once
// The plot layer's record of one chart line (subset): its channel, subset number and colour,
// where its values lie in the plot window's point buffers, and its data range.
#include "platform/base/WinTypes.h"
#include "system/toolbelt/display/ColorInfo.h"

class CPlotWnd;

class CLayerElement {
public:
    CLayerElement() = default;
    // The name is not kept.
    CLayerElement(CPlotWnd* owner, const char* name, int channel, int subset, COLORREF color, float migrationOffset);
    CLayerElement(const CLayerElement&) = default;
    CLayerElement& operator=(const CLayerElement&) = default;
    virtual ~CLayerElement() = default;

    void SetChanNum(int channel) { m_channel = channel; }
    int GetChanNum() const { return m_channel; }
    int GetSubsetNum() const { return m_subset; }
    void SetOgramColor(COLORREF color) { m_color = color; }
    COLORREF GetOgramColor() const { return m_color; }
    void SetDataRangeX(double xMin, double xMax);
    void SetDataRangeY(double yMin, double yMax);
    // The element's own x range and total points.
    virtual LONG GetDataPoints(double& xMin, double& xMax, LONG& points);
    double GetYvalue() const { return 0.0; }
    // The y value nearest to x.
    float DGetY(const void* ignored, double x) const;
    void DataAlign() {}
    void DataFit() {}

    // Reserves count x values for the subset (and point colours in the fragment view) and fills
    // them from xStart at rate points a unit; 0 for a count below 1 or a refused reservation.
    int InitializeXData(LONG count, double xStart, double rate, BOOL extraRoom);
    // Appends count x values from xStart at rate.
    int ReInitializeXData(LONG count, double xStart, double rate);

    LONG TotalPoints() const { return m_totalPoints; }
    LONG PointsBeforeLastAppend() const { return m_pointsBefore; }
    LONG LastAppendCount() const { return m_lastAppend; }
    LONG LastBatchCount() const { return m_lastBatch; }
    double XMin() const { return m_xMin; }
    double XMax() const { return m_xMax; }
    double NativeRate() const { return m_nativeRate; }
    float MigrationOffset() const { return m_migrationOffset; }

    // This element's rows in the owner's buffers, located afresh (growth moves the block).
    float* XValues() const;
    float* YValues() const;
    DWORD* PointColors() const;

protected:
    void CountAppend(LONG count);
    void WidenOwnerXRange();

    CPlotWnd* m_owner = nullptr;
    float m_migrationOffset = 0.0f;
    double m_nativeRate = 1.0;
    BOOL m_minutes = 0;
    LONG m_totalPoints = 0;
    LONG m_pointsBefore = 0;
    LONG m_lastAppend = 0;
    LONG m_lastBatch = 0; // the second count of the last append, raised by live updates
    double m_yMax = 0.0, m_yMin = 0.0, m_xMax = 0.0, m_xMin = 0.0;
    int m_channel = -1;
    int m_subset = 0;
    COLORREF m_color = 0;
};
