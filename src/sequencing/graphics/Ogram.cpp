#include "sequencing/graphics/Ogram.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/base/Format.h"
#include "sequencing/graphics/PlotWnd.h"

namespace {

constexpr LONG kLargeUpdate = 250;  // more new points than this make the window resend whole arrays
constexpr int kDataText = 30;       // characters taken of the data object's texts
constexpr int kRateValueType = 2;   // the value type of GetDataArray the traces read

// Copies text into buffer of size (cut to size - 1 characters); nothing for a size outside
// 1..limit.
void PutText(char* buffer, int size, int limit, const std::string& text)
{
    if (buffer == nullptr || size < 1 || size > limit) {
        return;
    }
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

std::string DataText(CBaseOgramData* data, LONG (CBaseOgramData::*get)(char*, int))
{
    char text[kDataText + 1] = {};
    (data->*get)(text, kDataText + 1);
    text[kDataText] = '\0';
    return text;
}

bool UnitIsEmpty(const std::string& unit) { return unit.empty() || unit[0] == ' '; }

} // namespace

AlignedRange AlignToDisplayRate(double from, double to, double displayRate, double nativeRate)
{
    AlignedRange range{from, to, 0};
    if (nativeRate <= 0.0) {
        return range;
    }
    const double nativeStep = 1.0 / nativeRate;
    const double step = 1.0 / (displayRate > 0.0 ? displayRate : nativeRate);
    if (nativeStep < step) {
        range.stop -= step - nativeStep;
    }
    LONG i = static_cast<LONG>(from / step + 0.0001);
    range.start = step * i;
    if (from > range.start + 0.0001) {
        ++i;
        range.start = step * i;
    }
    const LONG j = static_cast<LONG>(range.stop / step + 0.0001);
    range.stop = step * j;
    range.points = j == i ? 0 : j - i + 1;
    return range;
}

COgram::COgram(CPlotWnd* owner, const char* name, CBaseOgramData* data, int channel, int subset, COLORREF color,
               GraphicsAppType appType, BOOL excludeExtrapolation, BOOL minutes, BOOL useDisplayRate,
               double displayRate, BOOL placeholder, float migrationOffset, BOOL readWholeRun)
    : CLayerElement(owner, name, channel, subset, color, migrationOffset),
      m_useDisplayRate(useDisplayRate),
      m_displayRateGiven(displayRate),
      m_placeholder(placeholder),
      m_minutesUnit(minutes ? 60.0 : 1.0),
      m_data(data),
      m_dataArray(std::make_unique<CDataArray>()),
      m_appType(appType),
      m_excludeExtrapolation(excludeExtrapolation)
{
    m_minutes = minutes;
    if (readWholeRun) {
        m_initResult = InitializeWholeRun();
    }
}

COgram::COgram(CPlotWnd* owner, const char* name, CBaseOgramData* data, int channel, int subset, COLORREF color,
               double start, double stop, GraphicsAppType appType, BOOL excludeExtrapolation, BOOL minutes,
               BOOL useDisplayRate, double displayRate, BOOL placeholder, float migrationOffset)
    : COgram(owner, name, data, channel, subset, color, appType, excludeExtrapolation, minutes, useDisplayRate,
             displayRate, placeholder, migrationOffset, FALSE)
{
    double first = 0.0, last = 0.0;
    m_initResult = InitializeOgramData(start, stop, first, last);
}

COgram::COgram(const COgram& other)
    : CLayerElement(other),
      m_useDisplayRate(other.m_useDisplayRate),
      m_displayRateGiven(other.m_displayRateGiven),
      m_placeholder(other.m_placeholder),
      m_minutesUnit(other.m_minutesUnit),
      m_data(other.m_data),
      m_dataArray(other.m_dataArray ? std::make_unique<CDataArray>(*other.m_dataArray) : nullptr),
      m_effectiveRate(other.m_effectiveRate),
      m_displayRate(other.m_displayRate),
      m_startTime(other.m_startTime),
      m_stopTime(other.m_stopTime),
      m_initialized(other.m_initialized),
      m_initResult(other.m_initResult),
      m_appType(other.m_appType),
      m_excludeExtrapolation(other.m_excludeExtrapolation),
      m_requestedStart(other.m_requestedStart),
      m_requestedStop(other.m_requestedStop)
{
}

COgram::~COgram() = default;

int COgram::InitializeWholeRun()
{
    if (m_data.Get() == nullptr) {
        return 0;
    }
    double from = 0.0, to = 0.0;
    LONG points = 0;
    m_data->GetRunTimePoints(from, to, points, -1, m_excludeExtrapolation);
    double start = 0.0, stop = 0.0;
    return InitializeOgramData(from, to, start, stop);
}

int COgram::InitializeOgramData(double from, double to, double& start, double& stop)
{
    m_totalPoints = m_pointsBefore = m_lastAppend = m_lastBatch = 0;
    start = stop = 0.0;
    if (m_data.Get() == nullptr || m_owner == nullptr || m_owner->GetYBuffer() == nullptr) {
        return 0;
    }
    m_nativeRate = m_data->FindMinSampRate(m_startTime, m_stopTime, -1);
    m_displayRate = m_useDisplayRate ? m_displayRateGiven : m_nativeRate;
    m_effectiveRate = m_displayRate;

    const AlignedRange range = AlignToDisplayRate(from, to, m_displayRate, m_nativeRate);
    m_startTime = m_requestedStart = range.start;
    m_stopTime = m_requestedStop = range.stop;
    if (range.points < 1) {
        m_owner->SetXOgramMin(0.0);
        m_owner->SetXOgramMax(5.0);
        return 0;
    }

    LONG count = range.points;
    if (!m_dataArray) {
        m_dataArray = std::make_unique<CDataArray>();
    }
    LONG allocation = m_owner->GetMaxAllocSize();
    if (m_useDisplayRate && m_displayRate > 0.0 && m_displayRate < m_nativeRate && m_appType != GRAPHICS_LIVE) {
        allocation /= std::max<LONG>(1, static_cast<LONG>(m_nativeRate / m_displayRate));
    }
    BOOL extraRoom = m_placeholder;
    if (allocation != -1 && allocation > count) {
        count = allocation;
        extraRoom = TRUE;
    }
    float* row = nullptr;
    LONG offset = 0;
    if (m_owner->GetYBuffer()->SetRowNullData(m_subset, count, &row, &offset, m_placeholder) == nullptr) {
        return 0;
    }
    m_dataArray->SetDataPointer(row + offset, FALSE);
    if (!m_placeholder &&
        m_data->GetDataArray(static_cast<EDATAVALUETYPE>(kRateValueType), m_dataArray.get(), m_requestedStart,
                             m_requestedStop, m_displayRate) < 0) {
        return 0;
    }

    const double step = 1.0 / m_effectiveRate;
    start = m_startTime;
    stop = m_stopTime + step;
    CPlotRect& update = m_owner->GetUpdateRect();
    update.SetXLeft(m_startTime / m_minutesUnit);
    update.SetXRight((m_stopTime + step) / m_minutesUnit);

    double xStart = m_startTime;
    if (m_minutes) {
        xStart /= m_minutesUnit;
        m_effectiveRate *= m_minutesUnit;
    }
    const int result = InitializeXData(range.points, xStart, m_effectiveRate, extraRoom);
    m_initialized = 1;
    return result;
}

int COgram::ReInitializeOgramData(double, double, double rate, BOOL useRate)
{
    if (useRate) {
        m_useDisplayRate = useRate;
        m_displayRateGiven = rate;
    }
    m_initialized = 0;
    m_initResult = InitializeWholeRun();
    return m_initResult;
}

UPDATE_IOGRAM_DATA_RES COgram::UpdateOgramData(double& start, double& stop)
{
    if (m_data.Get() == nullptr) {
        return UPDATE_IOGRAM_DATA_FAILED;
    }
    double from = 0.0, to = 0.0;
    LONG points = 0;
    m_data->GetRunTimePoints(from, to, points, -1, m_excludeExtrapolation);
    return UpdateOgramData(from, to, start, stop);
}

UPDATE_IOGRAM_DATA_RES COgram::UpdateOgramData(double from, double to, double& start, double& stop)
{
    if (!m_initialized) {
        return InitializeOgramData(from, to, start, stop) ? UPDATE_IOGRAM_INITIALIZED : UPDATE_IOGRAM_NOTHING_NEW;
    }
    const double displayRate = GetDisplayRate();
    const AlignedRange range = AlignToDisplayRate(from, to, displayRate, m_nativeRate);
    const double previousStop = m_requestedStop;
    m_requestedStart = range.start;
    m_requestedStop = range.stop;
    if (range.stop <= previousStop || range.points < 1 || range.points <= m_totalPoints) {
        return UPDATE_IOGRAM_NOTHING_NEW;
    }
    const LONG newPoints = range.points - m_totalPoints;
    if (newPoints > kLargeUpdate) {
        m_owner->SetResendFlag(1);
    }
    const double step = 1.0 / displayRate;
    m_startTime = m_stopTime + step;
    m_stopTime = range.stop;
    start = m_startTime - step;
    stop = m_stopTime + step;
    m_effectiveRate = displayRate;

    float* row = nullptr;
    LONG offset = 0;
    if (m_owner->GetYBuffer()->SetRowNullData(m_subset, newPoints, &row, &offset, FALSE) == nullptr) {
        return UPDATE_IOGRAM_DATA_FAILED;
    }
    m_dataArray->SetDataPointer(row + offset, FALSE);
    const LONG valuesBefore = m_dataArray->m_numberOfPoints;
    if (m_data->UpdateDataArray(m_dataArray.get(), m_requestedStart, m_requestedStop) < 0) {
        return UPDATE_IOGRAM_DATA_FAILED;
    }
    const double xStart = m_minutes ? m_startTime / m_minutesUnit : m_startTime;
    const double xRate = m_minutes ? displayRate * m_minutesUnit : displayRate;
    if (!ReInitializeXData(newPoints, xStart, xRate)) {
        return UPDATE_IOGRAM_DATA_FAILED;
    }
    m_startTime = range.start;
    if (m_dataArray->m_endTime > 0.0) {
        start = std::min(m_dataArray->m_endTime - step, start);
        const LONG divisor = std::max<LONG>(1, static_cast<LONG>(m_nativeRate / displayRate));
        m_lastBatch = std::max(m_lastBatch, (m_dataArray->m_numberOfPoints - valuesBefore) / divisor);
    }
    return UPDATE_IOGRAM_APPENDED;
}

LONG COgram::GetDataPoints(double& xMin, double& xMax, LONG& points)
{
    xMin = xMax = 0.0;
    points = 0;
    if (m_data.Get() == nullptr) {
        return 0;
    }
    return m_data->GetRunTimePoints(xMin, xMax, points, -1, m_excludeExtrapolation);
}

void COgram::GetXAxisLabel(char* buffer, int size)
{
    std::string label = "Time (Minutes)";
    if (m_data.Get() != nullptr) {
        const std::string name = DataText(m_data.Get(), &CBaseOgramData::GetXAxisLabel);
        const std::string unit = DataText(m_data.Get(), &CBaseOgramData::GetXAxisUnitString);
        label = m_minutes ? platform::Format("%s (Minutes)", name.c_str())
                : UnitIsEmpty(unit) ? name
                                    : platform::Format("%s (%s)", name.c_str(), unit.c_str());
    }
    PutText(buffer, size, 80, label);
}

void COgram::GetYAxisLabel(char* buffer, int size)
{
    std::string label = "Activity (cnts)";
    if (m_data.Get() != nullptr) {
        const std::string name = DataText(m_data.Get(), &CBaseOgramData::GetYAxisLabel);
        const std::string unit = DataText(m_data.Get(), &CBaseOgramData::GetYAxisUnitString);
        label = UnitIsEmpty(unit) ? name : platform::Format("%s (%s)", name.c_str(), unit.c_str());
    }
    PutText(buffer, size, 80, label);
}

void COgram::GetPlotTitle(char* title, char* subtitle, int size)
{
    std::string main = "Analyzed Data", sub;
    if (m_data.Get() != nullptr) {
        char mainText[kDataText + 1] = {}, subText[kDataText + 1] = {};
        m_data->GetTitleStrings(mainText, subText, kDataText + 1);
        mainText[kDataText] = subText[kDataText] = '\0';
        main = mainText;
        sub = subText;
    }
    PutText(title, size, 30, main);
    PutText(subtitle, size, 30, sub);
}
