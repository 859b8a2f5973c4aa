#pragma once
// A fragsim run as an ABIF fragment file, written by the suite's own ABI trace writer: DATA 1-4
// the raw channels and DATA 5-8 the run traces, each clipped to ABIF's unsigned 16-bit range, and
// one PEAK entry per true peak of dyes 1-4 (so that readers take the file for a fragment file).
// Run traces are stored as voltage in volts, current in 0.01 microamperes, power in milliwatts
// and temperature in 0.1 degrees C.
#include <string>

#include "fragsim/FragmentModel.h"

namespace fragsim {

// The value a channel value takes in the file.
unsigned short AbifValue(double value);

// 1 on success, 0 when the run has other than four channels or the file cannot be written.
int WriteAbif(const Run& run, const std::string& path);

} // namespace fragsim
