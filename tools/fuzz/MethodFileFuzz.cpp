// Reads arbitrary bytes as a method file (the tab-delimited time program), then renders the
// program it made back into method-file lines and summary lines. A crash, a read out of bounds
// or an exception is a finding; a refused file is not.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzHome.h"
#include "sequencing/method/MethodFileReader.h"
#include "sequencing/method/MethodText.h"
#include "sequencing/method/TimePgmEventList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzHome();
    CVazTimePgmEventList program;
    if (!ReadMethodFile(std::string_view(reinterpret_cast<const char*>(data), size), program))
        return 0;
    program.ComputeStopTimes();
    program.GetDurationEstimate();
    std::string text;
    for (int line = 0; line < program.GetCount() + 6; ++line) {
        MethodFileLine(program, line, text);
        MethodSummaryLine(program, line, text);
    }
    return 0;
}
