#pragma once
// The message-box vocabulary that the suite's logic was written against: the style bits a caller
// passes (buttons, icon, default button) and the ids of the pressed button, with their Windows
// values, so that stored answers and ported call sites keep their meaning.
#include "platform/base/WinTypes.h"

#include <vector>

// Buttons (low four bits of the style).
inline constexpr UINT MB_OK = 0x0;
inline constexpr UINT MB_OKCANCEL = 0x1;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
inline constexpr UINT MB_YESNOCANCEL = 0x3;
inline constexpr UINT MB_YESNO = 0x4;
inline constexpr UINT MB_RETRYCANCEL = 0x5;
inline constexpr UINT MB_TYPEMASK = 0xF;

// Icon (bits 4 to 7).
inline constexpr UINT MB_ICONHAND = 0x10;
inline constexpr UINT MB_ICONERROR = MB_ICONHAND;
inline constexpr UINT MB_ICONSTOP = MB_ICONHAND;
inline constexpr UINT MB_ICONQUESTION = 0x20;
inline constexpr UINT MB_ICONEXCLAMATION = 0x30;
inline constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr UINT MB_ICONASTERISK = 0x40;
inline constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr UINT MB_ICONMASK = 0xF0;

// Default button (bits 8 to 11), counted from the left.
inline constexpr UINT MB_DEFBUTTON1 = 0x000;
inline constexpr UINT MB_DEFBUTTON2 = 0x100;
inline constexpr UINT MB_DEFBUTTON3 = 0x200;
inline constexpr UINT MB_DEFMASK = 0xF00;

// Ids of the pressed button.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

namespace platform {

enum class MessageBoxIcon { None, Error, Question, Warning, Information };

// The button ids of a style from left to right. Button sets the suite does not use show OK alone.
std::vector<int> MessageBoxButtons(UINT style);

// The id of the button that has the focus when the box opens; a default-button number beyond the
// last button selects the first, as the original boxes did.
int MessageBoxDefaultButton(UINT style);

MessageBoxIcon MessageBoxIconOf(UINT style);

// The id that Escape and the close box return, or 0 when the box can only be closed by choosing
// one of its buttons (the Windows rule: a box with Cancel, or a box with OK alone).
int MessageBoxEscapeButton(UINT style);

// "IDYES" for 6 and so on, "an unknown id" outside the set; for readable failures and logs.
const char* MessageBoxAnswerName(int id);

} // namespace platform
