#pragma once
// One hit of a known vector or other subsequence in a called-base sequence: where it lies in the
// sequence (list indexes) and in the subsequence, its score, how trimming cuts it and the three
// alignment lines that show it.
#include <string>

#include "platform/base/WinTypes.h"

namespace platform {
class Archive;
}

class ContaminantMatch {
public:
    enum MatchType : LONG {
        None = 0,     // inactive
        LeftEnd = 1,  // 5' end
        RightEnd = 2, // 3' end
        Internal = 3,
    };

    ContaminantMatch() = default;
    ContaminantMatch(const ContaminantMatch&) = default;
    ContaminantMatch& operator=(const ContaminantMatch&) = default;
    ~ContaminantMatch() = default;

    static short GetLatestVersion() { return 1; }

    // begin <= index <= end.
    bool InSeq(LONG index) const { return m_nBegin <= index && index <= m_nEnd; }
    // end - begin + 1; 0 for a match of type None.
    LONG Length() const;
    // Moves the match by delta. A match moved wholly before the sequence start becomes None; one
    // moved partly before it starts at 0, keeping its cut position while that lies in the
    // sequence.
    void Shift(LONG delta);

    // A record of a version above the latest ends after its version (the match keeps its values);
    // a version 0 record has no cut offset and reads it as -1. A record cut short raises
    // ArchiveException(endOfFile) and leaves the match unchanged.
    void Serialize(platform::Archive& archive);

    LONG m_nType = None;
    std::string m_strSubSeqName;
    double m_dScore = 0.0;
    LONG m_nBegin = -1; // list indexes in the sequence
    LONG m_nEnd = -1;
    LONG m_nSubSeqBegin = -1; // positions in the subsequence
    LONG m_nSubSeqEnd = -1;
    // Where an end match cuts, counted from begin; -1 cuts at the match bounds.
    LONG m_nCutOffset = -1;
    std::string m_strSeqLine;
    std::string m_strSubSeqLine;
    std::string m_strMatchLine;
    bool m_bEnabled = true; // only enabled matches are applied
};
