#pragma once
// A size standard: the reference dye and the fragment lengths of a ladder.
#include "platform/base/WinTypes.h"
#include "platform/com/Dispatch.h"

// Dual.
class ISizeStandard : public platform::IDispatch {
public:
    VAZ_INTERFACE(ISizeStandard, platform::IDispatch, "{035E3B40-F6B1-11D2-8789-00A0C9B6CD6C}")

protected:
    ~ISizeStandard() = default;
};

// Dual.
class ISizeStandard2 : public ISizeStandard {
public:
    VAZ_INTERFACE(ISizeStandard2, ISizeStandard, "{E37F334B-429B-4482-8367-1B06CC05EB43}")

protected:
    ~ISizeStandard2() = default;
};
