#pragma once
// The dye spectra of a sample and the transform from channel intensities to dye traces.
#include <cstdint>

#include "platform/base/WinTypes.h"
#include "platform/com/Dispatch.h"
#include "inc/FragmentTypes.h"

// Dual.
class IDyeSpectra : public platform::IDispatch {
public:
    VAZ_INTERFACE(IDyeSpectra, platform::IDispatch, "{6C0C3CDC-D736-11D2-877E-00A0C9B6CD6C}")

    // Each copies the 16 values into the object.
    virtual HRESULT PutWholeSpectraMatrix(const SMatrix& spectra) = 0;
    virtual HRESULT PutWholeElectropherogramToDyeTraceMatrix(const SMatrix& transform) = 0;
    // Each copies the 16 values out, channel after channel, dyes within a channel.
    virtual HRESULT GetWholeSpectraMatrix(SMatrix* /*spectra*/) { return E_NOTIMPL; }
    virtual HRESULT GetWholeElectropherogramToDyeTraceMatrix(SMatrix* /*transform*/) { return E_NOTIMPL; }
    // Channel and dye 0 to 3, else E_INVALIDARG.
    virtual HRESULT get_SpectraMatrix(std::int16_t /*channel*/, std::int16_t /*dye*/, float* /*value*/) { return E_NOTIMPL; }
    virtual HRESULT put_SpectraMatrix(std::int16_t /*channel*/, std::int16_t /*dye*/, float /*value*/) { return E_NOTIMPL; }
    virtual HRESULT get_ElectropherogramToDyeTraceMatrix(std::int16_t /*channel*/, std::int16_t /*dye*/,
                                                         float* /*value*/) { return E_NOTIMPL; }
    virtual HRESULT put_ElectropherogramToDyeTraceMatrix(std::int16_t /*channel*/, std::int16_t /*dye*/,
                                                         float /*value*/) { return E_NOTIMPL; }
    // True (-1) when some channel weighs into the dye's trace.
    virtual HRESULT get_DyePresent(std::int16_t /*dye*/, VARIANT_BOOL* /*present*/) { return E_NOTIMPL; }

protected:
    ~IDyeSpectra() = default;
};

// Dual.
class IDyeSpectra2 : public IDyeSpectra {
public:
    VAZ_INTERFACE(IDyeSpectra2, IDyeSpectra, "{1E4A4692-0A71-426D-9F79-E251F96DD3B7}")

    // The spectra matrix becomes the system's default dye spectra; E_FAIL when refused.
    virtual HRESULT SetAsSystemDyeSpectra() { return E_NOTIMPL; }

protected:
    ~IDyeSpectra2() = default;
};
