#include "sequencing/vozivivo/VazAlignment.h"

#include <algorithm>
#include <climits>
#include <new>
#include <type_traits>
#include <utility>

#include "system/toolbelt/sequence/BaseSequence.h"

namespace {

constexpr uint8_t StepBits = 0x1F;
constexpr uint8_t MismatchBit = 0x20;
constexpr uint8_t OpenedEBit = 0x40;
constexpr uint8_t OpenedFBit = 0x80;

struct GapCost {
    int32_t open = 0;
    int32_t extend = 0;
};

// The costs one pass charges, in its visiting order: leading (before the first visited row or
// column), inner, and in the last visited row or column.
struct PassCosts {
    GapCost insLead, delLead, ins, del, insLast, delLast;

    explicit PassCosts(const ScoreMatrix& m)
    {
        const GapCost insEnd{m.nInsEndGapOpen, m.nInsEndGapExtend};
        const GapCost delEnd{m.nDelEndGapOpen, m.nDelEndGapExtend};
        ins = {m.nInsGapOpen, m.nInsGapExtend};
        del = {m.nDelGapOpen, m.nDelGapExtend};
        insLead = m.bFreeLeadingGaps != 0 ? GapCost{} : (m.bSeq1AtStart != 0 ? insEnd : ins);
        delLead = m.bFreeLeadingGaps != 0 ? GapCost{} : (m.bSeq2AtStart != 0 ? delEnd : del);
        insLast = m.bSeq1AtEnd != 0 ? insEnd : ins;
        delLast = m.bSeq2AtEnd != 0 ? delEnd : del;
    }
};

void SetRangeFlags(ScoreMatrix& m, const IUBSubSeq& first, const IUBSubSeq& second)
{
    m.bSeq1AtStart = first.AtStart() ? 1 : 0;
    m.bSeq2AtStart = second.AtStart() ? 1 : 0;
    m.bSeq1AtEnd = first.AtEnd() ? 1 : 0;
    m.bSeq2AtEnd = second.AtEnd() ? 1 : 0;
}

// The matrix as a reverse pass sees it: leading and trailing, start and end exchanged.
ScoreMatrix Reversed(const ScoreMatrix& matrix)
{
    ScoreMatrix m = matrix;
    std::swap(m.bFreeLeadingGaps, m.bFreeTrailingGaps);
    std::swap(m.bSeq1AtStart, m.bSeq1AtEnd);
    std::swap(m.bSeq2AtStart, m.bSeq2AtEnd);
    return m;
}

DCELL Cell(int row, int col)
{
    DCELL cell;
    cell.nRow = row;
    cell.nCol = col;
    return cell;
}

// The row entries of the passes: a final pass needs scores and trace only, a split pass also
// the last-pair cells, local tracking everything a DpEntry holds.
struct CompactEntry {
    int32_t nH = 0;
    int32_t nD = 0;
    int32_t nE = 0;
    int32_t nF = 0;
    uint8_t byTrace = 0;
};

struct SplitEntry : CompactEntry {
    DCELL cellLastH, cellLastE, cellLastF;
};

template <class Entry>
constexpr bool HasLastCells = requires(Entry entry) { entry.cellLastH; };
template <class Entry>
constexpr bool HasStartCells = requires(Entry entry) { entry.cellStartH; };

template <class Entry>
void SetAllCells(Entry& entry, DCELL last, DCELL start)
{
    if constexpr (HasLastCells<Entry>) {
        entry.cellLastH = entry.cellLastE = entry.cellLastF = last;
    }
    if constexpr (HasStartCells<Entry>) {
        entry.cellStartH = entry.cellStartE = entry.cellStartF = start;
    }
}

template <class Entry = DpEntry>
Entry VirtualCell(int32_t value, DCELL corner, DCELL own)
{
    Entry entry;
    entry.nH = entry.nD = entry.nE = entry.nF = value;
    SetAllCells(entry, corner, own);
    return entry;
}

template <class Entry>
DpEntry ToDpEntry(const Entry& entry)
{
    if constexpr (std::is_same_v<Entry, DpEntry>) {
        return entry;
    } else {
        DpEntry full;
        full.nH = entry.nH;
        full.nD = entry.nD;
        full.nE = entry.nE;
        full.nF = entry.nF;
        full.byTrace = entry.byTrace;
        if constexpr (HasLastCells<Entry>) {
            full.cellLastH = entry.cellLastH;
            full.cellLastE = entry.cellLastE;
            full.cellLastF = entry.cellLastF;
        }
        return full;
    }
}

// Whether a later candidate replaces the best so far: on ties in a forward pass, not in a
// reverse one.
bool Replaces(int forward, int32_t candidate, int32_t best)
{
    return forward != 0 ? candidate >= best : candidate > best;
}

template <class Entry>
void Offer(MaxDpEntry& best, const Entry& entry, int row, int col, int forward, bool first)
{
    if (first || Replaces(forward, entry.nH, best.nH)) {
        static_cast<DpEntry&>(best) = ToDpEntry(entry);
        best.nRow = row;
        best.nCol = col;
    }
}

// Rewrites the gap codes of steps first..count-1 so that every run of one kind starts with its
// open code: the codes are informative, and blocks built backwards or joined need it.
void NormaliseGapCodes(AlignmentPath& path, int first)
{
    int previous = first > 0 ? path.GetStep(first - 1) : STEP_NONE;
    for (int index = first; index < path.GetCount(); ++index) {
        const int step = path.GetStep(index);
        if (IsInsertionStep(step)) {
            path.SetStep(index, IsInsertionStep(previous) ? STEP_INSERTION : STEP_INSERTION_OPEN);
        } else if (IsDeletionStep(step)) {
            path.SetStep(index, IsDeletionStep(previous) ? STEP_DELETION : STEP_DELETION_OPEN);
        }
        previous = step;
    }
}

// What gap steps cost at a position of two ranges of lengths len1 and len2: an insertion costs
// by the number p1 of first-range bases consumed before it, a deletion by p2; the first and last
// positions follow the matrix's free-gap and range flags, as the passes charge them.
class GapCoster {
public:
    GapCoster(const ScoreMatrix& m, int len1, int len2) : matrix(m), length1(len1), length2(len2) {}

