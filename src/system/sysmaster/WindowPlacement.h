#pragma once
// Where a window was, as programs keep it in their profiles: the placement record of the window
// system (44 bytes), and its one-line profile form of ten numbers.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/WinTypes.h"

struct POINT {
    LONG x;
    LONG y;
};

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

// Placement flag: a minimised window restores to maximised.
inline constexpr UINT WPF_RESTORETOMAXIMIZED = 0x0002;

struct WINDOWPLACEMENT {
    UINT length;
    UINT flags;
    UINT showCmd;
    POINT ptMinPosition;
    POINT ptMaxPosition;
    RECT rcNormalPosition;
};
static_assert(sizeof(WINDOWPLACEMENT) == 44);
static_assert(offsetof(WINDOWPLACEMENT, rcNormalPosition) == 28);

// "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d": flags, show state, minimised x and y, maximised x and y, and
// the normal rectangle; the length is not stored.
std::string FormatWindowPlacement(const WINDOWPLACEMENT& placement);
// The ten numbers of that form (the length left as it is); nothing when fewer than ten convert.
std::optional<WINDOWPLACEMENT> ParseWindowPlacement(const std::string& text);
// A minimised placement comes back in a state a person can see: maximised when it restores to
// maximised and lay off screen, normal when it lay on screen or had no flags.
void FixMinimizedPlacement(WINDOWPLACEMENT& placement);
