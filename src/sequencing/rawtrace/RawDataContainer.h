#pragma once
// A raw data container: the records of every channel of one run in one growable byte buffer of
// fixed-size records, exactly as delivered. The base container holds one float per record (raw
// data type 0); the VAZ and ADV containers decode the instrument records.
//
// Capacity is one record less than what is allocated, rounded to 1 KB; growth adds at least the
// grow increment; the buffer never holds more than the maximum records. The container takes its
// lock itself only to reallocate or rewrite the buffer; callers that need a consistent view take
// it through Lock/LockShared.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "sequencing/rawtrace/TraceLock.h"
#include "system/toolbelt/sequence/ChannelDef.h"

// Channel -> scale factor.
using CScaleFactorMap = std::map<LONG, LONG>;

class CRawDataContainer {
public:
    static constexpr LONG DefaultGrowIncrement = 5000;
    static constexpr LONG DefaultMaxRecords = 43320;

    CRawDataContainer();
    virtual ~CRawDataContainer();
    CRawDataContainer(const CRawDataContainer&) = delete;
    CRawDataContainer& operator=(const CRawDataContainer&) = delete;

    // Counters, range, bounds and scale reset; a missing channel definition becomes channel 0 on
    // physical 0; the scale map then holds 0 -> 1.
    virtual void Reset();
    // Records dropped, the buffer kept.
    void ResetCounters();

    void Lock() { lock_.Lock(); }
    void Unlock() { lock_.Unlock(); }
    void LockShared() { lock_.LockShared(); }
    void UnlockShared() { lock_.UnlockShared(); }
    TraceLock& GetLock() { return lock_; }

    virtual LONG GetDataType() const { return 0; }
    virtual LONG GetRecordSize() const { return 4; }
    virtual LONG GetDefaultRecords() const { return 10001; }

    BOOL Allocate(LONG records);
    BOOL Reserve(LONG records);
    BOOL Grow(LONG bytes);
    // Adopts a malloc'ed buffer of `capacity` usable bytes of which `used` are records.
    void AttachBuffer(BYTE* buffer, LONG capacity, LONG used);
    // Hands the buffer and its capacity over to the caller (who then owns it) and resets.
    BYTE* DetachBuffer(LONG& capacity);
    void FreeBuffer();

    // Logical channels are 0-128; outside, channel 0 is selected.
    void SelectChannel(LONG logical);
    LONG GetSelectedChannel() const;
    void SetCurrentChannel(LONG physical) { currentChannel_ = physical; }
    LONG GetCurrentChannel() const { return currentChannel_; }
    virtual LONG GetPhysChannel(LONG logical) const;
    virtual LONG GetChannel(LONG physical) const;
    virtual LONG GetCollectionType(LONG logical) const;

    virtual void SetScaleFactor(LONG channel, LONG factor);
    virtual void SetScaleFactors(const CScaleFactorMap& factors, BOOL replace);
    LONG GetScaleFactor(LONG channel);
    void GetScaleFactors(CScaleFactorMap& factors) const { factors = scaleFactors_; }
    virtual void SetPackedScale(WORD packed);
    virtual WORD GetPackedScale() const;

    void SetChannelDef(const CChannelDef& definition);
    void GetChannelDef(CChannelDef& definition) const;
    const CChannelDef* ChannelDef() const { return channelDef_.get(); }

    // Appends `bytes` bytes; what does not fit after growing is dropped and the flag set. Null
    // without a buffer, else the end of the used bytes.
    BYTE* AppendRecords(const void* records, LONG bytes, BOOL* overflow);
    BYTE* AppendBuffer(const void* records, LONG bytes) { return AppendRecords(records, bytes, nullptr); }
    // One record of `size` bytes, counted only when it fits.
    BYTE* AppendRecord(const void* record, LONG size);
    const BYTE* GetBuffer(LONG& used, BOOL& owned) const;
    LONG AdjustRecordCount(LONG delta);
    LONG GetNumberOfRecords() const { return records_; }
    LONG GetUsedBytes() const { return used_; }
    LONG GetCapacityRecords() const { return capacity_ / GetRecordSize(); }
    LONG GetCapacityBytes() const { return capacity_; }
    LONG GetGrowIncrement() const { return growIncrement_; }
    LONG GetGrowBytes() const { return growIncrement_ * GetRecordSize(); }
    LONG GetMaxRecords() const { return maxRecords_; }
    LONG GetMaxBytes() const { return maxRecords_ * GetRecordSize(); }
    LONG TruncateRecords(LONG records);

