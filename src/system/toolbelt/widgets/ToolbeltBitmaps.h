#pragma once
// The library's own pictures: the tray pictures of the tray row selector, the toolbar of the tool
// list and the button strip of the editable list box. They are drawn by code at the sizes the
// controls lay them out for, in the colours of the display's default palette, and registered as
// the bitmap resources of the module "toolbelt" (BitmapResources.h).
#include <vector>

#include "platform/base/WinTypes.h"

inline constexpr const char* ToolbeltResourceModule = "toolbelt";

// Tray pictures and row pictures (normal look).
inline constexpr UINT IDB_SAMPLEPLATE_ROW = 11003;
inline constexpr UINT IDB_SAMPLEPLATE = 11004;
inline constexpr UINT IDB_SAMPLEPLATE_ROW_SEL = 11005;
inline constexpr UINT IDB_SAMPLEPLATE_ROW_SELFOCUS = 11006;
inline constexpr UINT IDB_BUFFERPLATE_ROW_SEL = 11007;
inline constexpr UINT IDB_BUFFERPLATE_ROW = 11008;
inline constexpr UINT IDB_BUFFERPLATE_ROW_SELFOCUS = 11009;
inline constexpr UINT IDB_BUFFERPLATE = 11010;
inline constexpr UINT IDB_WETTINGTRAY_ROW = 11011;
inline constexpr UINT IDB_WETTINGTRAY_ROW_SEL = 11012;
inline constexpr UINT IDB_WETTINGTRAY = 11013;
inline constexpr UINT IDB_WETTINGTRAY_ROW_SELFOCUS = 11014;
// The four pictures of the tool list's toolbar (16 x 15 each): new, delete, up, down.
inline constexpr UINT IDB_TOOLLIST_BUTTONS = 11016;
// Compact look.
inline constexpr UINT IDB_WETTINGTRAY_SMALL = 11041;
inline constexpr UINT IDB_WETTINGTRAY_SMALL_ROW_SELFOCUS = 11042;
inline constexpr UINT IDB_WETTINGTRAY_SMALL_ROW_SEL = 11043;
inline constexpr UINT IDB_WETTINGTRAY_SMALL_ROW = 11044;
inline constexpr UINT IDB_PLATE_SMALL_CONFIRM = 11046;
inline constexpr UINT IDB_SAMPLEPLATE_SMALL = 11047;
inline constexpr UINT IDB_BUFFERPLATE_SMALL = 11048;
inline constexpr UINT IDB_BUFFERPLATE_SMALL_ROW_SEL = 11049;
inline constexpr UINT IDB_BUFFERPLATE_SMALL_ROW = 11050;
inline constexpr UINT IDB_BUFFERPLATE_SMALL_ROW_SELFOCUS = 11051;
inline constexpr UINT IDB_SAMPLEPLATE_SMALL_ROW_SELFOCUS = 11052;
inline constexpr UINT IDB_SAMPLEPLATE_SMALL_ROW = 11053;
inline constexpr UINT IDB_SAMPLEPLATE_SMALL_ROW_SEL = 11054;
inline constexpr UINT IDB_SAMPLEPLATE_SMALL_ROW_CONFIRM = 11055;

// Tops of rows 1 to 12 in the normal plate pictures, in pixels from the picture's top.
inline constexpr int PlateRowTops[12] = {35, 58, 81, 104, 127, 150, 173, 196, 220, 243, 266, 290};

// The editable list box's button strip as a complete 16-colour .bmp file: 88 x 20 pixels (998
// bytes) with the cells New, Delete, Move Up and Move Down of 22 x 20 pixels, or 44 x 20 (598
// bytes) with New and Delete only. Its greys are meant to take the button colours.
std::vector<BYTE> ListBoxExStripFile(bool twoButtons);
