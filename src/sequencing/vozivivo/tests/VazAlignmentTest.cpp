#include <gtest/gtest.h>

#include <random>
#include <string>

#include "sequencing/vozivivo/VazAlignment.h"

namespace {

std::string Steps(const AlignmentPath& path)
{
    std::string text;
    for (int index = 0; index < path.GetCount(); ++index) {
        const int step = path.GetStep(index);
        text.push_back(IsPairStep(step) ? (step == STEP_MATCH ? 'M' : 'X') : (IsInsertionStep(step) ? 'I' : 'D'));
    }
    return text;
}

std::string Align(const std::string& first, const std::string& second, CAlignmentParameters parameters = {})
{
    CVazAlignment aligner;
    AlignmentPath path;
    EXPECT_EQ(aligner.ComputeSeqAlignment(parameters, first, second, path), 0);
    return Steps(path);
}

// Exposes the protected stages to the tests.
class TestAligner : public CVazAlignment {
public:
    using CVazAlignment::ComputeAlignment;
    using CVazAlignment::PairValue;
    using CVazAlignment::ShiftGapsToRight;
};

TEST(VazAlignment, EdgeCases)
{
    struct Case {
        const char* first;
        const char* second;
        const char* steps;
    };
    const Case cases[] = {
        {"ACGTTGCA", "ACGTTGCA", "MMMMMMMM"},
        {"", "ACG", "III"},
        {"ACG", "", "DDD"},
        {"", "", ""},
        // The extra A of the second sequence is the last A of its run.
        {"ACGTTGCAACGTTGCA", "ACGTTGCAAACGTTGCA", "MMMMMMMMMIMMMMMMM"},
        // An internal gap (-40) costs as much as two mismatches; end gaps are free.
        {"AAAAACCCCCGGGGGTTTTT", "AAAAACCCCGGGGGTTTTT", "DMMMMXMMMMMMMMMMMMMM"},
        {"ACGTACGT", "TACG", "DDDMMMMD"},
        // N matches anything for 0, R matches A and G, not C.
        {"ANA", "ACA", "MMM"},
        {"AARAA", "AAAAA", "MMMMM"},
        {"AARAA", "AACAA", "MMXMM"},
    };
    CAlignmentParameters parameters;
    parameters.bWordAnchoring = 0;
    for (const Case& item : cases) {
        EXPECT_EQ(Align(item.first, item.second, parameters), item.steps) << item.first << " / " << item.second;
    }
}

AlignmentPath PathOfSteps(const std::string& steps)
{
    AlignmentPath path(static_cast<int>(steps.size()) + 4);
    for (const char step : steps) {
        path.Append(step == 'M' ? STEP_MATCH : step == 'X' ? STEP_MISMATCH : step == 'I' ? STEP_INSERTION : STEP_DELETION);
    }
    return path;
}

// Gaps move to the right end of a run of equal bases; a gap over mixed bases stays, since
// moving a match into it would split it in two and cost a second opening.
TEST(VazAlignment, GapsMoveRightOnlyWithinRunsOfOneBase)
{
    struct Case {
        const char* first;
        const char* second;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"AGGGT", "AGT", "MDDMM", "MMDDM"},
        {"AGT", "AGGGT", "MIIMM", "MMIIM"},
        {"AGCCT", "ACT", "MDDMM", "MDDMM"},
        // Gaps at the very start stay.
        {"GGAT", "GAT", "DMMM", "DMMM"},
    };
    const ScoreMatrix m;
    for (const Case& item : cases) {
        const CIUBSequence first(item.first), second(item.second);
        AlignmentPath path = PathOfSteps(item.before);
        const long long score = CVazAlignment::PathScore(m, first, second, path);
        TestAligner aligner;
        EXPECT_EQ(aligner.ShiftGapsToRight(IUBSubSeq(first, 0), IUBSubSeq(second, 1), 0, path), 0);
        EXPECT_EQ(Steps(path), item.after) << item.first << " / " << item.second;
        EXPECT_EQ(CVazAlignment::PathScore(m, first, second, path), score);
    }
}

TEST(VazAlignment, WordCodesScoreAsWholeWords)
{
    const ScoreMatrix m;
    ET_STEP step = STEP_NONE;
    EXPECT_EQ(TestAligner::PairValue(m, 100, 100, step), 10000);
    EXPECT_EQ(step, STEP_MATCH);
    EXPECT_EQ(TestAligner::PairValue(m, 100, 101, step), -20000);
    EXPECT_EQ(step, STEP_MISMATCH);
    EXPECT_EQ(TestAligner::PairValue(m, 15, 3, step), 0);
    EXPECT_EQ(step, STEP_MATCH);
    // Codes beyond the tables score as N.
    EXPECT_EQ(TestAligner::PairValue(m, 22, 3, step), 0);
}

