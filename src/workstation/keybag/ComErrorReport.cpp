#include "workstation/keybag/ComErrorReport.h"

#include <mutex>
#include <vector>

#include "platform/base/Format.h"
#include "platform/com/HResultText.h"
#include "system/faultinfo/ComErr.h"
#include "inc/CutText.h"

namespace keybag {
namespace {

std::size_t CountPlaceholders(std::string_view format)
{
    std::size_t count = 0;
    for (std::size_t at = format.find("%s"); at != std::string_view::npos; at = format.find("%s", at + 2)) {
        ++count;
    }
    return count;
}

std::string ArgumentText(const platform::Variant& argument)
{
    platform::Variant text;
    if (FAILED(argument.ConvertTo(platform::VT_BSTR, &text))) {
        return {};
    }
    return text.Bstr();
}

} // namespace

std::string FormatVariantArgs(std::string_view format, std::initializer_list<platform::Variant> arguments)
{
    const std::size_t used = std::min({CountPlaceholders(format), kReportArgumentLimit, arguments.size()});
    std::vector<std::string> texts;
    texts.reserve(used);
    for (const platform::Variant& argument : arguments) {
        if (texts.size() == used) {
            break;
        }
        texts.push_back(ArgumentText(argument));
    }
    const std::vector<platform::FormatArg> formatArguments(texts.begin(), texts.end());
    std::string text = platform::FormatArgs(format, formatArguments);
    CutText(text, kReportTextLimit);
    return text;
}

void ReportComError(HRESULT code, platform::IErrorInfo* carried, std::string_view format,
                    std::initializer_list<platform::Variant> arguments)
{
    try {
        std::string text;
        if (!format.empty()) {
            text = FormatVariantArgs(format, arguments);
        }
        if (FAILED(code)) {
            std::string description;
            if (carried != nullptr && SUCCEEDED(carried->GetDescription(&description)) && !description.empty()) {
                text.append(" -> ").append(description);
            }
            const std::string system = platform::HResultMessage(code);
            if (!system.empty()) {
                text.append(" -> ").append(system);
            }
        }
        if (text.empty()) {
            return;
        }
        // The report replaces what the thread held; it does not chain to it.
        platform::SetErrorInfo(nullptr);
        ComErr() << std::string_view(text);
    } catch (const std::bad_alloc&) {
        // The reporter never fails its caller; the thread keeps what it held.
    }
}

} // namespace keybag
