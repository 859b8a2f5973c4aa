#pragma once
// The population names of the allele lists.
#include "platform/base/WinTypes.h"
#include "platform/com/Dispatch.h"

// Dual.
class IAlleleListPopulations : public platform::IDispatch {
public:
    VAZ_INTERFACE(IAlleleListPopulations, platform::IDispatch, "{FE94A2E1-2F8D-11D3-9478-00A0C9975D2C}")

protected:
    ~IAlleleListPopulations() = default;
};
