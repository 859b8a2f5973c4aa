#include <gtest/gtest.h>

#include "sequencing/vozivivo/Accuracy.h"
#include "sequencing/vozivivo/AlignmentResult.h"
#include "sequencing/vozivivo/AlignmentParameters.h"

namespace {

AlignmentPath PathOf(std::initializer_list<int> steps)
{
    AlignmentPath path(static_cast<int>(steps.size()) + 4);
    for (const int step : steps) {
        path.Append(step);
    }
    return path;
}

TEST(AlignmentPath, TakeStepAndFindNextMatchWalkThePath)
{
    const AlignmentPath path = PathOf({5, 1, 3, 2});
    int index = -1, pos1 = 0, pos2 = 0;
    EXPECT_EQ(path.TakeStep(index, pos1, pos2), 5);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(pos1, 0);
    EXPECT_EQ(path.TakeStep(index, pos1, pos2), 1);
    EXPECT_EQ(pos1, 1);
    EXPECT_EQ(pos2, 0);
    index = 4;
    EXPECT_EQ(path.TakeStep(index, pos1, pos2), 0);
    EXPECT_EQ(index, 4);
    pos1 = pos2 = 0;
    EXPECT_EQ(path.FindNextMatch(-1, pos1, pos2), 1);
    EXPECT_EQ(pos1, 1);
    EXPECT_EQ(pos2, 0);
    const AlignmentPath gaps = PathOf({3, 4, 5});
    pos1 = pos2 = 0;
    EXPECT_EQ(gaps.FindNextMatch(-1, pos1, pos2), -1);
}

TEST(AlignmentPath, EqualityAndAlignmentIgnoreOpenCodes)
{
    const AlignmentPath a = PathOf({1, 3, 4, 1, 2});
    const AlignmentPath b = PathOf({1, 3, 4, 1, 2});
    const AlignmentPath c = PathOf({1, 4, 4, 1, 2});
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a.IsAlignedWith(b));
    EXPECT_FALSE(a == c);
    EXPECT_TRUE(a.IsAlignedWith(c));
    EXPECT_FALSE(PathOf({1, 3, 1}).IsAlignedWith(PathOf({1, 5, 1})));
}

TEST(AlignmentPath, AppendsNeverPassTheCapacity)
{
    AlignmentPath path(2);
    EXPECT_TRUE(path += STEP_MATCH);
    EXPECT_TRUE(path += STEP_MATCH);
    EXPECT_FALSE(path += STEP_MATCH);
    EXPECT_EQ(path.GetCount(), 2);
    AlignmentPath gaps(10);
    gaps.AddGapsInFront(2, 3);
    gaps.AddGapsAtEnd(1, 1);
    const AlignmentPath expected = PathOf({3, 4, 4, 5, 6, 5, 3});
    EXPECT_TRUE(gaps == expected);
}

TEST(AlignmentErrors, DeletionBeforeTheFirstCalledBaseDoesNotStartTheRegion)
{
    CAlignmentResult result(8);
    result.Append(5);
    result.Append(1);
    result.Append(1);
    result.strTemplate = "AAC";
    result.strSequence = "AC";
    SeqAlignmentErrors errors;
    result.GetAlignmentErrors(errors);
    ASSERT_EQ(errors.arrErrors.size(), 1u);
    EXPECT_EQ(errors.arrErrors[0].eType, ALIGNERR_DELETION);
    EXPECT_EQ(errors.arrErrors[0].nTemplatePos, 0);
    EXPECT_EQ(errors.arrErrors[0].nSequencePos, 0);
    EXPECT_EQ(errors.nFirstTemplateBase, 1);
    EXPECT_EQ(errors.nFirstSequenceBase, 0);
    EXPECT_EQ(errors.nStartColumn, 1);
}

TEST(AlignmentErrors, RunsNoCallsAndAmbiguities)
{
    CAlignmentResult result(16);
    for (const int step : {1, 5, 6, 6, 1, 1, 1, 2}) {
        result.Append(step);
    }
    result.strTemplate = "AGGGCAGT";
    result.strSequence = "ANRA";
    SeqAlignmentErrors errors;
    result.GetAlignmentErrors(errors);
    ASSERT_EQ(errors.arrErrors.size(), 6u);
    EXPECT_EQ(errors.arrErrors[0].nRunLength, 1);
    EXPECT_EQ(errors.arrErrors[1].nRunLength, 2);
    EXPECT_EQ(errors.arrErrors[2].nRunLength, 3);
    EXPECT_EQ(errors.arrErrors[3].eType, ALIGNERR_NOCALL);
    EXPECT_EQ(errors.arrErrors[4].eType, ALIGNERR_AMBIGUITY);
    EXPECT_EQ(errors.arrErrors[5].eType, ALIGNERR_MISMATCH);
}

SeqAlignmentErrors HundredBases(std::initializer_list<std::pair<int, int>> records)
{
    SeqAlignmentErrors errors;
    errors.nSequenceLength = 100;
    errors.nTemplateLength = 100;
    for (const auto& [position, type] : records) {
        AlignmentErrorRecord record;
        record.nSequencePos = position;
        record.nTemplatePos = position;
        record.nColumn = position;
        record.eType = type;
        record.nRunLength = 1;
        errors.arrErrors.push_back(record);
    }
    return errors;
}

TEST(AlignmentErrors, CutoffBaseNumber)
{
    EXPECT_EQ(HundredBases({}).GetCutoffAccyPctBaseNumber(98.5, 2.0), 99);
    EXPECT_EQ(HundredBases({{30, ALIGNERR_MISMATCH}}).GetCutoffAccyPctBaseNumber(98.5, 2.0), 99);
    EXPECT_EQ(HundredBases({{30, ALIGNERR_MISMATCH}, {31, ALIGNERR_MISMATCH}}).GetCutoffAccyPctBaseNumber(98.5, 2.0),
              29);
    EXPECT_EQ(HundredBases({{50, ALIGNERR_NOCALL}}).GetCutoffAccyPctBaseNumber(98.5, 2.0), 99);
}

TEST(ScoreMatrix, DefaultsAndRounding)
{
    const CAlignmentParameters parameters;
    const ScoreMatrix& m = parameters.scoreMatrix;
    EXPECT_EQ(m.nInsGapOpen, -10);
    EXPECT_EQ(m.nDelEndGapExtend, -5);
    EXPECT_EQ(m.nPairScore[0][0], 10);    // A A
    EXPECT_EQ(m.nPairScore[4][1], -20);   // R C
    EXPECT_EQ(m.nPairScore[4][0], 10);    // R A
    EXPECT_EQ(m.nPairScore[14][15], 0);   // N against no base
    EXPECT_EQ(m.nMatchTable[14][15], 0);
    EXPECT_EQ(parameters.nWordLength, 30);
    EXPECT_DOUBLE_EQ(parameters.dCutoffAccuracyPct, 98.5);
    EXPECT_EQ(ScoreMatrix::DoubleToAScore(2.25), 23);
    EXPECT_EQ(ScoreMatrix::DoubleToAScore(-2.25), -23);
    EXPECT_EQ(ScoreMatrix::DoubleToAScore(-1.04), -10);
    Accuracy accuracy;
    EXPECT_DOUBLE_EQ(accuracy.dAccuracy, 100.0);
}

} // namespace
