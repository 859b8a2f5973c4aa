#include "sequencing/verifyread/ConfirmSeqElementOutputs.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/base/Format.h"
#include "system/toolbelt/objects/ObjHeader.h"
#include "system/toolbelt/output/OutputInfo.h"
#include "system/toolbelt/output/PrintHandler.h"

namespace {

// Prints heading as the element's title, then the element's strings from the first.
void PrintUnderHeading(COutputObject& printer, double defaultTab, const char* heading)
{
    printer.SetDefaultTab(defaultTab);
    printer.PrintHeading(0, heading, "");
    if (COutputInfo* info = printer.GetOutputInfoPtr())
        info->m_textStringCounter = 0;
}

} // namespace

// ---- Header ------------------------------------------------------------------------------------

CConfirmSeqHeaderOutput::CConfirmSeqHeaderOutput(CObjHeader* header, const TComSmartPtr<CImpConfirmSeqResult>& data,
                                                 Names names)
    : CObjHeaderOutput(header), m_data(data), m_names(std::move(names))
{
}

BOOL CConfirmSeqHeaderOutput::GetTextOutput(COutputInfo* info, std::string& text)
{
    CObjHeader* header = GetObjHeader();
    if (header == nullptr || info == nullptr)
        return FALSE;
    if (header->GetObjInfoPtr() == nullptr) {
        SetTabStops(nullptr, 0);
        return FALSE;
    }
    double stops[] = {0.5, 3.0};
    SetTabStops(stops, 2);
    const int index = info->m_textStringCounter;
    text.clear();
    if (index >= 3 && m_names.sequenceCount != 2)
        return TRUE;
    switch (index) {
    case 0: text = platform::Format("Sequence Result 1:\t%s\r\n", m_names.results[0].c_str()); break;
    case 1: text = platform::Format("\tDATABASE:\t%s\r\n", m_names.databases[0].c_str()); break;
    case 2: text = platform::Format("\tProject:\t%s\r\n", m_names.projects[0].c_str()); break;
    case 3: text = platform::Format("\r\nSequence Result 2:\t%s\r\n", m_names.results[1].c_str()); break;
    case 4: text = platform::Format("\tDatabase:\t%s\r\n", m_names.databases[1].c_str()); break;
    case 5: text = platform::Format("\tProject:\t%s\r\n", m_names.projects[1].c_str()); break;
    default: break;
    }
    return TRUE;
}

// ---- Statistics --------------------------------------------------------------------------------

namespace {

// The counter line texts in counter order.
constexpr const char* StatLabels[ConfirmSeqStatValues::CountersPerGroup] = {
    "\tNumber of Known Base Mutations: %d", "\tNumber of Known AA Mutations: %d",
    "\tNumber of Novel Base Mutations: %d", "\tNumber of Novel AA Mutations: %d",
    "\tNumber of Disagreements: %d",        "\tNumber of Ambiguities: %d",
    "\tNumber of Mismatches: %d",           "\tNumber of Insertions: %d",
    "\tNumber of Deletions: %d",            "\tNumber of Single Coverage Bases: %d",
    "\tNumber of Low-quality Bases: %d",    "\tNumber of Manual Edit Bases: %d",
};

// The printed order of the counters of a group: the base mutations come before the
// amino-acid ones.
constexpr ConfirmSeqStatValues::Counter PrintedOrder[ConfirmSeqStatValues::CountersPerGroup] = {
    ConfirmSeqStatValues::KnownBaseMutations, ConfirmSeqStatValues::NovelBaseMutations,
    ConfirmSeqStatValues::KnownAAMutations,   ConfirmSeqStatValues::NovelAAMutations,
    ConfirmSeqStatValues::Disagreements,      ConfirmSeqStatValues::Ambiguities,
    ConfirmSeqStatValues::Mismatches,         ConfirmSeqStatValues::Insertions,
    ConfirmSeqStatValues::Deletions,          ConfirmSeqStatValues::SingleCoverageBases,
    ConfirmSeqStatValues::LowQualityBases,    ConfirmSeqStatValues::ManualEditBases,
};

constexpr int BeforeFirstLine = 2;
constexpr int AfterTitleLine = 16;
constexpr int AfterFirstLine = 18;

} // namespace

