#pragma once
// The run data stores through which run control feeds a run into a trace while it is acquired:
// open a data set with rate, collection type and start time, append blocks of raw records as they
// arrive, end the acquisition. One store per record format: VAZ (18-byte records, raw data type
// 9903) and ADV (48-byte records, 9902). Both take the trace's lock for every append.
#include "platform/base/WinTypes.h"
#include "sequencing/rawtrace/ComOgramData.h"
#include "sequencing/rawtrace/RawSampleRecords.h"

class CImpDataStoreSampleData {
public:
    explicit CImpDataStoreSampleData(CComOgramData* ogram = nullptr) : ogram_(ogram) {}

    void Init(CComOgramData* ogram) { ogram_ = ogram; }
    CComOgramData* GetOgramData() const { return ogram_; }

    // Opens a new data set when one is needed; acquiring afterwards. 0, or -30993.
    LONG SetDataSet(double samplingRate, EWYN_DATACOLLECTION_TYPE collectionType, double startTime = 0.0);
    LONG GetCurrentDataSetDef(CDataSetDef& definition) const;
    double GetCurrentSamplingRate() const;
    LONG GetCurrentCollectionType() const;
    void SetOgramDataState(OGRAMDATASTATE state) { ogram_->SetOgramDataState(state); }
    OGRAMDATASTATE ReadOgramDataState() const { return ogram_->ReadOgramDataState(); }
    LONG EndDataPoints();
    // Times and totals 0, one data set kept.
    LONG ClearData() { return ogram_->ClearData(FALSE); }
    LONG SetChannelDef(const CChannelDef& definition) { return ogram_->SetChannelDef(definition); }
    LONG GetChannelDef(CChannelDef& definition) const { return ogram_->GetChannelDef(definition); }
    void SetScaleFactor(LONG channel, LONG factor) { ogram_->SetScaleFactor(channel, factor); }
    void SetScaleFactors(const CScaleFactorMap& factors) { ogram_->SetScaleFactors(factors, TRUE); }
    LONG GetScaleFactor(LONG channel) { return ogram_->GetScaleFactor(channel); }

protected:
    // 0; -30993 when not everything fitted; -30996 before any data set.
    LONG Append(const void* records, LONG count);

private:
    CComOgramData* ogram_;
};

class CImpDataStoreVaz : public CImpDataStoreSampleData {
public:
    static constexpr LONG PartType = 2;
    // Binds to the trace and installs the VAZ container.
    explicit CImpDataStoreVaz(CComOgramData* ogram);
    LONG AddData(const VAZ_SAMPLEDATA* records, LONG count) { return Append(records, count); }
};

class CImpDataStoreAdv : public CImpDataStoreSampleData {
public:
    static constexpr LONG PartType = 3;
    explicit CImpDataStoreAdv(CComOgramData* ogram);
    LONG AddData(const ADV_SAMPLEDATA* records, LONG count) { return Append(records, count); }
};

// The store of optical scan data: records of the instrument's format into the optical scan
// container, at most 1024; what does not fit is dropped and not counted, and the result stays 0.
class CImpDataStoreGalvoScan : public CImpDataStoreSampleData {
public:
    static constexpr LONG PartType = 4;
    explicit CImpDataStoreGalvoScan(CComOgramData* ogram);
    LONG AddData(const VAZ_SAMPLEDATA* records, LONG count);
};

struct EGRAMDATA;

// How analysis hands analysed data over: data sets of collection type 0, then points of the four
// dyes, as records or as a matrix of four rows.
class CImpDuderDataStore : public CImpDataStoreSampleData {
public:
    // Binds to the trace and installs the analysed-data container.
    explicit CImpDuderDataStore(CComOgramData* ogram);
    LONG SetDataSet(double samplingRate, double startTime = 0.0)
    {
        return CImpDataStoreSampleData::SetDataSet(samplingRate, WYN_DATACOLLECTION_NORMAL, startTime);
    }
    // The records as they are; nothing for a count of 0 or less or no records. 0, or -30993 when
    // not all fitted.
    LONG AddData(const EGRAMDATA* records, LONG count);
    // Dye d of point i is matrix[d x stride + i]; the points continue the container's numbering.
    LONG AddMatrixData(const double* matrix, LONG stride, LONG count);
};

// Simulated instrument data: 2401 records at 2 points a second with a peak of the 21-entry peak
// table every 60 points from point 30, appended one record at a time, then the end of acquisition.
LONG GenerateVazRun(CImpDataStoreVaz& store, int capillary);
LONG GenerateAdvRun(CImpDataStoreAdv& store);
