#pragma once
// ScoreMatrix: the scores of the aligner, 32-bit integers in tenths (fixed point, factor 10).
//
// The pair score and match tables are indexed by [code - 1][code - 1] for the sequence codes 1 to
// 20 (CIUBSequence: the IUB base index + 1); codes 16 to 20 stand for no base. The four range
// flags are set per call by the aligner on a private copy.
#include <cstdint>

struct ScoreMatrix {
    static constexpr int TableCodes = 20;
    // Table index of N: its pair score is 0 against everything.
    static constexpr int IndexOfN = 14;

    int32_t nDelEndGapOpen = 0;
    int32_t nDelEndGapExtend = 0;
    int32_t nInsEndGapOpen = 0;
    int32_t nInsEndGapExtend = 0;
    int32_t nDelGapOpen = 0;
    int32_t nDelGapExtend = 0;
    int32_t nInsGapOpen = 0;
    int32_t nInsGapExtend = 0;
    int32_t nMatch = 0;
    int32_t nMismatch = 0;
    int32_t nPairScore[TableCodes][TableCodes] = {};
    int32_t nMatchTable[TableCodes][TableCodes] = {};
    int32_t nWordMatch = 0;
    int32_t nWordMismatch = 0;
    int32_t nFirstWordCode = 0;
    int32_t bFreeLeadingGaps = 0;
    int32_t bFreeTrailingGaps = 0;
    int32_t bSeq2AtStart = 0;
    int32_t bSeq1AtStart = 0;
    int32_t bSeq2AtEnd = 0;
    int32_t bSeq1AtEnd = 0;

    ScoreMatrix() { SetDefaultValues(); }

    void SetDefaultValues();
    // Pair scores: 0 when either index is N, `match` when the two base sets overlap, else
    // `mismatch`. nMatch and nMismatch stay.
    void SetMatchScoreMatrix(int match, int mismatch);
    // 1 where the two base sets overlap.
    void SetMatchMatrix();

    // x x 10 to the nearest integer, halves away from zero: the integer part of |x| x 10 + 0.5,
    // with the sign of x (so the stored scores of older sets come out as they did).
    static int DoubleToAScore(double x);
    static double AScoreToDouble(int a) { return a / 10.0; }
};
