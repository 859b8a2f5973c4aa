#include "sequencing/vozivivo/SeqTemplate.h"

#include <cstdint>

#include "platform/base/Archive.h"

void CSeqTemplate::SetDefaultValues()
{
    strSequence.clear();
    strSource.clear();
    dPercentGC = 0.0;
    strComment.clear();
}

void CSeqTemplate::Serialize(platform::Archive& archive)
{
    if (archive.IsStoring()) {
        archive << static_cast<std::int32_t>(ArchiveVersion) << std::string_view(strSequence)
                << std::string_view(strSource) << dPercentGC << std::string_view(strComment);
        return;
    }
    std::int32_t version = 0;
    archive >> version >> strSequence >> strSource >> dPercentGC;
    if (version == 1) {
        strComment.clear();
    } else {
        archive >> strComment;
    }
}

double CSeqTemplate::ComputePercentGC(const std::string& text)
{
    if (text.empty()) {
        return 0.0;
    }
    int count = 0;
    for (const char c : text) {
        if (c == 'G' || c == 'g' || c == 'C' || c == 'c') {
            ++count;
        }
    }
    return count * 100.0 / static_cast<double>(text.size());
}
