#include "sequencing/rawtrace/RawDataContainer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "sequencing/rawtrace/AdvDataContainer.h"
#include "sequencing/rawtrace/AnalysedDataContainer.h"
#include "sequencing/rawtrace/GalvoScanContainer.h"
#include "sequencing/rawtrace/RawSampleRecords.h"
#include "sequencing/rawtrace/VazDataContainer.h"

namespace {

LONG RoundUp1024(LONG bytes)
{
    return (bytes + 1023) / 1024 * 1024;
}

} // namespace

CRawDataContainer::CRawDataContainer() = default;

CRawDataContainer::~CRawDataContainer()
{
    std::free(buffer_);
}

void CRawDataContainer::Reset()
{
    ResetCounters();
    scaleFactor_ = 1;
    if (channelDef_ == nullptr) {
        channelDef_ = std::make_unique<CChannelDef>();
        channelDef_->Init(static_cast<SEQCHANNEL_TYPE>(2), 1);
        channelDef_->AddChannel(0, 0);
    }
    scaleFactors_.clear();
    scaleFactors_[0] = 1;
}

void CRawDataContainer::ResetCounters()
{
    records_ = 0;
    used_ = 0;
    rangeFirst_ = rangeLast_ = -1;
    overallMin_ = 1e30;
    overallMax_ = -1e30;
    InvalidateBounds();
}

BOOL CRawDataContainer::Allocate(LONG records)
{
    FreeBuffer();
    records = std::clamp(records, LONG{0}, maxRecords_);
    const LONG bytes = RoundUp1024((records + 1) * GetRecordSize());
    TraceWriteGuard guard(lock_);
    buffer_ = static_cast<BYTE*>(std::malloc(static_cast<std::size_t>(bytes)));
    if (buffer_ == nullptr)
        return FALSE;
    capacity_ = bytes - GetRecordSize();
    return TRUE;
}

BOOL CRawDataContainer::Reserve(LONG records)
{
    return Grow((records + GetCapacityRecords()) * GetRecordSize() - capacity_);
}

BOOL CRawDataContainer::Grow(LONG bytes)
{
    if (bytes <= 0)
        return TRUE;
    const LONG increment = std::min(std::max(bytes, GetGrowBytes()), GetMaxBytes() - capacity_);
    if (increment <= 0)
        return FALSE;
    TraceWriteGuard guard(lock_);
    const LONG capacity = RoundUp1024(capacity_ + increment);
    auto* grown = static_cast<BYTE*>(std::malloc(static_cast<std::size_t>(capacity)));
    if (grown == nullptr)
        return FALSE;
    if (buffer_ != nullptr)
        std::memcpy(grown, buffer_, static_cast<std::size_t>(capacity_));
    std::free(buffer_);
    buffer_ = grown;
    capacity_ = capacity;
    return TRUE;
}

void CRawDataContainer::AttachBuffer(BYTE* buffer, LONG capacity, LONG used)
{
    if (buffer != buffer_)
        std::free(buffer_);
    buffer_ = buffer;
    capacity_ = capacity;
    used_ = std::clamp(used, LONG{0}, capacity);
    records_ = used_ / GetRecordSize();
    InvalidateBounds();
}

BYTE* CRawDataContainer::DetachBuffer(LONG& capacity)
{
    BYTE* buffer = buffer_;
    capacity = capacity_;
    buffer_ = nullptr;
    capacity_ = 0;
    ResetCounters();
    return buffer;
}

void CRawDataContainer::FreeBuffer()
{
    TraceWriteGuard guard(lock_);
    std::free(buffer_);
    buffer_ = nullptr;
    capacity_ = 0;
    ResetCounters();
}

void CRawDataContainer::SelectChannel(LONG logical)
{
    currentChannel_ = logical < 0 || logical > 128 ? 0 : GetPhysChannel(logical);
}

LONG CRawDataContainer::GetSelectedChannel() const
{
    return GetChannel(currentChannel_);
}

LONG CRawDataContainer::GetPhysChannel(LONG) const
{
    return 0;
}

LONG CRawDataContainer::GetChannel(LONG) const
{
    return 0;
}

LONG CRawDataContainer::GetCollectionType(LONG) const
{
    return 0;
}

void CRawDataContainer::SetScaleFactor(LONG channel, LONG factor)
{
    scaleFactors_[channel] = factor;
    scaleFactor_ = factor;
}

