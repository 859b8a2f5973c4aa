#pragma once
// The numeric rules of a spin edit: the range, the increment, snapping to the increment grid,
// the decimal places shown, the numbering of the spin button's positions (0 at the minimum, one
// step per increment) and the texts. A small value class: callers fill one and hand it to the
// spin edit, which keeps its own copy. Texts are formatted and read in the C locale.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/WinTypes.h"

class YxSpinXlat {
public:
    enum FLAGS : UINT {
        // Values are snapped to minimum + k * increment, and the maximum is extended to the grid.
        SNAP_TO_INCREMENTS = 2,
    };
    enum ERANGE_ERROR : int {
        ERANGE_NONE = 0,
        // A text that is not a number, or a value below the minimum or above the maximum.
        ERANGE_BAD_VALUE = 1,
    };
    // Told of each bad text XlatTextToValue reads, with the user value given with it.
    using ErrorCallback = void (*)(std::intptr_t userValue, ERANGE_ERROR error, YxSpinXlat& xlat);

    // Range 0 to 100, increment 1 (100 positions), no options, 0 decimal places.
    YxSpinXlat();
    YxSpinXlat(const YxSpinXlat&) = default;
    YxSpinXlat& operator=(const YxSpinXlat&) = default;
    virtual ~YxSpinXlat() = default;

    // Ignored when maximum < minimum or the increment is 0; the positions are derived again.
    virtual YxSpinXlat& SetRange(double minimum, double maximum, double increment);
    YxSpinXlat& SetOptions(UINT flags, BOOL on);
    // Also sets the text length to the length of the maximum's text, so call it after SetRange.
    YxSpinXlat& SetDecimalPlaces(int places);
    YxSpinXlat& SetXlatErrorCallback(ErrorCallback callback, std::intptr_t userValue);
    // A copy of the same class, for the caller to own.
    virtual std::unique_ptr<YxSpinXlat> Clone() const;

    double GetMin() const { return m_dMin; }
    double GetMax() const { return m_dMax; }
    double GetIncrement() const { return m_dIncrement; }
    UINT GetOptions() const { return m_nOptions; }
    int GetDecimalPlaces() const { return m_nDecimalPlaces; }
    int GetTextLength() const { return m_nTextLength; }
    int GetIncrementCount() const { return m_nIncrementCount; }
    double GetSpan() const { return m_dSpan; }

    // The grid point nearest to value (halves round up), within minimum and maximum.
    double GetNearestIncrementPoint(double value) const;
    virtual int XlatValueToPos(double value) const;
    virtual std::string XlatValueToText(double value) const;
    virtual double XlatPosToValue(int position) const;
    virtual std::string XlatPosToText(int position) const;
    // The number at the start of text (leading blanks skipped, the rest ignored), within the range
    // (snapped with SNAP_TO_INCREMENTS). A text that is not a number gives the fallback; a bad text
    // is told to the error callback.
    virtual double XlatTextToValue(const char* text, double fallback);

private:
    bool Snaps() const { return (m_nOptions & SNAP_TO_INCREMENTS) != 0; }
    void UpdateDerivedValues();
    void ReportError(ERANGE_ERROR error);

    double m_dMin = 0.0;
    double m_dMax = 100.0;
    double m_dIncrement = 1.0;
    UINT m_nOptions = 0;
    int m_nDecimalPlaces = 0;
    int m_nTextLength = 0;
    int m_nIncrementCount = 0;
    double m_dSpan = 0.0;
    ErrorCallback m_pErrorCallback = nullptr;
    std::intptr_t m_nCallbackUserValue = 0;
};