    // physical -1 = the current channel; records outside the used ones give 0.0.
    virtual double GetValue(LONG record, LONG physical) const;
    virtual void GetValues(LONG record, double* out, LONG count) const;
    // GetValue of records first .. first + count - 1 (0.0 outside the used records) into out.
    virtual void GetValueRange(LONG first, LONG count, LONG physical, double* out) const;
    double GetMinValue(LONG physical);
    double GetMaxValue(LONG physical);
    const BYTE* GetRecordPtr(LONG record) const;

    virtual void GetXAxisLabels(LONG channel, std::string& label, std::string& unit) const;
    virtual void GetYAxisLabels(LONG logical, std::string& label, std::string& unit) const;
    virtual void GetTitleStrings(LONG channel, std::string& title, std::string& subtitle) const;
    virtual BOOL IsXAxisTime() const { return TRUE; }
    virtual BOOL IsUnsmoothedCurrentChannel() const { return FALSE; }
    virtual LONG GetTrailingInvalidPoints(LONG channel) const;
    virtual LONG GetFilterLength(LONG channel) const;
    virtual LONG GetFilterMinimumRecords(LONG channel) const;
    LONG GetNumberOfValidRecords() const;

    // The bytes the trace row stores: the used record bytes, or a type's own packed form.
    virtual void GetStoredImage(std::vector<BYTE>& image);
    // Whether a stored image can be read; AppendStoredImage fails exactly when it cannot.
    virtual bool IsStoredImageReadable(const BYTE* bytes, std::size_t size) const;
    // Appends a stored image: whole records only (the rest of a record is dropped). False, with
    // nothing appended, when the image cannot be read.
    virtual bool AppendStoredImage(const BYTE* bytes, std::size_t size);

    // Reverses four-value records of five longs (index and values) for analysed data.
    BOOL ReverseComplement();

protected:
    // The minimum and maximum of every channel over all records, computed once per change.
    virtual void ComputeBounds();
    virtual double BoundOf(LONG physical, bool maximum) const;
    // A complete record exists at the index.
    bool HasRecord(LONG record) const;
    void InvalidateBounds() { boundsValid_ = false; }
    void SetMaxRecords(LONG records) { maxRecords_ = records; }
    void SetGrowIncrement(LONG records) { growIncrement_ = records; }

    // Set by Reset and by ComputeBounds of the base.
    double overallMin_ = 1e30;
    double overallMax_ = -1e30;
    LONG scaleFactor_ = 1;
    CScaleFactorMap scaleFactors_;
    std::unique_ptr<CChannelDef> channelDef_;

private:
    double Bound(LONG physical, bool maximum);
    LONG Resolve(LONG physical) const { return physical == -1 ? currentChannel_ : physical; }

    BYTE* buffer_ = nullptr;
    LONG records_ = 0;
    LONG used_ = 0;
    LONG capacity_ = 0;
    LONG growIncrement_ = DefaultGrowIncrement;
    LONG maxRecords_ = DefaultMaxRecords;
    LONG rangeFirst_ = -1;
    LONG rangeLast_ = -1;
    LONG currentChannel_ = 0;
    // Readers under the shared lock may fill the bounds cache together.
    std::mutex boundsMutex_;
    bool boundsValid_ = false;
    TraceLock lock_;
};

// The container of a raw data type: VAZ (9903), ADV (9902) or the float base (any other type).
std::unique_ptr<CRawDataContainer> CreateRawDataContainer(LONG rawDataType);