    int64_t Insertion(int p1, bool opens) const
    {
        return Cost(p1, length1, opens, matrix.bSeq1AtStart, matrix.bSeq1AtEnd,
                    GapCost{matrix.nInsGapOpen, matrix.nInsGapExtend},
                    GapCost{matrix.nInsEndGapOpen, matrix.nInsEndGapExtend});
    }
    int64_t Deletion(int p2, bool opens) const
    {
        return Cost(p2, length2, opens, matrix.bSeq2AtStart, matrix.bSeq2AtEnd,
                    GapCost{matrix.nDelGapOpen, matrix.nDelGapExtend},
                    GapCost{matrix.nDelEndGapOpen, matrix.nDelEndGapExtend});
    }
    // The score of steps from position (p1, p2) after a step of kind `previous`.
    int64_t Steps(const std::vector<int>& steps, int p1, int p2, int previous,
                  const IUBSubSeq* first = nullptr, const IUBSubSeq* second = nullptr) const
    {
        int64_t score = 0;
        for (const int step : steps) {
            if (IsInsertionStep(step)) {
                score += Insertion(p1, !IsInsertionStep(previous));
                ++p2;
            } else if (IsDeletionStep(step)) {
                score += Deletion(p2, !IsDeletionStep(previous));
                ++p1;
            } else if (IsPairStep(step)) {
                if (first != nullptr && second != nullptr) {
                    ET_STEP pairStep = STEP_NONE;
                    score += PairScore((*first)[p1], (*second)[p2], pairStep);
                }
                ++p1;
                ++p2;
            }
            previous = step;
        }
        return score;
    }
    int PairScore(int code1, int code2, ET_STEP& step) const;

private:
    int64_t Cost(int consumed, int length, bool opens, int atStart, int atEnd, GapCost inner, GapCost end) const
    {
        GapCost cost = inner;
        if (consumed == 0) {
            if (matrix.bFreeLeadingGaps != 0) {
                return 0;
            }
            cost = atStart != 0 ? end : inner;
        } else if (consumed == length) {
            if (matrix.bFreeTrailingGaps != 0) {
                return 0;
            }
            cost = atEnd != 0 ? end : inner;
        }
        return (opens ? cost.open : 0) + cost.extend;
    }

    const ScoreMatrix& matrix;
    int length1;
    int length2;
};

// Codes outside the tables: those below 1 stand for no base, those from 21 up score as N.
int TableIndex(int code)
{
    if (code < 1) {
        return CIUBSequence::NoBaseCode - 1;
    }
    if (code > ScoreMatrix::TableCodes) {
        return ScoreMatrix::IndexOfN;
    }
    return code - 1;
}

int PairScoreOf(const ScoreMatrix& matrix, int code1, int code2, ET_STEP& step)
{
    if (code1 < matrix.nFirstWordCode && code2 < matrix.nFirstWordCode) {
        const int i = TableIndex(code1);
        const int j = TableIndex(code2);
        step = matrix.nMatchTable[i][j] != 0 ? STEP_MATCH : STEP_MISMATCH;
        return matrix.nPairScore[i][j];
    }
    if (code1 == code2) {
        step = STEP_MATCH;
        return matrix.nWordMatch;
    }
    step = STEP_MISMATCH;
    return matrix.nWordMismatch;
}

int GapCoster::PairScore(int code1, int code2, ET_STEP& step) const
{
    return PairScoreOf(matrix, code1, code2, step);
}

ET_STEP MatchTableStep(const ScoreMatrix& matrix, int code1, int code2)
{
    ET_STEP step = STEP_NONE;
    PairScoreOf(matrix, code1, code2, step);
    return step;
}

void AppendAll(AlignmentPath& path, const std::vector<int>& steps)
{
    for (const int step : steps) {
        path.Append(step);
    }
}

} // namespace

int CVazAlignment::PairValue(const ScoreMatrix& matrix, int code1, int code2, ET_STEP& step)
{
    return PairScoreOf(matrix, code1, code2, step);
}

long CVazAlignment::ComputeSeqAlignment(const CAlignmentParameters& parameters, const CIUBSequence& first,
                                        const CIUBSequence& second, AlignmentPath& path, int newPath)
{
    try {
        if (newPath != 0) {
            path.Create(first.GetLength() + second.GetLength() + 4);
        }
        const int start = path.GetCount();
        if (parameters.bWordAnchoring != 0) {
            long result = 0;
            if (AlignOnWords(parameters, first, second, path, result) != 0) {
                return result;
            }
        }
        const IUBSubSeq range1(first, 0);
        const IUBSubSeq range2(second, 1);
        const long result = ComputeAlignment(parameters.bLocalAlignment, parameters.scoreMatrix, range1, range2, path);
        if (result == 0) {
            ShiftGapsToRight(range1, range2, start, path);
        }
        return result;
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    }
}

