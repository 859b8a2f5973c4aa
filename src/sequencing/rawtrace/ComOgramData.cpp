#include "sequencing/rawtrace/ComOgramData.h"

#include <algorithm>

#include "sequencing/rawtrace/RawSampleRecords.h"

CComOgramData::CComOgramData(std::unique_ptr<CRawDataContainer> container)
{
    SetDefaultChannelDef();
    SetDataContainer(container != nullptr ? std::move(container) : std::make_unique<CRawDataContainer>());
}

CComOgramData::~CComOgramData()
{
    if (container_ != nullptr)
        container_->FreeBuffer();
}

void CComOgramData::ClearValues()
{
    TraceWriteGuard guard(GetLock());
    sets_.RemoveAll();
    container_->ResetCounters();
}

void CComOgramData::Erase()
{
    SetDefaultChannelDef();
    ClearData(TRUE);
    container_->SetChannelDef(*channelDef_);
}

LONG CComOgramData::ClearData(BOOL all)
{
    {
        TraceWriteGuard guard(GetLock());
        runStart_ = runStop_ = 0.0;
        totalPoints_ = 0;
        if (all != FALSE)
            sets_.RemoveAll();
        else
            sets_.KeepFirst();
        state_ = OGRAMDATA_IDLE;
        container_->Reset();
        container_->SetChannelDef(*channelDef_);
        container_->SetScaleFactors(scaleFactors_, TRUE);
    }
    SetModified(TRUE);
    SetLoaded(FALSE);
    return 0;
}

LONG CComOgramData::SetChannelDef(const CChannelDef& definition)
{
    channelDef_ = std::make_unique<CChannelDef>(definition);
    container_->SetChannelDef(*channelDef_);
    return 0;
}

LONG CComOgramData::GetChannelDef(CChannelDef& definition) const
{
    definition.Init(SEQCHANNEL_TYPE_DEFAULT, 1);
    if (channelDef_ != nullptr)
        definition = *channelDef_;
    return 0;
}

void CComOgramData::SetDefaultChannelDef()
{
    if (channelDef_ == nullptr)
        channelDef_ = std::make_unique<CChannelDef>();
    channelDef_->Init(SEQCHANNEL_TYPE_DEFAULT, 1);
    for (int channel = 0; channel < 128; ++channel)
        channelDef_->AddChannel(channel, channel);
}

void CComOgramData::SetDataContainer(std::unique_ptr<CRawDataContainer> container)
{
    BYTE* reused = nullptr;
    LONG capacity = 0;
    if (container_ != nullptr) {
        reused = container_->DetachBuffer(capacity);
        container_.reset();
    }
    container_ = container != nullptr ? std::move(container) : CreateRawDataContainer(rawDataType_);
    if (reused != nullptr)
        container_->AttachBuffer(reused, capacity, 0);
    else
        container_->Allocate(container_->GetDefaultRecords());
    if (channelDef_ == nullptr)
        SetDefaultChannelDef();
    container_->Reset();
    rawDataType_ = container_->GetDataType();
    container_->SetChannelDef(*channelDef_);
    container_->SetScaleFactors(scaleFactors_, TRUE);
    packedScale_ = container_->GetPackedScale();
}

void CComOgramData::SetRawDataType(LONG type)
{
    if (container_ == nullptr || container_->GetDataType() != type)
        SetDataContainer(CreateRawDataContainer(type));
}

void CComOgramData::FreeDataBuffer()
{
    container_->FreeBuffer();
}

CDataSetDef* CComOgramData::GetLastDataSetDef(LONG collectionType)
{
    if (collectionType == -1 || collectionType == ALL_COLLECTION_TYPES)
        return GetCurrentDataSetDef();
    for (LONG i = sets_.GetSize() - 1; i >= 0; --i)
        if (sets_.GetAt(i)->nCollectionType == collectionType)
            return sets_.GetAt(i);
    return nullptr;
}

void CComOgramData::SetScaleFactors(const CScaleFactorMap& factors, BOOL replace)
{
    if (replace != FALSE)
        scaleFactors_ = factors;
    else
        for (const auto& [channel, factor] : factors)
            scaleFactors_[channel] = factor;
    container_->SetScaleFactors(scaleFactors_, replace);
    packedScale_ = container_->GetPackedScale();
}

void CComOgramData::SetScaleFactor(LONG channel, LONG factor)
{
    scaleFactors_[channel] = factor;
    container_->SetScaleFactor(channel, factor);
    packedScale_ = container_->GetPackedScale();
}

