#include "sequencing/vozivivo/ScoreMatrix.h"

#include "system/toolbelt/sequence/IUBCode.h"

namespace {

// Base bit map of a table index; indexes beyond the lettered codes stand for no base.
int TableBitMap(int index)
{
    return index < ScoreMatrix::IndexOfN + 1 ? IUBCODE::GetCodeMapForIndex(index) : 0;
}

bool Overlap(int first, int second)
{
    return (TableBitMap(first) & TableBitMap(second)) != 0;
}

} // namespace

void ScoreMatrix::SetDefaultValues()
{
    nDelEndGapOpen = 0;
    nDelEndGapExtend = -5;
    nInsEndGapOpen = 0;
    nInsEndGapExtend = -5;
    nDelGapOpen = -10;
    nDelGapExtend = -30;
    nInsGapOpen = -10;
    nInsGapExtend = -30;
    nMatch = 10;
    nMismatch = -20;
    SetMatchMatrix();
    SetMatchScoreMatrix(10, -20);
    nWordMatch = 10000;
    nWordMismatch = -20000;
    nFirstWordCode = 100;
    bFreeLeadingGaps = 1;
    bFreeTrailingGaps = 1;
    bSeq2AtStart = 0;
    bSeq1AtStart = 0;
    bSeq2AtEnd = 0;
    bSeq1AtEnd = 0;
}

void ScoreMatrix::SetMatchScoreMatrix(int match, int mismatch)
{
    for (int i = 0; i < TableCodes; ++i) {
        for (int j = 0; j < TableCodes; ++j) {
            if (i == IndexOfN || j == IndexOfN) {
                nPairScore[i][j] = 0;
            } else {
                nPairScore[i][j] = Overlap(i, j) ? match : mismatch;
            }
        }
    }
}

void ScoreMatrix::SetMatchMatrix()
{
    for (int i = 0; i < TableCodes; ++i) {
        for (int j = 0; j < TableCodes; ++j) {
            nMatchTable[i][j] = Overlap(i, j) ? 1 : 0;
        }
    }
}

int ScoreMatrix::DoubleToAScore(double x)
{
    const double sign = x >= 0.0 ? 1.0 : -1.0;
    const int n = static_cast<int>(sign * x * 10.0 + 0.5);
    return x >= 0.0 ? n : -n;
}
