#pragma once
// The called-base sequence, the main result of sequencing analysis: the called bases in sequence
// order (the list owns them), the valid region, the quality trim range and the contaminant
// matches found in it. The region, the trim range and the matches are list indexes.
//
// A sequence is in reverse order when it holds more than one base and the second base's number
// is below the first's (as after MakeReverseCompliment); searches and renumbering follow the
// order, which is always derived from the first two base numbers.
#include <string>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/sequence/CalledBase.h"
#include "system/toolbelt/sequence/ContaminantMatchArray.h"
#include "system/toolbelt/sequence/IUBCode.h"
#include "system/toolbelt/sequence/SeqList.h"

struct QualityTrimRange {
    enum State : LONG {
        None = 0,
        Computed = 1, // computed, not applied
        Applied = 2,
    };
    LONG nFirst = -1; // list indexes of the bases that quality trimming keeps
    LONG nLast = -1;
    LONG nState = None;

    // Both ends move by delta; a range moved wholly before the start becomes None, one moved
    // partly before it starts at 0.
    void Shift(LONG delta);
};

class CBaseSequence : public TSeqList<CCalledBase> {
public:
    CBaseSequence() = default;
    // A new copy of every base, the valid region, the trim range and the matches.
    CBaseSequence(const CBaseSequence& other);
    CBaseSequence& operator=(const CBaseSequence& other);
    ~CBaseSequence() override;

    CCalledBase* CloneElement(const CCalledBase* element) const override { return new CCalledBase(*element); }

    // Links in a copy of the base by its number and returns its position. When a base with that
    // number exists, shift 0 copies the base over it (nothing else changes); otherwise that base
    // and the following ones are renumbered by +1. The trim range (unless applied) and the
    // matches (unless applied) make room for it.
    POSITION Insert(const CCalledBase& base, BOOL shift);
    // Deletes the first base with that number (null and no change when there is none). With
    // renumber set, the bases after it in sequence order close the gap. Returns the neighbour
    // position that renumbering started from (null when there was no neighbour).
    POSITION Delete(LONG number, BOOL renumber);
    // Adds delta to the numbers of the base at the position and of every base after it in
    // sequence order; a null position means the first base of the sequence order.
    void Renumber(POSITION position, LONG delta);
    // The same from the first base with that number; nothing when there is none.
    void Renumber(LONG number, LONG delta);

    // Each sets the position of the base found, or null.
    CCalledBase* FindBaseNumber(LONG number, POSITION& position) const;
    CCalledBase* FindBaseIndex(int index, POSITION& position) const;
    // The base with the greatest number not above / the least number not below the given one.
    CCalledBase* FindFloorBaseNumber(LONG number, POSITION& position) const;
    CCalledBase* FindCeilBaseNumber(LONG number, POSITION& position) const;
    int GetIndexFromBaseNumber(LONG number) const;

    // Searches from the base after the position (from the first base when it is null) towards
    // the end, for a base whose letter equals the code's (exact) or Matches it. The position is
    // left at the base after the one found (null at the end, or when none qualifies).
    CCalledBase* FindNextCode(POSITION& position, IUBCODE code, BOOL exact) const;
    // The mirror image: from the base before the position (the last base when it is null)
    // towards the front, leaving the position at the base before the one found.
    CCalledBase* FindPrevCode(POSITION& position, IUBCODE code, BOOL exact) const;

    // The letters in list order, lower case for inserted or edited bases. The text ends at the
    // first base without letter. Always TRUE.
    int GetBaseSequenceText(std::string& text) const;
    // The same cut to at most `length` characters and terminated (length + 1 bytes); FALSE only
    // for a null buffer.
    int GetBaseSequenceText(char* buffer, int length) const;

    int GetFirstValidBase() const;
    int GetLastValidBase() const;
    int GetValidCount() const;

    // Means of the call scores and of the A, C, G and T scores over list indexes first..last
    // (clamped to the list); all 0 for an empty range.
    void ComputeQualityValues(int first, int last, double& callScore, double& scoreA, double& scoreC,
                              double& scoreG, double& scoreT) const;

    // Turns the sequence into its reverse complement in a trace of traceLength data points:
    // complemented letters, swapped A/T and C/G scores, mirrored peak positions, reversed list
    // order (the numbers stay, so the result is in reverse order). The second argument is unused.
    void MakeReverseCompliment(LONG traceLength, float unused);

    BOOL HasQualityTrimRange() const { return m_QualityTrimRange.nState != QualityTrimRange::None; }
    // Trims to a computed, not yet applied trim range and renumbers; always TRUE.
    int ApplyQualityTrimming();
    // Quality trimming, then the enabled matches in apply order: internal matches get the mask
    // letter, end matches are cut off. Does nothing more once the matches are applied; always TRUE.
    int ApplyContaminantTrimming(char maskLetter);

    LONG GetNumContaminantMatches(bool enabledOnly) const;
    // Null for an index outside 0..count-1.
    ContaminantMatch* GetContaminantMatch(LONG index) const;
    // No matches and capacity 0.
    void RemoveContaminantMatches() { m_ContaminantMatches.Reset(0); }

    LONG m_nFirstValidBase = 0;
    // 0 or less: up to the last base.
    LONG m_nLastValidBase = -1;
    QualityTrimRange m_QualityTrimRange;
    ContaminantMatchArray m_ContaminantMatches{ContaminantMatchArray::DefaultCapacity};

private:
    bool IsReverseSequence() const;
    void CopyFrom(const CBaseSequence& other);
    POSITION TrimToRange(LONG first, LONG last);
    POSITION DeleteRange(LONG first, LONG last);
};
