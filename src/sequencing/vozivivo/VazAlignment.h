#pragma once
// CVazAlignment: affine-gap (Gotoh) alignment of a reference template (first sequence) with a
// called sequence (second), scores in tenths from the parameters' ScoreMatrix. Problems above
// 200,000 cells are split at their middle row by a forward and a reverse two-row pass, smaller
// ones are solved with a one-byte-per-cell trace map; long pairs are first anchored on long
// exact common words. Gaps are then moved to the right end of runs of equal bases.
//
// Cell coordinates are 32-bit, so ranges may exceed 32,767 bases. An object owns only its word
// scratch space; one object must not be used by two threads at once.
#include <cstdint>
#include <string>
#include <vector>

#include "sequencing/vozivivo/AlignmentPath.h"
#include "sequencing/vozivivo/IUBSequence.h"
#include "sequencing/vozivivo/AlignmentParameters.h"

class CBaseSequence;

struct DCELL {
    int32_t nRow = 0;
    int32_t nCol = 0;
};

struct DpEntry {
    int32_t nH = 0;
    int32_t nD = 0;
    int32_t nE = 0;
    int32_t nF = 0;
    uint8_t byTrace = 0;
    DCELL cellLastH, cellLastE, cellLastF;
    DCELL cellStartH, cellStartE, cellStartF;
};

struct MaxDpEntry : DpEntry {
    int32_t nRow = 0;
    int32_t nCol = 0;
};

// One anchor candidate: equal stretches first[nStart1..nEnd1] and second[nStart2..nEnd2].
struct SeqPair {
    int32_t nStart1 = 0;
    int32_t nEnd1 = 0;
    int32_t nStart2 = 0;
    int32_t nEnd2 = 0;
};

struct SeqRect : SeqPair {
    double dScore = 0.0;
    int32_t nPrevious = -1;
    int32_t nNext = -1;
};

class CVazAlignment {
public:
    // The library's out-of-memory result.
    static constexpr long OutOfMemory = -30993;
    // A problem of more cells than this (with more than 3 rows and 2 columns) is split.
    static constexpr long long MaxFinalCells = 200000;

    // Whether a problem of these lengths is split rather than solved with a trace map.
    static bool IsSplit(long long len1, long long len2) { return len1 > 3 && len2 > 2 && len1 * len2 > MaxFinalCells; }

    CVazAlignment() = default;
    virtual ~CVazAlignment() = default;

    long ComputeSeqAlignment(const CAlignmentParameters& parameters, const CIUBSequence& first,
                             const CIUBSequence& second, AlignmentPath& path, int newPath);
    long ComputeSeqAlignment(const CAlignmentParameters& parameters, const std::string& first,
                             const std::string& second, AlignmentPath& path);
    long ComputeSeqAlignment(const CAlignmentParameters& parameters, const std::string& first,
                             const CBaseSequence& second, AlignmentPath& path);
    // Self-check on the built-in template; the result is discarded.
    long TestFunction(long, void*);

    // The words of the word stage: every maximal exact common stretch of at least wordLength
    // codes, sorted by first start, second start, first end, second end.
    static std::vector<SeqPair> FindWords(const CIUBSequence& first, const CIUBSequence& second, int wordLength);
    // The best collinear chain of words, in sequence order.
    static void ComputeOptimalSubsequences(const std::vector<SeqPair>& words, std::vector<SeqRect>& chain);
    static double RectangleScore(const SeqPair& word);

    // Score of the path over the two whole sequences under the matrix's rules (a check for
    // callers and tests; the range flags are taken from the sequences).
    static long long PathScore(const ScoreMatrix& matrix, const CIUBSequence& first, const CIUBSequence& second,
                               const AlignmentPath& path, int firstStep = 0);

protected:
    long ComputeAlignment(int local, const ScoreMatrix& matrix, const IUBSubSeq& first, const IUBSubSeq& second,
                          AlignmentPath& path);
    long ComputeSubAlignment(int forward, const ScoreMatrix& matrix, DpEntry* buffer, const IUBSubSeq& first,
                             const IUBSubSeq& second, AlignmentPath& path);
    long ComputeSplitSubAlignment(int forward, const ScoreMatrix& matrix, DpEntry* buffer, const IUBSubSeq& first,
                                  const IUBSubSeq& second, AlignmentPath& path);
    long ComputeFinalSubAlignment(int forward, const ScoreMatrix& matrix, DpEntry* buffer, const IUBSubSeq& first,
                                  const IUBSubSeq& second, AlignmentPath& path);
    long SubAlign(int forward, const ScoreMatrix& matrix, const IUBSubSeq& first, const IUBSubSeq& second,
                  int rowFrom, int rowTo, DpEntry* rowsA, DpEntry* rowsB, MaxDpEntry& bestEnd,
                  MaxDpEntry& bestLocal, MaxDpEntry& bestLastColumn, int local, uint8_t* traceMap);
    static int PairValue(const ScoreMatrix& matrix, int code1, int code2, ET_STEP& step);
    long ShiftGapsToRight(const IUBSubSeq& first, const IUBSubSeq& second, int firstStep, AlignmentPath& path);
    long AlignGapsBetweenWords(const CIUBSequence& first, const CIUBSequence& second,
                               const std::vector<SeqRect>& chain, const CAlignmentParameters& parameters,
                               AlignmentPath& path);
    static void InsertWordsIntoSeq(const CIUBSequence& first, const CIUBSequence& second,
                                   const std::vector<SeqRect>& chain, int firstWordCode, CIUBSequence& reducedFirst,
                                   CIUBSequence& reducedSecond);
    static void InsertWordsIntoPath(const AlignmentPath& reduced, const std::vector<SeqRect>& chain,
                                    const IUBSubSeq& reducedFirst, int firstWordCode, AlignmentPath& expanded);

private:
    // The word stage: 1 when it wrote the alignment (result in `result`), 0 when there was no word.
    int AlignOnWords(const CAlignmentParameters& parameters, const CIUBSequence& first, const CIUBSequence& second,
                     AlignmentPath& path, long& result);
};
