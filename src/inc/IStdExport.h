#pragma once
// The exporter contract every export accessory implements (dispatch ids in brackets).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"
#include "platform/com/Dispatch.h"

// Type id {A01E8571-1D18-11D3-B66F-080009C16B5C}.
enum STDEXPORT_RESULT : std::int32_t {
    STDEXPORT_FAILED = -1,
    STDEXPORT_CANCEL = 0,
    STDEXPORT_SUCCEEDED = 1,
};

// Dual, "Standard export accessory interface for VazMk1".
class IStdExport : public platform::IDispatch {
public:
    VAZ_INTERFACE(IStdExport, platform::IDispatch, "{0BF501D2-1D1B-11D3-B66F-080009C16B5C}")

    // [701] The file to write.
    virtual HRESULT put_OutputFilename(std::string_view fileName) = 0;
    virtual HRESULT get_OutputFilename(std::string* fileName) = 0;
    // [702]
    virtual HRESULT put_EnableUI(VARIANT_BOOL enable) = 0;
    virtual HRESULT get_EnableUI(VARIANT_BOOL* enable) = 0;
    // [703]
    virtual HRESULT get_LastErrorMsg(std::string* message) = 0;
    // [704]
    virtual HRESULT put_StatusSink(platform::IUnknown* sink) = 0;
    virtual HRESULT get_StatusSink(platform::IUnknown** sink) = 0;
    // [705]
    virtual HRESULT put_ExtOptions(std::string_view options) = 0;
    virtual HRESULT get_ExtOptions(std::string* options) = 0;
    // [706]
    virtual HRESULT DoExport(platform::IUnknown* object, STDEXPORT_RESULT* result) = 0;
    // [707]
    virtual HRESULT put_ExportFormat(LONG format) = 0;
    virtual HRESULT get_ExportFormat(LONG* format) = 0;

protected:
    ~IStdExport() = default;
};
