#pragma once
// The top-level fragment analysis controller; the analyzer object is itself a property map.
#include "platform/base/WinTypes.h"
#include "platform/com/Dispatch.h"
#include "inc/IPropertyMap.h"

// Dual, "Top-level fragment analysis controller".
class IFragmentAnalyzer : public IPropertyMap {
public:
    VAZ_INTERFACE(IFragmentAnalyzer, IPropertyMap, "{6E2DFE70-4D23-11D3-B678-080009C16B5C}")

protected:
    ~IFragmentAnalyzer() = default;
};
