// Reads arbitrary bytes as an SCF trace file. Any input must either be refused or read without
// reading out of bounds, and whatever was read must be consistent with the counts it reports.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "system/toolbelt/traces/Scf.h"
#include "FuzzInputFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& path = FuzzInputFile(data, size);
    CScf scf;
    unsigned samples = 0, raw = 0;
    scf.GetFileStats(path, samples, raw);
    if (scf.Read(path) != 1) {
        return 0;
    }
    // Everything the file announced is there to be fetched, and nothing beyond.
    const auto count = [](DWORD value) { return static_cast<int>(value > 0x7FFFFFFF ? 0x7FFFFFFF : value); };
    unsigned peak = 0;
    BYTE a = 0, c = 0, g = 0, t = 0;
    char base = 0;
    for (int index = 0; index < count(scf.GetBaseSize()); ++index) {
        if (scf.GetBase(index, peak, a, c, g, t, base) != 1) {
            std::abort();
        }
    }
    if (scf.GetBase(count(scf.GetBaseSize()), peak, a, c, g, t, base) != 0) {
        std::abort();
    }
    if (scf.GetBaseSequence().size() != scf.GetBaseSize()) {
        std::abort();
    }
    WORD w1 = 0, w2 = 0, w3 = 0, w4 = 0;
    for (int index = 0; index < count(scf.GetSampleSize()); ++index) {
        scf.GetSample(index, w1, w2, w3, w4);
    }
    for (int index = 0; index < count(scf.GetRawDataSize()); ++index) {
        if (scf.GetRawData(index, w1, w2, w3, w4) != 1) {
            std::abort();
        }
    }
    for (int index = 0; index < count(scf.GetCvtDataSize()); ++index) {
        if (scf.GetCvtData(index, a, c, g) != 1) {
            std::abort();
        }
    }
    const char* text = nullptr;
    scf.GetBarcode(text);
    std::size_t length = std::string(text).size();
    scf.GetSubjectID(text);
    length += std::string(text).size();
    for (POSITION position = scf.GetFirstCommentPosition(); position != nullptr;) {
        length += scf.GetNextComment(position).size();
    }
    return static_cast<int>(length & 0);
}
