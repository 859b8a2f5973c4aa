#include "system/toolbelt/sequence/BaseSequenceTrimmingOutputObject.h"

#include "platform/base/Format.h"
#include "system/toolbelt/output/OutputInfo.h"
#include "system/toolbelt/sequence/BaseSequence.h"

namespace {

// Lines of a match's block before its alignment: empty, name, trim type, enabled.
constexpr int MatchHeaderLines = 4;
// Lines of one alignment chunk: sequence, match, subsequence, empty.
constexpr int ChunkLines = 4;

const char* TrimTypeText(LONG type)
{
    switch (type) {
    case ContaminantMatch::LeftEnd:
        return "Left (5') end match";
    case ContaminantMatch::RightEnd:
        return "Right (3') end match";
    case ContaminantMatch::Internal:
        return "Internal match";
    default:
        return "";
    }
}

std::string Chunk(const std::string& line, std::size_t start)
{
    return start < line.size() ? line.substr(start, CBaseSequenceTrimmingOutputObject::AlignmentChunkWidth)
                               : std::string();
}

} // namespace

CBaseSequenceTrimmingOutputObject::CBaseSequenceTrimmingOutputObject(CBaseSequence& sequence, int untrimmedLength)
    : m_pSequence(&sequence), m_nUntrimmedLength(untrimmedLength)
{
}

CBaseSequenceTrimmingOutputObject::CBaseSequenceTrimmingOutputObject(
    const CBaseSequenceTrimmingOutputObject& other) = default;

CBaseSequenceTrimmingOutputObject::~CBaseSequenceTrimmingOutputObject() = default;

LONG CBaseSequenceTrimmingOutputObject::CountAlpha(const char* text)
{
    LONG count = 0;
    for (const char* at = text; at != nullptr && *at != '\0'; ++at) {
        if ((*at >= 'A' && *at <= 'Z') || (*at >= 'a' && *at <= 'z')) {
            ++count;
        }
    }
    return count;
}

BOOL CBaseSequenceTrimmingOutputObject::GetTextOutput(COutputInfo* info, std::string& text)
{
    if (info == nullptr || info->m_outputType > 0) {
        return FALSE;
    }
    const CBaseSequence& sequence = *m_pSequence;
    const int hasTrimRange = sequence.HasQualityTrimRange() ? 1 : 0;
    const int matchCount = static_cast<int>(sequence.GetNumContaminantMatches(false));
    const int line = m_nLinesProduced;
    if (line == 0) {
        text = hasTrimRange != 0 || matchCount > 0 ? platform::Format("Original Sequence Length: %d", m_nUntrimmedLength)
                                                   : std::string("No Trimming Computed");
    } else if (line == 1 && hasTrimRange != 0) {
        const QualityTrimRange& range = sequence.m_QualityTrimRange;
        const LONG length = range.nState == QualityTrimRange::None ? 0 : range.nLast - range.nFirst + 1;
        text = platform::Format("Length after Quality Trimming: %d", length);
    } else if (m_nCurrentMatch < matchCount) {
        const int fromMatches = line - hasTrimRange - 1;
        if (fromMatches == 0) {
            text = platform::Format("Length after Sequence-based Trimming: %d", sequence.GetCount());
            ++m_nLineOffset;
        } else {
            const int k = fromMatches - m_nLineOffset;
            if (MatchBlockLine(k, text)) {
                m_nLineOffset += k + 1;
                ++m_nCurrentMatch;
            }
        }
    } else {
        SetTabStops(nullptr, 0);
        SignalStopOutput();
    }
    ++m_nLinesProduced;
    return TRUE;
}

bool CBaseSequenceTrimmingOutputObject::MatchBlockLine(int k, std::string& text) const
{
    const ContaminantMatch* match = m_pSequence->GetContaminantMatch(m_nCurrentMatch);
    if (match == nullptr) {
        return true;
    }
    const int chunks = static_cast<int>((match->m_strSeqLine.size() + AlignmentChunkWidth - 1) / AlignmentChunkWidth);
    switch (k) {
    case 0:
        text.clear();
        return false;
    case 1:
        text = "Vector/Other Subsequence Name: " + match->m_strSubSeqName;
        return false;
    case 2:
        text = std::string("Trim type: ") + TrimTypeText(match->m_nType);
        return false;
    case 3:
        text = platform::Format("Enabled: %s", match->m_bEnabled ? "Yes" : "No");
        // Without alignment the block ends here rather than never.
        return chunks == 0;
    default:
        break;
    }
    const int chunk = (k - MatchHeaderLines) / ChunkLines;
    const std::size_t start = static_cast<std::size_t>(chunk) * AlignmentChunkWidth;
    switch ((k - MatchHeaderLines) % ChunkLines) {
    case 0: {
        const LONG before = CountAlpha(match->m_strSeqLine.substr(0, start).c_str());
        text = platform::Format("S   %5d %s", match->m_nBegin + before + 1, Chunk(match->m_strSeqLine, start));
        return false;
    }
    case 1:
        text = std::string(10, ' ') + Chunk(match->m_strMatchLine, start);
        return false;
    case 2: {
        const LONG before = CountAlpha(match->m_strSubSeqLine.substr(0, start).c_str());
        text = platform::Format("V/O %5d %s", match->m_nSubSeqBegin + before + 1, Chunk(match->m_strSubSeqLine, start));
        return false;
    }
    default:
        text.clear();
        return chunk >= chunks - 1;
    }
}
