#include "system/faultinfo/ErrorText.h"

#include "platform/com/ComPtr.h"

std::string ErrorInfoText(platform::IErrorInfo& info, std::int16_t maxDepth, eComErrOptions options)
{
    std::string text;
    platform::ComPtr<IComErrInfo> entry;
    if (platform::ComPtr<platform::IErrorInfo>(&info).QueryInterface(entry) == S_OK && entry) {
        entry->GetMessageText(maxDepth, options, &text);
    } else {
        info.GetDescription(&text);
    }
    return text;
}
