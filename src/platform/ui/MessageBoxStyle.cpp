#include "platform/ui/MessageBoxStyle.h"

#include <algorithm>

namespace platform {

std::vector<int> MessageBoxButtons(UINT style)
{
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    default:
        return {IDOK};
    }
}

int MessageBoxDefaultButton(UINT style)
{
    const std::vector<int> buttons = MessageBoxButtons(style);
    const std::size_t index = (style & MB_DEFMASK) >> 8;
    return index < buttons.size() ? buttons[index] : buttons.front();
}

MessageBoxIcon MessageBoxIconOf(UINT style)
{
    switch (style & MB_ICONMASK) {
    case MB_ICONHAND:
        return MessageBoxIcon::Error;
    case MB_ICONQUESTION:
        return MessageBoxIcon::Question;
    case MB_ICONEXCLAMATION:
        return MessageBoxIcon::Warning;
    case MB_ICONASTERISK:
        return MessageBoxIcon::Information;
    default:
        return MessageBoxIcon::None;
    }
}

int MessageBoxEscapeButton(UINT style)
{
    const std::vector<int> buttons = MessageBoxButtons(style);
    if (std::find(buttons.begin(), buttons.end(), IDCANCEL) != buttons.end()) {
        return IDCANCEL;
    }
    return buttons.size() == 1 ? buttons.front() : 0;
}

const char* MessageBoxAnswerName(int id)
{
    switch (id) {
    case IDOK:
        return "IDOK";
    case IDCANCEL:
        return "IDCANCEL";
    case IDABORT:
        return "IDABORT";
    case IDRETRY:
        return "IDRETRY";
    case IDIGNORE:
        return "IDIGNORE";
    case IDYES:
        return "IDYES";
    case IDNO:
        return "IDNO";
    default:
        return "an unknown id";
    }
}

} // namespace platform