CConfirmSeqStatOutput::CConfirmSeqStatOutput(const TComSmartPtr<CImpConfirmSeqResult>& data) : m_data(data)
{
    if (!m_data.IsEmpty())
        m_data->GetStatValues(m_values);
}

BOOL CConfirmSeqStatOutput::DoObjectPrintout()
{
    PrintUnderHeading(*this, 0.5, "Statistics");
    return COutputObject::DoObjectPrintout();
}

BOOL CConfirmSeqStatOutput::GetTextOutput(COutputInfo* info, std::string& text)
{
    if (info == nullptr)
        return FALSE;
    const int index = info->m_textStringCounter;
    text.clear();
    if (index == 0) {
        text = "Statistics Before Editing";
    } else if (index == AfterTitleLine) {
        text = "Statistics After Editing:";
    } else {
        const bool after = index >= AfterFirstLine;
        const int line = index - (after ? AfterFirstLine : BeforeFirstLine);
        if (line >= 0 && line < ConfirmSeqStatValues::CountersPerGroup) {
            const ConfirmSeqStatValues::Counter counter = PrintedOrder[line];
            text = platform::Format(StatLabels[counter], static_cast<int>(m_values.At(after, counter)));
        }
    }
    return TRUE;
}

// ---- Alignment ---------------------------------------------------------------------------------

CConfirmSeqAlignOutput::CConfirmSeqAlignOutput(const TComSmartPtr<CImpConfirmSeqResult>& data) : m_data(data)
{
    if (!m_data.IsEmpty())
        m_data->GetAlignmentValues(m_values);
    m_count = m_values.nSequenceCount;
    m_referenceName = m_values.strReferenceName;
    m_name1 = m_values.strSequenceName1;
    m_name2 = m_values.strSequenceName2;
    m_alignmentEnd = static_cast<std::size_t>(m_values.CalculateMaxSize());
}

BOOL CConfirmSeqAlignOutput::DoObjectPrintout()
{
    SetDefaultTab(2.0);
    if (CPrintHandler* handler = GetPrintHandler()) {
        // Measured in the body font the lines are drawn in.
        const VazTextContext previous = handler->CreateTextContext();
        if (platform::PrintDevice* device = GetPrintDC()) {
            auto measure = [device](const std::string& text) { return device->GetTextExtent(text).width; };
            int width = 0;
            for (const char* label : WidestLabels)
                width = std::max(width, measure(label));
            m_referenceName = FitName(m_referenceName, width, measure);
            m_name1 = FitName(m_name1, width, measure);
            m_name2 = FitName(m_name2, width, measure);
        }
        handler->SetTextContext(previous);
    }
    PrintHeading(0, "Alignment", "");
    if (COutputInfo* info = GetOutputInfoPtr())
        info->m_textStringCounter = 0;
    return COutputObject::DoObjectPrintout();
}

std::string CConfirmSeqAlignOutput::Slice(const std::string& line) const
{
    if (m_position >= line.size())
        return {};
    const std::size_t last = std::min(m_blockEnd, line.size() - 1);
    return line.substr(m_position, last - m_position + 1);
}

void CConfirmSeqAlignOutput::StartBlock()
{
    const std::string& reference = m_values.strReference;
    const std::size_t from = m_position + BlockWidth;
    if (from >= reference.size()) {
        m_blockEnd = from;
        return;
    }
    const std::size_t blank = reference.find(' ', from);
    m_blockEnd = blank == std::string::npos ? reference.size() : blank;
}

BOOL CConfirmSeqAlignOutput::GetTextOutput(COutputInfo* info, std::string& text)
{
    text.clear();
    if (info == nullptr)
        return FALSE;
    switch (m_state) {
    case 0:
        StartBlock();
        text = platform::Format("Codon Number:\t%s", Slice(m_values.strCodonNumbers).c_str());
        m_state = 1;
        break;
    case 1:
        text = platform::Format("Reference AA Translation:\t%s", Slice(m_values.strReferenceAATranslation).c_str());
        m_state = 2;
        break;
    case 2:
        text = platform::Format("%s: \t%s", m_referenceName.c_str(), Slice(m_values.strReference).c_str());
        m_state = 3;
        break;
    case 3:
        text = platform::Format("%s:\t%s", m_name1.c_str(), Slice(m_values.strSequence1).c_str());
        m_state = m_count == 1 ? 5 : 4;
        break;
    case 4:
        text = platform::Format("%s:\t%s", m_name2.c_str(), Slice(m_values.strSequence2).c_str());
        m_state = 5;
        break;
    case 5:
        text = platform::Format("Difference:\t%s", Slice(m_values.strDifference).c_str());
        m_state = 6;
        break;
    case 6:
        text = platform::Format("Consensus:\t%s", Slice(m_values.strConsensus).c_str());
        m_state = 7;
        break;
    case 7:
        text = platform::Format("Consensus AA Translation:\t%s", Slice(m_values.strConsensusAATranslation).c_str());
        m_state = 8;
        break;
    case 8:
        m_position = m_blockEnd + 1;
        m_state = m_position >= m_alignmentEnd ? 9 : 0;
        break;
    default:
        SignalStopOutput();
        return FALSE;
    }
    return TRUE;
}

