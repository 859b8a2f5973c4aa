#pragma once
// One short printout that the print device tests run on every backend: a centred bold header,
// three body lines, a rule under them, and a second page.
#include "platform/print/PrintDevice.h"

#include <vector>

namespace platform::testing_support {

// Returns false at the first call the device refuses.
bool PrintSampleJob(PrintDevice& device);

// What the recording device records for the job at its default setup (600 dpi, a printable area
// 4800 dots wide): the header font is 12 points (100 dots), the body 10 points (83 dots, lines of
// 99), the margin an eighth of an inch (75), the body starts two header lines (2 x 120) below it.
std::vector<std::string> SampleJobCalls();

} // namespace platform::testing_support
