// Reads arbitrary bytes as a reference template file (plain text or FASTA). Whatever is read
// holds letters only, at most the reader's limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "sequencing/vozivivo/SeqTemplateDef.h"
#include "FuzzInputFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& path = FuzzInputFile(data, size);
    std::string sequence;
    if (CSeqTemplateDef::LoadSeqTemplate(path, sequence) == 0) {
        return 0;
    }
    if (sequence.size() > static_cast<std::size_t>(CSeqTemplateDef::MaxFileLetters)) {
        std::abort();
    }
    for (const char c : sequence) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) {
            std::abort();
        }
    }
    return 0;
}