long CVazAlignment::ComputeSeqAlignment(const CAlignmentParameters& parameters, const std::string& first,
                                        const std::string& second, AlignmentPath& path)
{
    try {
        const CIUBSequence codes1(first);
        const CIUBSequence codes2(second);
        return ComputeSeqAlignment(parameters, codes1, codes2, path, 1);
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    }
}

long CVazAlignment::ComputeSeqAlignment(const CAlignmentParameters& parameters, const std::string& first,
                                        const CBaseSequence& second, AlignmentPath& path)
{
    try {
        const CIUBSequence codes1(first);
        const CIUBSequence codes2(second, 0);
        path.Create(codes1.GetLength() + codes2.GetLength() + 4);
        return ComputeSeqAlignment(parameters, codes1, codes2, path, 0);
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    }
}

long CVazAlignment::ComputeAlignment(int local, const ScoreMatrix& matrix, const IUBSubSeq& first,
                                     const IUBSubSeq& second, AlignmentPath& path)
{
    const int len1 = first.GetLength();
    const int len2 = second.GetLength();
    const bool localMode = local != 0 && len1 > 1 && len2 > 1;
    try {
        ScoreMatrix m = matrix;
        SetRangeFlags(m, first, second);
        std::vector<DpEntry> buffer(3 * static_cast<size_t>(std::max(len2, 1)));
        if (!localMode) {
            return ComputeSubAlignment(1, m, buffer.data(), first, second, path);
        }
        MaxDpEntry bestEnd, bestLocal, bestLastColumn;
        SubAlign(1, m, first, second, 0, len1 - 1, buffer.data(), buffer.data() + 2 * static_cast<size_t>(len2),
                 bestEnd, bestLocal, bestLastColumn, 1, nullptr);
        const DCELL start = bestLocal.cellStartH;
        path.AddGapsInFront(start.nRow + 1, start.nCol + 1);
        ScoreMatrix inner = m;
        inner.bFreeLeadingGaps = 0;
        inner.bFreeTrailingGaps = 0;
        const IUBSubSeq part1 = first.Part(start.nRow + 1, bestLocal.nRow);
        const IUBSubSeq part2 = second.Part(start.nCol + 1, bestLocal.nCol);
        SetRangeFlags(inner, part1, part2);
        const long result = ComputeSubAlignment(1, inner, buffer.data(), part1, part2, path);
        path.AddGapsAtEnd(len1 - 1 - bestLocal.nRow, len2 - 1 - bestLocal.nCol);
        return result;
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    }
}

long CVazAlignment::ComputeSubAlignment(int forward, const ScoreMatrix& matrix, DpEntry* buffer,
                                        const IUBSubSeq& first, const IUBSubSeq& second, AlignmentPath& path)
{
    if (IsSplit(first.GetLength(), second.GetLength())) {
        return ComputeSplitSubAlignment(forward, matrix, buffer, first, second, path);
    }
    return ComputeFinalSubAlignment(forward, matrix, buffer, first, second, path);
}

