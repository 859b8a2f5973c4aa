#pragma once
// How a data object scales the values while it produces a data array (CDataArray), and the
// scaling of one value into the output of the requested type.
//
// Scale types: 0 and 3 none; 1 map low..high onto offset..offset + factor, limited to that range;
// 2 the same map without limits; 4 offset + factor x value; 5 the value limited to low..high,
// then offset + factor x value. Any other type leaves the value as it is.
#include "platform/base/WinTypes.h"
#include "system/toolbelt/sequence/DataValueType.h"

class CDataScaleInfo {
public:
    CDataScaleInfo() { SetDefaultValues(); }
    CDataScaleInfo(const CDataScaleInfo&) = default;
    CDataScaleInfo& operator=(const CDataScaleInfo&) = default;
    virtual ~CDataScaleInfo() = default;

    // Type 0, factor 2000000, low 0, high 1, offset 0.
    void SetDefaultValues();

    // Scales value; then the long, float and double outputs become -1 and the output of the
    // requested type (1 long, 2 float, 3 double, 5 the 16-bit one) receives the result, integers
    // truncated towards zero (16-bit: the low 16 bits of the truncated value; a result outside
    // the 32-bit range truncates to 0x80000000). The 16-bit output is written only for type 5.
    // Always 0.
    int ScalePoint(EDATAVALUETYPE type, double value, LONG& longOut, float& floatOut, double& doubleOut,
                   WORD& wordOut) const;

    LONG m_scaleType = 0;
    float m_factor = 0.0f;
    float m_low = 0.0f;
    float m_high = 0.0f;
    float m_offset = 0.0f;
};

// Truncates towards zero as the processor's conversion does: a value that has no 32-bit integer
// (outside the range, infinite, not a number) gives 0x80000000.
LONG TruncateToLong(double value);
