#pragma once
// The typed ids of the stored kinds that add nothing to CObSeqID but their object type, their
// default name and, for some, their own reset. The ids of a sample's data and results are in
// SampleResultIDs.h, the instrument id in InstrumentID.h.
//
// In the constructors taking a name, a null name gives "Default".
#include <memory>

#include "system/toolbelt/objects/ObSeqID.h"

// Object type numbers of the stored kinds.
enum : LONG {
    OBTYPE_ANALYSIS_PARAMETERS = 1002,
    OBTYPE_TEMPLATE = 1007,
    OBTYPE_METHOD = 3001,
    OBTYPE_VERSION = 5006,
    OBTYPE_SYSTEM = 8000,
    OBTYPE_INSTRUMENT_FIRST = 8000,
    OBTYPE_INSTRUMENT_LAST = 8999,
    OBTYPE_SAMPLE = 10000,
    OBTYPE_SAMPLE_DATA = 10001,
    OBTYPE_SEQUENCE_RESULT = 10002,
    OBTYPE_GALVO_SCAN_DATA = 10006,
    OBTYPE_FRAGMENT_RESULT = 10008,
    OBTYPE_COLOR_CALIBRATION = 11001,
    OBTYPE_MOBILITY_CALIBRATION = 11002,
    OBTYPE_SAMPLE_TABLE = 14000,
    OBTYPE_SAMPLE_TABLE_RESULT = 14010,
    OBTYPE_SAMPLE_PROPERTY_SET = 16001,
    OBTYPE_PROJECT = 41001,
};

// A sequence analysis parameter set; default name "DefaultSequenceAnalysisParameters".
class CAnalysisParametersID : public CObSeqID {
public:
    CAnalysisParametersID();
    explicit CAnalysisParametersID(const char* name);
    CAnalysisParametersID(const char* name, LONG databaseId);
};

// An alignment template; empty name by default.
class CTemplateID : public CObSeqID {
public:
    CTemplateID();
    explicit CTemplateID(const char* name);
    // Empty name, flags 0, token -1, type 1007.
    void SetDefaultValues() override;
};

// A run method; default name "Default".
class CMethodID : public CObSeqID {
public:
    CMethodID();
    explicit CMethodID(const char* name);
    CMethodID(const char* name, LONG databaseId);
    std::unique_ptr<CObSeqID> CloneID() const override;
};

// A colour calibration; default name "DefaultColorCalibration".
class CColorCalibID : public CObSeqID {
public:
    CColorCalibID();
    explicit CColorCalibID(const char* name);
    CColorCalibID(const char* name, LONG databaseId);
    // Default name, flags 0, token -1; database, barcode and subject ID stay.
    void SetDefaultValues() override;
};

// A mobility calibration; default name "DefaultMobilityCalibration".
class CMobilityCalibID : public CObSeqID {
public:
    CMobilityCalibID();
    explicit CMobilityCalibID(const char* name);
    CMobilityCalibID(const char* name, LONG databaseId);
    // Default name, flags 0, token -1; database, barcode and subject ID stay.
    void SetDefaultValues() override;
};

// A sample table; default name "Default".
class CSampleTableID : public CObSeqID {
public:
    CSampleTableID();
    explicit CSampleTableID(const char* name);
    CSampleTableID(const char* name, LONG databaseId);
    CSampleTableID(const char* barcode, const char* subjectId);
    CSampleTableID(const char* name, const char* barcode, const char* subjectId);
    CSampleTableID(const char* name, LONG databaseId, const char* barcode, const char* subjectId);
    std::unique_ptr<CObSeqID> CloneID() const override;
    // Object type 14000 and the name (null gives "Default").
    void SetDefaultID(const char* name);
};

// The result of running a sample table; default name "Default".
class CSampleTableResultID : public CObSeqID {
public:
    CSampleTableResultID();
    explicit CSampleTableResultID(const char* name);
    CSampleTableResultID(const char* name, LONG databaseId);
    CSampleTableResultID(const char* barcode, const char* subjectId);
    CSampleTableResultID(const char* name, const char* barcode, const char* subjectId);
    CSampleTableResultID(const char* name, LONG databaseId, const char* barcode, const char* subjectId);
    // Every field of the table's id, with the result's type.
    explicit CSampleTableResultID(const CSampleTableID& table);
    CSampleTableResultID(const CSampleTableResultID&) = default;
    CSampleTableResultID& operator=(const CSampleTableResultID&) = default;
    CSampleTableResultID& operator=(const CSampleTableID& table);
    std::unique_ptr<CObSeqID> CloneID() const override;
};

// A sample property set; empty name by default.
class CSamplePropertySetID : public CObSeqID {
public:
    CSamplePropertySetID();
    explicit CSamplePropertySetID(const char* name);
    std::unique_ptr<CObSeqID> CloneID() const override;
};

// A project; empty name by default.
class CProjectID : public CObSeqID {
public:
    CProjectID();
    explicit CProjectID(const char* name);
    std::unique_ptr<CObSeqID> CloneID() const override;
};
