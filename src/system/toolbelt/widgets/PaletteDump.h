#pragma once
// Diagnostic dumps of colour tables and of the system palette to text files, for finding out why
// a bitmap shows the wrong colours. Each dump appends to its file (or rewrites it when asked)
// under a heading with the local date and time, five entries a line; an entry that is one of the
// display's static colours is marked "*" at its own system position and "X" elsewhere.
#include <vector>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/images/DibFormat.h"
#include "system/toolbelt/widgets/Palette.h"

class CDib;
class PaletteDevice;

// A colour table; an entry whose index occurs in the `bitsSize` bytes of `bits` is marked "#".
// Nothing is written when the file cannot be opened. The device is the screen when null.
void DumpDibRGBTable(const char* path, BOOL overwrite, const char* title, const RGBQUAD* table, int count,
                     const BYTE* bits, DWORD bitsSize, PaletteDevice* device = nullptr);
// The table and bits of a bitmap; nothing for null.
void DumpDibColors(const char* path, BOOL overwrite, const char* title, const CDib* bitmap,
                   PaletteDevice* device = nullptr);
// The 256 system palette entries. The ends are checked against the static colours; a middle
// entry is marked "X" when it differs from `previous`. An empty `previous` receives this dump's
// entries, so that later calls report the changes against them.
void DumpSystemColors(const char* path, BOOL overwrite, const char* title, std::vector<PALETTEENTRY>& previous,
                      PaletteDevice* device = nullptr);
