#include <gtest/gtest.h>

#include <string>

#include "sequencing/vozivivo/SeqAlignAnalyze.h"
#include "sequencing/vozivivo/VazAlignment.h"

namespace {

// Path steps as letters: M match, X mismatch, I insertion, D deletion.
AlignmentPath PathOf(const std::string& steps)
{
    AlignmentPath path(static_cast<int>(steps.size()) + 4);
    for (const char step : steps) {
        path.Append(step == 'M' ? STEP_MATCH : step == 'X' ? STEP_MISMATCH : step == 'I' ? STEP_INSERTION : STEP_DELETION);
    }
    return path;
}

struct Analysed {
    std::string alignedTemplate;
    std::string alignedSequence;
    CSeqAlignAnalyze analysis;
};

void Analyse(const std::string& templateText, const std::string& sequenceText, Analysed& out)
{
    CAlignmentParameters parameters;
    parameters.bWordAnchoring = 0;
    CVazAlignment aligner;
    AlignmentPath path;
    ASSERT_EQ(aligner.ComputeSeqAlignment(parameters, templateText, sequenceText, path), 0);
    int ft = 0, lt = 0, fs = 0, ls = 0, fp = 0, lp = 0;
    CSeqAlignAnalyze::ConvertToAlignedStrings(templateText, sequenceText, path, out.alignedTemplate,
                                              out.alignedSequence, ft, lt, fs, ls, fp, lp, '-', '-');
    out.analysis.PerformAnalysis(templateText, sequenceText, out.alignedTemplate, out.alignedSequence);
}

TEST(SeqAlignAnalyze, MismatchDeletionAndNoCall)
{
    struct Case {
        const char* steps;
        const char* templateText;
        const char* sequenceText;
        const char* alignedTemplate;
        const char* alignedSequence;
        const char* consensus;
        const char* errors;
        double accuracy;
        int length, m, i, d, a;
    };
    const Case cases[] = {
        {"MMXM", "ACGT", "ACCT", "ACGT", "ACCT", "AC*T", "  3 ", 75.0, 4, 1, 0, 0, 0},
        {"MMMDMMMM", "ACGTACGT", "ACGACGT", "ACGTACGT", "ACG-ACGT", "ACG-ACGT", "   5    ", 100.0 * (1.0 - 1.0 / 7), 7, 0, 0, 1, 0},
        {"MMMMMMMM", "ACGTACGT", "ACGNACGT", "ACGTACGT", "ACGNACGT", "ACG=ACGT", "   7    ", 100.0, 8, 0, 0, 0, 1},
        {"MMMMIMMMM", "ACGTACGT", "ACGTTACGT", "ACGT-ACGT", "ACGTTACGT", "ACGT+ACGT", "    6    ", 100.0 * (1.0 - 1.0 / 9), 9, 0, 1, 0, 0},
    };
    for (const Case& item : cases) {
        Analysed result;
        int ft = 0, lt = 0, fs = 0, ls = 0, fp = 0, lp = 0;
        CSeqAlignAnalyze::ConvertToAlignedStrings(item.templateText, item.sequenceText, PathOf(item.steps),
                                                  result.alignedTemplate, result.alignedSequence, ft, lt, fs, ls, fp,
                                                  lp, '-', '-');
        result.analysis.PerformAnalysis(item.templateText, item.sequenceText, result.alignedTemplate,
                                        result.alignedSequence);
        EXPECT_EQ(result.alignedTemplate, item.alignedTemplate);
        EXPECT_EQ(result.alignedSequence, item.alignedSequence);
        const CSeqAlignAnalyze& a = result.analysis;
        EXPECT_EQ(a.strConsensus, item.consensus);
        EXPECT_EQ(a.strErrors, item.errors);
        const Accuracy& window = a.pAccuracy[0];
        EXPECT_DOUBLE_EQ(window.dAccuracy, item.accuracy) << item.sequenceText;
        EXPECT_EQ(window.nLength, item.length);
        EXPECT_EQ(window.nMismatches, item.m);
        EXPECT_EQ(window.nInsertions, item.i);
        EXPECT_EQ(window.nDeletions, item.d);
        EXPECT_EQ(window.nAmbiguities, item.a);
        EXPECT_EQ(window.nStatus, 1);
        EXPECT_EQ(a.pAccuracy[1].nStatus, 0);
    }
}

TEST(SeqAlignAnalyze, EndGapsAreSpacesAndTemplateOutsideTheReadScores)
{
    Analysed result;
    Analyse("GGGACGTACGTTT", "ACGTACGT", result);
    EXPECT_EQ(result.alignedTemplate, "GGGACGTACGTTT");
    EXPECT_EQ(result.alignedSequence, "   ACGTACGT  ");
    EXPECT_EQ(result.analysis.strConsensus, "GGGACGTACGTTT");
    EXPECT_EQ(result.analysis.strErrors, std::string(13, ' '));
    EXPECT_FLOAT_EQ(result.analysis.fConsensusScore, 13.0f);
    EXPECT_EQ(result.analysis.pAccuracy[0].nTotalErrors, 0);
    EXPECT_EQ(result.analysis.nFirstCountedColumn, 3);
}

TEST(SeqAlignAnalyze, FourteenWindows)
{
    std::string reference;
    for (int index = 0; index < 1300; ++index) {
        reference.push_back("ACGT"[(index * 7 + index / 5) % 4]);
    }
    std::string read = reference;
    read[10] = read[10] == 'A' ? 'C' : 'A';   // window 20
    read[600] = read[600] == 'A' ? 'C' : 'A'; // window 700
    Analysed result;
    Analyse(reference, read, result);
    const auto& windows = result.analysis.pAccuracy;
    for (int w = 0; w < CSeqAlignAnalyze::WindowCount; ++w) {
        EXPECT_EQ(windows[static_cast<size_t>(w)].nLength, CSeqAlignAnalyze::WindowLengths[w]);
        EXPECT_EQ(windows[static_cast<size_t>(w)].nStatus, 2);
    }
    EXPECT_EQ(windows[0].nMismatches, 1);
    EXPECT_DOUBLE_EQ(windows[0].dAccuracy, 95.0);
    EXPECT_EQ(windows[8].nTotalErrors, 1);
    EXPECT_EQ(windows[9].nMismatches, 1);
    EXPECT_EQ(windows[9].nTotalErrors, 2);
    EXPECT_DOUBLE_EQ(windows[13].dAccuracy, (1.0 - 2.0 / 1100) * 100.0);
    EXPECT_EQ(windows[14].nLength, 0);

    Analysed shortRead;
    Analyse(reference.substr(0, 60), reference.substr(10, 30), shortRead);
    EXPECT_EQ(shortRead.analysis.pAccuracy[0].nStatus, 2);
    EXPECT_EQ(shortRead.analysis.pAccuracy[1].nLength, 30);
    EXPECT_EQ(shortRead.analysis.pAccuracy[1].nStatus, 1);
    EXPECT_EQ(shortRead.analysis.pAccuracy[2].nStatus, 0);
    EXPECT_EQ(shortRead.analysis.pAccuracy[2].nLength, 200);
}

TEST(SeqAlignAnalyze, PathsAndTextsConvertBothWays)
{
    const std::string templateText = "TTACGTACGGTACGTAA";
    const std::string sequenceText = "ACGTCGGTAACGTA";
    CAlignmentParameters parameters;
    parameters.bWordAnchoring = 0;
    CVazAlignment aligner;
    AlignmentPath path;
    ASSERT_EQ(aligner.ComputeSeqAlignment(parameters, templateText, sequenceText, path), 0);
    std::string alignedTemplate, alignedSequence;
    int ft = 0, lt = 0, fs = 0, ls = 0, fp = 0, lp = 0;
    CSeqAlignAnalyze::ConvertToAlignedStrings(templateText, sequenceText, path, alignedTemplate, alignedSequence, ft,
                                              lt, fs, ls, fp, lp, '-', '-');
    AlignmentPath back;
    CSeqAlignAnalyze::ConvertToAlignmentPath(alignedTemplate, alignedSequence, back);
    EXPECT_TRUE(back.IsAlignedWith(path));
    std::map<int, int> baseToColumn, columnToBase;
    ASSERT_EQ(CSeqAlignAnalyze::GenerateAlignmentMaps(alignedSequence, baseToColumn, columnToBase), 1);
    EXPECT_EQ(baseToColumn[0], static_cast<int>(alignedSequence.find('A')));
    EXPECT_EQ(CSeqAlignAnalyze::GenerateAlignmentMaps("", baseToColumn, columnToBase), 0);
}

TEST(SeqAlignAnalyze, Ruler)
{
    std::string ruler;
    CSeqAlignAnalyze::GetBaseCountText(25, ruler);
    EXPECT_EQ(ruler, "        10        20     ");
    CSeqAlignAnalyze::GetBaseCountText(5, ruler);
    EXPECT_EQ(ruler, "1234 ");
}

TEST(SeqAlignAnalyze, ConsensusTable)
{
    CSeqAlignAnalyze plain;
    EXPECT_EQ(plain.Entry('A', 'R').cConsensus, 'A');
    EXPECT_EQ(plain.Entry('A', 'R').eType, 4);
    EXPECT_EQ(plain.Entry('A', 'N').cConsensus, '*');
    EXPECT_EQ(plain.Entry('C', 'R').cError, '8');
    EXPECT_EQ(plain.Entry('N', 'N').cConsensus, 'n');
    EXPECT_EQ(plain.Entry('-', '-').cConsensus, '-');
    EXPECT_EQ(plain.Entry('x', 'A').cConsensus, ' ');
    CSeqAlignAnalyze iub(1);
    EXPECT_EQ(iub.Entry('A', 'G').cConsensus, 'R');
    EXPECT_EQ(iub.Entry('A', 'G').cError, '3');
    EXPECT_EQ(iub.Entry('-', 'C').cConsensus, 'C');
}

} // namespace
