#pragma once
// One data set: a stretch of acquisition of constant sampling rate and collection type, with the
// records it covers in the container. Archive form: long 14001, then the fields in the order
// below (longs and doubles, little-endian).
#include <memory>
#include <vector>

#include "platform/base/Archive.h"
#include "platform/base/WinTypes.h"
#include "system/toolbelt/objects/ObSeq.h"

class CDataSetDef : public CObSeq {
public:
    static constexpr LONG ArchiveVersion = 14001;

    void Serialize(platform::Archive& archive);
    bool operator==(const CDataSetDef& other) const;

    LONG nTotalPoints = 0;
    double StartTime = 0.0;
    double StopTime = 0.0;
    LONG eTimeSamplingMode = 2;
    double TimeSamplingRate = 2.0;
    double StartWaveLength = 0.0;
    double StopWaveLength = 0.0;
    LONG eWavelengthSamplingMode = 2;
    double WavelengthSamplingRate = 1.0;
    double SetStartTime = 0.0;
    double SetStopTime = 0.0;
    LONG nStartIndex = 0;
    LONG nStopIndex = 0;
    LONG nCollectionType = 0;
};

// The data sets of one trace in acquisition order; the last is the current one.
class CDataSetDefArray {
public:
    LONG GetSize() const { return static_cast<LONG>(sets_.size()); }
    bool IsEmpty() const { return sets_.empty(); }
    CDataSetDef* GetAt(LONG index) { return sets_[static_cast<std::size_t>(index)].get(); }
    const CDataSetDef* GetAt(LONG index) const { return sets_[static_cast<std::size_t>(index)].get(); }
    CDataSetDef* Last() { return sets_.empty() ? nullptr : sets_.back().get(); }
    const CDataSetDef* Last() const { return sets_.empty() ? nullptr : sets_.back().get(); }
    CDataSetDef* Add(const CDataSetDef& definition);
    void RemoveAll() { sets_.clear(); }
    void KeepFirst();
    auto begin() const { return sets_.begin(); }
    auto end() const { return sets_.end(); }

    // Long count, then each set's archive form; loading replaces the whole list or raises.
    void Serialize(platform::Archive& archive);

private:
    std::vector<std::unique_ptr<CDataSetDef>> sets_;
};