namespace {

// One pass's fixed inputs.
struct PassSetup {
    const ScoreMatrix* m;
    const IUBSubSeq* first;
    const IUBSubSeq* second;
    PassCosts costs;
    int len1, len2, low, high, rows;
    DCELL corner;
    int local;
    uint8_t* traceMap;
};

// The rows of one pass. Forward and reverse differ in visiting order and tie rules; the cell
// coordinates are carried only where a caller reads them (split passes and local tracking), a
// final pass reads its trace map instead.
template <bool Forward, int Track, class Entry>
void RunRows(const PassSetup& p, Entry* rowsA, Entry* rowsB, MaxDpEntry& bestEnd, MaxDpEntry& bestLocal,
             MaxDpEntry& bestLastColumn)
{
    const ScoreMatrix& m = *p.m;
    const int len2 = p.len2;
    const DCELL corner = p.corner;
    const int firstWordCode = m.nFirstWordCode;
    // The second sequence's table indexes, -1 for word codes.
    std::vector<int> secondIndex(static_cast<size_t>(len2));
    for (int col = 0; col < len2; ++col) {
        const int code = (*p.second)[col];
        secondIndex[static_cast<size_t>(col)] = code < firstWordCode ? TableIndex(code) : -1;
    }
    const Entry cornerEntry = VirtualCell<Entry>(0, corner, corner);
    const Entry* previousRow = nullptr;
    bool firstLocal = true;
    const auto better = [](int32_t candidate, int32_t best) { return Forward ? candidate >= best : candidate > best; };
    for (int k = 0; k < p.rows; ++k) {
        const int row = Forward ? p.low + k : p.high - k;
        Entry* current = ((p.rows - 1 - k) % 2 == 0) ? rowsA : rowsB;
        const bool lastRow = Forward ? row == p.len1 - 1 : row == 0;
        const GapCost insCost = lastRow ? p.costs.insLast : p.costs.ins;
        const int32_t code1 = (*p.first)[row];
        const bool wordRow = code1 >= firstWordCode;
        const int32_t* pairRow = m.nPairScore[wordRow ? 0 : TableIndex(code1)];
        const int32_t* matchRow = m.nMatchTable[wordRow ? 0 : TableIndex(code1)];

        const int32_t leftValue = p.costs.delLead.open + (k + 1) * p.costs.delLead.extend;
        Entry leftVirtual = VirtualCell<Entry>(leftValue, corner, Cell(row, corner.nCol));
        leftVirtual.nE = leftValue + m.nInsGapOpen;
        Entry diagonalVirtual = cornerEntry;
        if (k > 0) {
            const int32_t value = p.costs.delLead.open + k * p.costs.delLead.extend;
            diagonalVirtual = VirtualCell<Entry>(value, corner, Cell(Forward ? row - 1 : row + 1, corner.nCol));
            diagonalVirtual.nE = value + m.nInsGapOpen;
        }
        const auto upVirtual = [&](int v, int col) {
            const int32_t value = p.costs.insLead.open + (v + 1) * p.costs.insLead.extend;
            Entry entry = VirtualCell<Entry>(value, corner, Cell(corner.nRow, col));
            entry.nF = value + m.nDelGapOpen;
            return entry;
        };
        uint8_t* traceRow = p.traceMap != nullptr ? p.traceMap + static_cast<size_t>(k) * static_cast<size_t>(len2) : nullptr;
        const Entry* left = &leftVirtual;
        const Entry* diagonal = &diagonalVirtual;
        Entry upEntry, nextDiagonalEntry;
        for (int v = 0; v < len2; ++v) {
            const int col = Forward ? v : len2 - 1 - v;
            const Entry* up = nullptr;
            if (k == 0) {
                upEntry = upVirtual(v, col);
                up = &upEntry;
            } else {
                up = &previousRow[col];
            }
            const bool lastCol = Forward ? col == len2 - 1 : col == 0;
            const GapCost delCost = lastCol ? p.costs.delLast : p.costs.del;
            Entry& cell = current[col];
            uint8_t trace = 0;
            const int32_t openE = left->nH + insCost.open;
            const bool openedE = Forward ? openE >= left->nE : openE > left->nE;
            const int32_t openF = up->nH + delCost.open;
            const bool openedF = Forward ? openF >= up->nF : openF > up->nF;
            int32_t pair = 0;
            bool mismatch = false;
            const int index2 = secondIndex[static_cast<size_t>(col)];
            if (!wordRow && index2 >= 0) {
                pair = pairRow[index2];
                mismatch = matchRow[index2] == 0;
            } else {
                mismatch = code1 != (*p.second)[col];
                pair = mismatch ? m.nWordMismatch : m.nWordMatch;
            }
            const int32_t e = openedE ? openE + insCost.extend : left->nE + insCost.extend;
            const int32_t f = openedF ? openF + delCost.extend : up->nF + delCost.extend;
            const int32_t d = diagonal->nH + pair;
            if constexpr (Track >= 1) {
                cell.cellLastE = openedE ? left->cellLastH : left->cellLastE;
                cell.cellLastF = openedF ? up->cellLastH : up->cellLastF;
            }
            if constexpr (Track >= 2) {
                cell.cellStartE = openedE ? left->cellStartH : left->cellStartE;
                cell.cellStartF = openedF ? up->cellStartH : up->cellStartF;
            }
            if (openedE) {
                trace |= OpenedEBit;
            }
            if (openedF) {
                trace |= OpenedFBit;
            }
            if (mismatch) {
                trace |= MismatchBit;
            }
            int step = 0;
            int32_t h = 0;
            const bool diagonalWins = Forward ? (d >= e && d >= f) : (d > e && d > f);
            if (diagonalWins) {
                h = d;
                step = mismatch ? STEP_MISMATCH : STEP_MATCH;
                if constexpr (Track >= 1) {
                    cell.cellLastH = Cell(row, col);
                }
                if constexpr (Track >= 2) {
                    cell.cellStartH = diagonal->cellStartH;
                }
            } else if (Forward ? e >= f : e > f) {
                h = e;
                step = openedE ? STEP_INSERTION_OPEN : STEP_INSERTION;
                if constexpr (Track >= 1) {
                    cell.cellLastH = cell.cellLastE;
                }
                if constexpr (Track >= 2) {
                    cell.cellStartH = cell.cellStartE;
                }
            } else {
                h = f;
                step = openedF ? STEP_DELETION_OPEN : STEP_DELETION;
                if constexpr (Track >= 1) {
                    cell.cellLastH = cell.cellLastF;
                }
                if constexpr (Track >= 2) {
                    cell.cellStartH = cell.cellStartF;
                }
            }
            // The diagonal of the next column is this column's up neighbour.
            if (k == 0) {
                nextDiagonalEntry = upEntry;
                diagonal = &nextDiagonalEntry;
            } else {
                diagonal = up;
            }
            cell.nH = h;
            cell.nD = d;
            cell.nE = e;
            cell.nF = f;
            cell.byTrace = static_cast<uint8_t>(trace | step);
            if constexpr (Track >= 2) {
                if (p.local != 0) {
                    if (cell.nH <= 0) {
                        cell.nH = cell.nD = cell.nE = cell.nF = 0;
                        cell.byTrace = 0;
                        SetAllCells(cell, Cell(row, col), Cell(row, col));
                    }
                    if (firstLocal || better(cell.nH, bestLocal.nH)) {
                        Offer(bestLocal, cell, row, col, 1, true);
                    }
                    firstLocal = false;
                }
            }
            if (traceRow != nullptr) {
                traceRow[v] = cell.byTrace;
            }
            left = &cell;
        }
        if (len2 > 0) {
            const int lastCol = Forward ? len2 - 1 : 0;
            Offer(bestEnd, current[lastCol], row, lastCol, Forward ? 1 : 0, k == 0);
            Offer(bestLastColumn, current[lastCol], row, lastCol, Forward ? 1 : 0, k == 0);
        }
        previousRow = current;
    }
    if (p.rows > 0 && len2 > 0) {
        const int lastRow = Forward ? p.high : p.low;
        if (m.bFreeTrailingGaps != 0) {
            for (int v = 0; v < len2; ++v) {
                const int col = Forward ? v : len2 - 1 - v;
                Offer(bestEnd, previousRow[col], lastRow, col, Forward ? 1 : 0, false);
            }
        } else {
            const int lastCol = Forward ? len2 - 1 : 0;
            Offer(bestEnd, previousRow[lastCol], lastRow, lastCol, Forward ? 1 : 0, true);
            Offer(bestLastColumn, previousRow[lastCol], lastRow, lastCol, Forward ? 1 : 0, true);
        }
    }
}

} // namespace

