#include "system/toolbelt/widgets/SpinXlat.h"

#include <cmath>
#include <limits>

#include "platform/base/Format.h"
#include "platform/base/NumberText.h"

namespace {

// A double truncated toward zero into an int, saturating instead of overflowing.
int TruncToInt(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    const double truncated = std::trunc(value);
    if (truncated >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (truncated <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(truncated);
}

} // namespace

YxSpinXlat::YxSpinXlat()
{
    UpdateDerivedValues();
}

YxSpinXlat& YxSpinXlat::SetRange(double minimum, double maximum, double increment)
{
    if (maximum < minimum || increment == 0.0) {
        return *this;
    }
    m_dMin = minimum;
    m_dMax = maximum;
    m_dIncrement = increment;
    UpdateDerivedValues();
    return *this;
}

YxSpinXlat& YxSpinXlat::SetOptions(UINT flags, BOOL on)
{
    m_nOptions = on ? (m_nOptions | flags) : (m_nOptions & ~flags);
    return *this;
}

YxSpinXlat& YxSpinXlat::SetDecimalPlaces(int places)
{
    m_nDecimalPlaces = places;
    m_nTextLength = static_cast<int>(XlatValueToText(m_dMax).size());
    return *this;
}

YxSpinXlat& YxSpinXlat::SetXlatErrorCallback(ErrorCallback callback, std::intptr_t userValue)
{
    m_pErrorCallback = callback;
    m_nCallbackUserValue = userValue;
    return *this;
}

std::unique_ptr<YxSpinXlat> YxSpinXlat::Clone() const
{
    return std::make_unique<YxSpinXlat>(*this);
}

void YxSpinXlat::UpdateDerivedValues()
{
    double span = m_dMax - m_dMin;
    if (span == 0.0) {
        return; // a one-value range keeps the positions of the previous one
    }
    int count = TruncToInt(span / m_dIncrement);
    if (count * m_dIncrement != span && Snaps()) {
        ++count;
        m_dMax = m_dMin + count * m_dIncrement;
        span = m_dMax - m_dMin;
    }
    m_nIncrementCount = count;
    m_dSpan = span;
}

double YxSpinXlat::GetNearestIncrementPoint(double value) const
{
    if (!(value >= m_dMin)) {
        return m_dMin; // below, or not a number
    }
    if (value > m_dMax) {
        return m_dMax;
    }
    const double point = m_dMin + m_dIncrement * std::trunc((value - m_dMin) / m_dIncrement);
    return value - point >= m_dIncrement / 2 ? point + m_dIncrement : point;
}

int YxSpinXlat::XlatValueToPos(double value) const
{
    return TruncToInt((GetNearestIncrementPoint(value) - m_dMin) / m_dIncrement);
}

double YxSpinXlat::XlatPosToValue(int position) const
{
    if (position < 0) {
        return m_dMin;
    }
    if (position > m_nIncrementCount) {
        return m_dMax;
    }
    return m_dMin + position * m_dIncrement;
}

std::string YxSpinXlat::XlatPosToText(int position) const
{
    if (position < 0) {
        position = 0;
    } else if (position > m_nIncrementCount) {
        position = m_nIncrementCount;
    }
    return XlatValueToText(XlatPosToValue(position));
}

std::string YxSpinXlat::XlatValueToText(double value) const
{
    if (Snaps()) {
        value = GetNearestIncrementPoint(value);
    } else if (!(value >= m_dMin)) {
        value = m_dMin;
    } else if (value > m_dMax) {
        value = m_dMax;
    }
    if (m_nDecimalPlaces <= 0) {
        return platform::Format("%d", TruncToInt(value));
    }
    const std::string format = platform::Format("%%1.%dlf", m_nDecimalPlaces);
    return platform::Format(format, value);
}

double YxSpinXlat::XlatTextToValue(const char* text, double fallback)
{
    double value = 0.0;
    // Infinities and not-a-number are no values a spin edit can show.
    if (text == nullptr || !platform::ScanDouble(text, value) || !std::isfinite(value)) {
        ReportError(ERANGE_BAD_VALUE);
        return Snaps() ? GetNearestIncrementPoint(fallback) : fallback;
    }
    if (value < m_dMin) {
        ReportError(ERANGE_BAD_VALUE);
        return m_dMin;
    }
    if (value > m_dMax) {
        ReportError(ERANGE_BAD_VALUE);
        return m_dMax;
    }
    return Snaps() ? GetNearestIncrementPoint(value) : value;
}

void YxSpinXlat::ReportError(ERANGE_ERROR error)
{
    if (m_pErrorCallback != nullptr) {
        m_pErrorCallback(m_nCallbackUserValue, error, *this);
    }
}
