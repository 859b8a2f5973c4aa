#include "sequencing/graphics/LayerElement.h"

#include <algorithm>
#include <cmath>

#include "sequencing/graphics/PlotWnd.h"

CLayerElement::CLayerElement(CPlotWnd* owner, const char*, int channel, int subset, COLORREF color,
                             float migrationOffset)
    : m_owner(owner), m_migrationOffset(migrationOffset), m_channel(channel), m_subset(subset), m_color(color)
{
    if (owner != nullptr) {
        m_minutes = owner->GetConvertToMinutes();
    }
}

void CLayerElement::SetDataRangeX(double xMin, double xMax)
{
    m_xMin = xMin;
    m_xMax = xMax;
}

void CLayerElement::SetDataRangeY(double yMin, double yMax)
{
    m_yMin = yMin;
    m_yMax = yMax;
}

LONG CLayerElement::GetDataPoints(double& xMin, double& xMax, LONG& points)
{
    xMin = m_xMin;
    xMax = m_xMax;
    points = m_totalPoints;
    return 0;
}

namespace {

template <class T>
T* RowOf(CDynMem* buffer, int subset)
{
    if (buffer == nullptr || subset < 0 || subset >= buffer->GetNoOfRows()) {
        return nullptr;
    }
    return reinterpret_cast<T*>(buffer->GetStrPtr() + buffer->GetRowStart(subset));
}

} // namespace

float* CLayerElement::XValues() const { return m_owner ? RowOf<float>(m_owner->GetXBuffer(), m_subset) : nullptr; }
float* CLayerElement::YValues() const { return m_owner ? RowOf<float>(m_owner->GetYBuffer(), m_subset) : nullptr; }
DWORD* CLayerElement::PointColors() const
{
    return m_owner ? RowOf<DWORD>(m_owner->GetColorBuffer(), m_subset) : nullptr;
}

float CLayerElement::DGetY(const void*, double x) const
{
    const float* ys = YValues();
    if (ys == nullptr || m_totalPoints < 1) {
        return 0.0f;
    }
    const double width = (m_xMax - m_xMin) / m_totalPoints;
    LONG index = width != 0.0 ? static_cast<LONG>((x - m_xMin) / width + 0.001) : 0;
    index = std::clamp<LONG>(index, 0, m_totalPoints - 1);
    return ys[index];
}

void CLayerElement::CountAppend(LONG count)
{
    m_pointsBefore = m_totalPoints;
    m_lastAppend = count;
    m_totalPoints += count;
}

void CLayerElement::WidenOwnerXRange()
{
    if (m_owner->GetXOgramMin() > m_xMin) {
        m_owner->SetXOgramMin(m_xMin);
    }
    m_owner->SetXOgramMax(m_xMax);
}

int CLayerElement::InitializeXData(LONG count, double xStart, double rate, BOOL extraRoom)
{
    if (count < 1 || m_owner == nullptr || m_owner->GetXBuffer() == nullptr || rate <= 0.0) {
        return 0;
    }
    const LONG room = extraRoom ? std::max(count, m_owner->GetMaxAllocSize()) : count;
    float* row = nullptr;
    LONG offset = 0;
    if (m_owner->GetXBuffer()->SetRowNullData(m_subset, room, &row, &offset, FALSE) == nullptr) {
        return 0;
    }
    const bool fragment = m_owner->GetAppType() == GRAPHICS_FRAGMENT;
    DWORD* colors = nullptr;
    LONG colorOffset = 0;
    if (fragment && m_owner->GetColorBuffer() != nullptr &&
        m_owner->GetColorBuffer()->SetRowNullData(m_subset, room, &colors, &colorOffset, FALSE) == nullptr) {
        colors = nullptr;
    }
    row = XValues() + offset; // the colour reservation cannot move the x block, but stay exact
    const int viewType = m_owner->OwnerViewType();
    const bool fragmentX = fragment && (viewType == 2 || viewType == 5);
    for (LONG i = 0; i < count; ++i) {
        const double t = i / rate;
        if (!fragment) {
            row[i] = static_cast<float>(m_minutes ? xStart + t : xStart + i / (rate / m_nativeRate));
        } else {
            if (colors != nullptr) {
                colors[colorOffset + i] = m_color;
            }
            if (fragmentX) {
                row[i] = static_cast<float>(m_migrationOffset != 0.0f
                                                ? t + (xStart - m_migrationOffset / (m_nativeRate * 60.0))
                                                : xStart + t);
            }
        }
    }
    CountAppend(count);
    if (fragmentX) {
        m_xMin = row[0];
        m_xMax = row[count - 1];
    } else {
        m_xMin = xStart;
        m_xMax = !m_minutes && m_owner->OwnerCurrentType() != 0 ? xStart + (count - 1) / (rate / m_nativeRate)
                                                                 : xStart + (count - 1) / rate;
    }
    WidenOwnerXRange();
    return 1;
}

int CLayerElement::ReInitializeXData(LONG count, double xStart, double rate)
{
    if (count < 1 || m_owner == nullptr || m_owner->GetXBuffer() == nullptr || rate <= 0.0) {
        return 0;
    }
    float* row = nullptr;
    LONG offset = 0;
    if (m_owner->GetXBuffer()->SetRowNullData(m_subset, count, &row, &offset, FALSE) == nullptr) {
        return 0;
    }
    DWORD* colors = nullptr;
    LONG colorOffset = 0;
    if (m_owner->GetAppType() == GRAPHICS_FRAGMENT && m_owner->GetColorBuffer() != nullptr &&
        m_owner->GetColorBuffer()->SetRowNullData(m_subset, count, &colors, &colorOffset, FALSE) == nullptr) {
        colors = nullptr;
    }
    for (LONG i = 0; i < count; ++i) {
        row[offset + i] = static_cast<float>(xStart + i / rate);
        if (colors != nullptr) {
            colors[colorOffset + i] = m_color;
        }
    }
    CountAppend(count);
    m_xMin = xStart;
    m_xMax = xStart + (count - 1) / rate;
    WidenOwnerXRange();
    return 1;
}