LONG CComOgramData::GetScaleFactor(LONG channel)
{
    const LONG factor = container_->GetScaleFactor(channel);
    scaleFactors_[channel] = factor;
    return factor;
}

void CComOgramData::SetPackedScaleFactor(WORD packed)
{
    container_->SetPackedScale(packed);
    container_->GetScaleFactors(scaleFactors_);
    packedScale_ = container_->GetPackedScale();
}

WORD CComOgramData::GetPackedScaleFactor() const
{
    return container_->GetPackedScale();
}

BOOL CComOgramData::IsNewDataSetRequired(double rate, double startTime, LONG collectionType) const
{
    const CDataSetDef* current = sets_.Last();
    if (current == nullptr)
        return TRUE;
    if (current->nTotalPoints <= 0 || current->nCollectionType != collectionType || current->eTimeSamplingMode != 2 ||
        current->TimeSamplingRate != rate)
        return TRUE;
    const double interval = current->TimeSamplingRate > 0.0 ? 1.0 / current->TimeSamplingRate : 1.0;
    return current->StopTime + 1.001 * interval < startTime ? TRUE : FALSE;
}

LONG CComOgramData::AddNewDataSet(double rate, double startTime, LONG collectionType)
{
    TraceWriteGuard guard(GetLock());
    CDataSetDef* current = sets_.Last();
    const CDataSetDef* sameType = GetLastDataSetDef(collectionType);
    LONG startIndex = 0;
    if (current != nullptr)
        startIndex = current->nStopIndex + (current->nTotalPoints > 0 ? 1 : 0);
    double nominalStart = startTime;
    if (sameType != nullptr && sameType->nTotalPoints > 0)
        nominalStart = sameType->SetStopTime + (rate > 0.0 ? 1.0 / rate : 0.0);

    CDataSetDef set;
    set.nTotalPoints = 0;
    set.eTimeSamplingMode = 2;
    set.nCollectionType = collectionType;
    set.TimeSamplingRate = rate;
    set.SetStartTime = nominalStart;
    const double t = std::max(startTime, nominalStart);
    set.StartTime = set.StopTime = set.SetStopTime = t;
    set.nStartIndex = set.nStopIndex = startIndex;

    samplingRate_ = rate;
    if (totalPoints_ == 0)
        runStart_ = t;
    if (t > runStop_)
        runStop_ = t;
    if (current != nullptr && current->nTotalPoints <= 0)
        *current = set;
    else
        sets_.Add(set);
    return 0;
}

LONG CComOgramData::AppendPoints(const void* records, LONG count, FirstBlockRule rule)
{
    if (count <= 0)
        return 0;
    TraceWriteGuard guard(GetLock());
    CDataSetDef* current = sets_.Last();
    if (current == nullptr)
        return RAWTRACE_MISSING_PART;
    state_ = OGRAMDATA_ACQUIRING;
    const LONG before = container_->GetNumberOfRecords();
    // A count beyond what any container holds cannot overflow the byte count.
    const long long bytes = std::min<long long>(static_cast<long long>(count) * container_->GetRecordSize(),
                                                static_cast<long long>(container_->GetMaxBytes()) +
                                                    container_->GetRecordSize());
    container_->AppendRecords(records, static_cast<LONG>(bytes), nullptr);
    const LONG stored = container_->GetNumberOfRecords() - before;
    if (stored > 0) {
        current->nStopIndex = container_->GetNumberOfRecords() - 1;
        const bool continues = rule == FirstBlockRule::SetIsEmpty ? current->nTotalPoints > 0 : before > 0;
        if (continues)
            current->StopTime += stored / current->TimeSamplingRate;
        else
            current->StopTime = current->StartTime + (stored - 1) / current->TimeSamplingRate;
        current->SetStopTime = current->StopTime;
        current->nTotalPoints += stored;
        totalPoints_ += stored;
        runStop_ = current->StopTime;
    }
    return stored < count ? RAWTRACE_OUT_OF_MEMORY : 0;
}

