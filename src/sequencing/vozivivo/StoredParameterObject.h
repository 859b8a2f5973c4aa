#pragma once
// The stored objects of the analysis parameters and calibrations: a parameter set (object type
// 1002), a dye colour calibration (11001) and a mobility calibration (11002). Each is an object
// header with one row of its table, loaded and saved through the object store; the per-type
// work (which row, which columns) is a traits class, the shell around it is shared.
//
// A save writes the header and the row in one transaction, so a failed or interrupted save
// leaves the object as it was stored before, or absent. Results are long codes, 0 for success.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "dbase/storecore/BasePermStgObject.h"
#include "sequencing/vozivivo/AnalysisParameters.h"
#include "sequencing/vozivivo/ColorCalib.h"
#include "sequencing/vozivivo/MobilityCalib.h"
#include "system/toolbelt/objects/BaseComObject.h"
#include "system/toolbelt/objects/ComSmartPtr.h"
#include "system/toolbelt/objects/TypedIDs.h"

class CAnalParamsOutputObject;
class DbConnection;

// Raised inside the row readers and writers; its text goes to the error stream.
class StoredParameterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ColorCalibTraits {
    using Value = CColorCalib;
    using ID = CColorCalibID;
    static constexpr LONG ObjectType = OBTYPE_COLOR_CALIBRATION;
    static constexpr LONG LoadFailed = -30968;
    static constexpr LONG SaveFailed = -30955;
    static constexpr const char* ClassName = "CComColorCalib";
    static void ReadRow(DbConnection& db, LONG key, const ID& id, Value& value);
    static void WriteRow(DbConnection& db, LONG key, const ID& id, const Value& value);
};

struct MobilityCalibTraits {
    using Value = CMobilityCalib;
    using ID = CMobilityCalibID;
    static constexpr LONG ObjectType = OBTYPE_MOBILITY_CALIBRATION;
    static constexpr LONG LoadFailed = -30967;
    static constexpr LONG SaveFailed = -30953;
    static constexpr const char* ClassName = "CComMobilityCalib";
    static void ReadRow(DbConnection& db, LONG key, const ID& id, Value& value);
    static void WriteRow(DbConnection& db, LONG key, const ID& id, const Value& value);
};

struct AnalysisParametersTraits {
    using Value = CAnalysisParameters;
    using ID = CAnalysisParametersID;
    static constexpr LONG ObjectType = OBTYPE_ANALYSIS_PARAMETERS;
    static constexpr LONG LoadFailed = -30983;
    static constexpr LONG SaveFailed = -30942;
    static constexpr const char* ClassName = "CComAnalysisParameters";
    // The calibrations are named by the set; they are looked up in the set's database.
    static void ReadRow(DbConnection& db, LONG key, const ID& id, Value& value);
    // Fails when either calibration the set names is not stored.
    static void WriteRow(DbConnection& db, LONG key, const ID& id, const Value& value);
};

template <typename Traits>
class TStoredParameterObject;

// The object-store side of a stored parameter object.
template <typename Traits>
class TStoredParameterStorage : public CBasePermStgObject {
public:
    LONG Load(DbConnection* connection) override;
    LONG Save(DbConnection* connection) override;
    LONG CloneObject(TComSmartPtr<CBaseObject>& target) override;
    int ExportToYxFile(const char* path) override;
    int ImportFromYxFile(const char* path, LONG projectId) override;
    // Object files of parameter sets (".YXA"; the calibrations travel inside them). The path gets
    // the extension, so it changes for the caller; an export never overwrites a file. An import
    // stores the set and its two calibrations as new objects of the project, or nothing.
    BOOL ExportFile(std::string& path);
    BOOL ImportFile(std::string& path, LONG projectId);

    // Called inside a save's transaction after each write ("header", then "row"), before the
    // commit; lets a caller watch a save's progress (the tests stop a process there).
    std::function<void(const char* step)> saveStep;

private:
    TStoredParameterObject<Traits>& Object();
    void Bind(DbConnection* connection);
};

template <typename Traits>
class TStoredParameterObject : public CBaseComObject {
public:
    using Value = typename Traits::Value;
    using ID = typename Traits::ID;
    using Storage = TStoredParameterStorage<Traits>;
    static constexpr LONG StorageKey = 1;
    static constexpr LONG LoadFailed = Traits::LoadFailed;
    static constexpr LONG SaveFailed = Traits::SaveFailed;
    static constexpr LONG CloneRefused = -30985;

    TStoredParameterObject();
    ~TStoredParameterObject() override;

    // A new default header, the name "Default", the value's defaults.
    void Init();
    LONG Clone(TStoredParameterObject& other);
    // Identifier, flags, header and value.
    TStoredParameterObject& operator=(TStoredParameterObject& other);

    LONG GetObjType() const override { return Traits::ObjectType; }
    std::unique_ptr<CObSeqID> CreateObjID(const CObSeqID* id) const override;
    CObSeqID* GetObjID() override { return &m_id; }
    LONG SetDefaultValues() override;
    LONG Erase() override;

    LONG GetValue(Value& value) const;
    // Marks the object modified.
    LONG SetValue(const Value& value);

    // A null connection opens the database of the object's identifier.
    LONG Load(DbConnection* connection);
    LONG Save(DbConnection* connection);
    // -30985 for an empty pointer or another object type.
    LONG CloneObject(TComSmartPtr<CBaseObject>& other);

    BOOL ExportToYxFile(const char* path) override;
    BOOL ImportFromYxFile(const char* path, LONG projectId) override;
    // The printout of a parameter set, made on the first call and kept while the object lives
    // (Init drops it). Defined for parameter sets alone: calibrations have no printout.
    CAnalParamsOutputObject* GetOutputInterface();

    // The object-store side of this object.
    TStoredParameterStorage<Traits>& GetStorage();
    BOOL ExportToYxFile(std::string& path) { return GetStorage().ExportFile(path); }
    BOOL ImportFromYxFile(std::string& path, LONG projectId) { return GetStorage().ImportFile(path, projectId); }

    std::string ProjectName() const
    {
        std::string project;
        GetProjectString(project);
        return project;
    }

    ID m_id;
    Value m_value;

private:
    std::unique_ptr<CAnalParamsOutputObject> m_output;

public:

protected:
    std::unique_ptr<CBaseImpObject> CreateImpObject(LONG key) override;

};

using CComColorCalib = TStoredParameterObject<ColorCalibTraits>;
using CComMobilityCalib = TStoredParameterObject<MobilityCalibTraits>;
using CComAnalysisParameters = TStoredParameterObject<AnalysisParametersTraits>;

// A new object of the class (Init done) named `name` in database `databaseId`.
template <typename Object>
TComSmartPtr<Object> NewStoredParameterObject(const std::string& name, LONG databaseId);

// Only a parameter set has a printout; the member is defined for it alone, so an explicit
// instantiation of the calibrations never meets its body.
template <>
CAnalParamsOutputObject* TStoredParameterObject<AnalysisParametersTraits>::GetOutputInterface();

extern template class TStoredParameterObject<ColorCalibTraits>;
extern template class TStoredParameterObject<MobilityCalibTraits>;
extern template class TStoredParameterObject<AnalysisParametersTraits>;
extern template class TStoredParameterStorage<ColorCalibTraits>;
extern template class TStoredParameterStorage<MobilityCalibTraits>;
extern template class TStoredParameterStorage<AnalysisParametersTraits>;
