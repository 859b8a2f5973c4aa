#pragma once
// The best contaminant matches of one sequence: at most "capacity" matches, in descending score
// order, owned by the array. The array also records whether trimming has applied them.
#include <memory>
#include <vector>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/sequence/ContaminantMatch.h"

namespace platform {
class Archive;
}

class ContaminantMatchArray {
public:
    static constexpr LONG DefaultCapacity = 2;
    // The most matches an array holds whatever its capacity: GetSize and the record count them
    // in 16 bits.
    static constexpr LONG MaxMatches = 32767;

    explicit ContaminantMatchArray(LONG capacity = DefaultCapacity) : m_nCapacity(capacity) {}
    // Copies are deep (Copy).
    ContaminantMatchArray(const ContaminantMatchArray& other);
    ContaminantMatchArray& operator=(const ContaminantMatchArray& other);
    virtual ~ContaminantMatchArray() = default;

    static short GetLatestVersion() { return 1; }

    short GetSize() const { return static_cast<short>(m_matches.size()); }
    LONG GetCapacity() const { return m_nCapacity; }
    // The score of the last match (0 while empty).
    double GetLowestScore() const { return m_dLowestScore; }
    // The match at index 0..GetSize()-1; another index raises std::out_of_range.
    ContaminantMatch* operator[](LONG index) const { return At(index); }
    ContaminantMatch* At(LONG index) const;

    bool IsApplied() const { return m_bApplied; }
    void SetApplied(bool applied) { m_bApplied = applied; }

    // Reset with the source's capacity, a copy of each match, then its lowest score and flag.
    void Copy(const ContaminantMatchArray& source);
    // Keeps a copy of the match when it is among the best "capacity" (at most MaxMatches)
    // scores; among equal scores the newest comes first.
    void Insert(const ContaminantMatch& match);
    // New capacity, no matches, lowest score 0, not applied.
    void Reset(LONG capacity);

    // Loading: a record of a version other than 0 and 1 leaves the
    // array unchanged; a record cut short, or with a negative count, raises an ArchiveException
    // and leaves the array unchanged.
    void Serialize(platform::Archive& archive);

    // Internal matches first, then descending type; one type by ascending begin (a right-end
    // match from its cut when the cut offset is above 0). Matches that compare equal keep their
    // order (descending score).
    void SortForApply();
    // Ascending begin, then descending score, then subsequence name by byte value; matches that
    // compare equal keep their order.
    void SortByBegin();

private:
    std::vector<std::unique_ptr<ContaminantMatch>> m_matches;
    LONG m_nCapacity;
    double m_dLowestScore = 0.0;
    bool m_bApplied = false;
};