// ---- Mutations ---------------------------------------------------------------------------------

namespace {

struct MutationList {
    const char* title;
    std::string ConfirmSeqMutationValues::* list;
};

constexpr MutationList MutationLists[] = {
    {"Known Base Mutations:", &ConfirmSeqMutationValues::strKnownBaseMutations},
    {"Novel Base Mutations:", &ConfirmSeqMutationValues::strNovelBaseMutations},
    {"Known AA Mutations:", &ConfirmSeqMutationValues::strKnownAAMutations},
    {"Novel AA Mutations:", &ConfirmSeqMutationValues::strNovelAAMutations},
};

} // namespace

CConfirmSeqMutationOutput::CConfirmSeqMutationOutput(const TComSmartPtr<CImpConfirmSeqResult>& data) : m_data(data)
{
    if (!m_data.IsEmpty())
        m_data->GetMutationValues(m_values);
}

BOOL CConfirmSeqMutationOutput::DoObjectPrintout()
{
    PrintUnderHeading(*this, 1.0, "Mutations");
    m_state = 0;
    return COutputObject::DoObjectPrintout();
}

std::string CConfirmSeqMutationOutput::NextListLine(const std::string& list, std::size_t& position, bool& used)
{
    if (list.empty()) {
        used = true;
        return "<None>";
    }
    const std::size_t last = list.size() - 1;
    std::size_t end = last;
    if (position + WrapWidth <= last) {
        const std::size_t blank = list.find(' ', position + WrapWidth);
        end = blank == std::string::npos ? last : blank;
        while (end + 1 < last && list[end + 1] == ' ')
            ++end;
    }
    std::string line = list.substr(position, end - position + 1);
    position = end + 1;
    used = position >= list.size();
    return line;
}

BOOL CConfirmSeqMutationOutput::GetTextOutput(COutputInfo* info, std::string& text)
{
    text.clear();
    if (info == nullptr)
        return FALSE;
    const int listIndex = m_state / 3;
    if (listIndex >= static_cast<int>(std::size(MutationLists))) {
        SignalStopOutput();
        return FALSE;
    }
    const MutationList& entry = MutationLists[listIndex];
    switch (m_state % 3) {
    case 0:
        m_position = 0;
        text = entry.title;
        ++m_state;
        break;
    case 1: {
        bool used = false;
        text = NextListLine(m_values.*entry.list, m_position, used);
        if (used)
            ++m_state;
        break;
    }
    default: ++m_state; break;
    }
    return TRUE;
}

// ---- History log -------------------------------------------------------------------------------

CConfirmSeqHistoryLogOutput::CConfirmSeqHistoryLogOutput(const TComSmartPtr<CImpConfirmSeqResult>& data)
    : m_data(data)
{
    if (!m_data.IsEmpty())
        m_data->GetHistoryLogValues(m_values);
}

BOOL CConfirmSeqHistoryLogOutput::DoObjectPrintout()
{
    PrintUnderHeading(*this, 1.0, "History Log");
    return COutputObject::DoObjectPrintout();
}

BOOL CConfirmSeqHistoryLogOutput::GetTextOutput(COutputInfo* info, std::string& text)
{
    text.clear();
    if (info == nullptr)
        return FALSE;
    const int index = info->m_textStringCounter;
    if (index >= 0 && static_cast<std::size_t>(index) < m_values.m_lines.size())
        text = m_values.m_lines[static_cast<std::size_t>(index)];
    return TRUE;
}
