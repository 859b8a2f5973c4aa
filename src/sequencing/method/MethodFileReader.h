#pragma once
// Reading a method file (tab-delimited text, MethodText.h) back into a time program. The file's
// lines end with CR LF or LF; an optional format line ("method<tab>format=n", blanks and letter
// case free) may precede the column-title line, which must match exactly (letter case aside).
// Unknown event names, empty lines and negative numbers are passed over; an End event closes the
// program unless its last row already made one. A denature's pause row becomes a Pause event of
// its own, and the denature then has no embedded pause.
#include <string_view>

class CVazTimePgmEventList;

// FALSE, with `events` emptied, for a file with no line after its first or with a title line that
// does not match.
bool ReadMethodFile(std::string_view content, CVazTimePgmEventList& events);
