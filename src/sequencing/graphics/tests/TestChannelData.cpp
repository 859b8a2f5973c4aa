#include "TestChannelData.h"

#include <cmath>
#include <cstring>

namespace plottest {

namespace {

LONG Put(char* buffer, int size, const std::string& text)
{
    if (buffer == nullptr || size < 1) {
        return 0;
    }
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return 0;
}

} // namespace

CTestChannelData::CTestChannelData(double rate, double endTime, std::function<float(double)> signal)
    : m_rate(rate), m_end(endTime), m_signal(std::move(signal))
{
}

LONG CTestChannelData::GetRunTimePoints(double& startTime, double& endTime, LONG& numberOfPoints, LONG, int)
{
    startTime = 0.0;
    endTime = m_end;
    numberOfPoints = m_end > 0.0 ? static_cast<LONG>(m_end * m_rate) + 1 : 0;
    return 0;
}

void CTestChannelData::Write(CDataArray* array, LONG first, LONG last, double origin, double rate)
{
    float* buffer = static_cast<float*>(array->GetDataPointer());
    for (LONG i = first; i < last; ++i) {
        buffer[i - first] = m_signal(origin + i / rate);
    }
}

LONG CTestChannelData::GetDataArray(EDATAVALUETYPE, CDataArray* array, double start, double stop, double rate)
{
    ++m_reads;
    if (m_fail || array == nullptr || array->GetDataPointer() == nullptr || rate <= 0.0) {
        return -1;
    }
    const LONG count = static_cast<LONG>(std::lround((stop - start) * rate)) + 1;
    Write(array, 0, count, start, rate);
    array->m_numberOfPoints = count;
    array->m_startTime = start;
    array->m_endTime = start + (count - 1) / rate;
    array->m_rate = rate;
    return 0;
}

LONG CTestChannelData::UpdateDataArray(CDataArray* array, double, double stop)
{
    ++m_updates;
    if (m_fail || array == nullptr || array->GetDataPointer() == nullptr || array->m_rate <= 0.0) {
        return -1;
    }
    const LONG total = static_cast<LONG>(std::lround((stop - array->m_startTime) * array->m_rate)) + 1;
    Write(array, array->m_numberOfPoints, total, array->m_startTime, array->m_rate);
    array->m_numberOfPoints = std::max(total, array->m_numberOfPoints);
    array->m_endTime = array->m_startTime + (array->m_numberOfPoints - 1) / array->m_rate;
    return 0;
}

LONG CTestChannelData::GetXAxisLabel(char* buffer, int size) { return Put(buffer, size, "Time"); }
LONG CTestChannelData::GetXAxisUnitString(char* buffer, int size) { return Put(buffer, size, m_xUnit); }
LONG CTestChannelData::GetYAxisLabel(char* buffer, int size) { return Put(buffer, size, "Signal"); }
LONG CTestChannelData::GetYAxisUnitString(char* buffer, int size) { return Put(buffer, size, m_yUnit); }

LONG CTestChannelData::GetTitleStrings(char* title, char* subtitle, int size)
{
    Put(title, size, m_title);
    Put(subtitle, size, m_subtitle);
    return 0;
}

} // namespace plottest
