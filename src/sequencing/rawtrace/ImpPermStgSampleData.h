#pragma once
// The storage part of a sample data object in the main database: the object header, the
// tblSampleData row with its blobs, the trace row and data-set rows, the time program rows and
// the dye-spectra row. A save runs in one transaction: a failed or killed save leaves a stored
// sample as it was and a new one absent.
#include <functional>
#include <string>

#include "platform/base/WinTypes.h"

class CComSampleData;
class CObSeqID;
class DbConnection;

constexpr LONG SAMPLEDATA_NOT_FOUND = -30984;
constexpr LONG SAMPLEDATA_LOAD_FAILED = -30930;
constexpr LONG SAMPLEDATA_SAVE_FAILED = -30925;

// The time program row of a sample that carries its 16 default dye spectra.
constexpr LONG DyeSpectraListOrder = 0x31415926;

// Objects whose database id leaves 1 modulo 1000 live in the laboratory database; their loads and
// saves belong to the laboratory part, which this library does not offer (-30996).
bool IsLaboratoryObject(const CObSeqID& id);

class CImpPermStgSampleData {
public:
    explicit CImpPermStgSampleData(CComSampleData& sample) : sample_(sample) {}

    // 0; -30984 when no sample of the object's name is stored; -30930 when loading fails.
    LONG Load(DbConnection* connection);
    // 0, or -30925.
    LONG Save(DbConnection* connection);
    // Simulated instrument data through the run data store of the device's format.
    LONG FakeDeviceLoad(LONG device, LONG capillary);

    // Called inside a save's transaction after each write ("header", "trace", "sample", "time
    // program", "data sets", "dye spectra"); tests stop a save there.
    std::function<void(const std::string& step)> saveStepHook;

private:
    void LoadSampleRow(DbConnection& connection, LONG key);
    void SaveSampleRow(DbConnection& connection, LONG key);
    void LoadTimePgm(DbConnection& connection, LONG key);
    void SaveTimePgm(DbConnection& connection, LONG key);
    void Step(const std::string& step) const
    {
        if (saveStepHook)
            saveStepHook(step);
    }

    CComSampleData& sample_;
};

// The 16 floats as 128 upper-case hex digits ("%08X" of each bit pattern), and back; lower-case
// digits read too. False, with the spectra untouched, for text that is not 128 hex digits.
std::string EncodeDyeSpectra(const float* spectra);
bool DecodeDyeSpectra(const std::string& text, float* spectra);
