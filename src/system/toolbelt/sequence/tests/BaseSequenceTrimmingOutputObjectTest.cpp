#include "system/toolbelt/sequence/BaseSequenceTrimmingOutputObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PrintedLines.h"
#include "system/toolbelt/output/OutputInfo.h"
#include "system/toolbelt/sequence/BaseSequence.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

CBaseSequence Bases(int count)
{
    CBaseSequence sequence;
    for (int i = 0; i < count; ++i) {
        auto* base = new CCalledBase;
        base->m_nBaseNumber = i + 1;
        base->m_Code = 'A';
        sequence.AddTail(base);
    }
    return sequence;
}

ContaminantMatch Match(const char* name, LONG type, double score, LONG begin, LONG subSeqBegin, std::string seqLine,
                       std::string matchLine, std::string subSeqLine, bool enabled)
{
    ContaminantMatch match;
    match.m_strSubSeqName = name;
    match.m_nType = type;
    match.m_dScore = score;
    match.m_nBegin = begin;
    match.m_nEnd = begin + static_cast<LONG>(seqLine.size()) - 1;
    match.m_nSubSeqBegin = subSeqBegin;
    match.m_strSeqLine = std::move(seqLine);
    match.m_strMatchLine = std::move(matchLine);
    match.m_strSubSeqLine = std::move(subSeqLine);
    match.m_bEnabled = enabled;
    return match;
}

std::vector<std::string> PrintReport(CBaseSequenceTrimmingOutputObject& object)
{
    sequence_test::RecordingPrinter printer(1000);
    const auto pages = printer.Print(object);
    EXPECT_TRUE(printer.Printed());
    EXPECT_EQ(pages.size(), 1u);
    return pages.empty() ? std::vector<std::string>() : pages.front();
}

class CountingObject : public CBaseSequenceTrimmingOutputObject {
public:
    using CBaseSequenceTrimmingOutputObject::CBaseSequenceTrimmingOutputObject;
    using CBaseSequenceTrimmingOutputObject::CountAlpha;
};

TEST(BaseSequenceTrimmingOutputObjectTest, NothingComputedGivesOneLine)
{
    CBaseSequence sequence = Bases(12);
    CBaseSequenceTrimmingOutputObject object(sequence, 12);
    EXPECT_THAT(PrintReport(object), ElementsAre("No Trimming Computed"));
}

TEST(BaseSequenceTrimmingOutputObjectTest, QualityTrimmingAloneGivesTheTwoLengths)
{
    CBaseSequence sequence = Bases(50);
    sequence.m_QualityTrimRange = {10, 40, QualityTrimRange::Computed};
    CBaseSequenceTrimmingOutputObject object(sequence, 64);
    EXPECT_THAT(PrintReport(object),
                ElementsAre("Original Sequence Length: 64", "Length after Quality Trimming: 31"));
}

// A right-end match whose alignment is 100 columns: two chunks; the second chunk's positions
// count only the letters of the first 80 columns (the sequence line has two gaps there).
TEST(BaseSequenceTrimmingOutputObjectTest, LongAlignmentIsShownInChunksOfEightyColumns)
{
    const std::string seqLine = std::string(40, 'A') + "--" + std::string(38, 'G') + std::string(20, 'C');
    const std::string matchLine = std::string(40, '|') + "  " + std::string(58, '|');
    const std::string subSeqLine = std::string(80, 'a') + std::string(20, 'c');
    CBaseSequence sequence = Bases(150);
    sequence.m_QualityTrimRange = {9, 139, QualityTrimRange::Computed};
    sequence.m_ContaminantMatches.Insert(
        Match("pUC19", ContaminantMatch::RightEnd, 88.0, 120, 5, seqLine, matchLine, subSeqLine, true));
    CBaseSequenceTrimmingOutputObject object(sequence, 200);
    EXPECT_THAT(PrintReport(object),
                ElementsAre("Original Sequence Length: 200", "Length after Quality Trimming: 131",
                            "Length after Sequence-based Trimming: 150", "",
                            "Vector/Other Subsequence Name: pUC19", "Trim type: Right (3') end match", "Enabled: Yes",
                            "S     121 " + seqLine.substr(0, 80), "          " + matchLine.substr(0, 80),
                            "V/O     6 " + subSeqLine.substr(0, 80), "", "S     199 " + seqLine.substr(80),
                            "          " + matchLine.substr(80), "V/O    86 " + subSeqLine.substr(80)));
}

