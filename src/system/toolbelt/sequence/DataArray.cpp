#include "system/toolbelt/sequence/DataArray.h"

#include <cstdint>
#include <cstring>

namespace {

// The buffer's points are read bytewise: a lent buffer need not be aligned for its type.
template <class T>
T PointAt(const void* buffer, LONG index)
{
    T value;
    std::memcpy(&value, static_cast<const BYTE*>(buffer) + static_cast<std::size_t>(index) * sizeof(T),
                sizeof(T));
    return value;
}

bool IsIntegerType(EDATAVALUETYPE type)
{
    return type == DATAVALUE_LONG || type == DATAVALUE_WORD;
}

} // namespace

CDataArray::CDataArray()
{
    SetDefaultValues();
}

CDataArray::CDataArray(const CDataArray& other)
{
    CopyFrom(other);
}

CDataArray& CDataArray::operator=(const CDataArray& other)
{
    if (&other != this) {
        ReleaseMemory();
        CopyFrom(other);
    }
    return *this;
}

CDataArray::~CDataArray()
{
    ReleaseMemory();
}

void CDataArray::CopyFrom(const CDataArray& other)
{
    m_valueType = other.m_valueType;
    m_channel = other.m_channel;
    m_arrayType = other.m_arrayType;
    m_storeValue = other.m_storeValue;
    m_arrayParameter = other.m_arrayParameter;
    m_startTime = other.m_startTime;
    m_endTime = other.m_endTime;
    m_rate = other.m_rate;
    for (int i = 0; i < 3; ++i) {
        m_storeValues[i] = other.m_storeValues[i];
    }
    m_scale = other.m_scale;
    m_numberOfPoints = other.m_numberOfPoints;
    m_firstIndex = other.m_firstIndex;
    m_lastIndex = other.m_lastIndex;
    m_currentIndex = other.m_currentIndex;
    m_currentTime = other.m_currentTime;
    m_storeFlag = other.m_storeFlag;
    m_storeCount = other.m_storeCount;
    m_storeIndex = other.m_storeIndex;
    m_buffer = other.m_buffer;
    m_noBuffer = other.m_noBuffer;
    // Two owners of one buffer would free it twice: the source stays its only owner.
    m_ownsBuffer = m_buffer != nullptr ? FALSE : other.m_ownsBuffer;
}

void CDataArray::SetDefaultValues()
{
    m_valueType = DATAVALUE_DOUBLE;
    m_channel = -1;
    m_arrayType = DATAARRAY_DEFAULT;
    m_storeValue = 0;
    m_arrayParameter = 0.0f;
    m_startTime = 0.0;
    m_endTime = 0.0;
    m_rate = 0.0;
    for (double& value : m_storeValues) {
        value = 0.0;
    }
    m_scale.SetDefaultValues();
    m_numberOfPoints = 0;
    m_firstIndex = 0;
    m_lastIndex = 0;
    m_currentIndex = 0;
    m_currentTime = 0.0;
    m_storeFlag = 0;
    m_storeCount = 0;
    m_storeIndex = -1;
}

LONG CDataArray::RunIndex(double runTime) const
{
    if (runTime < m_startTime) {
        return 0;
    }
    if (runTime > m_endTime) {
        return m_numberOfPoints;
    }
    return TruncateToLong((runTime - m_startTime) * m_rate + 1e-8);
}

double CDataArray::RunTime(LONG index) const
{
    if (!(m_rate > 0.0)) {
        return 0.0;
    }
    double time = index / m_rate + m_startTime;
    if (time < m_startTime) {
        time = m_startTime;
    }
    if (time > m_endTime) {
        time = m_endTime;
    }
    return time;
}

LONG CDataArray::GetAxisLimits(double& start, double& end, double& rate, double& increment) const
{
    start = m_startTime;
    end = m_endTime;
    rate = m_rate;
    increment = m_rate > 0.0 ? 1.0 / m_rate : 0.0;
    return m_numberOfPoints;
}

LONG CDataArray::GetAxisValues(LONG step, LONG firstIndex, LONG lastIndex, double* values) const
{
    const double increment = GetArrayIncrement();
    if (values == nullptr || m_numberOfPoints <= 0 || !(GetArrayRate() > 0.0) || !(increment > 0.0)) {
        return 0;
    }
    const double delta = step > 1 ? increment * step : increment;
    const double first = RunTime(firstIndex);
    const double last = RunTime(lastIndex);
    LONG written = 0;
    for (double time = first; time <= last && time <= m_endTime; time = first + written * delta) {
        values[written++] = time;
    }
    return written;
}

LONG CDataArray::GetAxisValues(LONG step, double startTime, double endTime, double* values) const
{
    return GetAxisValues(step, RunIndex(startTime), RunIndex(endTime), values);
}

double CDataArray::GetArrayRate() const
{
    return m_rate;
}

double CDataArray::GetArrayIncrement() const
{
    const double rate = GetArrayRate();
    return rate > 0.0 ? 1.0 / rate : 0.0;
}

void CDataArray::SetAxisLimits(double start, double end, double rate)
{
    m_rate = rate;
    SetAxisLimits(start, end);
}

