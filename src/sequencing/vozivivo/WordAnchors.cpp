// The word stage of CVazAlignment: maximal exact common words, their best collinear chain, and
// the alignment stitched from the anchors and the dynamic programming of the stretches between.
#include <algorithm>
#include <cstdint>
#include <tuple>

#include "sequencing/vozivivo/VazAlignment.h"

namespace {

// Hashes of every window of `length` codes, sorted, with the window's start.
std::vector<std::pair<uint64_t, int>> WindowHashes(const CIUBSequence& sequence, int length)
{
    constexpr uint64_t Base = 1000003;
    std::vector<std::pair<uint64_t, int>> hashes;
    const int n = sequence.GetLength();
    if (n < length) {
        return hashes;
    }
    uint64_t power = 1;
    for (int index = 1; index < length; ++index) {
        power *= Base;
    }
    uint64_t hash = 0;
    hashes.reserve(static_cast<size_t>(n - length + 1));
    for (int index = 0; index < n; ++index) {
        if (index >= length) {
            hash -= power * static_cast<uint64_t>(sequence[index - length]);
        }
        hash = hash * Base + static_cast<uint64_t>(sequence[index]);
        if (index >= length - 1) {
            hashes.emplace_back(hash, index - length + 1);
        }
    }
    std::sort(hashes.begin(), hashes.end());
    return hashes;
}

bool Compatible(const SeqPair& before, const SeqPair& after)
{
    return before.nEnd1 < after.nStart1 && before.nEnd2 < after.nStart2;
}

} // namespace

double CVazAlignment::RectangleScore(const SeqPair& word)
{
    return std::min(word.nEnd1 - word.nStart1 + 1, word.nEnd2 - word.nStart2 + 1);
}

std::vector<SeqPair> CVazAlignment::FindWords(const CIUBSequence& first, const CIUBSequence& second, int wordLength)
{
    std::vector<SeqPair> words;
    const int length = std::max(wordLength, 1);
    const int n1 = first.GetLength();
    const int n2 = second.GetLength();
    if (n1 < length || n2 < length) {
        return words;
    }
    const auto firstHashes = WindowHashes(first, length);
    const auto secondHashes = WindowHashes(second, length);
    auto cursor = firstHashes.begin();
    for (const auto& [hash, q] : secondHashes) {
        cursor = std::lower_bound(cursor, firstHashes.end(), std::make_pair(hash, -1));
        for (auto at = cursor; at != firstHashes.end() && at->first == hash; ++at) {
            const int p = at->second;
            // Left-maximal starts only: each maximal word is found once, from its start.
            if (p > 0 && q > 0 && first[p - 1] == second[q - 1]) {
                continue;
            }
            int extent = 0;
            while (p + extent < n1 && q + extent < n2 && first[p + extent] == second[q + extent]) {
                ++extent;
            }
            if (extent < length) {
                continue;
            }
            SeqPair word;
            word.nStart1 = p;
            word.nEnd1 = p + extent - 1;
            word.nStart2 = q;
            word.nEnd2 = q + extent - 1;
            words.push_back(word);
        }
    }
    std::sort(words.begin(), words.end(), [](const SeqPair& a, const SeqPair& b) {
        return std::tie(a.nStart1, a.nStart2, a.nEnd1, a.nEnd2) < std::tie(b.nStart1, b.nStart2, b.nEnd1, b.nEnd2);
    });
    return words;
}

