#include "system/faultinfo/ComErrFunctions.h"

#include <string>

#include "platform/base/DebugTrace.h"
#include "platform/base/FixedText.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ErrorInfo.h"
#include "platform/ui/Prompter.h"
#include "system/faultinfo/ComErr.h"
#include "system/faultinfo/ErrorText.h"

namespace {

constexpr std::int16_t kShownDepth = 20;

platform::ComPtr<platform::IErrorInfo> TakeErrorInfo()
{
    platform::ComPtr<platform::IErrorInfo> info;
    platform::GetErrorInfo(info.ReleaseAndGetAddressOf());
    return info;
}

bool IsEmpty(const char* text) { return text == nullptr || *text == '\0'; }

} // namespace

extern "C" {

int ComErr_ShowMessage(void* /*owner*/, const char* text, const char* caption, bool clear, UINT style)
{
    const std::string title = caption != nullptr ? caption : "Error";
    int answer = 1;
    if (platform::ComPtr<platform::IErrorInfo> info = TakeErrorInfo()) {
        std::string shown = ErrorInfoText(*info, kShownDepth, ComErr_UseLinefeeds);
        if (!IsEmpty(text)) {
            shown = std::string(text) + "\r\n" + shown;
        }
        answer = platform::CurrentPrompter().MessageBox(shown, title, style);
    } else if (!IsEmpty(text)) {
        answer = platform::CurrentPrompter().MessageBox(text, title, style);
    }
    if (clear) {
        platform::SetErrorInfo(nullptr);
    }
    return answer;
}

char* ComErr_GetMessage(char* buffer, int size, int* length)
{
    if (buffer == nullptr || size <= 0) {
        return nullptr;
    }
    int ignored = 0;
    int& fullLength = length != nullptr ? *length : ignored;
    buffer[0] = '\0';
    fullLength = 0;
    if (platform::ComPtr<platform::IErrorInfo> info = TakeErrorInfo()) {
        const std::string text = ErrorInfoText(*info, kShownDepth, ComErr_UseLinefeeds);
        fullLength = static_cast<int>(text.size());
        platform::CopyToField(buffer, static_cast<std::size_t>(size), text);
    }
    return buffer;
}

void ComErr_LogMessage(bool clear)
{
    if (clear) {
        platform::SetErrorInfo(nullptr);
    }
}

void ComErr_TraceMessage(bool clear)
{
    if (clear) {
        platform::SetErrorInfo(nullptr);
    }
}

BOOL ComErr_ErrorExists()
{
    return TakeErrorInfo() ? TRUE : FALSE;
}

void ComErr_Clear()
{
    platform::SetErrorInfo(nullptr);
}

void ComErr_Trace(const char* text)
{
    if (text != nullptr) {
        platform::DebugTrace(text);
    }
}

void ComErr_ReportException(DWORD code, const void* exceptionInfo)
{
    ComErr report(code, exceptionInfo);
}

int ComErr_autoRegister()
{
    return 1;
}

} // extern "C"
