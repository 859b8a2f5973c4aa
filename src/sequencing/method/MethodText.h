#pragma once
// The texts a run method's time program renders: the tab-delimited method file (a format line,
// the column titles and one row per event) and the eighteen summary lines of the printout. Line
// numbers count from 0; both renderings offer the number of events plus 6 lines.
#include <string>

#include "platform/base/WinTypes.h"

class CVazTimePgmEventList;

inline constexpr const char* MethodFormatLine = "Method\tFormat=1";
inline constexpr const char* MethodTitleLine =
    "Event\tTime\tDuration\tRamp Time\tkV\tTemperature\tWait\tPressure\tVolume\tCycles\tOn/Off";

// Line `line` of the method file. FALSE with empty text for an event of a kind without a row;
// a line past the last event is empty (TRUE). A denature with an embedded pause gives its row,
// CR LF and a Pause row.
BOOL MethodFileLine(const CVazTimePgmEventList& list, int line, std::string& text);

// Summary line `line` (UTF-8: the degree sign is U+00B0). FALSE with empty text when the line
// needs an event the list lacks.
BOOL MethodSummaryLine(const CVazTimePgmEventList& list, int line, std::string& text);

// The n-th (from 1) event of the kind in list order, or null.
const class CVazTimePgmEvent* FindNthEvent(const CVazTimePgmEventList& list, LONG kind, int n);
