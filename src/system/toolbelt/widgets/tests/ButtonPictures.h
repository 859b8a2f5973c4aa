#pragma once
// Small 8-bit pictures for the button tests, and their registration as bitmap resources.
#include <QImage>
#include <QRect>
#include <QRgb>

#include <map>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/widgets/BitmapResources.h"

namespace toolbelt_ui_testing {

// A picture of `size` in the background colour with a filled glyph rectangle.
QImage MakePicture(QSize size, QRgb background, QRgb glyph, QRect glyphArea);

// Registers the pictures as the bitmap resources of a test module while the object lives.
class TestBitmaps {
public:
    explicit TestBitmaps(const std::map<UINT, QImage>& pictures);

private:
    BitmapResourceRegistration registration_;
};

} // namespace toolbelt_ui_testing
