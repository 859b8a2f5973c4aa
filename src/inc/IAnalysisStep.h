#pragma once
// The contract every fragment-analysis step offers: its name, its property map, the status sink
// that receives its messages and the log filter level. Each step's own interface derives from it.
#include <cstdint>
#include <string>

#include "platform/base/WinTypes.h"
#include "platform/com/Dispatch.h"
#include "inc/IPropertyMap.h"
#include "inc/IStdStatusSink.h"

// Dual.
class IAnalysisStep : public platform::IDispatch {
public:
    VAZ_INTERFACE(IAnalysisStep, platform::IDispatch, "{408B8180-51D6-11D3-B678-080009C16B5C}")

    struct DispId {
        static constexpr platform::DISPID Name = 101;
        static constexpr platform::DISPID Properties = 102;
        static constexpr platform::DISPID StatusSink = 103;
        static constexpr platform::DISPID SetLogFilterLevel = 104;
        static constexpr platform::DISPID reserved_2 = 105;
        static constexpr platform::DISPID reserved_3 = 106;
        static constexpr platform::DISPID reserved_4 = 107;
        static constexpr platform::DISPID reserved_5 = 108;
        static constexpr platform::DISPID reserved_6 = 109;
    };

    // "Name of this step"
    virtual HRESULT get_Name(std::string* name) = 0;
    // "These properties are global to all analyses"
    virtual HRESULT get_Properties(IPropertyMap** map) = 0;
    virtual HRESULT put_Properties(IPropertyMap* map) = 0;
    // "Destination for progress/status messages produced by this step"
    virtual HRESULT get_StatusSink(IStdStatusSink** sink) = 0;
    virtual HRESULT put_StatusSink(IStdStatusSink* sink) = 0;
    // "Sets the log filter level to 0,1,2 to control log detail"
    virtual HRESULT SetLogFilterLevel(std::int16_t newLevel, std::int16_t* oldLevel) = 0;
    virtual HRESULT reserved_2() = 0;
    virtual HRESULT reserved_3() = 0;
    virtual HRESULT reserved_4() = 0;
    virtual HRESULT reserved_5() = 0;
    virtual HRESULT reserved_6() = 0;

protected:
    ~IAnalysisStep() = default;
};
