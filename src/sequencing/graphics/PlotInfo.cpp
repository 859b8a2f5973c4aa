#include "sequencing/graphics/PlotInfo.h"

#include <algorithm>

namespace {

// Two doubles differ when one is less or greater than the other (NaN equals everything).
bool SameValue(double a, double b) { return !(a < b) && !(a > b); }

} // namespace

CPlotInfo::CPlotInfo(CPlotParameters*) {}

CPlotInfo& CPlotInfo::operator=(const CPlotInfo& other)
{
    m_mainTitle = other.m_mainTitle;
    m_subTitle = other.m_subTitle;
    m_titleColor = other.m_titleColor;
    m_titleFont = other.m_titleFont;
    m_labelX = other.m_labelX;
    m_labelXFont = other.m_labelXFont;
    m_labelXSize = other.m_labelXSize;
    m_labelXColor = other.m_labelXColor;
    m_axisX1 = other.m_axisX1;
    m_axisX2 = other.m_axisX2;
    m_axisY1 = other.m_axisY1;
    m_axisY2 = other.m_axisY2;
    m_manAxisX1 = other.m_manAxisX1;
    m_manAxisX2 = other.m_manAxisX2;
    m_manAxisY1 = other.m_manAxisY1;
    m_manAxisY2 = other.m_manAxisY2;
    m_labelY = other.m_labelY;
    m_labelYFont = other.m_labelYFont;
    m_labelYSize = other.m_labelYSize;
    m_labelYColor = other.m_labelYColor;
    m_tickX = other.m_tickX;
    m_tickY = other.m_tickY;
    std::copy(std::begin(other.m_qualityColors), std::end(other.m_qualityColors), std::begin(m_qualityColors));
    return *this;
}

bool CPlotInfo::operator==(const CPlotInfo& other) const
{
    return m_mainTitle == other.m_mainTitle && m_subTitle == other.m_subTitle && m_titleFont == other.m_titleFont &&
           m_labelX == other.m_labelX && m_labelY == other.m_labelY && m_labelXFont == other.m_labelXFont &&
           m_labelYFont == other.m_labelYFont && m_titleColor == other.m_titleColor &&
           m_labelXColor == other.m_labelXColor && m_labelYColor == other.m_labelYColor &&
           m_labelXSize == other.m_labelXSize && m_labelYSize == other.m_labelYSize && m_tickX == other.m_tickX &&
           m_tickY == other.m_tickY && std::equal(std::begin(m_qualityColors), std::end(m_qualityColors),
                                                  std::begin(other.m_qualityColors)) &&
           SameValue(m_axisX1, other.m_axisX1) && SameValue(m_axisX2, other.m_axisX2) &&
           SameValue(m_axisY1, other.m_axisY1) && SameValue(m_axisY2, other.m_axisY2) &&
           SameValue(m_manAxisX1, other.m_manAxisX1) && SameValue(m_manAxisX2, other.m_manAxisX2) &&
           SameValue(m_manAxisY1, other.m_manAxisY1) && SameValue(m_manAxisY2, other.m_manAxisY2);
}
