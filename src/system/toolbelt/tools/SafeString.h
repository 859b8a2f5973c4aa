#pragma once
// One field of a delimited text line (the tab-delimited files of sample tables), written and read
// so that quotes, line breaks and delimiters inside the field come back as they were written -
// except that a line feed inside a field comes back as a blank and a carriage return is dropped.
#include <string>

// The field as it is written: unchanged when it holds no double quote, carriage return, line
// feed or extra delimiter; otherwise in double quotes, with quotes doubled, line feeds turned
// into blanks and carriage returns dropped. A null text gives the empty field.
std::string SafeOutputString(const char* text, const char* extraDelimiters = nullptr);

// Cuts the next field out of a zero-terminated buffer in place and moves `cursor` past the field
// and its terminator (tab, carriage return, line feed or an extra delimiter; a carriage return
// takes the character after it along). Returns the field; at the end of the buffer (or for a null
// cursor) the cursor itself, unchanged. Blanks before a field are skipped, blanks after an
// unquoted field that has a terminator are removed, and text after a closing quote up to the
// terminator is ignored.
char* ParseSafeString(char*& cursor, const char* extraDelimiters = nullptr);
