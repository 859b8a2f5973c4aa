#pragma once
// The value blocks of a confirmation result: what the sequence investigator found when it
// compared one or two sequence results with a reference. The program fills them (this library
// never computes them); the result object keeps a copy of each and the report reads them back.
// Every block is a plain holder that copies deeply, resets and measures itself.
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

// The alignment as text lines. Character i of every line belongs to alignment column i: the
// report cuts all lines at the same positions.
struct ConfirmSeqAlignValues {
    ConfirmSeqAlignValues() = default;
    ConfirmSeqAlignValues(const ConfirmSeqAlignValues&) = default;
    ConfirmSeqAlignValues& operator=(const ConfirmSeqAlignValues&) = default;
    virtual ~ConfirmSeqAlignValues() = default;

    // Empties the eleven lines and names; the count is the caller's and stays.
    void SetDefaultValues();
    // The length of the longest of the codon-number, reference, sequence, consensus and
    // translation lines: the end of the alignment. The difference line and the names do not
    // count; 0 when all are empty.
    int CalculateMaxSize() const;

    // 1 or 2 once the program has filled the block; 0 until then.
    LONG nSequenceCount = 0;
    std::string strCodonNumbers;
    std::string strReferenceAATranslation;
    std::string strReferenceName;
    std::string strReference;
    std::string strSequenceName1;
    std::string strSequenceName2;
    std::string strSequence1;
    std::string strSequence2; // empty for one sequence
    std::string strDifference;
    std::string strConsensus;
    std::string strConsensusAATranslation;
};

// The history log, one entry per printed line, in order.
struct ConfirmSeqHistoryLogValues {
    ConfirmSeqHistoryLogValues() = default;
    ConfirmSeqHistoryLogValues(const ConfirmSeqHistoryLogValues&) = default;
    ConfirmSeqHistoryLogValues& operator=(const ConfirmSeqHistoryLogValues&) = default;
    virtual ~ConfirmSeqHistoryLogValues() = default;

    std::vector<std::string> m_lines;
};

// Four lists of mutation entries separated by blanks (the report wraps them at blanks).
struct ConfirmSeqMutationValues {
    ConfirmSeqMutationValues() = default;
    ConfirmSeqMutationValues(const ConfirmSeqMutationValues&) = default;
    ConfirmSeqMutationValues& operator=(const ConfirmSeqMutationValues&) = default;
    virtual ~ConfirmSeqMutationValues() = default;

    std::string strKnownBaseMutations;
    std::string strNovelBaseMutations;
    std::string strKnownAAMutations;
    std::string strNovelAAMutations;
};

// 24 counters: twelve before editing, then the same twelve after editing. The report reads them
// by group and index (Counter), so the member order is part of the contract.
struct ConfirmSeqStatValues {
    enum Counter : int {
        KnownBaseMutations,
        KnownAAMutations,
        NovelBaseMutations,
        NovelAAMutations,
        Disagreements,
        Ambiguities,
        Mismatches,
        Insertions,
        Deletions,
        SingleCoverageBases,
        LowQualityBases,
        ManualEditBases,
        CountersPerGroup
    };

    ConfirmSeqStatValues() = default;
    ConfirmSeqStatValues(const ConfirmSeqStatValues&) = default;
    ConfirmSeqStatValues& operator=(const ConfirmSeqStatValues&) = default;
    virtual ~ConfirmSeqStatValues() = default;

    // The counter of a group (false: before editing, true: after).
    LONG& At(bool afterEditing, Counter counter);
    LONG At(bool afterEditing, Counter counter) const;

    LONG nKnownBaseMutationsBefore = 0;
    LONG nKnownAAMutationsBefore = 0;
    LONG nNovelBaseMutationsBefore = 0;
    LONG nNovelAAMutationsBefore = 0;
    LONG nDisagreementsBefore = 0;
    LONG nAmbiguitiesBefore = 0;
    LONG nMismatchesBefore = 0;
    LONG nInsertionsBefore = 0;
    LONG nDeletionsBefore = 0;
    LONG nSingleCoverageBasesBefore = 0;
    LONG nLowQualityBasesBefore = 0;
    LONG nManualEditBasesBefore = 0;
    LONG nKnownBaseMutationsAfter = 0;
    LONG nKnownAAMutationsAfter = 0;
    LONG nNovelBaseMutationsAfter = 0;
    LONG nNovelAAMutationsAfter = 0;
    LONG nDisagreementsAfter = 0;
    LONG nAmbiguitiesAfter = 0;
    LONG nMismatchesAfter = 0;
    LONG nInsertionsAfter = 0;
    LONG nDeletionsAfter = 0;
    LONG nSingleCoverageBasesAfter = 0;
    LONG nLowQualityBasesAfter = 0;
    LONG nManualEditBasesAfter = 0;
};