void CVazAlignment::ComputeOptimalSubsequences(const std::vector<SeqPair>& words, std::vector<SeqRect>& chain)
{
    chain.clear();
    const int n = static_cast<int>(words.size());
    if (n == 0) {
        return;
    }
    std::vector<SeqRect> rects(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        static_cast<SeqPair&>(rects[static_cast<size_t>(k)]) = words[static_cast<size_t>(k)];
    }
    if (n > 1) {
        // End order.
        std::vector<int> order;
        order.reserve(static_cast<size_t>(n));
        for (int k = 0; k < n; ++k) {
            const SeqPair& word = words[static_cast<size_t>(k)];
            auto at = std::find_if(order.begin(), order.end(), [&](int e) {
                const SeqPair& other = words[static_cast<size_t>(e)];
                return word.nEnd1 < other.nEnd1 || word.nEnd2 < other.nEnd2;
            });
            order.insert(at, k);
        }
        std::vector<int> bound(static_cast<size_t>(n));
        for (int k = 0; k < n; ++k) {
            const SeqPair& word = words[static_cast<size_t>(k)];
            int position = 0;
            while (position < n && Compatible(words[static_cast<size_t>(order[static_cast<size_t>(position)])], word)) {
                ++position;
            }
            bound[static_cast<size_t>(k)] = position - 1;
        }
        for (int k = 0; k < n; ++k) {
            SeqRect& rect = rects[static_cast<size_t>(k)];
            int limit = 0;
            for (int j = bound[static_cast<size_t>(k)]; j >= 0; --j) {
                const int l = order[static_cast<size_t>(j)];
                const SeqRect& candidate = rects[static_cast<size_t>(l)];
                if (Compatible(candidate, rect) && candidate.dScore >= rect.dScore) {
                    rect.dScore = candidate.dScore;
                    rect.nPrevious = l;
                }
                limit = std::max(limit, bound[static_cast<size_t>(l)]);
                if (j <= limit) {
                    break;
                }
            }
            rect.dScore += RectangleScore(rect);
        }
    } else {
        rects[0].dScore = RectangleScore(rects[0]);
    }
    int best = 0;
    for (int k = 1; k < n; ++k) {
        if (rects[static_cast<size_t>(k)].dScore >= rects[static_cast<size_t>(best)].dScore) {
            best = k;
        }
    }
    for (int k = best; k >= 0; k = rects[static_cast<size_t>(k)].nPrevious) {
        chain.push_back(rects[static_cast<size_t>(k)]);
    }
    std::reverse(chain.begin(), chain.end());
    for (size_t index = 0; index < chain.size(); ++index) {
        chain[index].nPrevious = static_cast<int32_t>(index) - 1;
        chain[index].nNext = index + 1 < chain.size() ? static_cast<int32_t>(index + 1) : -1;
    }
}

long CVazAlignment::AlignGapsBetweenWords(const CIUBSequence& first, const CIUBSequence& second,
                                          const std::vector<SeqRect>& chain, const CAlignmentParameters& parameters,
                                          AlignmentPath& path)
{
    ScoreMatrix matrix = parameters.scoreMatrix;
    const int n1 = first.GetLength();
    const int n2 = second.GetLength();
    int c1 = 0, c2 = 0;
    const auto stretch = [&](int end1, int end2, bool tail) -> long {
        if (end1 < c1 && end2 < c2) {
            return 0;
        }
        matrix.bFreeLeadingGaps = c1 == 0 && c2 == 0 ? parameters.scoreMatrix.bFreeLeadingGaps : 0;
        matrix.bFreeTrailingGaps = tail ? parameters.scoreMatrix.bFreeTrailingGaps : 0;
        const IUBSubSeq range1(&first, 0, c1, end1);
        const IUBSubSeq range2(&second, 1, c2, end2);
        const int start = path.GetCount();
        const long result = ComputeAlignment(0, matrix, range1, range2, path);
        if (result == 0) {
            ShiftGapsToRight(range1, range2, start, path);
        }
        return result;
    };
    for (const SeqRect& anchor : chain) {
        const long result = stretch(anchor.nStart1 - 1, anchor.nStart2 - 1, false);
        if (result != 0) {
            return result;
        }
        for (int index = anchor.nStart1; index <= anchor.nEnd1; ++index) {
            path += STEP_MATCH;
        }
        c1 = anchor.nEnd1 + 1;
        c2 = anchor.nEnd2 + 1;
    }
    return stretch(n1 - 1, n2 - 1, true);
}

