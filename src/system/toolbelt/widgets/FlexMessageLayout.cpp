#include "system/toolbelt/widgets/FlexMessageLayout.h"

#include <algorithm>
#include <numeric>

int FlexButtonWidth(int measuredWidth, int templateWidth)
{
    return std::max(measuredWidth, templateWidth);
}

FlexLayout ComputeFlexLayout(const FlexLayoutInput& input, const FlexTextMeasure& measure)
{
    FlexLayout layout;
    const int unit = input.baseUnitX;

    // The text: in auto-width mode it wraps in a box widthRatio times as wide as high, and the box
    // grows by a fifth of its height until the text fits.
    int height = input.buttonHeight;
    const int ratio = input.widthRatio < 1 ? 3 : input.widthRatio;
    FlexExtent text;
    for (;;) {
        text = input.autoWidth ? measure(height * ratio, height) : measure(0, 0);
        if (!input.autoWidth || text.height <= height) {
            break;
        }
        height += std::max(1, height / 5);
    }
    layout.wrapHeight = input.autoWidth ? height : 0;

    const int count = static_cast<int>(input.buttonWidths.size());
    layout.buttonsWidth = (count - 1) * input.buttonGap +
                          std::accumulate(input.buttonWidths.begin(), input.buttonWidths.end(), 0);
    layout.clientWidth = std::max(layout.buttonsWidth + 6 * unit, text.width + 6 * unit);
    layout.clientHeight = text.height + 4 * unit + input.buttonHeight;

    int left = layout.clientWidth / 2 - layout.buttonsWidth / 2;
    const int top = layout.clientHeight - input.buttonHeight - unit;
    for (int width : input.buttonWidths) {
        layout.buttons.push_back(FlexRect{left, top, width, input.buttonHeight});
        left += width + input.buttonGap;
    }
    layout.text = FlexRect{layout.clientWidth / 2 - text.width / 2, unit, text.width, text.height};
    return layout;
}
