#pragma once
// SeqAlignmentAccuracyValues: the accuracy of a called sequence over its 14 growing windows
// (20, 50, 200 ... 1100 bases), as the alignment analysis fills them and the sequence result
// stores them.
#include <cstdint>

#include "platform/base/Archive.h"
#include "sequencing/vozivivo/Accuracy.h"

class SeqAlignmentAccuracyValues {
public:
    static constexpr int WindowCount = 14;
    static constexpr int32_t StoredVersion = 6001;

    Accuracy m_windows[WindowCount];

    SeqAlignmentAccuracyValues() = default;
    virtual ~SeqAlignmentAccuracyValues() = default;
    SeqAlignmentAccuracyValues(const SeqAlignmentAccuracyValues&) = default;
    SeqAlignmentAccuracyValues& operator=(const SeqAlignmentAccuracyValues&) = default;

    void SetDefaultValues();
    // The first min(count, 14) records; nothing for a null pointer or a count below 1.
    void SetValues(const Accuracy* values, int count);

    // Version 6001 and the 14 records when storing. Loading also takes the nine windows of
    // versions 4001 (all windows reset, the nine computed) and 5001 (the other five kept).
    // A record that ends early raises ArchiveException; the values are then unchanged.
    virtual void Serialize(platform::Archive& archive);
};
