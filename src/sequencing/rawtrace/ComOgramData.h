#pragma once
// The raw data of one run of one capillary: one container with the records of every channel, the
// data sets that cut the run into stretches of constant rate and collection type, the channel
// definition, the run's time range and point count, scale factors and the acquisition state.
// Every trace object (sample data, analysed data, optical scan data) owns one.
//
// Locking: the container's lock is the object's lock. Appends and data-set changes take it
// exclusively; readers of counts, definitions and records take it shared, so a screen that reads
// during a run never sees half an append.
#include <atomic>
#include <memory>
#include <string>

#include "platform/base/WinTypes.h"
#include "sequencing/rawtrace/DataSetDef.h"
#include "sequencing/rawtrace/RawDataContainer.h"
#include "system/toolbelt/sequence/ChannelDef.h"

// 0 idle, 1 acquiring, 2 acquisition ended.
enum OGRAMDATASTATE : LONG { OGRAMDATA_IDLE = 0, OGRAMDATA_ACQUIRING = 1, OGRAMDATA_ENDED = 2 };

// Collection-type arguments: -2 means every type.
constexpr LONG ALL_COLLECTION_TYPES = -2;

class CComOgramData {
public:
    explicit CComOgramData(std::unique_ptr<CRawDataContainer> container = nullptr);
    virtual ~CComOgramData();
    CComOgramData(const CComOgramData&) = delete;
    CComOgramData& operator=(const CComOgramData&) = delete;

    // Every data set deleted, the container's records dropped (its buffer kept).
    void ClearValues();
    // Default channel definition, then ClearData(TRUE).
    void Erase();
    void SetDefaultValues() { Erase(); }
    // Times and totals 0; all = FALSE keeps one data set (a copy of the first, or a default one).
    LONG ClearData(BOOL all);

    LONG SetChannelDef(const CChannelDef& definition);
    LONG GetChannelDef(CChannelDef& definition) const;
    void SetDefaultChannelDef();
    // Installs a container, reusing the old one's memory; a null argument installs the container
    // of the current raw data type. Nobody may read the trace meanwhile: the lock is the
    // container's own.
    void SetDataContainer(std::unique_ptr<CRawDataContainer> container);
    // Installs a container of that type unless the current one has it.
    virtual void SetRawDataType(LONG type);
    LONG GetRawDataType() const { return rawDataType_; }
    CRawDataContainer* GetContainer() const { return container_.get(); }
    void FreeDataBuffer();

    virtual void SetModified(BOOL modified) { modified_ = modified; }
    virtual void SetLoaded(BOOL loaded) { loaded_ = loaded; }
    BOOL IsModified() const { return modified_; }
    BOOL IsLoaded() const { return loaded_; }
    virtual void GetDataName(std::string& name) const { name.clear(); }

    CDataSetDef* GetCurrentDataSetDef() { return sets_.Last(); }
    // -1 and -2: the current one; otherwise the last of that collection type, or null.
    CDataSetDef* GetLastDataSetDef(LONG collectionType);
    const CDataSetDefArray& GetDataSets() const { return sets_; }
    CDataSetDefArray& GetDataSets() { return sets_; }

    void Lock() { container_->Lock(); }
    void Unlock() { container_->Unlock(); }
    void LockShared() { container_->LockShared(); }
    void UnlockShared() { container_->UnlockShared(); }
    TraceLock& GetLock() { return container_->GetLock(); }

    void SetScaleFactors(const CScaleFactorMap& factors, BOOL replace);
    void SetScaleFactor(LONG channel, LONG factor);
    LONG GetScaleFactor(LONG channel);
    void SetPackedScaleFactor(WORD packed);
    WORD GetPackedScaleFactor() const;

    // Whether acquisition at this rate, start time and collection type needs a new data set: no
    // set, an empty one, another type, mode or rate, or a gap of more than 1.001 intervals.
    BOOL IsNewDataSetRequired(double rate, double startTime, LONG collectionType) const;
    // Opens a data set (an empty current one is reused); a set of a type that already has points
    // continues at that type's nominal stop + 1 / rate. 0, or -30993.
    LONG AddNewDataSet(double rate, double startTime, LONG collectionType);
    // How the first block of a data set is told: by the set's own point count (sample data), or
    // by the container's record count before the block (optical scan data).
    enum class FirstBlockRule { SetIsEmpty, ContainerIsEmpty };
    // Appends whole records to the current data set. Only what fits is stored and counted (the
    // result is then -30993); without a data set nothing is stored and the result is -30996.
    LONG AppendPoints(const void* records, LONG count, FirstBlockRule rule = FirstBlockRule::SetIsEmpty);

    // Test data: a new data set of float records (base container) rising linearly to the amplitude
    // over `rise` seconds, flat, then falling to 0 over `fall` seconds. -1 for a rate of 0 or less.
    LONG AddNewDummyDataSet(double start, double stop, double rate, float amplitude, double rise, double fall);

    // Over the sets of the type: earliest start, latest stop, total points; with trimEnd the
    // physical channel's trailing invalid points are left out.
    LONG GetRunTimePoints(double& start, double& stop, LONG& points, LONG collectionType, BOOL trimEnd,
                          LONG physicalChannel);
    // The same, limited to what the container's capacity holds.
    LONG GetTrimmedRunTimePoints(double& start, double& stop, LONG& points, LONG collectionType);
    LONG GetNumberOfDataSets(LONG collectionType) const;
    // The smallest rate of the sets of the type, from 10000.0; 0.0 when none.
    double FindMinSampRate(LONG collectionType) const;

    void SetOgramDataState(OGRAMDATASTATE state) { state_ = state; }
    OGRAMDATASTATE ReadOgramDataState() const { return state_; }

    LONG GetChannelNumber() const { return channelNumber_; }
    void SetChannelNumber(LONG channel) { channelNumber_ = channel; }
    double GetRunStartTime() const { return runStart_; }
    double GetRunStopTime() const { return runStop_; }
    double GetSamplingRate() const { return samplingRate_; }
    LONG GetTotalPoints() const { return totalPoints_; }
    // For loading a stored trace.
    void SetRunValues(double start, double stop, double rate, LONG points);

private:
    static bool Matches(const CDataSetDef& set, LONG collectionType)
    {
        return collectionType == ALL_COLLECTION_TYPES || set.nCollectionType == collectionType;
    }

    LONG channelNumber_ = 0;
    double runStart_ = 0.0;
    double runStop_ = 0.0;
    double samplingRate_ = 1.0;
    LONG totalPoints_ = 0;
    std::unique_ptr<CChannelDef> channelDef_;
    LONG rawDataType_ = 0;
    std::unique_ptr<CRawDataContainer> container_;
    CDataSetDefArray sets_;
    std::atomic<OGRAMDATASTATE> state_{OGRAMDATA_IDLE};
    CScaleFactorMap scaleFactors_;
    WORD packedScale_ = 2;
    BOOL modified_ = FALSE;
    BOOL loaded_ = FALSE;
};
