#pragma once
// The importer contract every import accessory implements (dispatch ids in brackets).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"
#include "platform/com/Dispatch.h"

// Type id {0BF501D1-1D1B-11D3-B66F-080009C16B5C}.
enum STDIMPORT_RESULT : std::int32_t {
    STDIMPORT_FAILED = -1,
    STDIMPORT_CANCEL = 0,
    STDIMPORT_SUCCEEDED = 1,
};

// Dual, "Standard import accessory interface for VazMk1".
class IStdImport : public platform::IDispatch {
public:
    VAZ_INTERFACE(IStdImport, platform::IDispatch, "{A01E8572-1D18-11D3-B66F-080009C16B5C}")

    // [701] The file to read.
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
    virtual HRESULT DoImport(platform::IUnknown* object, STDIMPORT_RESULT* result) = 0;
    // [707]
    virtual HRESULT put_ImportFormat(LONG format) = 0;
    virtual HRESULT get_ImportFormat(LONG* format) = 0;
    // [708]
    virtual HRESULT put_Project(LONG project) = 0;
    virtual HRESULT get_Project(LONG* project) = 0;

protected:
    ~IStdImport() = default;
};
