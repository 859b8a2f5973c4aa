#include "system/sysmaster/WindowPlacement.h"

#include <cstdio>

#include "platform/base/Format.h"

std::string FormatWindowPlacement(const WINDOWPLACEMENT& placement)
{
    return platform::Format("%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", placement.flags, placement.showCmd,
                            placement.ptMinPosition.x, placement.ptMinPosition.y, placement.ptMaxPosition.x,
                            placement.ptMaxPosition.y, placement.rcNormalPosition.left,
                            placement.rcNormalPosition.top, placement.rcNormalPosition.right,
                            placement.rcNormalPosition.bottom);
}

std::optional<WINDOWPLACEMENT> ParseWindowPlacement(const std::string& text)
{
    WINDOWPLACEMENT placement{};
    unsigned flags = 0;
    unsigned showCmd = 0;
    int values[8] = {};
    // sscanf reads numbers the same in every locale.
    const int converted = std::sscanf(text.c_str(), "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", &flags, &showCmd, &values[0],
                                      &values[1], &values[2], &values[3], &values[4], &values[5], &values[6],
                                      &values[7]);
    if (converted < 10) {
        return std::nullopt;
    }
    placement.flags = flags;
    placement.showCmd = showCmd;
    placement.ptMinPosition = {values[0], values[1]};
    placement.ptMaxPosition = {values[2], values[3]};
    placement.rcNormalPosition = {values[4], values[5], values[6], values[7]};
    return placement;
}

void FixMinimizedPlacement(WINDOWPLACEMENT& placement)
{
    constexpr UINT Minimized = 2;
    constexpr UINT Maximized = 3;
    constexpr UINT Normal = 1;
    if (placement.showCmd != Minimized) {
        return;
    }
    if (placement.rcNormalPosition.left < 0 && placement.rcNormalPosition.top < 0) {
        if ((placement.flags & WPF_RESTORETOMAXIMIZED) != 0) {
            placement.showCmd = Maximized;
        } else if (placement.flags == 0) {
            placement.showCmd = Normal;
        }
    } else {
        placement.showCmd = Normal;
    }
}