void CDataArray::SetAxisLimits(double start, double end)
{
    m_startTime = start;
    m_endTime = end;
    if (m_currentIndex < 0 || m_numberOfPoints < 0) {
        m_currentIndex = 0;
    } else if (m_currentIndex > m_numberOfPoints) {
        m_currentIndex = m_numberOfPoints;
    }
    m_currentTime = RunTime(m_currentIndex);
}

template <class T>
T CDataArray::SumPoints(LONG firstIndex, LONG lastIndex) const
{
    T sum = 0;
    if (ClampToBuffer(firstIndex, lastIndex, sizeof(T))) {
        for (LONG index = firstIndex; index <= lastIndex; ++index) {
            sum += PointAt<T>(m_buffer, index);
        }
    }
    return sum;
}

bool CDataArray::ClampToBuffer(LONG& firstIndex, LONG& lastIndex, LONG elementBytes) const
{
    const LONG held = GetDataSize() / elementBytes;
    if (firstIndex < 0) {
        firstIndex = 0;
    }
    if (lastIndex > held - 1) {
        lastIndex = held - 1;
    }
    return firstIndex <= lastIndex;
}

LONG CDataArray::intLSumDataPoint(LONG firstIndex, LONG lastIndex) const
{
    const bool words = m_valueType == DATAVALUE_WORD;
    if (!ClampToBuffer(firstIndex, lastIndex, words ? 2 : 4)) {
        return 0;
    }
    // Unsigned arithmetic: the sum wraps as a 32-bit integer sum does.
    std::uint32_t sum = 0;
    for (LONG index = firstIndex; index <= lastIndex; ++index) {
        sum += words ? PointAt<WORD>(m_buffer, index) : static_cast<std::uint32_t>(PointAt<LONG>(m_buffer, index));
    }
    return static_cast<LONG>(sum);
}

float CDataArray::intFSumDataPoint(LONG firstIndex, LONG lastIndex) const
{
    return SumPoints<float>(firstIndex, lastIndex);
}

double CDataArray::intDSumDataPoint(LONG firstIndex, LONG lastIndex) const
{
    return SumPoints<double>(firstIndex, lastIndex);
}

LONG CDataArray::LSumDataPoint(LONG firstIndex, LONG lastIndex) const
{
    if (IsIntegerType(m_valueType)) {
        return intLSumDataPoint(firstIndex, lastIndex);
    }
    if (m_valueType == DATAVALUE_FLOAT) {
        return TruncateToLong(intFSumDataPoint(firstIndex, lastIndex) + 0.5);
    }
    return TruncateToLong(intDSumDataPoint(firstIndex, lastIndex) + 0.5);
}

float CDataArray::FSumDataPoint(LONG firstIndex, LONG lastIndex) const
{
    if (IsIntegerType(m_valueType)) {
        return static_cast<float>(intLSumDataPoint(firstIndex, lastIndex));
    }
    if (m_valueType == DATAVALUE_FLOAT) {
        return intFSumDataPoint(firstIndex, lastIndex);
    }
    return static_cast<float>(intDSumDataPoint(firstIndex, lastIndex));
}

double CDataArray::DSumDataPoint(LONG firstIndex, LONG lastIndex) const
{
    if (IsIntegerType(m_valueType)) {
        return intLSumDataPoint(firstIndex, lastIndex);
    }
    if (m_valueType == DATAVALUE_FLOAT) {
        return intFSumDataPoint(firstIndex, lastIndex);
    }
    return intDSumDataPoint(firstIndex, lastIndex);
}

LONG CDataArray::LSumDataPoint(double startTime, double endTime) const
{
    return LSumDataPoint(RunIndex(startTime), RunIndex(endTime));
}

float CDataArray::FSumDataPoint(double startTime, double endTime) const
{
    return FSumDataPoint(RunIndex(startTime), RunIndex(endTime));
}

double CDataArray::DSumDataPoint(double startTime, double endTime) const
{
    return DSumDataPoint(RunIndex(startTime), RunIndex(endTime));
}

void CDataArray::SetDataPointer(void* buffer, BOOL owns)
{
    if (buffer != m_buffer) {
        ReleaseMemory();
    }
    m_buffer = buffer;
    if (buffer != nullptr) {
        m_noBuffer = FALSE;
        m_ownsBuffer = owns;
    } else {
        m_noBuffer = TRUE;
        m_ownsBuffer = TRUE;
    }
}

LONG CDataArray::GetDataSize() const
{
    if (m_buffer == nullptr) {
        return 0;
    }
    const std::int64_t size =
        (static_cast<std::int64_t>(m_lastIndex) - m_firstIndex + 1) * DataValueBytes(m_valueType);
    // A size that no buffer could have means no usable points.
    return size > 0 && size <= INT32_MAX ? static_cast<LONG>(size) : 0;
}

void CDataArray::ReleaseMemory()
{
    if (m_ownsBuffer && m_buffer != nullptr) {
        delete[] static_cast<BYTE*>(m_buffer);
    }
    m_buffer = nullptr;
}
