#pragma once
// The errors a time-program check can report, with the operator message each renders from its
// code and arguments (string resources 3600 to 3639, 3521 and 3628 of this library), and the lists
// that own them.
#include <string>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/sequence/SeqList.h"

using tagWYNTIMEPGMERROR = LONG;

class CTimePgmError {
public:
    CTimePgmError() = default;
    CTimePgmError(const CTimePgmError&) = default;
    CTimePgmError& operator=(const CTimePgmError&) = default;
    virtual ~CTimePgmError() = default;

    virtual void Destroy() = 0;
    virtual void SetDefaultValues() = 0;
    virtual void GetStringMessage(std::string& message) const = 0;

    tagWYNTIMEPGMERROR m_nCode = 0;
    LONG m_nEventId = -1;
    int m_nFirstIndex = 0;
};

class CVazTimePgmError : public CTimePgmError {
public:
    CVazTimePgmError() { CVazTimePgmError::SetDefaultValues(); }
    CVazTimePgmError(tagWYNTIMEPGMERROR code, int firstIndex, int secondIndex, LONG eventId);
    CVazTimePgmError(const CVazTimePgmError&) = default;
    CVazTimePgmError& operator=(const CVazTimePgmError&) = default;
    ~CVazTimePgmError() override { CVazTimePgmError::Destroy(); }

    void Destroy() override {}
    void SetDefaultValues() override;
    void GetStringMessage(std::string& message) const override;

    int m_nSecondIndex = 0;
    int m_nCount = 0;
    double m_dFirstValue = 0.0;
    double m_dSecondValue = 0.0;
};

class CTimePgmErrorList : public TSeqList<CTimePgmError> {
public:
    CTimePgmErrorList() = default;
    ~CTimePgmErrorList() override { Destroy(); }
};

class CVazTimePgmErrorList : public CTimePgmErrorList {
public:
    CVazTimePgmErrorList() = default;
    CVazTimePgmErrorList(const CVazTimePgmErrorList& other) { other.CloneList(this); }
    CVazTimePgmErrorList& operator=(const CVazTimePgmErrorList& other)
    {
        if (&other != this)
            other.CloneList(this);
        return *this;
    }

    CTimePgmError* CloneElement(const CTimePgmError* error) const override
    {
        return new CVazTimePgmError(static_cast<const CVazTimePgmError&>(*error));
    }

    int AddError(tagWYNTIMEPGMERROR code, int firstIndex, LONG eventId, int secondIndex, int count);
    int AddError(tagWYNTIMEPGMERROR code, int firstIndex, double firstValue, double secondValue);
};

// The texts the messages are composed of; exposed for the tests of the composition rules.
namespace timepgmerror {
// An integer in decimal, at most 8 characters; a longer text becomes " *******".
std::string IntegerText(LONG value);
// A value with two decimals, at most 16 characters (see the source for the overflow rule).
std::string ValueText(double value);
// %1 to %9 of `pattern` replaced by the arguments (fewer arguments leave the rest empty); "%%"
// stays as it is.
std::string FormatStrings(const std::string& pattern, const std::string* arguments, int count);
} // namespace timepgmerror