long CVazAlignment::SubAlign(int forward, const ScoreMatrix& matrix, const IUBSubSeq& first,
                             const IUBSubSeq& second, int rowFrom, int rowTo, DpEntry* rowsA, DpEntry* rowsB,
                             MaxDpEntry& bestEnd, MaxDpEntry& bestLocal, MaxDpEntry& bestLastColumn, int local,
                             uint8_t* traceMap)
{
    const int len1 = first.GetLength();
    const int len2 = second.GetLength();
    if (len1 < 2 && len2 < 2) {
        forward = 1;
    }
    const ScoreMatrix m = forward != 0 ? matrix : Reversed(matrix);
    const int low = std::min(rowFrom, rowTo);
    const int high = std::max(rowFrom, rowTo);
    const PassSetup setup{&m, &first, &second, PassCosts(m), len1, len2, low, high, high - low + 1,
                          forward != 0 ? Cell(low - 1, -1) : Cell(high + 1, len2), local, traceMap};
    if (local != 0) {
        forward != 0 ? RunRows<true, 2>(setup, rowsA, rowsB, bestEnd, bestLocal, bestLastColumn)
                     : RunRows<false, 2>(setup, rowsA, rowsB, bestEnd, bestLocal, bestLastColumn);
    } else if (traceMap == nullptr) {
        // A split reads the last row (always in rowsA) with its last-pair cells.
        std::vector<SplitEntry> rows(2 * static_cast<size_t>(len2));
        SplitEntry* a = rows.data();
        SplitEntry* b = rows.data() + len2;
        forward != 0 ? RunRows<true, 1>(setup, a, b, bestEnd, bestLocal, bestLastColumn)
                     : RunRows<false, 1>(setup, a, b, bestEnd, bestLocal, bestLastColumn);
        for (int col = 0; col < len2; ++col) {
            rowsA[col] = ToDpEntry(a[col]);
        }
    } else {
        std::vector<CompactEntry> rows(2 * static_cast<size_t>(len2));
        forward != 0 ? RunRows<true, 0>(setup, rows.data(), rows.data() + len2, bestEnd, bestLocal, bestLastColumn)
                     : RunRows<false, 0>(setup, rows.data(), rows.data() + len2, bestEnd, bestLocal, bestLastColumn);
    }
    return 0;
}

long CVazAlignment::ComputeFinalSubAlignment(int forward, const ScoreMatrix& matrix, DpEntry* buffer,
                                             const IUBSubSeq& first, const IUBSubSeq& second, AlignmentPath& path)
{
    const int len1 = first.GetLength();
    const int len2 = second.GetLength();
    const int start = path.GetCount();
    if (len1 == 0 || len2 == 0) {
        for (int index = 0; index < len2; ++index) {
            path += STEP_INSERTION;
        }
        for (int index = 0; index < len1; ++index) {
            path += STEP_DELETION;
        }
        return 0;
    }
    if (len1 < 2 && len2 < 2) {
        forward = 1;
    }
    std::vector<uint8_t> traceMap(static_cast<size_t>(len1) * static_cast<size_t>(len2) + 2);
    MaxDpEntry bestEnd, bestLocal, bestLastColumn;
    SubAlign(forward, matrix, first, second, 0, len1 - 1, buffer, buffer + 2 * static_cast<size_t>(len2), bestEnd,
             bestLocal, bestLastColumn, 0, traceMap.data());
    // The map is in visiting order.
    int c = forward != 0 ? bestEnd.nRow : len1 - 1 - bestEnd.nRow;
    int d = forward != 0 ? bestEnd.nCol : len2 - 1 - bestEnd.nCol;
    for (int index = 0; index < len2 - d - 1; ++index) {
        path += STEP_INSERTION;
    }
    for (int index = 0; index < len1 - c - 1; ++index) {
        path += STEP_DELETION;
    }
    int previous = STEP_MISMATCH;
    while (c >= 0 && d >= 0) {
        const uint8_t byte = traceMap[static_cast<size_t>(c) * static_cast<size_t>(len2) + static_cast<size_t>(d)];
        int step = 0;
        if (previous == STEP_INSERTION) {
            step = (byte & OpenedEBit) != 0 ? STEP_INSERTION_OPEN : STEP_INSERTION;
        } else if (previous == STEP_DELETION) {
            step = (byte & OpenedFBit) != 0 ? STEP_DELETION_OPEN : STEP_DELETION;
        } else {
            step = byte & StepBits;
            if (step == 0) {
                step = STEP_MATCH;
            }
        }
        if (IsPairStep(step)) {
            --c;
            --d;
        } else if (IsInsertionStep(step)) {
            --d;
        } else {
            --c;
        }
        path.Append(step);
        previous = step;
    }
    for (int index = 0; index <= c; ++index) {
        path += STEP_DELETION;
    }
    for (int index = 0; index <= d; ++index) {
        path += STEP_INSERTION;
    }
    if (forward != 0) {
        path.ReversePath(start, path.GetCount() - 1);
    }
    NormaliseGapCodes(path, start);
    return 0;
}

