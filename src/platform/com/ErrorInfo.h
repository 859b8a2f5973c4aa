#pragma once
// Rich error information beside an HRESULT: each thread has one slot holding at most one error
// object. Posting replaces what the slot held; reading takes the object out and leaves the slot
// empty, so a reader that wants it kept must post it again.
#include <string>
#include <string_view>

#include "platform/com/ComPtr.h"
#include "platform/com/Unknown.h"

namespace platform {

class IErrorInfo : public IUnknown {
public:
    VAZ_INTERFACE(IErrorInfo, IUnknown, "{1CF2B120-547D-101B-8E65-08002B2BD119}")

    // Each getter returns E_POINTER for a null out-argument.
    virtual HRESULT GetGUID(Guid* guid) = 0;
    virtual HRESULT GetSource(std::string* source) = 0;
    virtual HRESULT GetDescription(std::string* description) = 0;
    virtual HRESULT GetHelpFile(std::string* helpFile) = 0;
    virtual HRESULT GetHelpContext(DWORD* helpContext) = 0;
};

class ICreateErrorInfo : public IUnknown {
public:
    VAZ_INTERFACE(ICreateErrorInfo, IUnknown, "{22F03340-547D-101B-8E65-08002B2BD119}")

    virtual HRESULT SetGUID(const Guid& guid) = 0;
    virtual HRESULT SetSource(std::string_view source) = 0;
    virtual HRESULT SetDescription(std::string_view description) = 0;
    virtual HRESULT SetHelpFile(std::string_view helpFile) = 0;
    virtual HRESULT SetHelpContext(DWORD helpContext) = 0;
};

// Asked by a caller that got a failure from an object: whether the object posts error
// information for calls through the interface `iid`.
class ISupportErrorInfo : public IUnknown {
public:
    VAZ_INTERFACE(ISupportErrorInfo, IUnknown, "{DF0B3D60-548F-101B-8E65-08002B2BD119}")

    // S_OK when calls through `iid` post error information, S_FALSE otherwise.
    virtual HRESULT InterfaceSupportsErrorInfo(const Guid& iid) = 0;

protected:
    ~ISupportErrorInfo() = default;
};

// A new plain error object (all fields empty) that offers both interfaces.
HRESULT CreateErrorInfo(ICreateErrorInfo** errorInfo);

// Stores the object in the calling thread's slot (a null object empties it). Always S_OK.
HRESULT SetErrorInfo(IErrorInfo* errorInfo);

// Takes the thread's error object: S_OK and the object (with its reference) when there was one,
// S_FALSE and null when the slot was empty; the slot is empty afterwards either way.
HRESULT GetErrorInfo(IErrorInfo** errorInfo);

// Posts a plain error object with the description, source and GUID, and returns `result`, so
// failing code can write `return ReportError(E_FAIL, "Source", "what went wrong");`.
HRESULT ReportError(HRESULT result, std::string_view source, std::string_view description,
                    const Guid& guid = GUID_NULL);

} // namespace platform
