#pragma once
// The batch fragment analyzer and its events.
#include "platform/base/WinTypes.h"
#include "platform/com/Dispatch.h"

// Dual.
class IVazFragmentAnalyzer : public platform::IDispatch {
public:
    VAZ_INTERFACE(IVazFragmentAnalyzer, platform::IDispatch, "{8E367A29-AEF7-483A-BE72-C977C8275F15}")

protected:
    ~IVazFragmentAnalyzer() = default;
};

// Dispatch-only event interface.
class _IVazFragmentAnalyzerEvents : public platform::IDispatch {
public:
    VAZ_INTERFACE(_IVazFragmentAnalyzerEvents, platform::IDispatch, "{BF840E2C-A2F5-4D9A-8EEC-2F9A11F1A942}")

protected:
    ~_IVazFragmentAnalyzerEvents() = default;
};
