#pragma once
// A fragment peak of the fragment object server: its condition, size, height, area and allele.
#include "platform/base/WinTypes.h"
#include "platform/com/Dispatch.h"

// Dual.
class IPeak : public platform::IDispatch {
public:
    VAZ_INTERFACE(IPeak, platform::IDispatch, "{6C0C3CEC-D736-11D2-877E-00A0C9B6CD6C}")

protected:
    ~IPeak() = default;
};

// Dual.
class IPeak2 : public IPeak {
public:
    VAZ_INTERFACE(IPeak2, IPeak, "{3D8CD926-070A-44AF-B58D-527FCFFB1B9C}")

protected:
    ~IPeak2() = default;
};

// The listener a peak tells of a changed property; implemented by the peak's owner.
class IPeakChanged : public platform::IUnknown {
public:
    VAZ_INTERFACE(IPeakChanged, platform::IUnknown, "{36653214-34E5-4CB3-BEB1-B56DD819EA7F}")

protected:
    ~IPeakChanged() = default;
};