namespace {

// The join of a top path ending in T and a bottom path starting in B.
struct Join {
    int64_t score = 0;
    int top = 0;
    int bottom = 0;
};

Join JoinScore(const ScoreMatrix& m, const DpEntry& top, const DpEntry& bottom)
{
    int64_t a = bottom.nH;
    int bottomCode = bottom.byTrace & StepBits;
    if (bottom.nD >= a) {
        a = bottom.nD;
        bottomCode = (bottom.byTrace & MismatchBit) != 0 ? STEP_MISMATCH : STEP_MATCH;
    }
    int64_t x = static_cast<int64_t>(bottom.nE) - m.nInsGapOpen;
    int bottomE = STEP_INSERTION;
    if (x <= a) {
        x = a;
        bottomE = bottomCode;
    }
    int64_t y = static_cast<int64_t>(bottom.nF) - m.nDelGapOpen;
    int bottomF = STEP_DELETION;
    if (y <= a) {
        y = a;
        bottomF = bottomCode;
    }
    const int64_t e = top.nE + x;
    const int64_t f = top.nF + y;
    const int64_t h = top.nH + a;
    if (h >= e && h >= f) {
        return {h, top.byTrace & StepBits, bottomCode};
    }
    if (e >= f) {
        return {e, (top.byTrace & OpenedEBit) != 0 ? STEP_INSERTION_OPEN : STEP_INSERTION, bottomE};
    }
    return {f, (top.byTrace & OpenedFBit) != 0 ? STEP_DELETION_OPEN : STEP_DELETION, bottomF};
}

int64_t JoinScoreAtEnd(const ScoreMatrix& m, const DpEntry& entry, int steps, int free, int endGap)
{
    if (free != 0 || steps <= 0) {
        return entry.nH;
    }
    if (endGap != 0) {
        return entry.nH + m.nDelEndGapOpen + static_cast<int64_t>(steps) * m.nDelEndGapExtend;
    }
    return entry.nH + m.nDelGapOpen + static_cast<int64_t>(steps) * m.nDelGapExtend;
}

std::vector<int> Repeat(int step, int count)
{
    return std::vector<int>(static_cast<size_t>(std::max(count, 0)), step);
}

std::vector<int> Concat(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> all;
    for (const std::vector<int>& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

} // namespace

long CVazAlignment::ComputeSplitSubAlignment(int, const ScoreMatrix& matrix, DpEntry* buffer,
                                             const IUBSubSeq& first, const IUBSubSeq& second, AlignmentPath& path)
{
    const int len1 = first.GetLength();
    const int len2 = second.GetLength();
    const int mid = (len1 - 1) / 2;
    DpEntry* third1 = buffer;
    DpEntry* third2 = buffer + len2;
    DpEntry* third3 = buffer + 2 * static_cast<size_t>(len2);
    MaxDpEntry topEnd, topLocal, topLastColumn, bottomEnd, bottomLocal, bottomLastColumn;
    SubAlign(1, matrix, first, second, 0, mid, third1, third3, topEnd, topLocal, topLastColumn, 0, nullptr);
    SubAlign(0, matrix, first, second, mid + 1, len1 - 1, third2, third3, bottomEnd, bottomLocal, bottomLastColumn,
             0, nullptr);
    const DpEntry* topRow = third1;
    const DpEntry* bottomRow = third2;

    // Candidates (a) all top rows deleted, (b) all bottom rows deleted, (c) a join per column.
    const MaxDpEntry& reverseBest = bottomLastColumn;
    const MaxDpEntry& forwardBest = topLastColumn;
    int64_t best = JoinScoreAtEnd(matrix, reverseBest, reverseBest.nRow, matrix.bFreeLeadingGaps, matrix.bSeq2AtStart);
    int choice = -2;
    const int64_t scoreB = JoinScoreAtEnd(matrix, forwardBest, len1 - 1 - forwardBest.nRow, matrix.bFreeTrailingGaps,
                                          matrix.bSeq2AtEnd);
    if (scoreB >= best) {
        best = scoreB;
        choice = -1;
    }
    // A deletion run that reaches the split in the last (first) column continues across it
    // without a second opening.
    const auto continued = [&](const MaxDpEntry& entry, int steps, int free, int endGap) -> int64_t {
        if (free != 0 || steps <= 0) {
            return INT64_MIN;
        }
        return entry.nF + static_cast<int64_t>(steps) * (endGap != 0 ? matrix.nDelEndGapExtend : matrix.nDelGapExtend);
    };
    const int64_t scoreA2 = continued(reverseBest, reverseBest.nRow, matrix.bFreeLeadingGaps, matrix.bSeq2AtStart);
    if (scoreA2 > best) {
        best = scoreA2;
        choice = -4;
    }
    const int64_t scoreB2 = continued(forwardBest, len1 - 1 - forwardBest.nRow, matrix.bFreeTrailingGaps,
                                      matrix.bSeq2AtEnd);
    if (scoreB2 > best) {
        best = scoreB2;
        choice = -3;
    }
    Join join;
    for (int i = 0; i + 1 < len2; ++i) {
        const Join candidate = JoinScore(matrix, topRow[i], bottomRow[i + 1]);
        if (candidate.score >= best) {
            best = candidate.score;
            choice = i;
            join = candidate;
        }
    }

    DCELL x, y;
    std::vector<int> middle;
    if (choice == -2) {
        x = Cell(-1, -1);
        y = Cell(reverseBest.nRow - 1, -1);
        middle = Repeat(STEP_DELETION, reverseBest.nRow);
    } else if (choice == -1) {
        x = Cell(forwardBest.nRow + 1, len2);
        y = Cell(len1, len2);
        middle = Repeat(STEP_DELETION, len1 - forwardBest.nRow - 1);
    } else if (choice == -3 || choice == -4) {
        const GapCoster coster(matrix, len1, len2);
        // The gap-only stretch between the pair next to the split and the deletion run: one run
        // of each kind, in the cheaper order.
        const auto cheaper = [&](std::vector<int> a, std::vector<int> b, int p1, int p2, int previous) {
            return coster.Steps(a, p1, p2, previous, &first, &second) >= coster.Steps(b, p1, p2, previous, &first, &second)
                       ? a
                       : b;
        };
        if (choice == -3) {
            const int k = len1 - 1 - forwardBest.nRow;
            x = forwardBest.cellLastF;
            y = Cell(len1, len2);
            const bool xInside = x.nRow >= 0 && x.nCol >= 0;
            const std::vector<int> ins = Repeat(STEP_INSERTION, len2 - 1 - x.nCol);
            const std::vector<int> del = Repeat(STEP_DELETION, forwardBest.nRow - x.nRow + k);
            middle = cheaper(Concat({ins, del}), Concat({Repeat(STEP_DELETION, forwardBest.nRow - x.nRow), ins, Repeat(STEP_DELETION, k)}),
                             x.nRow + 1, x.nCol + 1, xInside ? STEP_MATCH : STEP_NONE);
            if (xInside) {
                middle.insert(middle.begin(), MatchTableStep(matrix, first[x.nRow], second[x.nCol]));
            }
        } else {
            y = reverseBest.cellLastF;
            x = Cell(-1, -1);
            const bool yInside = y.nRow < len1 && y.nCol < len2;
            const std::vector<int> ins = Repeat(STEP_INSERTION, y.nCol);
            const std::vector<int> del = Repeat(STEP_DELETION, y.nRow);
            middle = cheaper(Concat({del, ins}), Concat({Repeat(STEP_DELETION, reverseBest.nRow + 1), ins, Repeat(STEP_DELETION, y.nRow - reverseBest.nRow - 1)}),
                             0, 0, STEP_NONE);
            if (yInside) {
                middle.push_back(MatchTableStep(matrix, first[y.nRow], second[y.nCol]));
            }
        }
    } else {
        const int i = choice;
        const DpEntry& t = topRow[i];
        const DpEntry& b = bottomRow[i + 1];
        x = IsPairStep(join.top) ? Cell(mid, i) : (IsInsertionStep(join.top) ? t.cellLastE : t.cellLastF);
        y = IsPairStep(join.bottom) ? Cell(mid + 1, i + 1)
                                    : (IsInsertionStep(join.bottom) ? b.cellLastE : b.cellLastF);
        const int rowsAbove = mid - x.nRow - 1 + (IsInsertionStep(join.top) ? 1 : 0);
        const int colsAbove = i - x.nCol - 1 + (IsDeletionStep(join.top) ? 1 : 0);
        const int rowsBelow = y.nRow - mid - 2 + (IsInsertionStep(join.bottom) ? 1 : 0);
        const int colsBelow = y.nCol - i - 2 + (IsDeletionStep(join.bottom) ? 1 : 0);
        const bool xInside = x.nRow >= 0 && x.nRow < len1 && x.nCol >= 0 && x.nCol < len2;
        const bool yInside = y.nRow >= 0 && y.nRow < len1 && y.nCol >= 0 && y.nCol < len2;
        const bool gapsAbove = rowsAbove >= 0 || colsAbove >= 0;
        const bool gapsBelow = rowsBelow >= 0 || colsBelow >= 0;
        // The gap-only stretches between the last pair above and the first pair below hold one
        // run of each kind; which kind comes first decides what they cost at the range ends, so
        // the cheaper order is taken.
        const std::vector<int> above[2] = {
            gapsAbove ? Concat({Repeat(STEP_INSERTION, colsAbove), Repeat(STEP_DELETION, rowsAbove)})
                      : std::vector<int>{},
            gapsAbove ? Concat({Repeat(STEP_DELETION, rowsAbove), Repeat(STEP_INSERTION, colsAbove)})
                      : std::vector<int>{}};
        const std::vector<int> below[2] = {
            gapsBelow ? Concat({Repeat(STEP_DELETION, rowsBelow), Repeat(STEP_INSERTION, colsBelow)})
                      : std::vector<int>{},
            gapsBelow ? Concat({Repeat(STEP_INSERTION, colsBelow), Repeat(STEP_DELETION, rowsBelow)})
                      : std::vector<int>{}};
        const GapCoster coster(matrix, len1, len2);
        int64_t bestMiddle = 0;
        bool chosen = false;
        for (int a = 0; a < 2; ++a) {
            for (int b2 = 0; b2 < 2; ++b2) {
                const std::vector<int> steps = Concat({above[a], {join.top, join.bottom}, below[b2]});
                const int64_t score = coster.Steps(steps, std::max(x.nRow + 1, 0), std::max(x.nCol + 1, 0),
                                                   xInside ? STEP_MATCH : STEP_NONE, &first, &second);
                if (!chosen || score > bestMiddle) {
                    bestMiddle = score;
                    middle = steps;
                    chosen = true;
                }
            }
        }
        if (gapsAbove && xInside) {
            middle.insert(middle.begin(), MatchTableStep(matrix, first[x.nRow], second[x.nCol]));
        }
        if (gapsBelow && yInside) {
            middle.push_back(MatchTableStep(matrix, first[y.nRow], second[y.nCol]));
        }
    }

    long result = 0;
    const int startTop = path.GetCount();
    if (x.nRow > 0 || x.nCol > 0) {
        ScoreMatrix top = matrix;
        top.bFreeTrailingGaps = 0;
        const IUBSubSeq top1 = first.Part(0, x.nRow - 1);
        const IUBSubSeq top2 = second.Part(0, x.nCol - 1);
        SetRangeFlags(top, top1, top2);
        result = ComputeSubAlignment(1, top, buffer, top1, top2, path);
    }
    AppendAll(path, middle);
    if (y.nRow + 1 < len1 || y.nCol + 1 < len2) {
        ScoreMatrix bottom = matrix;
        bottom.bFreeLeadingGaps = 0;
        const IUBSubSeq bottom1 = first.Part(y.nRow + 1, len1 - 1);
        const IUBSubSeq bottom2 = second.Part(y.nCol + 1, len2 - 1);
        SetRangeFlags(bottom, bottom1, bottom2);
        const long bottomResult = ComputeSubAlignment(0, bottom, buffer, bottom1, bottom2, path);
        if (result == 0) {
            result = bottomResult;
        }
    }
    NormaliseGapCodes(path, startTop);
    return result;
}

long CVazAlignment::ShiftGapsToRight(const IUBSubSeq& first, const IUBSubSeq& second, int firstStep,
                                     AlignmentPath& path)
{
    const int len1 = first.GetLength();
    const int len2 = second.GetLength();
    const int count = path.GetCount();
    if (len1 == 0 || len2 == 0 || count == 0 || firstStep >= count - 1) {
        return 0;
    }
    enum class Run { None, Deletion, Insertion, BlockedDeletion, BlockedInsertion };
    Run run = Run::None;
    bool seenOther = false;
    int runIndex = 0, runPosition = 0;
    int32_t runBase = 0;
    int index = std::max(firstStep, 0);
    int p1 = 0, p2 = 0;
    while (index < count && p1 < len1 && p2 < len2) {
        const int step = path.GetStep(index);
        if (IsDeletionStep(step)) {
            // A match moved into a run of mixed bases would split the run in two and cost a
            // second opening: such a run stays where it is.
            if (run == Run::Deletion || run == Run::BlockedDeletion) {
                if (first[p1] != runBase) {
                    run = Run::BlockedDeletion;
                }
            } else if (!first.AtStart() || seenOther) {
                run = Run::Deletion;
                runIndex = index;
                runPosition = p1;
                runBase = first[p1];
            } else {
                run = Run::BlockedDeletion;
                runBase = first[p1];
            }
            ++p1;
            ++index;
        } else if (IsInsertionStep(step)) {
            if (run == Run::Insertion || run == Run::BlockedInsertion) {
                if (second[p2] != runBase) {
                    run = Run::BlockedInsertion;
                }
            } else if (!second.AtStart() || seenOther) {
                run = Run::Insertion;
                runIndex = index;
                runPosition = p2;
                runBase = second[p2];
            } else {
                run = Run::BlockedInsertion;
                runBase = second[p2];
            }
            ++p2;
            ++index;
        } else if (step == STEP_MATCH && run == Run::Deletion && first[p1] == runBase) {
            path.SetStep(runIndex, STEP_MATCH);
            path.SetStep(index, STEP_DELETION);
            p1 = runPosition + 1;
            ++p2;
            index = runIndex + 1;
            ++runIndex;
            ++runPosition;
            seenOther = true;
        } else if (step == STEP_MATCH && run == Run::Insertion && second[p2] == runBase) {
            path.SetStep(runIndex, STEP_MATCH);
            path.SetStep(index, STEP_INSERTION);
            p2 = runPosition + 1;
            ++p1;
            index = runIndex + 1;
            ++runIndex;
            ++runPosition;
            seenOther = true;
        } else {
            // A pair that does not move ends the run: a gap never moves across it.
            if (IsPairStep(step)) {
                ++p1;
                ++p2;
            }
            ++index;
            run = Run::None;
            seenOther = true;
        }
    }
    NormaliseGapCodes(path, std::max(firstStep, 0));
    return 0;
}

long long CVazAlignment::PathScore(const ScoreMatrix& matrix, const CIUBSequence& first, const CIUBSequence& second,
                                   const AlignmentPath& path, int firstStep)
{
    ScoreMatrix m = matrix;
    const IUBSubSeq range1(first, 0);
    const IUBSubSeq range2(second, 1);
    SetRangeFlags(m, range1, range2);
    const GapCoster coster(m, first.GetLength(), second.GetLength());
    std::vector<int> steps;
    for (int index = firstStep; index < path.GetCount(); ++index) {
        steps.push_back(path.GetStep(index));
    }
    return coster.Steps(steps, 0, 0, STEP_NONE, &range1, &range2);
}
