#pragma once
// The dye spectra of a sample and the transform from channel intensities to dye traces.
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

protected:
    ~IDyeSpectra() = default;
};

// Dual.
class IDyeSpectra2 : public IDyeSpectra {
public:
    VAZ_INTERFACE(IDyeSpectra2, IDyeSpectra, "{1E4A4692-0A71-426D-9F79-E251F96DD3B7}")

protected:
    ~IDyeSpectra2() = default;
};
