#include "ButtonPictures.h"

#include "system/toolbelt/widgets/DibImage.h"

namespace toolbelt_ui_testing {

QImage MakePicture(QSize size, QRgb background, QRgb glyph, QRect glyphArea)
{
    QImage picture(size, QImage::Format_Indexed8);
    picture.setColorTable({background, glyph});
    picture.fill(0);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            if (glyphArea.contains(x, y)) {
                picture.setPixel(x, y, 1);
            }
        }
    }
    return picture;
}

namespace {

BitmapMap MakersOf(const std::map<UINT, QImage>& pictures)
{
    BitmapMap makers;
    for (const auto& [id, picture] : pictures) {
        makers[id] = [picture] { return PackedDibFromImage(picture); };
    }
    return makers;
}

} // namespace

TestBitmaps::TestBitmaps(const std::map<UINT, QImage>& pictures)
    : registration_("toolbelt-ui-tests", MakersOf(pictures))
{
}

} // namespace toolbelt_ui_testing