void CRawDataContainer::SetScaleFactors(const CScaleFactorMap& factors, BOOL replace)
{
    if (replace != FALSE)
        scaleFactors_ = factors;
    else
        for (const auto& [channel, factor] : factors)
            scaleFactors_[channel] = factor;
}

LONG CRawDataContainer::GetScaleFactor(LONG channel)
{
    if (const auto found = scaleFactors_.find(channel); found != scaleFactors_.end())
        scaleFactor_ = found->second;
    return scaleFactor_;
}

void CRawDataContainer::SetPackedScale(WORD packed)
{
    scaleFactor_ = packed;
    scaleFactors_[0] = packed;
}

WORD CRawDataContainer::GetPackedScale() const
{
    return static_cast<WORD>(scaleFactor_ & 0xFFFF);
}

void CRawDataContainer::SetChannelDef(const CChannelDef& definition)
{
    channelDef_ = std::make_unique<CChannelDef>(definition);
}

void CRawDataContainer::GetChannelDef(CChannelDef& definition) const
{
    if (channelDef_ != nullptr)
        definition = *channelDef_;
}

BYTE* CRawDataContainer::AppendRecords(const void* records, LONG bytes, BOOL* overflow)
{
    if (buffer_ == nullptr)
        return nullptr;
    TraceWriteGuard guard(lock_);
    bytes = std::max(bytes, LONG{0});
    // A block that would exactly fill the buffer grows it too, so that the next append has room.
    if (used_ + bytes >= capacity_ && Grow(std::max(used_ + bytes - capacity_, LONG{1})) == FALSE &&
        overflow != nullptr)
        *overflow = TRUE;
    // Never more than the maximum records, also in a larger buffer taken over from another
    // container.
    const LONG room = std::min(capacity_, GetMaxBytes()) - used_;
    if (used_ + bytes >= capacity_ || bytes > room) {
        bytes = std::max(LONG{0}, std::min(bytes, room));
        if (overflow != nullptr)
            *overflow = TRUE;
    }
    if (bytes > 0 && records != nullptr)
        std::memcpy(buffer_ + used_, records, static_cast<std::size_t>(bytes));
    used_ += bytes;
    records_ = used_ / GetRecordSize();
    InvalidateBounds();
    return buffer_ + used_;
}

BYTE* CRawDataContainer::AppendRecord(const void* record, LONG size)
{
    if (buffer_ == nullptr)
        return nullptr;
    TraceWriteGuard guard(lock_);
    if (used_ + size >= capacity_)
        Grow(std::max(used_ + size - capacity_, LONG{1}));
    if (used_ + size <= capacity_ && record != nullptr && size > 0) {
        std::memcpy(buffer_ + used_, record, static_cast<std::size_t>(size));
        used_ += size;
        ++records_;
        InvalidateBounds();
    }
    return buffer_ + used_;
}

const BYTE* CRawDataContainer::GetBuffer(LONG& used, BOOL& owned) const
{
    used = used_;
    owned = FALSE;
    return buffer_;
}

LONG CRawDataContainer::AdjustRecordCount(LONG delta)
{
    if (buffer_ != nullptr)
        records_ += delta;
    return records_;
}

LONG CRawDataContainer::TruncateRecords(LONG records)
{
    if (records < 0) {
        ResetCounters();
    } else if (records < records_) {
        records_ = records;
        used_ = records * GetRecordSize();
        InvalidateBounds();
    }
    return records_;
}

bool CRawDataContainer::HasRecord(LONG record) const
{
    return buffer_ != nullptr && record >= 0 && record < records_ &&
           (static_cast<long long>(record) + 1) * GetRecordSize() <= used_;
}

const BYTE* CRawDataContainer::GetRecordPtr(LONG record) const
{
    return HasRecord(record) ? buffer_ + static_cast<std::size_t>(record) * GetRecordSize() : nullptr;
}

