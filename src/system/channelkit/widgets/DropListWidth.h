#pragma once
// How wide the fitting combo box (VazComboBox) drops its list: the widest entry widened for the
// border and the scroll bar, then narrowed by a share that shrinks as the longest entry grows.
// The arithmetic is unsigned 32-bit, as the original's.
#include <cstdint>

struct DropListMetrics {
    int borderWidth = 1;     // the window system's thin border
    int scrollBarWidth = 16; // a vertical scroll bar
};

// The dropped width asked for, from the measured drop-list width, the number of entries and the
// longest entry in characters; 0 when the longest entry is shorter than 5 characters (the list
// then keeps the box's own width).
std::uint32_t DroppedListWidth(std::uint32_t dropListWidth, int entryCount, int longestEntry,
                               const DropListMetrics& metrics);

// The width once a list whose right edge lies at droppedRight is kept on a screen screenWidth
// wide: reduced by the overhang, never below 0.
std::uint32_t FitDroppedWidthToScreen(std::uint32_t width, int droppedRight, int screenWidth);
