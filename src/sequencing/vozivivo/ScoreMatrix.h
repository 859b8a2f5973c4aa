#pragma once
// ScoreMatrix: the scores of the aligner, 32-bit integers in tenths (fixed point, factor 10), and
// CAlignmentParameters, the alignment settings that hold one.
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

    // x x 10 to the nearest integer, halves away from zero.
    static int DoubleToAScore(double x);
    static double AScoreToDouble(int a) { return a / 10.0; }
};

struct CAlignmentParameters {
    int32_t bLocalAlignment = 0;
    int32_t bWordAnchoring = 1;
    int32_t nWordLength = 30;
    ScoreMatrix scoreMatrix;
    // Set only from a test dialog: the word stage also aligns the word-reduced sequences.
    int32_t bCheck = 0;
    double dCutoffAccuracyPct = 98.5;
    double dAllowedNPct = 2.0;

    CAlignmentParameters() { SetDefaultValues(); }
    void SetDefaultValues();
};
