#include "platform/com/ErrorInfo.h"

#include "platform/com/ComObject.h"

namespace platform {

namespace {

class PlainErrorInfo final : public ComObject<IErrorInfo, ICreateErrorInfo> {
public:
    HRESULT GetGUID(Guid* guid) override { return CopyOut(guid_, guid); }
    HRESULT GetSource(std::string* source) override { return CopyOut(source_, source); }
    HRESULT GetDescription(std::string* description) override { return CopyOut(description_, description); }
    HRESULT GetHelpFile(std::string* helpFile) override { return CopyOut(helpFile_, helpFile); }
    HRESULT GetHelpContext(DWORD* helpContext) override { return CopyOut(helpContext_, helpContext); }

    HRESULT SetGUID(const Guid& guid) override
    {
        guid_ = guid;
        return S_OK;
    }
    HRESULT SetSource(std::string_view source) override
    {
        source_ = source;
        return S_OK;
    }
    HRESULT SetDescription(std::string_view description) override
    {
        description_ = description;
        return S_OK;
    }
    HRESULT SetHelpFile(std::string_view helpFile) override
    {
        helpFile_ = helpFile;
        return S_OK;
    }
    HRESULT SetHelpContext(DWORD helpContext) override
    {
        helpContext_ = helpContext;
        return S_OK;
    }

private:
    template <class T>
    static HRESULT CopyOut(const T& value, T* target)
    {
        if (target == nullptr) {
            return E_POINTER;
        }
        *target = value;
        return S_OK;
    }

    Guid guid_;
    std::string source_;
    std::string description_;
    std::string helpFile_;
    DWORD helpContext_ = 0;
};

// Released when the thread ends, so an error nobody read does not outlive its thread.
thread_local ComPtr<IErrorInfo> threadErrorInfo;

} // namespace

HRESULT CreateErrorInfo(ICreateErrorInfo** errorInfo)
{
    if (errorInfo == nullptr) {
        return E_POINTER;
    }
    void* created = nullptr;
    const HRESULT result = CreateComObject<PlainErrorInfo>(IidOf<ICreateErrorInfo>(), &created);
    *errorInfo = static_cast<ICreateErrorInfo*>(created);
    return result;
}

HRESULT SetErrorInfo(IErrorInfo* errorInfo)
{
    // Taken out first so that releasing the old object (which may post errors of its own while
    // it is torn down) never meets a half-assigned slot.
    ComPtr<IErrorInfo> old = std::move(threadErrorInfo);
    threadErrorInfo = errorInfo;
    return S_OK;
}

HRESULT GetErrorInfo(IErrorInfo** errorInfo)
{
    if (errorInfo == nullptr) {
        return E_POINTER;
    }
    *errorInfo = threadErrorInfo.Detach();
    return *errorInfo != nullptr ? S_OK : S_FALSE;
}

HRESULT ReportError(HRESULT result, std::string_view source, std::string_view description, const Guid& guid)
{
    ComPtr<ICreateErrorInfo> creator;
    if (FAILED(CreateErrorInfo(creator.ReleaseAndGetAddressOf()))) {
        return result;
    }
    creator->SetSource(source);
    creator->SetDescription(description);
    creator->SetGUID(guid);
    ComPtr<IErrorInfo> info;
    if (SUCCEEDED(creator.QueryInterface(info))) {
        SetErrorInfo(info.Get());
    }
    return result;
}

} // namespace platform
