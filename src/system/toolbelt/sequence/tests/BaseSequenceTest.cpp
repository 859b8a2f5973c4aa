#include "system/toolbelt/sequence/BaseSequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Bases as the base-calling engine makes them: not inserted, numbered from `first`, peaks ten
// data points apart.
CBaseSequence Make(const std::string& letters, LONG first = 1, LONG step = 1)
{
    CBaseSequence sequence;
    LONG number = first;
    for (char letter : letters) {
        auto* base = new CCalledBase;
        base->m_bInserted = FALSE;
        base->m_nBaseNumber = number;
        base->m_Code = letter;
        base->m_fPeak[0] = static_cast<float>(10 * sequence.GetCount() + 5);
        base->m_fFirstPeak[0] = base->m_fPeak[0];
        sequence.AddTail(base);
        number += step;
    }
    return sequence;
}

std::vector<LONG> Numbers(const CBaseSequence& sequence)
{
    std::vector<LONG> numbers;
    for (POSITION position = sequence.GetHeadPosition(); position != nullptr;) {
        numbers.push_back(sequence.GetNext(position)->m_nBaseNumber);
    }
    return numbers;
}

std::string Text(const CBaseSequence& sequence)
{
    std::string text;
    EXPECT_EQ(sequence.GetBaseSequenceText(text), TRUE);
    return text;
}

int IndexOf(const CBaseSequence& sequence, POSITION position)
{
    int index = 0;
    for (POSITION at = sequence.GetHeadPosition(); at != nullptr; ++index) {
        if (at == position) {
            return index;
        }
        sequence.GetNext(at);
    }
    return -1;
}

CCalledBase BaseNumbered(LONG number, char letter)
{
    CCalledBase base;
    base.m_nBaseNumber = number;
    base.m_Code = letter;
    return base;
}

ContaminantMatch Match(LONG type, LONG begin, LONG end, LONG cut = -1, double score = 10)
{
    ContaminantMatch match;
    match.m_nType = type;
    match.m_nBegin = begin;
    match.m_nEnd = end;
    match.m_nCutOffset = cut;
    match.m_dScore = score;
    return match;
}

TEST(BaseSequenceTest, Defaults)
{
    const CBaseSequence sequence;
    EXPECT_EQ(sequence.GetCount(), 0);
    EXPECT_EQ(sequence.m_nFirstValidBase, 0);
    EXPECT_EQ(sequence.m_nLastValidBase, -1);
    EXPECT_FALSE(sequence.HasQualityTrimRange());
    EXPECT_EQ(sequence.m_QualityTrimRange.nFirst, -1);
    EXPECT_EQ(sequence.m_QualityTrimRange.nLast, -1);
    EXPECT_EQ(sequence.m_ContaminantMatches.GetCapacity(), 2);
    EXPECT_EQ(sequence.GetLastValidBase(), -1);
    EXPECT_EQ(sequence.GetValidCount(), 0);
    EXPECT_EQ(Text(sequence), "");
}

TEST(BaseSequenceTest, SequenceTextMarksInsertedAndEditedBases)
{
    CBaseSequence sequence = Make("ACGTN");
    POSITION position = nullptr;
    sequence.FindBaseIndex(1, position)->m_bInserted = TRUE;
    sequence.FindBaseIndex(2, position)->m_bEdited = TRUE;
    EXPECT_EQ(Text(sequence), "AcgTN");

    char buffer[8];
    EXPECT_EQ(sequence.GetBaseSequenceText(buffer, 2), TRUE);
    EXPECT_STREQ(buffer, "Ac");
    EXPECT_EQ(sequence.GetBaseSequenceText(buffer, 7), TRUE);
    EXPECT_STREQ(buffer, "AcgTN");
    EXPECT_EQ(sequence.GetBaseSequenceText(buffer, 0), TRUE);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(sequence.GetBaseSequenceText(nullptr, 3), FALSE);

    // The text ends at a base without letter.
    sequence.FindBaseIndex(3, position)->m_Code = IUBCODE();
    EXPECT_EQ(Text(sequence), "Acg");
}

