#include "sequencing/graphics/PlotParameters.h"

#include <algorithm>

CPlotParameters::CPlotParameters() : m_plotInfo(std::make_unique<CPlotInfo>(this)) {}

CPlotParameters::CPlotParameters(const CPlotParameters& other) : CPlotParameters()
{
    *this = other;
}

CPlotParameters& CPlotParameters::operator=(const CPlotParameters& other)
{
    if (this == &other) {
        return *this;
    }
    *m_plotInfo = *other.m_plotInfo;
    m_backgroundColor = other.m_backgroundColor;
    m_foregroundColor = other.m_foregroundColor;
    m_deskBackground = other.m_deskBackground;
    m_deskForeground = other.m_deskForeground;
    m_autoScaleX = other.m_autoScaleX;
    m_autoScaleY = other.m_autoScaleY;
    m_xLabelOn = other.m_xLabelOn;
    m_yLabelOn = other.m_yLabelOn;
    m_xUnitOn = other.m_xUnitOn;
    m_yUnitOn = other.m_yUnitOn;
    m_xManualZoomScrollOn = other.m_xManualZoomScrollOn;
    m_qualityPlotType = other.m_qualityPlotType;
    m_qualityScaleType = other.m_qualityScaleType;
    m_qualityType = other.m_qualityType;
    m_qualityShadingType = other.m_qualityShadingType;
    m_lines = other.m_lines;
    return *this;
}

bool CPlotParameters::operator==(const CPlotParameters& other) const
{
    return *m_plotInfo == *other.m_plotInfo && m_backgroundColor == other.m_backgroundColor &&
           m_foregroundColor == other.m_foregroundColor && m_deskBackground == other.m_deskBackground &&
           m_deskForeground == other.m_deskForeground && m_autoScaleX == other.m_autoScaleX &&
           m_autoScaleY == other.m_autoScaleY && m_xLabelOn == other.m_xLabelOn && m_yLabelOn == other.m_yLabelOn &&
           m_xUnitOn == other.m_xUnitOn && m_yUnitOn == other.m_yUnitOn &&
           m_xManualZoomScrollOn == other.m_xManualZoomScrollOn && m_qualityPlotType == other.m_qualityPlotType &&
           m_qualityScaleType == other.m_qualityScaleType && m_qualityType == other.m_qualityType &&
           m_qualityShadingType == other.m_qualityShadingType && m_lines == other.m_lines;
}

void CPlotParameters::SetLineColor(int index, COLORREF color)
{
    if (index >= 0 && index < LineCount) {
        m_lines[static_cast<std::size_t>(index)].SetColor(color);
    }
}

COLORREF CPlotParameters::GetLineColor(int index) const
{
    return index >= 0 && index < LineCount ? m_lines[static_cast<std::size_t>(index)].GetColor() : 0;
}

void CPlotParameters::SetLineColors(const COLORREF* colors, int count)
{
    for (int i = 0; i < std::min(count, LineCount); ++i) {
        m_lines[static_cast<std::size_t>(i)].SetColor(colors[i]);
    }
}

COLORREF* CPlotParameters::GetLineColors(COLORREF* buffer, int count) const
{
    for (int i = 0; i < std::min(count, LineCount); ++i) {
        buffer[i] = m_lines[static_cast<std::size_t>(i)].GetColor();
    }
    return buffer;
}
