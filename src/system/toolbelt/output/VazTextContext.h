#pragma once
// The text state of a printer device that the print engine switches to body text and puts back
// afterwards (and after every new page): font, text alignment and text colour. The device works
// in one mapping mode and draws text without background, so those need no saving.
#include "platform/base/WinTypes.h"
#include "platform/print/PrintDevice.h"

struct VazTextContext {
    // Without it nothing is restored.
    BOOL m_valid = FALSE;
    platform::PrintFont m_font;
    platform::TextAlign m_textAlign;
    platform::RgbColor m_textColor;
};
