#include "system/channelkit/widgets/DropListWidth.h"

#include <algorithm>

std::uint32_t DroppedListWidth(std::uint32_t dropListWidth, int entryCount, int longestEntry,
                               const DropListMetrics& metrics)
{
    std::uint32_t width = dropListWidth + 2u * static_cast<std::uint32_t>(metrics.borderWidth);
    if (entryCount > 5) {
        width += static_cast<std::uint32_t>(metrics.scrollBarWidth);
    }
    const int share = (longestEntry + 5) / 10;
    const std::uint32_t extra = static_cast<std::uint32_t>(std::max(share - 4, 0));
    const std::uint32_t k = static_cast<std::uint32_t>(std::clamp(share, 0, 4));
    return k * (width - 3u) / (k + 1u) - 3u * extra;
}

std::uint32_t FitDroppedWidthToScreen(std::uint32_t width, int droppedRight, int screenWidth)
{
    if (droppedRight <= screenWidth) {
        return width;
    }
    // A list wider than the whole overhang is cut by it; a narrower one cannot lose more than
    // its width.
    const auto overhang = static_cast<std::uint32_t>(droppedRight - screenWidth);
    return overhang < width ? width - overhang : 0u;
}