std::string RandomBases(std::mt19937& random, int length)
{
    static const char bases[] = "ACGT";
    std::string text;
    for (int index = 0; index < length; ++index) {
        text.push_back(bases[random() % 4]);
    }
    return text;
}

TEST(VazAlignment, SplitThreshold)
{
    struct Case {
        long long rows, cols;
        bool split;
    };
    const Case cases[] = {
        {400, 500, false},     // exactly 200,000 cells
        {66667, 3, true},      // 200,001 cells, more than 3 rows and 2 columns
        {3, 66667, false},     // 200,001 cells in 3 rows
        {100001, 2, false},    // 200,002 cells in 2 columns
        {4, 50001, true},
        {401, 499, true},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(CVazAlignment::IsSplit(item.rows, item.cols), item.split) << item.rows << " x " << item.cols;
    }
}

// Split and unsplit problems consume both texts whole.
TEST(VazAlignment, SplitProblemsConsumeBothTexts)
{
    std::mt19937 random(7);
    CAlignmentParameters parameters;
    parameters.bWordAnchoring = 0;
    for (const auto& [rows, cols] : {std::pair{400, 500}, std::pair{401, 499}, std::pair{500, 400}}) {
        const std::string first = RandomBases(random, rows);
        const std::string second = RandomBases(random, cols);
        CVazAlignment aligner;
        AlignmentPath path;
        ASSERT_EQ(aligner.ComputeSeqAlignment(parameters, first, second, path), 0);
        const CIUBSequence codes1(first), codes2(second);
        // Whole consumption of both texts.
        int pos1 = 0, pos2 = 0;
        for (int index = 0; index < path.GetCount(); ++index) {
            const int step = path.GetStep(index);
            pos1 += IsPairStep(step) || IsDeletionStep(step);
            pos2 += IsPairStep(step) || IsInsertionStep(step);
        }
        EXPECT_EQ(pos1, rows);
        EXPECT_EQ(pos2, cols);
    }
}

TEST(VazAlignment, LocalModeFramesTheBestSegmentWithGapBlocks)
{
    CAlignmentParameters parameters;
    parameters.bWordAnchoring = 0;
    parameters.bLocalAlignment = 1;
    EXPECT_EQ(Align("TTTTACGTACGTTTTT", "GGACGTACGTGG", parameters), "IIDDDDMMMMMMMMDDDDII");
    EXPECT_EQ(Align("A", "CAC", parameters), "IMI");
}

TEST(WordAnchors, Cases)
{
    std::mt19937 random(11);
    const std::string base = RandomBases(random, 100);
    // Shorter than the word length: no words.
    EXPECT_TRUE(CVazAlignment::FindWords(CIUBSequence("ACGTACGT"), CIUBSequence("ACGTACGT"), 30).empty());
    // Identical sequences: one word covering both.
    auto words = CVazAlignment::FindWords(CIUBSequence(base), CIUBSequence(base), 30);
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].nStart1, 0);
    EXPECT_EQ(words[0].nEnd1, 99);
    EXPECT_EQ(Align(base, base), std::string(100, 'M'));
    // One substitution at 50: two words and one mismatch between them.
    std::string changed = base;
    changed[50] = changed[50] == 'A' ? 'C' : 'A';
    words = CVazAlignment::FindWords(CIUBSequence(base), CIUBSequence(changed), 30);
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].nStart1, 0);
    EXPECT_EQ(words[0].nEnd1, 49);
    EXPECT_EQ(words[1].nStart1, 51);
    EXPECT_EQ(words[1].nEnd2, 99);
    EXPECT_EQ(Align(base, changed), std::string(50, 'M') + "X" + std::string(49, 'M'));
    std::vector<SeqRect> chain;
    CVazAlignment::ComputeOptimalSubsequences(words, chain);
    ASSERT_EQ(chain.size(), 2u);
    EXPECT_DOUBLE_EQ(chain[1].dScore, 99.0);
    // Exact codes: N equals only N.
    std::string withN = base;
    withN[10] = 'N';
    words = CVazAlignment::FindWords(CIUBSequence(base), CIUBSequence(withN), 30);
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].nStart1, 11);
    // A repeat gives one word per occurrence pair.
    const std::string repeat = base.substr(0, 40);
    words = CVazAlignment::FindWords(CIUBSequence(repeat + "T" + repeat), CIUBSequence("G" + repeat + "G"), 30);
    EXPECT_EQ(words.size(), 2u);
}

TEST(WordAnchors, CheckRunKeepsTheAlignment)
{
    std::mt19937 random(5);
    const std::string reference = RandomBases(random, 400);
    std::string read = reference.substr(100, 200);
    read.erase(60, 1);
    read.insert(120, "G");
    CAlignmentParameters parameters;
    const std::string plain = Align(reference, read, parameters);
    parameters.bCheck = 1;
    EXPECT_EQ(Align(reference, read, parameters), plain);
    CVazAlignment aligner;
    EXPECT_EQ(aligner.TestFunction(0, nullptr), 0);
}

} // namespace
