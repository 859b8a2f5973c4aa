// Reads arbitrary bytes as a tab-delimited object file, the way an object's reader walks one: the
// header, then one call per content line with that line's own label, the form of the call (text,
// caller buffer, numbers of each width, yes/no, fixed text, bare label) picked by the line's
// number, then the trailer. The only acceptable failure is the engine's import error; a read past
// a buffer, a crash or any other exception is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "system/channelkit/VazComIExport.h"
#include "FuzzHome.h"
#include "FuzzInputFile.h"

namespace {

// The label a content line carries: the text before its first tab after the first character.
std::string LabelOf(const std::string& line)
{
    const std::size_t tab = line.find('\t', 1);
    return tab == std::string::npos ? line : line.substr(0, tab);
}

void ReadField(VazComIExport& engine, const std::string& label, int form)
{
    switch (form % 10) {
    case 0: { std::string value; engine.TabImport(label, value); break; }
    case 1: { char buffer[VazComIExport::ImportBufferSize]; engine.TabImport(label, buffer); break; }
    case 2: { short value = 0; engine.TabImport(label, &value); break; }
    case 3: { int value = 0; engine.TabImport(label, &value, false); break; }
    case 4: { int value = 0; engine.TabImportB(label.c_str(), &value, true); break; }
    case 5: { long value = 0; engine.TabImport(label, &value); break; }
    case 6: { float value = 0; engine.TabImport(label, &value); break; }
    case 7: { double value = 0; engine.TabImport(label, &value); break; }
    case 8: engine.TabImportCompare(label, "yes"); break;
    default: engine.TabImport(label); break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzHome();
    const std::string& path = FuzzInputFile(data, size);
    // One engine for every input, as a program reads one file after another with its own.
    static VazComIExport engine(0);
    try {
        if (!engine.ImportObject(-1, path.c_str())) {
            std::abort();
        }
        std::string line;
        engine.InputTabString(line);
        engine.ReuseLastString();
        engine.TabImportHeader(LabelOf(line).c_str(), 9);
        for (int form = 0;; ++form) {
            engine.InputTabString(line);
            engine.ReuseLastString();
            ReadField(engine, LabelOf(line), form);
        }
    } catch (CResultError*) {
        // The engine's own refusal, end of file included.
    }
    engine.EndImportObject();
    return 0;
}
