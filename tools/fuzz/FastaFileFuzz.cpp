// Reads arbitrary bytes as a multi-record FASTA file, record by record as vector trimming does.
// Every record ends, each cut position lies within its sequence, and the reader stops.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/base/TextFile.h"
#include "sequencing/vozivivo/SeqTemplateDef.h"
#include "FuzzInputFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& path = FuzzInputFile(data, size);
    platform::TextFile file;
    if (!file.Open(path, platform::File::modeRead | platform::File::typeText)) {
        return 0;
    }
    std::string sequence, title;
    int cut = 0;
    std::size_t records = 0;
    while (CSeqTemplateDef::ReadFastaSequence(file, sequence, title, cut) != 0) {
        if (cut < -1 || cut > static_cast<int>(sequence.size()) ||
            sequence.size() > static_cast<std::size_t>(CSeqTemplateDef::MaxFileLetters)) {
            std::abort();
        }
        // Each record starts at a header line, so there are never more records than lines.
        if (++records > size + 1) {
            std::abort();
        }
    }
    return 0;
}
