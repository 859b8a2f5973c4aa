#pragma once
// What the barcode entry dialog decides without a window: its caption and which entered texts it
// refuses.
#include <string>

#include "platform/base/WinTypes.h"

namespace scanbarcode {

// The longest text the entry takes.
inline constexpr int MaxTextLength = 128;
// The characters a barcode to find may not hold, in the order the message names them.
inline constexpr const char* RefusedCharacters = "\\/:\"<>|";

// "Find Barcode" with the find-barcode flag, else "Search" with the search flag, else
// "Scan Barcode".
const char* Caption(BOOL search, BOOL findBarcode);
// The position of the first refused character, or -1 (always -1 without the find-barcode flag).
int FirstRefusedCharacter(const std::string& text, BOOL findBarcode);
// "Invalide bar code entry. Barcode does not allow " and the refused characters.
std::string RefusalMessage();

} // namespace scanbarcode