TEST(BaseSequenceTest, InsertWithShiftRenumbersAndMovesRangeAndMatches)
{
    CBaseSequence sequence = Make("ACGT");
    sequence.m_QualityTrimRange = {1, 3, QualityTrimRange::Computed};
    sequence.m_ContaminantMatches.Reset(5);
    sequence.m_ContaminantMatches.Insert(Match(ContaminantMatch::Internal, 2, 3, -1, 30)); // begin >= 2: shifted
    sequence.m_ContaminantMatches.Insert(Match(ContaminantMatch::Internal, 0, 2, -1, 20)); // end >= 2: grows
    sequence.m_ContaminantMatches.Insert(Match(ContaminantMatch::Internal, 0, 1, -1, 10)); // before: stays

    const POSITION added = sequence.Insert(BaseNumbered(2, 'N'), TRUE);
    EXPECT_EQ(IndexOf(sequence, added), 1);
    EXPECT_EQ(Numbers(sequence), (std::vector<LONG>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Text(sequence), "AnCGT"); // a default base counts as inserted
    EXPECT_EQ(sequence.m_QualityTrimRange.nFirst, 1);
    EXPECT_EQ(sequence.m_QualityTrimRange.nLast, 4);
    EXPECT_EQ(sequence.GetContaminantMatch(0)->m_nBegin, 3);
    EXPECT_EQ(sequence.GetContaminantMatch(0)->m_nEnd, 4);
    EXPECT_EQ(sequence.GetContaminantMatch(1)->m_nEnd, 3);
    EXPECT_EQ(sequence.GetContaminantMatch(2)->m_nEnd, 1);

    // The range moves as a whole when the number is at or below its first.
    sequence.Insert(BaseNumbered(1, 'G'), TRUE);
    EXPECT_EQ(sequence.m_QualityTrimRange.nFirst, 2);
    EXPECT_EQ(sequence.m_QualityTrimRange.nLast, 5);
}

TEST(BaseSequenceTest, InsertWithoutShiftReplacesTheBaseOfThatNumber)
{
    CBaseSequence sequence = Make("ACGT");
    sequence.m_QualityTrimRange = {1, 3, QualityTrimRange::Computed};
    sequence.m_ContaminantMatches.Insert(Match(ContaminantMatch::Internal, 2, 3));
    const POSITION replaced = sequence.Insert(BaseNumbered(3, 'T'), FALSE);
    EXPECT_EQ(IndexOf(sequence, replaced), 2);
    EXPECT_EQ(sequence.GetCount(), 4);
    EXPECT_EQ(Text(sequence), "ACtT");
    EXPECT_EQ(sequence.m_QualityTrimRange.nLast, 3);
    EXPECT_EQ(sequence.GetContaminantMatch(0)->m_nBegin, 2);
}

TEST(BaseSequenceTest, InsertFollowsTheOrderOfTheSequence)
{
    CBaseSequence forward = Make("AC");
    forward.Insert(BaseNumbered(9, 'G'), TRUE);
    EXPECT_EQ(Numbers(forward), (std::vector<LONG>{1, 2, 9}));

    CBaseSequence reverse = Make("ACGT", 4, -1); // numbers 4, 3, 2, 1
    reverse.Insert(BaseNumbered(3, 'N'), TRUE);
    EXPECT_EQ(Numbers(reverse), (std::vector<LONG>{5, 4, 3, 2, 1}));
    EXPECT_EQ(Text(reverse), "ACnGT");
    reverse.Insert(BaseNumbered(9, 'N'), TRUE);
    EXPECT_EQ(Numbers(reverse), (std::vector<LONG>{9, 5, 4, 3, 2, 1}));
    reverse.Insert(BaseNumbered(0, 'N'), TRUE);
    EXPECT_EQ(Numbers(reverse), (std::vector<LONG>{9, 5, 4, 3, 2, 1, 0}));

    // A single base is in forward order, whatever its number.
    CBaseSequence single = Make("A", 5);
    single.Insert(BaseNumbered(3, 'C'), TRUE);
    EXPECT_EQ(Numbers(single), (std::vector<LONG>{3, 5}));
}

TEST(BaseSequenceTest, TrimRangeShiftCases)
{
    struct Case {
        QualityTrimRange before;
        LONG delta;
        QualityTrimRange after;
    };
    const std::vector<Case> cases = {
        {{2, 6, QualityTrimRange::Computed}, 1, {3, 7, QualityTrimRange::Computed}},
        {{2, 6, QualityTrimRange::Computed}, -4, {0, 2, QualityTrimRange::Computed}}, // first would be -2
        {{2, 6, QualityTrimRange::Computed}, -7, {-5, -1, QualityTrimRange::None}},   // wholly before the start
        {{0, 0, QualityTrimRange::Computed}, -1, {-1, -1, QualityTrimRange::None}},
    };
    for (const Case& c : cases) {
        QualityTrimRange range = c.before;
        range.Shift(c.delta);
        EXPECT_EQ(range.nFirst, c.after.nFirst) << c.before.nFirst << ".." << c.before.nLast << " by " << c.delta;
        EXPECT_EQ(range.nLast, c.after.nLast) << c.before.nFirst << ".." << c.before.nLast << " by " << c.delta;
        EXPECT_EQ(range.nState, c.after.nState) << c.before.nFirst << ".." << c.before.nLast << " by " << c.delta;
    }
}

TEST(BaseSequenceTest, AppliedRangeAndMatchesNoLongerMove)
{
    CBaseSequence sequence = Make("ACGT");
    sequence.m_QualityTrimRange = {1, 3, QualityTrimRange::Applied};
    sequence.m_ContaminantMatches.Insert(Match(ContaminantMatch::Internal, 2, 3));
    sequence.m_ContaminantMatches.SetApplied(true);
    sequence.Insert(BaseNumbered(1, 'A'), TRUE);
    sequence.Delete(4, TRUE);
    EXPECT_EQ(sequence.m_QualityTrimRange.nFirst, 1);
    EXPECT_EQ(sequence.m_QualityTrimRange.nLast, 3);
    EXPECT_EQ(sequence.GetContaminantMatch(0)->m_nBegin, 2);
    EXPECT_EQ(sequence.GetContaminantMatch(0)->m_nEnd, 3);
}

TEST(BaseSequenceTest, DeleteCases)
{
    struct Case {
        const char* what;
        LONG first;
        LONG step;
        LONG number;
        BOOL renumber;
        std::vector<LONG> numbers;
        int returnedIndex; // -1: null
    };
    const std::vector<Case> cases = {
        {"forward, first base", 1, 1, 1, TRUE, {1, 2, 3, 4}, -1},
        {"forward, last base", 1, 1, 5, TRUE, {1, 2, 3, 4}, 3},
        {"forward, middle", 1, 1, 3, TRUE, {1, 2, 3, 4}, 2},
        {"forward, middle, no renumbering", 1, 1, 3, FALSE, {1, 2, 4, 5}, 2},
        {"reverse, middle", 5, -1, 3, TRUE, {4, 3, 2, 1}, 1},
        {"reverse, first in list", 5, -1, 5, TRUE, {4, 3, 2, 1}, 0},
        {"reverse, last in list", 5, -1, 1, TRUE, {4, 3, 2, 1}, -1},
    };
    for (const Case& c : cases) {
        CBaseSequence sequence = Make("ACGTA", c.first, c.step);
        const POSITION returned = sequence.Delete(c.number, c.renumber);
        EXPECT_EQ(Numbers(sequence), c.numbers) << c.what;
        EXPECT_EQ(returned == nullptr ? -1 : IndexOf(sequence, returned), c.returnedIndex) << c.what;
    }
    CBaseSequence sequence = Make("ACG");
    EXPECT_EQ(sequence.Delete(9, TRUE), nullptr);
    EXPECT_EQ(Numbers(sequence), (std::vector<LONG>{1, 2, 3}));
}

TEST(BaseSequenceTest, DeleteMovesRangeAndMatches)
{
    CBaseSequence sequence = Make("ACGTACGT");
    sequence.m_QualityTrimRange = {3, 6, QualityTrimRange::Computed};
    sequence.m_ContaminantMatches.Reset(5);
    sequence.m_ContaminantMatches.Insert(Match(ContaminantMatch::Internal, 3, 4, -1, 30)); // after: shifted
    sequence.m_ContaminantMatches.Insert(Match(ContaminantMatch::Internal, 0, 2, -1, 20)); // holds it: shrinks
    sequence.m_ContaminantMatches.Insert(Match(ContaminantMatch::Internal, 0, 1, -1, 10)); // before: stays
    sequence.Delete(2, TRUE);
    EXPECT_EQ(sequence.m_QualityTrimRange.nFirst, 2);
    EXPECT_EQ(sequence.m_QualityTrimRange.nLast, 5);
    EXPECT_EQ(sequence.GetContaminantMatch(0)->m_nBegin, 2);
    EXPECT_EQ(sequence.GetContaminantMatch(0)->m_nEnd, 3);
    EXPECT_EQ(sequence.GetContaminantMatch(1)->m_nEnd, 1);
    EXPECT_EQ(sequence.GetContaminantMatch(2)->m_nEnd, 1);

    sequence.Delete(3, TRUE); // inside the range: its last shrinks
    EXPECT_EQ(sequence.m_QualityTrimRange.nFirst, 2);
    EXPECT_EQ(sequence.m_QualityTrimRange.nLast, 4);
}

TEST(BaseSequenceTest, NumberSearchesFollowTheOrder)
{
    CBaseSequence forward = Make("ACGTA");
    forward.Delete(3, FALSE); // numbers 1, 2, 4, 5
    CBaseSequence reverse = Make("ACGTA", 5, -1);
    reverse.Delete(3, FALSE); // numbers 5, 4, 2, 1
    struct Case {
        const CBaseSequence* sequence;
        LONG number;
        LONG floor; // -1: none
        LONG ceil;
    };
    const std::vector<Case> cases = {
        {&forward, 3, 2, 4}, {&forward, 4, 4, 4}, {&forward, 0, -1, 1}, {&forward, 6, 5, -1},
        {&reverse, 3, 2, 4}, {&reverse, 0, -1, 1}, {&reverse, 9, 5, -1},
    };
    for (const Case& c : cases) {
        POSITION position = reinterpret_cast<POSITION>(1);
        const CCalledBase* floor = c.sequence->FindFloorBaseNumber(c.number, position);
        EXPECT_EQ(floor == nullptr ? -1 : floor->m_nBaseNumber, c.floor) << c.number;
        EXPECT_EQ(position == nullptr, floor == nullptr);
        const CCalledBase* ceil = c.sequence->FindCeilBaseNumber(c.number, position);
        EXPECT_EQ(ceil == nullptr ? -1 : ceil->m_nBaseNumber, c.ceil) << c.number;
        EXPECT_EQ(position == nullptr, ceil == nullptr);
    }

    POSITION position = nullptr;
    EXPECT_EQ(forward.FindBaseNumber(4, position)->m_Code, 'T');
    EXPECT_EQ(IndexOf(forward, position), 2);
    EXPECT_EQ(forward.FindBaseNumber(3, position), nullptr);
    EXPECT_EQ(position, nullptr);
    EXPECT_EQ(forward.FindBaseIndex(3, position)->m_nBaseNumber, 5);
    EXPECT_EQ(forward.FindBaseIndex(4, position), nullptr);
    EXPECT_EQ(forward.FindBaseIndex(-1, position), nullptr);
    EXPECT_EQ(position, nullptr);
    EXPECT_EQ(forward.GetIndexFromBaseNumber(5), 3);
    EXPECT_EQ(forward.GetIndexFromBaseNumber(3), -1);
}

TEST(BaseSequenceTest, LetterSearchesStartAfterThePositionAndLeaveItBeyondTheFind)
{
    const CBaseSequence sequence = Make("ACGTAGA");
    POSITION position = nullptr;
    const CCalledBase* found = sequence.FindNextCode(position, IUBCODE('A'), TRUE);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->m_nBaseNumber, 1);
    EXPECT_EQ(IndexOf(sequence, position), 1);
    // The next search starts after the base at the position (index 2).
    EXPECT_EQ(sequence.FindNextCode(position, IUBCODE('A'), TRUE)->m_nBaseNumber, 5);
    EXPECT_EQ(IndexOf(sequence, position), 5);
    EXPECT_EQ(sequence.FindNextCode(position, IUBCODE('A'), TRUE)->m_nBaseNumber, 7);
    EXPECT_EQ(position, nullptr);
    EXPECT_EQ(sequence.FindNextCode(position, IUBCODE('T'), TRUE)->m_nBaseNumber, 4); // null: from the start
    EXPECT_EQ(sequence.FindNextCode(position, IUBCODE('T'), TRUE), nullptr);
    EXPECT_EQ(position, nullptr);

    // Not exact: the base's code must match the letter (R is A or G); exact compares case.
    position = nullptr;
    EXPECT_EQ(sequence.FindNextCode(position, IUBCODE('r'), FALSE)->m_nBaseNumber, 1);
    position = nullptr;
    EXPECT_EQ(sequence.FindNextCode(position, IUBCODE('g'), TRUE), nullptr);
    position = nullptr;
    EXPECT_EQ(sequence.FindNextCode(position, IUBCODE('U'), FALSE), nullptr);

    position = nullptr;
    EXPECT_EQ(sequence.FindPrevCode(position, IUBCODE('G'), TRUE)->m_nBaseNumber, 6);
    EXPECT_EQ(IndexOf(sequence, position), 4);
    EXPECT_EQ(sequence.FindPrevCode(position, IUBCODE('S'), FALSE)->m_nBaseNumber, 3);
    EXPECT_EQ(IndexOf(sequence, position), 1);
    EXPECT_EQ(sequence.FindPrevCode(position, IUBCODE('C'), TRUE), nullptr);
    EXPECT_EQ(position, nullptr);
}

