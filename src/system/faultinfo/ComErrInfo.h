#pragma once
// One entry of the thread's error chain. A new entry takes the thread's current error
// information as its predecessor, which is how nested failures form a chain from the newest
// (outermost) entry to the oldest.
#include <string>
#include <string_view>

#include "inc/IComErrInfo.h"
#include "platform/com/ComObject.h"
#include "platform/com/ErrorInfo.h"

class ComErrInfo final : public platform::ComObject<IComErrInfo, platform::IErrorInfo, platform::ICreateErrorInfo> {
public:
    ComErrInfo();
    ~ComErrInfo() override;

    // IComErrInfo
    HRESULT AppendMessageText(std::string_view text) override;
    HRESULT get_SourceAddress(LONG* address) override;
    HRESULT put_SourceAddress(LONG address) override;
    HRESULT GetMessageText(std::int16_t maxDepth, eComErrOptions options, std::string* text) override;
    HRESULT get_PrevErrorInfo(platform::IErrorInfo** previous) override;
    HRESULT put_PrevErrorInfo(platform::IErrorInfo* previous) override;
    HRESULT get_HResult(LONG* result) override;
    HRESULT put_HResult(LONG result) override;
    HRESULT get_LastError(DWORD* error) override;
    HRESULT put_LastError(DWORD error) override;
    HRESULT get_SourceFilename(std::string* fileName) override;
    HRESULT put_SourceFilename(std::string_view fileName) override;
    HRESULT get_LineNumber(LONG* line) override;
    HRESULT put_LineNumber(LONG line) override;
    HRESULT get_ExceptionCode(DWORD* code) override;
    HRESULT put_ExceptionCode(DWORD code) override;
    HRESULT get_ChainDepth(LONG* depth) override;

    // IErrorInfo: the description is the text of the whole chain (depth 10, line feeds).
    HRESULT GetGUID(platform::Guid* guid) override;
    HRESULT GetSource(std::string* source) override;
    HRESULT GetDescription(std::string* description) override;
    HRESULT GetHelpFile(std::string* helpFile) override;
    HRESULT GetHelpContext(DWORD* helpContext) override;

    // ICreateErrorInfo
    HRESULT SetGUID(const platform::Guid& guid) override;
    HRESULT SetSource(std::string_view source) override;
    HRESULT SetDescription(std::string_view description) override;
    HRESULT SetHelpFile(std::string_view helpFile) override;
    HRESULT SetHelpContext(DWORD helpContext) override;

private:
    std::string OwnText(eComErrOptions options) const;

    std::string description_;
    std::string source_;
    std::string sourceFilename_;
    LONG lineNumber_ = 0;
    DWORD lastError_ = 0;
    DWORD exceptionCode_ = 0;
    LONG hresult_ = 0;
    platform::Guid guid_;
    std::string helpFile_;
    DWORD helpContext_ = 0;
    platform::ComPtr<platform::IErrorInfo> previous_;
    LONG sourceAddress_ = 0;
};
