#include "system/sysmaster/widgets/WindowImagePrint.h"

#include <algorithm>

namespace {

constexpr double TitlePoints = 12;

bool Fail(platform::PrintDevice& device)
{
    if (device.InDocument()) {
        device.AbortDoc();
    }
    return false;
}

} // namespace

bool PrintWindowImage(platform::PrintDevice& device, const platform::RgbImage& image, const std::string& title)
{
    if (image.width <= 0 || image.height <= 0) {
        return false;
    }
    if (!device.StartDoc(title) || !device.StartPage()) {
        return Fail(device);
    }
    const platform::PrintRect area = device.PrintableArea();
    platform::PrintFont font;
    font.height = platform::FontHeightFromPoints(TitlePoints, device.DotsPerInch().height);
    font.weight = 700;
    device.SetFont(font);
    if (!device.TextOut(area.left, area.top, title)) {
        return Fail(device);
    }
    // The image starts half a line below the title.
    const int top = area.top + device.GetTextMetrics().height * 3 / 2;
    const double scale = std::min(static_cast<double>(area.Width()) / image.width,
                                  static_cast<double>(area.bottom - top) / image.height);
    if (scale <= 0) {
        return Fail(device);
    }
    const int width = std::max(1, static_cast<int>(image.width * scale));
    const int height = std::max(1, static_cast<int>(image.height * scale));
    const platform::PrintRect place{area.left, top, area.left + width, top + height};
    if (!device.DrawImage(place, image) || !device.EndPage() || !device.EndDoc()) {
        return Fail(device);
    }
    return true;
}