LONG CComOgramData::GetRunTimePoints(double& start, double& stop, LONG& points, LONG collectionType, BOOL trimEnd,
                                     LONG physicalChannel)
{
    TraceReadGuard guard(GetLock());
    start = stop = 0.0;
    points = 0;
    double rate = 0.0;
    bool first = true;
    for (const auto& set : sets_) {
        if (!Matches(*set, collectionType))
            continue;
        if (first) {
            start = set->StartTime;
            stop = set->StopTime;
            rate = set->TimeSamplingRate;
            first = false;
        } else {
            start = std::min(start, set->StartTime);
            stop = std::max(stop, set->StopTime);
            rate = std::max(rate, set->TimeSamplingRate);
        }
        points += set->nTotalPoints;
    }
    if (trimEnd != FALSE) {
        const LONG trailing = container_->GetTrailingInvalidPoints(physicalChannel);
        if (trailing > 0 && points > 0) {
            const LONG trimmed = std::min(trailing, points);
            points -= trimmed;
            if (rate > 0.0)
                stop = std::max(start, stop - trimmed / rate);
        }
    }
    return 0;
}

LONG CComOgramData::GetTrimmedRunTimePoints(double& start, double& stop, LONG& points, LONG collectionType)
{
    TraceReadGuard guard(GetLock());
    start = stop = 0.0;
    points = 0;
    const LONG limit = container_->GetCapacityRecords();
    bool first = true;
    for (const auto& set : sets_) {
        if (!Matches(*set, collectionType) || set->nStartIndex >= limit)
            continue;
        start = first ? set->StartTime : std::min(start, set->StartTime);
        stop = first ? set->StopTime : std::max(stop, set->StopTime);
        first = false;
        const LONG available = limit - std::max(points, set->nStartIndex);
        if (available < set->nTotalPoints) {
            if (set->TimeSamplingRate > 0.0)
                stop -= (set->nTotalPoints - available) / set->TimeSamplingRate;
            points += available;
            break;
        }
        points += set->nTotalPoints;
    }
    return 0;
}

LONG CComOgramData::GetNumberOfDataSets(LONG collectionType) const
{
    if (collectionType == ALL_COLLECTION_TYPES)
        return sets_.GetSize();
    return static_cast<LONG>(
        std::count_if(sets_.begin(), sets_.end(), [&](const auto& set) { return Matches(*set, collectionType); }));
}

double CComOgramData::FindMinSampRate(LONG collectionType) const
{
    double rate = 10000.0;
    bool found = false;
    for (const auto& set : sets_) {
        if (Matches(*set, collectionType)) {
            rate = std::min(rate, set->TimeSamplingRate);
            found = true;
        }
    }
    return found ? rate : 0.0;
}

LONG CComOgramData::AddNewDummyDataSet(double start, double stop, double rate, float amplitude, double rise,
                                       double fall)
{
    if (rate <= 0.0)
        return -1;
    TraceWriteGuard guard(GetLock());
    LONG firstIndex = 0;
    if (const CDataSetDef* last = sets_.Last(); last != nullptr) {
        firstIndex = last->nStopIndex + 1;
    } else {
        runStart_ = start;
        runStop_ = 0.0;
        totalPoints_ = 0;
    }
    double riseEnd = start + rise;
    double fallStart = stop - fall;
    if (riseEnd > fallStart)
        riseEnd = fallStart = (riseEnd + fallStart) / 2.0;
    const auto risePoints = static_cast<LONG>((riseEnd - start) * rate);
    auto flatPoints = static_cast<LONG>((fallStart - riseEnd) * rate);
    LONG fallPoints = 0;
    if (stop > fallStart)
        fallPoints = static_cast<LONG>((stop - fallStart) * rate) + 1;
    else
        ++flatPoints;
    const LONG points = risePoints + flatPoints + fallPoints;

    CDataSetDef set;
    set.nTotalPoints = points;
    set.StartTime = set.SetStartTime = start;
    set.StopTime = set.SetStopTime = stop;
    set.TimeSamplingRate = rate;
    set.StartWaveLength = 200.0;
    set.StopWaveLength = 450.0;
    set.nStartIndex = firstIndex;
    set.nStopIndex = firstIndex + points - 1;
    sets_.Add(set);

    const auto append = [this](float value) { container_->AppendRecord(&value, sizeof value); };
    for (LONG i = 0; i < risePoints; ++i)
        append(amplitude * static_cast<float>(i) / static_cast<float>(risePoints));
    for (LONG i = 0; i < flatPoints; ++i)
        append(amplitude);
    for (LONG i = 1; i <= fallPoints; ++i)
        append(amplitude - amplitude * static_cast<float>(i) / static_cast<float>(fallPoints));
    runStart_ = std::min(runStart_, start);
    runStop_ = std::max(runStop_, stop);
    totalPoints_ += points;
    return 0;
}

void CComOgramData::SetRunValues(double start, double stop, double rate, LONG points)
{
    runStart_ = start;
    runStop_ = stop;
    samplingRate_ = rate;
    totalPoints_ = points;
}