TEST(BaseSequenceTest, ValidRegion)
{
    struct Case {
        LONG first;
        LONG last;
        int validFirst;
        int validLast;
        int count;
    };
    const std::vector<Case> cases = {
        {0, -1, 0, 4, 5}, {2, 3, 2, 3, 2}, {5, 3, 0, 3, 4}, {2, 0, 2, 4, 3},
        {3, 2, 3, 4, 2},  {-2, 9, 0, 4, 5}, {4, 4, 4, 4, 1},
    };
    CBaseSequence sequence = Make("ACGTA");
    for (const Case& c : cases) {
        sequence.m_nFirstValidBase = c.first;
        sequence.m_nLastValidBase = c.last;
        EXPECT_EQ(sequence.GetFirstValidBase(), c.validFirst) << c.first << ".." << c.last;
        EXPECT_EQ(sequence.GetLastValidBase(), c.validLast) << c.first << ".." << c.last;
        EXPECT_EQ(sequence.GetValidCount(), c.count) << c.first << ".." << c.last;
    }
}

TEST(BaseSequenceTest, QualityAverages)
{
    CBaseSequence sequence = Make("ACG");
    const float calls[] = {0.2f, 0.4f, 0.9f};
    int index = 0;
    for (POSITION position = sequence.GetHeadPosition(); position != nullptr; ++index) {
        CCalledBase* base = sequence.GetNext(position);
        base->m_fCallScore = calls[index];
        for (int i = 0; i < 4; ++i) {
            base->m_fScores[i] = static_cast<float>(10 * index + i);
        }
    }
    struct Case {
        int first, last;
        double call, a, c, g, t;
    };
    const std::vector<Case> cases = {
        {0, 1, (0.2f + 0.4f) / 2, 5, 6, 7, 8},
        {-5, 99, (0.2f + 0.4f + 0.9f) / 3, 10, 11, 12, 13},
        {2, 2, 0.9f, 20, 21, 22, 23},
        {2, 1, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        double call = -1, a = -1, cs = -1, g = -1, t = -1;
        sequence.ComputeQualityValues(c.first, c.last, call, a, cs, g, t);
        EXPECT_NEAR(call, c.call, 1e-6) << c.first << ".." << c.last;
        EXPECT_DOUBLE_EQ(a, c.a);
        EXPECT_DOUBLE_EQ(cs, c.c);
        EXPECT_DOUBLE_EQ(g, c.g);
        EXPECT_DOUBLE_EQ(t, c.t);
    }
}

TEST(BaseSequenceTest, ReverseComplement)
{
    CBaseSequence sequence = Make("ACr");
    POSITION position = nullptr;
    CCalledBase* first = sequence.FindBaseIndex(0, position);
    first->m_fPeak[0] = 10.25f;
    first->m_fScores[0] = 1;
    first->m_fScores[1] = 2;
    first->m_fScores[2] = 3;
    first->m_fScores[3] = 4;
    sequence.m_QualityTrimRange = {0, 1, QualityTrimRange::Computed};

    sequence.MakeReverseCompliment(100, 0.0f);
    EXPECT_EQ(Numbers(sequence), (std::vector<LONG>{3, 2, 1}));
    EXPECT_EQ(Text(sequence), "YGT");
    std::vector<float> peaks;
    std::vector<LONG> dataPoints;
    std::vector<float> firstPeaks;
    for (POSITION at = sequence.GetHeadPosition(); at != nullptr;) {
        const CCalledBase* base = sequence.GetNext(at);
        peaks.push_back(base->m_fPeak[0]);
        dataPoints.push_back(base->m_nDataPoint);
        firstPeaks.push_back(base->m_fFirstPeak[0]);
    }
    EXPECT_EQ(peaks, (std::vector<float>{74.0f, 84.0f, 88.75f}));
    EXPECT_EQ(dataPoints, (std::vector<LONG>{74, 84, 88}));
    EXPECT_EQ(firstPeaks, (std::vector<float>{25.0f, 15.0f, 5.0f}));
    const CCalledBase* was = sequence.FindBaseIndex(2, position);
    EXPECT_EQ(was->m_fScores[0], 4);
    EXPECT_EQ(was->m_fScores[1], 3);
    EXPECT_EQ(was->m_fScores[2], 2);
    EXPECT_EQ(was->m_fScores[3], 1);
    EXPECT_EQ(sequence.m_QualityTrimRange.nLast, 1);

    // Searches now run in reverse order.
    EXPECT_EQ(sequence.FindCeilBaseNumber(2, position)->m_Code, 'G');
    EXPECT_EQ(sequence.Delete(1, TRUE), nullptr);
    EXPECT_EQ(Numbers(sequence), (std::vector<LONG>{2, 1}));

    // A base without letter stays without letter.
    CBaseSequence withGap = Make("A");
    withGap.AddTail(new CCalledBase(BaseNumbered(2, '\0')));
    withGap.MakeReverseCompliment(10, 0.0f);
    EXPECT_EQ(withGap.GetHead()->m_Code, IUBCODE());
    EXPECT_EQ(withGap.GetTail()->m_Code, 'T');
}

TEST(BaseSequenceTest, QualityTrimmingCutsRenumbersAndShiftsMatches)
{
    CBaseSequence sequence = Make("AACCGGTTAA");
    sequence.m_QualityTrimRange = {2, 6, QualityTrimRange::Computed};
    sequence.m_ContaminantMatches.Insert(Match(ContaminantMatch::Internal, 4, 7));
    EXPECT_EQ(sequence.ApplyQualityTrimming(), TRUE);
    EXPECT_EQ(Text(sequence), "CCGGT");
    EXPECT_EQ(Numbers(sequence), (std::vector<LONG>{1, 2, 3, 4, 5}));
    EXPECT_EQ(sequence.GetContaminantMatch(0)->m_nBegin, 2);
    EXPECT_EQ(sequence.GetContaminantMatch(0)->m_nEnd, 5);
    EXPECT_EQ(sequence.m_QualityTrimRange.nState, QualityTrimRange::Applied);

    EXPECT_EQ(sequence.ApplyQualityTrimming(), TRUE);
    EXPECT_EQ(sequence.GetCount(), 5);

    CBaseSequence untouched = Make("ACGT");
    untouched.m_QualityTrimRange = {1, 2, QualityTrimRange::None};
    untouched.ApplyQualityTrimming();
    EXPECT_EQ(untouched.GetCount(), 4);
}

TEST(BaseSequenceTest, ContaminantTrimmingAppliesMatchesInApplyOrder)
{
    CBaseSequence sequence = Make("AAAAACCCCCGGGGG");
    sequence.m_ContaminantMatches.Reset(5);
    sequence.m_ContaminantMatches.Insert(Match(ContaminantMatch::LeftEnd, 2, 6, 4, 50));   // cuts 0..5
    sequence.m_ContaminantMatches.Insert(Match(ContaminantMatch::RightEnd, 12, 13, -1, 40)); // cuts 12..14
    sequence.m_ContaminantMatches.Insert(Match(ContaminantMatch::Internal, 7, 8, -1, 30));  // masked
    ContaminantMatch disabled = Match(ContaminantMatch::LeftEnd, 0, 10, -1, 20);
    disabled.m_bEnabled = false;
    sequence.m_ContaminantMatches.Insert(disabled);
    sequence.m_ContaminantMatches.Insert(Match(ContaminantMatch::None, 0, 14, -1, 10));

    EXPECT_EQ(sequence.ApplyContaminantTrimming('N'), TRUE);
    EXPECT_EQ(Text(sequence), "CNNCGG");
    EXPECT_EQ(Numbers(sequence), (std::vector<LONG>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(sequence.m_ContaminantMatches.IsApplied());
    // The sequence's own matches keep their coordinates.
    EXPECT_EQ(sequence.GetContaminantMatch(0)->m_nBegin, 2);
    EXPECT_EQ(sequence.GetContaminantMatch(0)->m_nEnd, 6);

    // Once applied, only a pending quality trim still happens.
    sequence.m_QualityTrimRange = {1, 4, QualityTrimRange::Computed};
    sequence.ApplyContaminantTrimming('X');
    EXPECT_EQ(Text(sequence), "NNCG");
    EXPECT_EQ(Numbers(sequence), (std::vector<LONG>{1, 2, 3, 4}));
}

TEST(BaseSequenceTest, OnlyTheFirstRightEndMatchIsApplied)
{
    CBaseSequence sequence = Make("AAAAACCCCCGGGGG");
    sequence.m_ContaminantMatches.Insert(Match(ContaminantMatch::RightEnd, 10, 11, 2, 50)); // from 12
    sequence.m_ContaminantMatches.Insert(Match(ContaminantMatch::RightEnd, 8, 9, -1, 40));  // from 8
    sequence.ApplyContaminantTrimming('N');
    EXPECT_EQ(Text(sequence), "AAAAACCC");
}

TEST(BaseSequenceTest, LeftEndTrimShiftsTheLaterMatches)
{
    CBaseSequence sequence = Make("AAAAACCCCCGGGGG");
    sequence.m_ContaminantMatches.Insert(Match(ContaminantMatch::LeftEnd, 0, 3, -1, 50)); // cuts 0..3
    sequence.m_ContaminantMatches.Insert(Match(ContaminantMatch::LeftEnd, 5, 6, -1, 40)); // then 0..2
    sequence.ApplyContaminantTrimming('N');
    EXPECT_EQ(Text(sequence), "CCCGGGGG");
    EXPECT_EQ(Numbers(sequence), (std::vector<LONG>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(BaseSequenceTest, RightEndTrimOfAReverseSequenceRenumbersFromTheNewLastBase)
{
    CBaseSequence sequence = Make("ACGTAC", 6, -1); // numbers 6..1
    sequence.m_ContaminantMatches.Insert(Match(ContaminantMatch::RightEnd, 4, 4));
    sequence.ApplyContaminantTrimming('N');
    EXPECT_EQ(Text(sequence), "ACGT");
    EXPECT_EQ(Numbers(sequence), (std::vector<LONG>{4, 3, 2, 1}));
}

TEST(BaseSequenceTest, CopiesAreDeep)
{
    CBaseSequence source = Make("ACG");
    source.m_nFirstValidBase = 1;
    source.m_nLastValidBase = 2;
    source.m_QualityTrimRange = {0, 1, QualityTrimRange::Computed};
    source.m_ContaminantMatches.Insert(Match(ContaminantMatch::Internal, 1, 2));

    CBaseSequence copy(source);
    copy.GetHead()->m_Code = 'T';
    copy.GetContaminantMatch(0)->m_nBegin = 0;
    EXPECT_EQ(Text(source), "ACG");
    EXPECT_EQ(source.GetContaminantMatch(0)->m_nBegin, 1);
    EXPECT_EQ(copy.m_nFirstValidBase, 1);
    EXPECT_EQ(copy.m_nLastValidBase, 2);
    EXPECT_EQ(copy.m_QualityTrimRange.nState, QualityTrimRange::Computed);

    CBaseSequence assigned = Make("TTTTT");
    assigned = source;
    EXPECT_EQ(Text(assigned), "ACG");
    assigned = assigned;
    EXPECT_EQ(Text(assigned), "ACG");
    EXPECT_NE(assigned.GetHead(), source.GetHead());
}

TEST(BaseSequenceTest, MatchAccess)
{
    CBaseSequence sequence;
    ContaminantMatch off = Match(ContaminantMatch::Internal, 1, 2, -1, 5);
    off.m_bEnabled = false;
    sequence.m_ContaminantMatches.Insert(Match(ContaminantMatch::Internal, 1, 2, -1, 9));
    sequence.m_ContaminantMatches.Insert(off);
    EXPECT_EQ(sequence.GetNumContaminantMatches(false), 2);
    EXPECT_EQ(sequence.GetNumContaminantMatches(true), 1);
    EXPECT_NE(sequence.GetContaminantMatch(1), nullptr);
    EXPECT_EQ(sequence.GetContaminantMatch(2), nullptr);
    EXPECT_EQ(sequence.GetContaminantMatch(-1), nullptr);

    sequence.RemoveContaminantMatches();
    EXPECT_EQ(sequence.GetNumContaminantMatches(false), 0);
    EXPECT_EQ(sequence.m_ContaminantMatches.GetCapacity(), 0);
    sequence.m_ContaminantMatches.Insert(Match(ContaminantMatch::Internal, 1, 2, -1, 9));
    EXPECT_EQ(sequence.GetNumContaminantMatches(false), 0);
}

} // namespace