TEST(BaseSequenceTrimmingOutputObjectTest, EveryMatchGetsItsBlockInIndexOrder)
{
    CBaseSequence sequence = Bases(30);
    sequence.m_ContaminantMatches.Reset(4);
    sequence.m_ContaminantMatches.Insert(
        Match("adapter", ContaminantMatch::LeftEnd, 50.0, 0, 0, "ACGT", "||||", "ACGT", true));
    sequence.m_ContaminantMatches.Insert(
        Match("E. coli", ContaminantMatch::Internal, 70.0, 12, 300, "GG-A", "|| |", "GGTA", false));
    sequence.m_ContaminantMatches.Insert(Match("old", ContaminantMatch::None, 10.0, 3, 1, "T", "|", "T", true));
    CBaseSequenceTrimmingOutputObject object(sequence, 34);
    EXPECT_THAT(PrintReport(object),
                ElementsAreArray(std::vector<std::string>{
                    "Original Sequence Length: 34", "Length after Sequence-based Trimming: 30", "",
                    "Vector/Other Subsequence Name: E. coli", "Trim type: Internal match", "Enabled: No",
                    "S      13 GG-A", "          || |", "V/O   301 GGTA", "", "",
                    "Vector/Other Subsequence Name: adapter", "Trim type: Left (5') end match", "Enabled: Yes",
                    "S       1 ACGT", "          ||||", "V/O     1 ACGT", "", "",
                    "Vector/Other Subsequence Name: old", "Trim type: ", "Enabled: Yes", "S       4 T",
                    "          |", "V/O     2 T"}));
}

TEST(BaseSequenceTrimmingOutputObjectTest, MatchWithoutAlignmentEndsAfterItsFlag)
{
    CBaseSequence sequence = Bases(5);
    sequence.m_ContaminantMatches.Insert(Match("second", ContaminantMatch::LeftEnd, 1.0, 0, 0, "A", "|", "A", true));
    sequence.m_ContaminantMatches.Insert(Match("first", ContaminantMatch::RightEnd, 2.0, 4, 0, "", "", "", true));
    CBaseSequenceTrimmingOutputObject object(sequence, 5);
    EXPECT_THAT(PrintReport(object),
                ElementsAre("Original Sequence Length: 5", "Length after Sequence-based Trimming: 5", "",
                            "Vector/Other Subsequence Name: first", "Trim type: Right (3') end match", "Enabled: Yes",
                            "", "Vector/Other Subsequence Name: second", "Trim type: Left (5') end match",
                            "Enabled: Yes", "S       1 A", "          |", "V/O     1 A"));
}

TEST(BaseSequenceTrimmingOutputObjectTest, ExportAndMissingRunGetNothing)
{
    CBaseSequence sequence = Bases(3);
    sequence.m_QualityTrimRange = {0, 1, QualityTrimRange::Applied};
    CBaseSequenceTrimmingOutputObject object(sequence, 9);
    COutputInfo exportRun(EEXPORT_TEXT);
    std::string text = "kept";
    EXPECT_FALSE(object.GetTextOutput(&exportRun, text));
    EXPECT_FALSE(object.GetTextOutput(nullptr, text));
    EXPECT_EQ(text, "kept");
    // Neither call used up a line: a printout still starts at the top.
    CBaseSequenceTrimmingOutputObject copy(object);
    EXPECT_THAT(PrintReport(object), ElementsAre("Original Sequence Length: 9", "Length after Quality Trimming: 2"));
    EXPECT_THAT(PrintReport(copy), ElementsAre("Original Sequence Length: 9", "Length after Quality Trimming: 2"));
}

TEST(BaseSequenceTrimmingOutputObjectTest, CountAlphaCountsLettersOnly)
{
    struct Case {
        const char* text;
        LONG letters;
    };
    const Case cases[] = {{nullptr, 0}, {"", 0}, {"ACGT", 4}, {"ac-gt", 4}, {"--..**", 0}, {"N 1 n\t[z]", 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(CountingObject::CountAlpha(c.text), c.letters) << (c.text ? c.text : "(null)");
    }
}

} // namespace
