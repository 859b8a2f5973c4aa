#include "system/faultinfo/ComErr.h"

#include <utility>

#include "platform/base/FixedText.h"
#include "platform/base/Utf.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/HResultText.h"
#include "system/faultinfo/ComErrInfo.h"
#include "system/faultinfo/ComError.h"
#include "system/faultinfo/ErrorText.h"

ComErr::ComErr() : ComErr(CallerAddress{AddressOf(__builtin_return_address(0))})
{
}

ComErr::ComErr(CallerAddress address) : sourceAddress_(address.value)
{
}

ComErr::ComErr(const ComError& error) : ComErr(CallerAddress{AddressOf(__builtin_return_address(0))})
{
    platform::ComPtr<platform::IErrorInfo> info = error.ErrorInfo();
    if (!info) {
        message_ = platform::HResultMessage(error.Error());
        return;
    }
    std::string description;
    std::string source;
    std::string helpFile;
    platform::Guid guid;
    DWORD helpContext = 0;
    info->GetDescription(&description);
    info->GetGUID(&guid);
    info->GetSource(&source);
    info->GetHelpContext(&helpContext);
    info->GetHelpFile(&helpFile);
    // Posted on the spot, so that it is the predecessor of this record when this one is posted.
    ComErr carried;
    carried << description;
    carried.SetGUID(guid).SetSource(source).SetHelpContext(helpContext).SetHelpFile(helpFile);
}

ComErr::ComErr(DWORD exceptionCode, const void* /*exceptionInfo*/)
    : ComErr(CallerAddress{AddressOf(__builtin_return_address(0))})
{
    exceptionCode_ = exceptionCode;
    message_ = "Win32 exception trapped";
}

ComErr::~ComErr()
{
    if (postPending_) {
        SetErrorInfo();
    }
}

ComErr& ComErr::SetSource(std::string_view source)
{
    source_ = source;
    return *this;
}

ComErr& ComErr::SetSourceFile(std::string_view fileName)
{
    sourceFile_ = fileName;
    return *this;
}

ComErr& ComErr::SetHelpFile(std::string_view helpFile)
{
    helpFile_ = helpFile;
    return *this;
}

ComErr& ComErr::SetGUID(const platform::Guid& guid)
{
    guid_ = guid;
    return *this;
}

ComErr& ComErr::SetHRESULT(LONG result)
{
    hresult_ = result;
    return *this;
}

ComErr& ComErr::SetLineNumber(LONG line)
{
    lineNumber_ = line;
    return *this;
}

ComErr& ComErr::SetExceptionCode(DWORD code)
{
    exceptionCode_ = code;
    return *this;
}

ComErr& ComErr::SetLastError(DWORD error)
{
    lastError_ = error;
    return *this;
}

ComErr& ComErr::SetHelpContext(DWORD helpContext)
{
    helpContext_ = helpContext;
    return *this;
}

void ComErr::GetLastError(DWORD* out) const
{
    if (out != nullptr) {
        *out = lastError_;
    }
}

ComErr& ComErr::operator<<(const char* text)
{
    if (text != nullptr) {
        message_.append(text);
    }
    return *this;
}

ComErr& ComErr::operator<<(std::string_view text)
{
    message_.append(text);
    return *this;
}

ComErr& ComErr::operator<<(const char16_t* text)
{
    return text != nullptr ? *this << std::u16string_view(text) : *this;
}

ComErr& ComErr::operator<<(std::u16string_view text)
{
    message_.append(platform::Utf16ToUtf8(text));
    return *this;
}

ComErr& ComErr::operator<<(LONG value)
{
    return AppendFormatted(platform::Format("%d", value));
}

ComErr& ComErr::operator<<(std::int16_t value)
{
    return AppendFormatted(platform::Format("%d", static_cast<LONG>(value)));
}

ComErr& ComErr::operator<<(double value)
{
    return AppendFormatted(platform::Format("%lf", value));
}

ComErr& ComErr::AppendFormatted(std::string text)
{
    if (text.size() > MaxFormattedLength) {
        text.resize(MaxFormattedLength);
    }
    message_.append(text);
    return *this;
}

void ComErr::SetErrorInfo()
{
    platform::ComPtr<ComErrInfo> entry = platform::MakeComObject<ComErrInfo>();
    entry->put_HResult(hresult_);
    entry->put_ExceptionCode(exceptionCode_);
    entry->put_LineNumber(lineNumber_);
    entry->put_SourceAddress(static_cast<LONG>(sourceAddress_));
    entry->put_SourceFilename(sourceFile_);
    entry->put_LastError(lastError_);
    entry->SetGUID(guid_);
    entry->SetDescription(message_);
    entry->SetHelpContext(helpContext_);
    entry->SetHelpFile(helpFile_);
    entry->SetSource(source_);
    platform::SetErrorInfo(static_cast<platform::IErrorInfo*>(entry.Get()));
    postPending_ = false;
}

std::string ComErr::GetMessageText(eComErrOptions options, bool clear)
{
    platform::ComPtr<platform::IErrorInfo> info;
    if (platform::GetErrorInfo(info.ReleaseAndGetAddressOf()) != S_OK || !info) {
        return {};
    }
    std::string text = ErrorInfoText(*info, 15, options);
    if (clear) {
        platform::SetErrorInfo(nullptr);
    }
    return text;
}

int ComErr::GetMessageText(char* buffer, int size, eComErrOptions options, bool clear)
{
    const std::string text = GetMessageText(options, clear);
    if (buffer == nullptr || size <= 0) {
        return 0;
    }
    return static_cast<int>(platform::CopyToField(buffer, static_cast<std::size_t>(size), text));
}
