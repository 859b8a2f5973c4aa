#include "sequencing/rawtrace/DataSetDef.h"

#include <tuple>

#include "platform/base/ArchiveException.h"

void CDataSetDef::Serialize(platform::Archive& archive)
{
    if (archive.IsStoring()) {
        archive << ArchiveVersion << nTotalPoints << StartTime << StopTime << eTimeSamplingMode << TimeSamplingRate
                << StartWaveLength << StopWaveLength << eWavelengthSamplingMode << WavelengthSamplingRate
                << SetStartTime << SetStopTime << nStartIndex << nStopIndex << nCollectionType;
        return;
    }
    CDataSetDef read;
    LONG version = 0;
    archive >> version >> read.nTotalPoints >> read.StartTime >> read.StopTime >> read.eTimeSamplingMode >>
        read.TimeSamplingRate >> read.StartWaveLength >> read.StopWaveLength >> read.eWavelengthSamplingMode >>
        read.WavelengthSamplingRate >> read.SetStartTime >> read.SetStopTime >> read.nStartIndex >>
        read.nStopIndex >> read.nCollectionType;
    *this = read;
}

bool CDataSetDef::operator==(const CDataSetDef& other) const
{
    const auto fields = [](const CDataSetDef& d) {
        return std::tie(d.nTotalPoints, d.StartTime, d.StopTime, d.eTimeSamplingMode, d.TimeSamplingRate,
                        d.StartWaveLength, d.StopWaveLength, d.eWavelengthSamplingMode, d.WavelengthSamplingRate,
                        d.SetStartTime, d.SetStopTime, d.nStartIndex, d.nStopIndex, d.nCollectionType);
    };
    return fields(*this) == fields(other);
}

CDataSetDef* CDataSetDefArray::Add(const CDataSetDef& definition)
{
    sets_.push_back(std::make_unique<CDataSetDef>(definition));
    return sets_.back().get();
}

void CDataSetDefArray::KeepFirst()
{
    CDataSetDef first = sets_.empty() ? CDataSetDef() : *sets_.front();
    sets_.clear();
    Add(first);
}

void CDataSetDefArray::Serialize(platform::Archive& archive)
{
    if (archive.IsStoring()) {
        archive << GetSize();
        for (const auto& set : sets_)
            set->Serialize(archive);
        return;
    }
    LONG count = 0;
    archive >> count;
    // Each set takes 92 bytes; a count the archive cannot hold is refused before anything is made.
    if (count < 0 || static_cast<long long>(count) * 92 > static_cast<long long>(archive.GetBytesRemaining()))
        throw platform::ArchiveException(platform::ArchiveException::badIndex);
    std::vector<std::unique_ptr<CDataSetDef>> read;
    for (LONG i = 0; i < count; ++i) {
        auto set = std::make_unique<CDataSetDef>();
        set->Serialize(archive);
        read.push_back(std::move(set));
    }
    sets_ = std::move(read);
}
