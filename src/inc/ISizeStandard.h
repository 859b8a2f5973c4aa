#pragma once
// A size standard: the reference dye and the fragment lengths of a ladder.
#include <cstdint>

#include "platform/base/WinTypes.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Variant.h"

// Dual.
class ISizeStandard : public platform::IDispatch {
public:
    VAZ_INTERFACE(ISizeStandard, platform::IDispatch, "{035E3B40-F6B1-11D2-8789-00A0C9B6CD6C}")

    // The reference dye, 0-based.
    virtual HRESULT get_Dye(std::int16_t* dye) = 0;
    virtual HRESULT get_NumFragments(std::int16_t* count) = 0;
    // Copies the first min(count, held) lengths in bases; E_FAIL with no fragments, E_INVALIDARG
    // for count <= 0.
    virtual HRESULT GetFragments(std::int16_t count, std::int16_t* fragments) = 0;
    // Any value is kept.
    virtual HRESULT put_Dye(std::int16_t /*dye*/) { return E_NOTIMPL; }
    // A one-dimensional VT_I2 array of the lengths; E_FAIL with no fragments.
    virtual HRESULT get_FragmentsVAR(platform::Variant* /*fragments*/) { return E_NOTIMPL; }
    // A one-dimensional array of 1 to 500 VT_I2 or VT_I4 lengths of 0 to 30000.
    virtual HRESULT put_FragmentsVAR(const platform::Variant& /*fragments*/) { return E_NOTIMPL; }
    // 0 to 500 lengths of 1 to 30000.
    virtual HRESULT PutFragments(std::int16_t /*count*/, const std::int16_t* /*fragments*/) { return E_NOTIMPL; }
    // Dye 0, deviation 0 and the 21 fragments of the default ladder.
    virtual HRESULT SetDefaultValues() { return E_NOTIMPL; }

protected:
    ~ISizeStandard() = default;
};

// Dual.
class ISizeStandard2 : public ISizeStandard {
public:
    VAZ_INTERFACE(ISizeStandard2, ISizeStandard, "{E37F334B-429B-4482-8367-1B06CC05EB43}")

    // Bases.
    virtual HRESULT get_StdDevApparentVTrueSize(float* deviation) = 0;
    virtual HRESULT put_StdDevApparentVTrueSize(float deviation) = 0;

protected:
    ~ISizeStandard2() = default;
};
