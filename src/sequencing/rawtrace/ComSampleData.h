#pragma once
// A sample data object (object type 10001): one capillary's run with its identity, header, raw
// trace, device type and default dye spectra. Its parts (the run data stores and the storage
// part) are made on first request and live as long as the object.
#include <array>
#include <memory>
#include <string>

#include "platform/base/WinTypes.h"
#include "sequencing/rawtrace/ComOgramData.h"
#include "sequencing/rawtrace/RawtraceModule.h"
#include "sequencing/rawtrace/SampleDataHeader.h"
#include "system/toolbelt/objects/SampleResultIDs.h"

class CImpDataStoreAdv;
class CImpDataStoreVaz;
class CImpPermStgSampleData;
class CLogFile;
class CComSampleData;

// The trace of a sample; its modified and loaded flags are the object's.
class CSampleOgramData : public CComOgramData {
public:
    explicit CSampleOgramData(CComSampleData& owner) : owner_(owner) {}
    void SetModified(BOOL modified) override;
    void SetLoaded(BOOL loaded) override;
    void GetDataName(std::string& name) const override;

private:
    CComSampleData& owner_;
};

class CComSampleData {
public:
    static constexpr LONG ObjectType = 10001;
    // The instrument's own data format, and the zazazizd data format.
    static constexpr LONG DeviceVaz = 8010;
    static constexpr LONG DeviceAdv = 8003;

    CComSampleData();
    ~CComSampleData();
    CComSampleData(const CComSampleData&) = delete;
    CComSampleData& operator=(const CComSampleData&) = delete;

    // Header, trace, device and spectra back to their defaults; the identity stays.
    void Erase();

    CSampleDataID& GetID() { return id_; }
    const CSampleDataID& GetID() const { return id_; }
    void SetID(const CSampleDataID& id) { id_ = id; }
    CSampleDataHeader& GetHeader() { return header_; }
    CComOgramData& GetOgramData() { return *ogram_; }
    LONG GetDevice() const { return device_; }
    void SetDevice(LONG device) { device_ = device; }
    std::array<float, 16>& DyeSpectra() { return dyeSpectra_; }
    // The data log's name kept in the sample row: the object's name with ':' replaced by '-'.
    std::string GetRunLogName() const;
    // The data log file of a sample name in the database log directory (without one, the "logs"
    // folder of the writable root): every character that is
    // not a letter or digit becomes '-', then "-DATA.log"; no name gives "TestResult".
    static void CreateLogFilePathname(const char* name, std::string& path);

    // The run's data log; null until made.
    CLogFile* GetDataLog() const { return dataLog_.get(); }
    // Makes the data log when there is none and empties it.
    CLogFile& CreateDataLog();

    // The properties sheet (SampleDataProperties.h).
    void DisplayProperties();

    CImpDataStoreVaz& GetDataStore();
    CImpDataStoreAdv& GetDataStoreAdv();
    CImpPermStgSampleData& GetStorage();

    BOOL IsModified() const { return modified_; }
    void SetModified(BOOL modified) { modified_ = modified; }
    BOOL IsLoaded() const { return loaded_; }
    void SetLoaded(BOOL loaded) { loaded_ = loaded; }

private:
    rawtrace::ModuleLock moduleLock_;
    CSampleDataID id_;
    CSampleDataHeader header_;
    std::unique_ptr<CSampleOgramData> ogram_;
    LONG device_ = DeviceVaz;
    std::array<float, 16> dyeSpectra_{};
    BOOL modified_ = FALSE;
    BOOL loaded_ = FALSE;
    std::unique_ptr<CLogFile> dataLog_;
    std::unique_ptr<CImpDataStoreVaz> dataStore_;
    std::unique_ptr<CImpDataStoreAdv> dataStoreAdv_;
    std::unique_ptr<CImpPermStgSampleData> storage_;
};