void CVazAlignment::InsertWordsIntoSeq(const CIUBSequence& first, const CIUBSequence& second,
                                       const std::vector<SeqRect>& chain, int firstWordCode,
                                       CIUBSequence& reducedFirst, CIUBSequence& reducedSecond)
{
    if (chain.empty() || first.GetLength() == 0 || second.GetLength() == 0) {
        reducedFirst = first;
        reducedSecond = second;
        return;
    }
    const auto reduce = [&](const CIUBSequence& sequence, bool isFirst, CIUBSequence& reduced) {
        std::vector<int32_t> codes;
        int next = 0;
        for (size_t m = 0; m < chain.size(); ++m) {
            const int start = isFirst ? chain[m].nStart1 : chain[m].nStart2;
            const int end = isFirst ? chain[m].nEnd1 : chain[m].nEnd2;
            for (; next < start; ++next) {
                codes.push_back(sequence[next]);
            }
            codes.push_back(firstWordCode + static_cast<int32_t>(m));
            next = end + 1;
        }
        for (; next < sequence.GetLength(); ++next) {
            codes.push_back(sequence[next]);
        }
        reduced.Resize(static_cast<int>(codes.size()) + 1);
        for (size_t index = 0; index < codes.size(); ++index) {
            reduced[static_cast<int>(index)] = codes[index];
        }
    };
    reduce(first, true, reducedFirst);
    reduce(second, false, reducedSecond);
}

void CVazAlignment::InsertWordsIntoPath(const AlignmentPath& reduced, const std::vector<SeqRect>& chain,
                                        const IUBSubSeq& reducedFirst, int firstWordCode, AlignmentPath& expanded)
{
    int position = 0;
    for (int index = 0; index < reduced.GetCount(); ++index) {
        const int step = reduced.GetStep(index);
        if (step == STEP_NONE || IsInsertionStep(step)) {
            expanded.Append(step);
            continue;
        }
        const int code = reducedFirst[position++];
        if (code < firstWordCode) {
            expanded.Append(step);
            continue;
        }
        const size_t m = static_cast<size_t>(code - firstWordCode);
        if (m >= chain.size()) {
            continue;
        }
        const int d = chain[m].nEnd1 - chain[m].nStart1 + 1;
        const int e = chain[m].nEnd2 - chain[m].nStart2 + 1;
        const int k = std::min(d, e);
        for (int count = 0; count < e - k; ++count) {
            expanded += STEP_INSERTION;
        }
        for (int count = 0; count < k; ++count) {
            expanded += STEP_MATCH;
        }
        for (int count = 0; count < d - k; ++count) {
            expanded += STEP_DELETION;
        }
    }
}

int CVazAlignment::AlignOnWords(const CAlignmentParameters& parameters, const CIUBSequence& first,
                                const CIUBSequence& second, AlignmentPath& path, long& result)
{
    const std::vector<SeqPair> words = FindWords(first, second, parameters.nWordLength);
    std::vector<SeqRect> chain;
    ComputeOptimalSubsequences(words, chain);
    if (chain.empty()) {
        return 0;
    }
    if (parameters.bCheck == 0) {
        result = AlignGapsBetweenWords(first, second, chain, parameters, path);
        return 1;
    }
    AlignmentPath scratch(first.GetLength() + second.GetLength() + 4);
    result = AlignGapsBetweenWords(first, second, chain, parameters, scratch);
    if (result != 0) {
        return 1;
    }
    const int firstWordCode = parameters.scoreMatrix.nFirstWordCode;
    CIUBSequence reducedFirst, reducedSecond;
    InsertWordsIntoSeq(first, second, chain, firstWordCode, reducedFirst, reducedSecond);
    AlignmentPath reduced(reducedFirst.GetLength() + reducedSecond.GetLength() + 4);
    const IUBSubSeq range1(reducedFirst, 0);
    const IUBSubSeq range2(reducedSecond, 1);
    if (ComputeAlignment(parameters.bLocalAlignment, parameters.scoreMatrix, range1, range2, reduced) == 0) {
        ShiftGapsToRight(range1, range2, 0, reduced);
        AlignmentPath expanded(first.GetLength() + second.GetLength() + 4);
        InsertWordsIntoPath(reduced, chain, range1, firstWordCode, expanded);
        // The comparison is a developer's check only; its answer is not reported.
        (void)expanded.IsAlignedWith(scratch);
    }
    for (int index = 0; index < scratch.GetCount(); ++index) {
        path.Append(scratch.GetStep(index));
    }
    return 1;
}
