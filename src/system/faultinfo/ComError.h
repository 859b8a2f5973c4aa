#pragma once
// What a failed COM call raises where the calling code works with exceptions: the HRESULT and,
// when the failing object posted one, its error information. Code that catches it usually
// reports it on with ComErr(const ComError&).
#include <exception>
#include <string>
#include <utility>

#include "platform/base/WinTypes.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/HResultText.h"

class ComError : public std::exception {
public:
    explicit ComError(HRESULT result, platform::ComPtr<platform::IErrorInfo> errorInfo = nullptr)
        : result_(result), errorInfo_(std::move(errorInfo)), message_(platform::HResultMessage(result))
    {
    }

    HRESULT Error() const { return result_; }
    // The error information carried, with a new reference; null when there is none.
    platform::ComPtr<platform::IErrorInfo> ErrorInfo() const { return errorInfo_; }
    // The standard text of the HRESULT.
    const std::string& ErrorMessage() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    HRESULT result_;
    platform::ComPtr<platform::IErrorInfo> errorInfo_;
    std::string message_;
};

// Raises ComError for a failed result, with the error information the thread holds (taken).
inline void ThrowIfFailed(HRESULT result)
{
    if (FAILED(result)) {
        platform::ComPtr<platform::IErrorInfo> info;
        platform::GetErrorInfo(info.ReleaseAndGetAddressOf());
        throw ComError(result, std::move(info));
    }
}
