#pragma once
// The top-level fragment analysis controller; the analyzer object is itself a property map.
#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"
#include "platform/com/Dispatch.h"
#include "inc/IPropertyMap.h"

// Dual, "Top-level fragment analysis controller".
class IFragmentAnalyzer : public IPropertyMap {
public:
    VAZ_INTERFACE(IFragmentAnalyzer, IPropertyMap, "{6E2DFE70-4D23-11D3-B678-080009C16B5C}")

    struct DispId : IPropertyMap::DispId {
        static constexpr platform::DISPID reserved_0 = 23;
        static constexpr platform::DISPID reserved_1 = 24;
        static constexpr platform::DISPID reserved_2 = 25;
        static constexpr platform::DISPID reserved_3 = 26;
        static constexpr platform::DISPID reserved_4 = 27;
        static constexpr platform::DISPID reserved_5 = 28;
        static constexpr platform::DISPID reserved_6 = 29;
    };

    // "Execute an operation supported by the analyzer".
    virtual HRESULT Execute(std::string_view operationName, VARIANT_BOOL* succeeded) = 0;
    virtual HRESULT get_OperationNameCount(LONG* count) = 0;
    virtual HRESULT get_OperationName(LONG index, std::string* name) = 0;
    virtual HRESULT reserved_0() = 0;
    virtual HRESULT reserved_1() = 0;
    virtual HRESULT reserved_2() = 0;
    virtual HRESULT reserved_3() = 0;
    virtual HRESULT reserved_4() = 0;
    virtual HRESULT reserved_5() = 0;
    virtual HRESULT reserved_6() = 0;

protected:
    ~IFragmentAnalyzer() = default;
};
