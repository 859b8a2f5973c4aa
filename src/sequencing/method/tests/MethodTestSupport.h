#pragma once
// What the method tests share: a program holding every event kind with values other than its
// defaults, and field-by-field comparison of time programs.
#include <string>
#include <vector>

#include "sequencing/method/TimePgmEventList.h"

namespace methodtest {

// All twenty kinds, sequential, each with a comment, plate positions and its parameters changed
// (the denature keeps its embedded pause, which no row stores on its own).
CVazTimePgmEventList EveryKind();

// One text per event holding every stored field and the parameter text.
std::vector<std::string> Describe(const CVazTimePgmEventList& list);

std::vector<LONG> Ids(const CVazTimePgmEventList& list);

} // namespace methodtest
