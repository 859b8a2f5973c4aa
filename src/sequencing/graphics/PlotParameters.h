#pragma once
// Everything a trace display applies to its chart: the plot info, the colours, the switches and
// the line records of the 128 sequential channel indexes. A value record; nothing of it is stored.
#include <array>
#include <memory>
#include <string>

#include "sequencing/graphics/LineInfo.h"
#include "sequencing/graphics/PlotInfo.h"

class CPlotParameters {
public:
    static constexpr int LineCount = 128;

    CPlotParameters();
    // A default record, then assigned.
    CPlotParameters(const CPlotParameters& other);
    // Copies what the comparison compares; the view type stays.
    CPlotParameters& operator=(const CPlotParameters& other);
    virtual ~CPlotParameters() = default;

    // The view type takes no part.
    bool operator==(const CPlotParameters& other) const;
    bool operator!=(const CPlotParameters& other) const { return !(*this == other); }

    CPlotInfo* GetPlotInfo() { return m_plotInfo.get(); }
    const CPlotInfo* GetPlotInfo() const { return m_plotInfo.get(); }

    BOOL GetAutoScaleX() const { return m_autoScaleX; }
    void SetAutoScaleX(BOOL on) { m_autoScaleX = on; }
    BOOL GetAutoScaleY() const { return m_autoScaleY; }
    void SetAutoScaleY(BOOL on) { m_autoScaleY = on; }
    BOOL GetXLabelOn() const { return m_xLabelOn; }
    void SetXLabelOn(BOOL on) { m_xLabelOn = on; }
    BOOL GetYLabelOn() const { return m_yLabelOn; }
    void SetYLabelOn(BOOL on) { m_yLabelOn = on; }
    BOOL GetXUnitOn() const { return m_xUnitOn; }
    void SetXUnitOn(BOOL on) { m_xUnitOn = on; }
    BOOL GetYUnitOn() const { return m_yUnitOn; }
    void SetYUnitOn(BOOL on) { m_yUnitOn = on; }
    COLORREF GetBackgndColor() const { return m_backgroundColor; }
    void SetBackgndColor(COLORREF color) { m_backgroundColor = color; }
    COLORREF GetForegndColor() const { return m_foregroundColor; }
    void SetForegndColor(COLORREF color) { m_foregroundColor = color; }
    COLORREF GetDeskBackgnd() const { return m_deskBackground; }
    void SetDeskBackgnd(COLORREF color) { m_deskBackground = color; }
    COLORREF GetDeskForegnd() const { return m_deskForeground; }
    void SetDeskForegnd(COLORREF color) { m_deskForeground = color; }
    BOOL GetXManualZoomScrollOn() const { return m_xManualZoomScrollOn; }
    void SetXManualZoomScrollOn(BOOL on) { m_xManualZoomScrollOn = on; }
    int GetViewType() const { return m_viewType; }
    void SetViewType(int type) { m_viewType = type; }
    int GetQualityPlotType() const { return m_qualityPlotType; }
    void SetQualityPlotType(int type) { m_qualityPlotType = type; }
    int GetQualityScaleType() const { return m_qualityScaleType; }
    void SetQualityScaleType(int type) { m_qualityScaleType = type; }
    int GetQualityType() const { return m_qualityType; }
    void SetQualityType(int type) { m_qualityType = type; }
    int GetQualityShadingType() const { return m_qualityShadingType; }
    void SetQualityShadingType(int type) { m_qualityShadingType = type; }

    // Forwarded to the plot info.
    const std::string& GetLabelX() const { return m_plotInfo->GetLabelX(); }
    void SetLabelX(const std::string& text) { m_plotInfo->SetLabelX(text); }
    const std::string& GetLabelY() const { return m_plotInfo->GetLabelY(); }
    void SetLabelY(const std::string& text) { m_plotInfo->SetLabelY(text); }
    double GetAxisX1() const { return m_plotInfo->GetAxisX1(); }
    void SetAxisX1(double value) { m_plotInfo->SetAxisX1(value); }
    double GetAxisX2() const { return m_plotInfo->GetAxisX2(); }
    void SetAxisX2(double value) { m_plotInfo->SetAxisX2(value); }
    double GetAxisY1() const { return m_plotInfo->GetAxisY1(); }
    void SetAxisY1(double value) { m_plotInfo->SetAxisY1(value); }
    double GetAxisY2() const { return m_plotInfo->GetAxisY2(); }
    void SetAxisY2(double value) { m_plotInfo->SetAxisY2(value); }
    double GetManAxisX1() const { return m_plotInfo->GetManAxisX1(); }
    void SetManAxisX1(double value) { m_plotInfo->SetManAxisX1(value); }
    double GetManAxisX2() const { return m_plotInfo->GetManAxisX2(); }
    void SetManAxisX2(double value) { m_plotInfo->SetManAxisX2(value); }
    double GetManAxisY1() const { return m_plotInfo->GetManAxisY1(); }
    void SetManAxisY1(double value) { m_plotInfo->SetManAxisY1(value); }
    double GetManAxisY2() const { return m_plotInfo->GetManAxisY2(); }
    void SetManAxisY2(double value) { m_plotInfo->SetManAxisY2(value); }

    // Index 0 to 127; other indexes are ignored (colour 0).
    void SetLineColor(int index, COLORREF color);
    COLORREF GetLineColor(int index) const;
    // The first min(count, 128) lines.
    void SetLineColors(const COLORREF* colors, int count);
    COLORREF* GetLineColors(COLORREF* buffer, int count) const;
    CLineInfo& GetLineInfo(int index) { return m_lines[static_cast<std::size_t>(index)]; }
    const CLineInfo& GetLineInfo(int index) const { return m_lines[static_cast<std::size_t>(index)]; }

private:
    std::unique_ptr<CPlotInfo> m_plotInfo;
    COLORREF m_backgroundColor = 0xFFFFFF;
    COLORREF m_foregroundColor = 0;
    COLORREF m_deskBackground = 0xC0C0C0;
    COLORREF m_deskForeground = 0;
    BOOL m_autoScaleX = 1, m_autoScaleY = 1;
    BOOL m_xLabelOn = 1, m_yLabelOn = 1;
    BOOL m_xUnitOn = 1, m_yUnitOn = 1;
    BOOL m_xManualZoomScrollOn = 0;
    int m_viewType = -1;
    int m_qualityPlotType = 1;
    int m_qualityScaleType = 0;
    int m_qualityType = 0;
    int m_qualityShadingType = 0;
    std::array<CLineInfo, LineCount> m_lines;
};
