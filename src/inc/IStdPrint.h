#pragma once
// The printer contract every print accessory implements (dispatch ids in brackets).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"
#include "platform/com/Dispatch.h"

// Type id {B63E02B0-1D04-11D3-B66F-080009C16B5C}.
enum STDPRINT_RESULT : std::int32_t {
    STDPRINT_FAILED = -1,
    STDPRINT_CANCEL = 0,
    STDPRINT_SUCCEEDED = 1,
};

// Dual, "Standard print accessory interface for VazMk1"; members in slot order.
class IStdPrint : public platform::IDispatch {
public:
    VAZ_INTERFACE(IStdPrint, platform::IDispatch, "{B63E02B1-1D04-11D3-B66F-080009C16B5C}")

    // [601]
    virtual HRESULT put_PrintDestination(std::string_view destination) = 0;
    virtual HRESULT get_PrintDestination(std::string* destination) = 0;
    // [602] Whether the printer may show its own dialogs.
    virtual HRESULT put_EnableUI(VARIANT_BOOL enable) = 0;
    virtual HRESULT get_EnableUI(VARIANT_BOOL* enable) = 0;
    // [603]
    virtual HRESULT get_LastErrorMsg(std::string* message) = 0;
    // [604]
    virtual HRESULT put_StatusSink(platform::IUnknown* sink) = 0;
    virtual HRESULT get_StatusSink(platform::IUnknown** sink) = 0;
    // [605]
    virtual HRESULT put_LandscapeMode(VARIANT_BOOL landscape) = 0;
    virtual HRESULT get_LandscapeMode(VARIANT_BOOL* landscape) = 0;
    // [606]
    virtual HRESULT put_ExtOptions(std::string_view options) = 0;
    virtual HRESULT get_ExtOptions(std::string* options) = 0;
    // [608]
    virtual HRESULT put_HwndParent(LONG window) = 0;
    virtual HRESULT get_HwndParent(LONG* window) = 0;
    // [607]
    virtual HRESULT DoPrint(platform::IUnknown* object, STDPRINT_RESULT* result) = 0;

protected:
    ~IStdPrint() = default;
};