double CRawDataContainer::GetValue(LONG record, LONG) const
{
    const BYTE* bytes = GetRecordPtr(record);
    if (bytes == nullptr)
        return 0.0;
    float value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

void CRawDataContainer::GetValues(LONG record, double* out, LONG count) const
{
    const double value = GetValue(record, -1);
    for (LONG i = 0; i < count; ++i)
        out[i] = value;
}

void CRawDataContainer::GetValueRange(LONG first, LONG count, LONG physical, double* out) const
{
    for (LONG i = 0; i < count; ++i)
        out[i] = GetValue(first + i, physical);
}

double CRawDataContainer::GetMinValue(LONG physical)
{
    return Bound(Resolve(physical), false);
}

double CRawDataContainer::GetMaxValue(LONG physical)
{
    return Bound(Resolve(physical), true);
}

double CRawDataContainer::Bound(LONG physical, bool maximum)
{
    std::lock_guard<std::mutex> guard(boundsMutex_);
    if (!boundsValid_) {
        ComputeBounds();
        boundsValid_ = true;
    }
    return BoundOf(physical, maximum);
}

void CRawDataContainer::ComputeBounds()
{
    overallMin_ = 1e30;
    overallMax_ = -1e30;
    for (LONG record = 0; record < records_; ++record) {
        const double value = GetValue(record, 0);
        overallMin_ = std::min(overallMin_, value);
        overallMax_ = std::max(overallMax_, value);
    }
}

double CRawDataContainer::BoundOf(LONG, bool maximum) const
{
    return maximum ? overallMax_ : overallMin_;
}

void CRawDataContainer::GetXAxisLabels(LONG, std::string& label, std::string& unit) const
{
    label = "Time";
    unit = "Seconds";
}

void CRawDataContainer::GetYAxisLabels(LONG, std::string& label, std::string& unit) const
{
    label = "Activity";
    unit = "cnts";
}

void CRawDataContainer::GetTitleStrings(LONG, std::string& title, std::string& subtitle) const
{
    title = "Raw Data";
    subtitle = "Filter";
}

LONG CRawDataContainer::GetTrailingInvalidPoints(LONG) const
{
    return 0;
}

LONG CRawDataContainer::GetFilterLength(LONG) const
{
    return 0;
}

LONG CRawDataContainer::GetFilterMinimumRecords(LONG) const
{
    return 0;
}

LONG CRawDataContainer::GetNumberOfValidRecords() const
{
    return std::max(LONG{0}, records_ - GetTrailingInvalidPoints(-1));
}

void CRawDataContainer::GetStoredImage(std::vector<BYTE>& image)
{
    image.assign(buffer_, buffer_ + (buffer_ != nullptr ? used_ : 0));
}

bool CRawDataContainer::IsStoredImageReadable(const BYTE*, std::size_t) const
{
    return true;
}

bool CRawDataContainer::AppendStoredImage(const BYTE* bytes, std::size_t size)
{
    const std::size_t whole = size / static_cast<std::size_t>(GetRecordSize()) * static_cast<std::size_t>(GetRecordSize());
    AppendBuffer(bytes, static_cast<LONG>(std::min<std::size_t>(whole, static_cast<std::size_t>(GetMaxBytes()))));
    return true;
}

BOOL CRawDataContainer::ReverseComplement()
{
    TraceWriteGuard guard(lock_);
    constexpr LONG recordLongs = 5;
    const LONG count = used_ / (recordLongs * 4);
    std::vector<LONG> old(static_cast<std::size_t>(count) * recordLongs);
    std::vector<LONG> reversed(old.size());
    if (count > 0)
        std::memcpy(old.data(), buffer_, old.size() * sizeof(LONG));
    for (LONG j = 0; j < count; ++j) {
        const LONG* from = &old[static_cast<std::size_t>(count - 1 - j) * recordLongs];
        LONG* to = &reversed[static_cast<std::size_t>(j) * recordLongs];
        to[0] = j;
        for (int c = 0; c < 4; ++c)
            to[1 + (3 - c)] = from[1 + c];
    }
    if (count > 0)
        std::memcpy(buffer_, reversed.data(), reversed.size() * sizeof(LONG));
    InvalidateBounds();
    return TRUE;
}

std::unique_ptr<CRawDataContainer> CreateRawDataContainer(LONG rawDataType)
{
    switch (rawDataType) {
    case RAWDATATYPE_VAZ:
        return std::make_unique<CVazDataContainer>();
    case RAWDATATYPE_ADV:
        return std::make_unique<CAdvDataContainer>();
    case RAWDATATYPE_ANALYSED:
        return std::make_unique<CAnalysedDataContainer>();
    case RAWDATATYPE_GALVOSCAN:
        return std::make_unique<CGalvoScanContainer>();
    default:
        return std::make_unique<CRawDataContainer>();
    }
}
