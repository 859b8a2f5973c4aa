#include "system/toolbelt/sequence/DataScaleInfo.h"

#include <cmath>
#include <cstdint>
#include <limits>

LONG TruncateToLong(double value)
{
    constexpr double below = static_cast<double>(std::numeric_limits<std::int32_t>::min()) - 1.0;
    constexpr double above = static_cast<double>(std::numeric_limits<std::int32_t>::max()) + 1.0;
    if (!(value > below && value < above)) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<LONG>(value);
}

void CDataScaleInfo::SetDefaultValues()
{
    m_scaleType = 0;
    m_factor = 2000000.0f;
    m_low = 0.0f;
    m_high = 1.0f;
    m_offset = 0.0f;
}

int CDataScaleInfo::ScalePoint(EDATAVALUETYPE type, double value, LONG& longOut, float& floatOut,
                               double& doubleOut, WORD& wordOut) const
{
    const double factor = m_factor;
    const double low = m_low;
    const double high = m_high;
    const double offset = m_offset;
    double result = value;
    switch (m_scaleType) {
    case 1:
        if (value >= high) {
            result = offset + factor;
        } else if (value <= low) {
            result = offset;
        } else {
            result = offset + factor * (value - low) / (high - low);
        }
        break;
    case 2:
        result = offset + factor * (value - low) / (high - low);
        break;
    case 4:
        result = offset + factor * value;
        break;
    case 5: {
        double limited = value;
        if (limited < low) {
            limited = low;
        }
        if (limited > high) {
            limited = high;
        }
        result = offset + factor * limited;
        break;
    }
    default:
        break;
    }

    longOut = -1;
    floatOut = -1.0f;
    doubleOut = -1.0;
    switch (type) {
    case DATAVALUE_LONG:
        longOut = TruncateToLong(result);
        break;
    case DATAVALUE_FLOAT:
        floatOut = static_cast<float>(result);
        break;
    case DATAVALUE_DOUBLE:
        doubleOut = result;
        break;
    case DATAVALUE_WORD:
        wordOut = static_cast<WORD>(static_cast<std::uint32_t>(TruncateToLong(result)) & 0xFFFFu);
        break;
    default:
        break;
    }
    return 0;
}
