#pragma once
// The conversions behind the dialogs' exchange of real numbers with edit fields (DDX_Float and
// DDX_Double): the text shown for a value, with a number of decimals or a caller's printf format,
// and the strict reading of a typed text back into a number. Always in the C locale. The
// exchange itself (edit control, message box, focus) belongs to the dialog layer, which shows
// prompt AFX_IDP_PARSE_REAL when a text is refused.
#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"

// The prompt of the message for a text that is not a real number.
inline constexpr UINT AFX_IDP_PARSE_REAL = 61713;

// An edit field's text is read up to this many characters.
inline constexpr std::size_t DDXRealTextLimit = 31;

// "%.*f" with the number of decimals (a negative count gives six, as printf does).
std::string DDX_RealToText(double value, int decimals);
// The caller's printf format for one double; a mistake in it shows as a marker in the text.
std::string DDX_RealToText(double value, std::string_view format);

// Reads the first 31 characters (up to a NUL) as one number with blanks and tabs around it.
// Refused (false, value unchanged): anything but blanks and tabs after the number, and a result
// of 0 whose text does not start with the digit 0 (an empty text, a letter, "-0", ".0").
bool DDX_TextToReal(std::string_view text, double& value);
// The same, stored rounded to float.
bool DDX_TextToReal(std::string_view text, float& value);
