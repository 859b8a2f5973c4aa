#include "sequencing/vozivivo/StoredParameterObject.h"

#include <strings.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "dbase/rowbase/Odbc.h"
#include "dbase/storecore/DbLock.h"
#include "dbase/storecore/DbObjectMgr.h"
#include "dbase/storecore/MruSave.h"
#include "dbase/storecore/ObSeqDbID.h"
#include "dbase/storecore/ObjHeaderPermStg.h"
#include "dbase/tablestore/DbAnalysisParameters.h"
#include "dbase/tablestore/DbColorCalib.h"
#include "dbase/tablestore/DbMobilityCalib.h"
#include "inc/ErrorReport.h"
#include "platform/base/ArchiveException.h"
#include "sequencing/vozivivo/AnalParamsOutputObject.h"
#include "sequencing/vozivivo/ParameterArchive.h"
#include "system/sysmaster/SystemManager.h"
#include "system/toolbelt/objects/MemArchive.h"
#include "system/toolbelt/objects/ObjHeader.h"
#include "system/toolbelt/objects/TComObject.h"

namespace {

constexpr int32_t ColorCalibRowVersion = 201;
constexpr int32_t MobilityCalibRowVersion = 400;
constexpr std::size_t MaxRowLogDirectory = 255;

// The generated tables keep their current row in a protected member; these give it a name.
struct ColorCalibRow : DbColorCalib {
    using DbColorCalib::DbColorCalib;
    DBCOLORCALIBROW& Row() { return m_row; }
};
struct MobilityCalibRow : DbMobilityCalib {
    using DbMobilityCalib::DbMobilityCalib;
    DBMOBILITYCALIBROW& Row() { return m_row; }
};

// The 16 columns of a matrix stand one after the other, dye by dye.
static_assert(offsetof(DBCOLORCALIBROW, ColorValue3_3) - offsetof(DBCOLORCALIBROW, ColorValue0_0) == 15 * sizeof(double));
static_assert(offsetof(DBCOLORCALIBROW, InitialColorValue3_3) - offsetof(DBCOLORCALIBROW, InitialColorValue0_0) ==
              15 * sizeof(double));
static_assert(offsetof(DBMOBILITYCALIBROW, FWHMCoeff3_3) - offsetof(DBMOBILITYCALIBROW, FWHMCoeff0_0) ==
              15 * sizeof(double));
static_assert(offsetof(DBMOBILITYCALIBROW, MobilityCoeff3_3) - offsetof(DBMOBILITYCALIBROW, MobilityCoeff0_0) ==
              15 * sizeof(double));

void ColumnsToMatrix(const double* first, double matrix[4][4])
{
    std::memcpy(matrix, first, 16 * sizeof(double));
}

void MatrixToColumns(const double matrix[4][4], double* first)
{
    std::memcpy(first, matrix, 16 * sizeof(double));
}

// Fetches the object's row, or a cleared row keyed for adding; true when it existed.
template <typename Table>
bool FetchForWriting(Table& table, LONG key)
{
    const bool exists = table.GetRow(key) == DBERR_SUCCESS;
    if (!exists)
        table.ClearRow();
    table.SetPrimaryKey(key);
    return exists;
}

template <typename Table>
void WriteFetched(Table& table, bool exists, const char* what)
{
    if ((exists ? table.UpdateRow() : table.AddNewRow()) != DBERR_SUCCESS)
        throw StoredParameterError(std::string("Cannot write the ") + what + " row. ");
}

tagTIMESTAMP_STRUCT LocalTimestamp(platform::Time32 time)
{
    tagTIMESTAMP_STRUCT stamp{};
    if (time.GetYear() == 0)
        return stamp;
    stamp.year = static_cast<SQLSMALLINT>(time.GetYear());
    stamp.month = static_cast<SQLUSMALLINT>(time.GetMonth());
    stamp.day = static_cast<SQLUSMALLINT>(time.GetDay());
    stamp.hour = static_cast<SQLUSMALLINT>(time.GetHour());
    stamp.minute = static_cast<SQLUSMALLINT>(time.GetMinute());
    stamp.second = static_cast<SQLUSMALLINT>(time.GetSecond());
    return stamp;
}

platform::Time32 FromLocalTimestamp(const tagTIMESTAMP_STRUCT& stamp)
{
    if (stamp.year == 0)
        return CVazVersionID::NoFileTime;
    return platform::Time32(stamp.year, stamp.month, stamp.day, stamp.hour, stamp.minute, stamp.second);
}

int16_t Switch(int32_t value)
{
    return static_cast<int16_t>(value & 0xFFFF);
}

int32_t FromSwitch(int32_t value)
{
    return value != 0 ? 1 : 0;
}

// The header key of a calibration the set names, in the set's database; 0 when it is not stored.
LONG CalibrationKey(DbConnection& db, const CObSeqID& calibration)
{
    return CDbObjectMgr(&db).FindObject(CObSeqDbID(calibration), nullptr);
}

template <typename CalibID>
void NameCalibration(DbConnection& db, LONG key, LONG objectType, LONG databaseId, CalibID& id, const char* what)
{
    std::string name;
    LONG type = objectType;
    if (key == 0 || CDbObjectMgr(&db).GetObjectName(key, name, &type) == 0 || name.empty())
        throw StoredParameterError(std::string("NULL ") + what + " in CComAnalysisParameters::Load() ");
    id.SetObName(name);
    id.SetDatabaseID(databaseId);
}

} // namespace

// --- rows of the three tables ---

void ColorCalibTraits::ReadRow(DbConnection& db, LONG key, const ID&, Value& value)
{
    ColorCalibRow table(db);
    if (table.GetRow(key) != DBERR_SUCCESS)
        throw StoredParameterError("Cannot find the colour calibration row. ");
    DBCOLORCALIBROW& row = table.Row();
    CColorCalib calib;
    ColumnsToMatrix(&row.InitialColorValue0_0, calib.m_initial);
    ColumnsToMatrix(&row.ColorValue0_0, calib.m_final);
    calib.m_startTime = row.dStartTime;
    calib.m_stopTime = row.dStopTime;
    calib.m_active.nActive = row.nActive;
    const int32_t dyes[4] = {row.nActivedyes0, row.nActivedyes1, row.nActivedyes2, row.nActivedyes3};
    std::copy(std::begin(dyes), std::end(dyes), calib.m_active.nComponents);
    if (row.nColorCalibVersion == 200)
        calib.RepairVersion200();
    value = calib;
}

void ColorCalibTraits::WriteRow(DbConnection& db, LONG key, const ID&, const Value& value)
{
    ColorCalibRow table(db);
    const bool exists = FetchForWriting(table, key);
    DBCOLORCALIBROW& row = table.Row();
    MatrixToColumns(value.m_initial, &row.InitialColorValue0_0);
    MatrixToColumns(value.m_final, &row.ColorValue0_0);
    row.dStartTime = value.m_startTime;
    row.dStopTime = value.m_stopTime;
    row.nActive = value.m_active.nActive;
    row.nActivedyes0 = value.m_active.nComponents[0];
    row.nActivedyes1 = value.m_active.nComponents[1];
    row.nActivedyes2 = value.m_active.nComponents[2];
    row.nActivedyes3 = value.m_active.nComponents[3];
    row.nColorCalibVersion = ColorCalibRowVersion;
    WriteFetched(table, exists, "colour calibration");
}

void MobilityCalibTraits::ReadRow(DbConnection& db, LONG key, const ID&, Value& value)
{
    MobilityCalibRow table(db);
    if (table.GetRow(key) != DBERR_SUCCESS)
        throw StoredParameterError("Cannot find the mobility calibration row. ");
    const DBMOBILITYCALIBROW& row = table.Row();
    CMobilityCalib calib;
    ColumnsToMatrix(&row.FWHMCoeff0_0, calib.m_fwhm);
    if (row.nMobilityCalibVersion >= MobilityCalibRowVersion) {
        double coefficients[4][4];
        ColumnsToMatrix(&row.MobilityCoeff0_0, coefficients);
        for (int dye = 0; dye < 4; ++dye) {
            calib.m_curves.m_curves[dye].a = coefficients[dye][0];
            calib.m_curves.m_curves[dye].b = coefficients[dye][1];
            calib.m_curves.m_curves[dye].c = coefficients[dye][2];
        }
        calib.m_extraA = coefficients[0][3];
        calib.m_extraB = coefficients[1][3];
        calib.m_extraC = static_cast<int32_t>(coefficients[2][3]);
    }
    value = calib;
}

void MobilityCalibTraits::WriteRow(DbConnection& db, LONG key, const ID&, const Value& value)
{
    MobilityCalibRow table(db);
    const bool exists = FetchForWriting(table, key);
    DBMOBILITYCALIBROW& row = table.Row();
    MatrixToColumns(value.m_fwhm, &row.FWHMCoeff0_0);
    double coefficients[4][4] = {};
    for (int dye = 0; dye < 4; ++dye) {
        coefficients[dye][0] = value.m_curves.m_curves[dye].a;
        coefficients[dye][1] = value.m_curves.m_curves[dye].b;
        coefficients[dye][2] = value.m_curves.m_curves[dye].c;
    }
    coefficients[0][3] = value.m_extraA;
    coefficients[1][3] = value.m_extraB;
    coefficients[2][3] = value.m_extraC;
    MatrixToColumns(coefficients, &row.MobilityCoeff0_0);
    row.nMobilityCalibVersion = MobilityCalibRowVersion;
    WriteFetched(table, exists, "mobility calibration");
}

void AnalysisParametersTraits::ReadRow(DbConnection& db, LONG key, const ID& id, Value& value)
{
    DbAnalysisParameters row(db);
    if (row.GetRow(key) != DBERR_SUCCESS)
        throw StoredParameterError("Cannot find the analysis parameter row. ");
    CAnalysisParameters set;
    set.dAnalysisStart = row.GetdAnalysisStartPoint();
    set.dAnalysisStop = row.GetdAnalysisStopPoint();
    const int32_t startBase = row.GetnStartBase();
    set.bPCRProduct = startBase & 1;
    set.bShorterThan200 = (startBase >> 1) & 1;
    set.bUseDefaultMobilityCalib = (startBase >> 2) & 1;
    set.bPrePeakReduction = FromSwitch(row.GetnStopBase());
    set.dDetectionThreshold = row.GetdDetectionThreshold();
    set.dNThreshold = row.GetdCallThreshold();

    CTestParameters& test = set.testParameters;
    test.simulationMode = FromSwitch(row.GetbFakeAnalysis());
    test.useTestParameters = FromSwitch(row.GetbUseTestParameters());
    test.generateTestLog = FromSwitch(row.GetbUseTestLog());
    test.setByDialog = FromSwitch(row.GetbTestParametersDefined());
    test.useDeecho = FromSwitch(row.GetbUseDeecho());
    test.useDespike = FromSwitch(row.GetbUseDespike());
    test.storeIntermediateResults = FromSwitch(row.GetbStoreIntermediateResults());
    test.deechoChannelCount = row.GetnNumDeechoChannels();
    const int32_t channels[CTestParameters::DeechoChannelSlots] = {
        row.GetnDeechoChannels0(), row.GetnDeechoChannels1(), row.GetnDeechoChannels2(), row.GetnDeechoChannels3(),
        0, 0, 0, 0};
    std::copy(std::begin(channels), std::end(channels), test.deechoChannels);
    const int32_t supplied = row.GetnDeechoChannels4();
    const int32_t temperature = row.GetnDeechoChannels5();
    const int32_t voltage = row.GetnDeechoChannels6();
    if ((supplied == 0 || supplied == 1) && temperature > 100 && voltage >= 40) {
        test.useSuppliedRunConditions = supplied;
        test.targetTemperature = static_cast<float>(temperature / 100.0);
        test.targetVoltage = static_cast<float>(voltage / 100.0);
        test.effectiveDelay = static_cast<float>(row.GetnDeechoChannels7() / 1000.0);
    } else {
        test.useSuppliedRunConditions = 0;
        test.targetTemperature = 40.0F;
        test.targetVoltage = 8.0F;
        test.effectiveDelay = 10.0F * 60.0F;
    }
    test.deadTime = row.GetdDeadTime();
    test.storeTestResults = FromSwitch(row.GetbSaveTestResults());
    test.computeResolution = FromSwitch(row.GetbComputeResolution());
    test.dumpPeaks = FromSwitch(row.GetbFullPeakDump());
    test.SetLogDirectory(row.GetszTestLogDir());

    CVazVersionID& version = set.versionID;
    version.SetObName(row.GetszVersionName());
    version.SetProductName(row.GetszProductName());
    version.SetSpecialBuild(row.GetszSpecialBuild());
    version.SetFileTime(FromLocalTimestamp(row.GettimeCreationTime()));
    version.SetVersionHigh(static_cast<DWORD>(row.GetdwVersion()));
    version.SetVersionLow(static_cast<DWORD>(row.GetdwRevision()));

    NameCalibration(db, row.GetnIdfColorCalib(), OBTYPE_COLOR_CALIBRATION, id.GetDatabaseID(), set.colorCalibID,
                    "nIdfColorCalib");
    NameCalibration(db, row.GetnIdfMobilityCalib(), OBTYPE_MOBILITY_CALIBRATION, id.GetDatabaseID(),
                    set.mobilityCalibID, "nIdfMobilityCalib");
    set.bPerformAlignment = FromSwitch(row.GetbPerformAlignment());

    const int32_t length = row.GetblobAlignParamLength();
    if (length > 0) {
        std::vector<BYTE> bytes(static_cast<std::size_t>(length));
        if (row.GetblobAlignParam(bytes.data()) != DBERR_SUCCESS)
            throw StoredParameterError("Cannot read the alignment parameters. ");
        CMemArchive archive(platform::Archive::load);
        archive.SetData(bytes.data(), static_cast<DWORD>(bytes.size()));
        if (!ReadAlignmentParameters(archive, set.alignment))
            throw StoredParameterError("The alignment parameters are of an unknown version. ");
        set.details = set.alignment.details;
        test.computeQualityValues = set.alignment.bComputeQualityValues;
        test.maxAnalysisStep = set.alignment.nMaxAnalysisStep;
    }

    set.bComputeNewColorCalib = FromSwitch(row.GetbComputeNewColorCalib());
    set.bUseFinalColorAsInitial = FromSwitch(row.GetbUseFinalColorCalibAsInitial());
    set.bComputeNewMobilityCalib = FromSwitch(row.GetbComputeNewMobilityCalib());
    set.bUseFinalMobilityAsInitial = FromSwitch(row.GetbUseFinalMobilityCalibAsInitial());

    const int32_t layout = row.GetnAnalysisParamVersion();
    if (layout < 401) {
        set.bComputeNewColorCalib = 1;
        set.bUseFinalColorAsInitial = 0;
        set.bComputeNewMobilityCalib = 1;
        set.bUseFinalMobilityAsInitial = 0;
    }
    if (layout < 500)
        set.bPCRProduct = 0;
    if (layout < 700)
        set.bPrePeakReduction = 0;
    if (layout < 600)
        set.details.SetStartOfDataDefaults();

    if (CSystemManager().GetSystemOperatingState() <= 0)
        set.testParameters.SetDefaultValues();
    value = set;
}

void AnalysisParametersTraits::WriteRow(DbConnection& db, LONG key, const ID&, const Value& value)
{
    const LONG colorKey = CalibrationKey(db, value.colorCalibID);
    if (colorKey == 0)
        throw StoredParameterError("NULL nIdfColorCalib in CComAnalysisParameters::Save() ");
    const LONG mobilityKey = CalibrationKey(db, value.mobilityCalibID);
    if (mobilityKey == 0)
        throw StoredParameterError("NULL nIdfMobilityCalib in CComAnalysisParameters::Save() ");
    const CTestParameters& test = value.testParameters;
    if (test.GetLogDirectory().size() > MaxRowLogDirectory)
        throw StoredParameterError("The test log directory is too long to store. ");

    DbAnalysisParameters row(db);
    const bool exists = FetchForWriting(row, key);
    row.SetdAnalysisStartPoint(value.dAnalysisStart);
    row.SetdAnalysisStopPoint(value.dAnalysisStop);
    row.SetnStartBase((value.bPCRProduct != 0 ? 1 : 0) | (value.bShorterThan200 != 0 ? 2 : 0) |
                      (value.bUseDefaultMobilityCalib != 0 ? 4 : 0));
    row.SetnStopBase(value.bPrePeakReduction);
    row.SetdDetectionThreshold(value.dDetectionThreshold);
    row.SetdCallThreshold(value.dNThreshold);
    row.SetnIdfColorCalib(colorKey);
    row.SetnIdfMobilityCalib(mobilityKey);
    row.SetbFakeAnalysis(Switch(test.simulationMode));
    row.SetbUseTestParameters(Switch(test.useTestParameters));
    row.SetbUseTestLog(Switch(test.generateTestLog));
    row.SetbTestParametersDefined(Switch(test.setByDialog));
    row.SetbUseDeecho(Switch(test.useDeecho));
    row.SetbUseDespike(Switch(test.useDespike));
    row.SetbStoreIntermediateResults(Switch(test.storeIntermediateResults));
    row.SetnNumDeechoChannels(test.deechoChannelCount);
    row.SetnDeechoChannels0(test.deechoChannels[0]);
    row.SetnDeechoChannels1(test.deechoChannels[1]);
    row.SetnDeechoChannels2(test.deechoChannels[2]);
    row.SetnDeechoChannels3(test.deechoChannels[3]);
    row.SetnDeechoChannels4(test.useSuppliedRunConditions != 0 ? 1 : 0);
    row.SetnDeechoChannels5(static_cast<int32_t>(test.targetTemperature * 100.0));
    row.SetnDeechoChannels6(static_cast<int32_t>(test.targetVoltage * 100.0));
    row.SetnDeechoChannels7(static_cast<int32_t>(test.effectiveDelay * 1000.0));
    row.SetdDeadTime(test.deadTime);
    row.SetbShortFilenames(0);
    row.SetbSaveTestResults(Switch(test.storeTestResults));
    row.SetbComputeResolution(Switch(test.computeResolution));
    row.SetbFullPeakDump(Switch(test.dumpPeaks));
    row.SetszTestLogDir(test.GetLogDirectory().c_str());
    row.SetszVersionName(value.versionID.GetObName().c_str());
    row.SetszProductName(value.versionID.GetProductName().c_str());
    row.SetszSpecialBuild(value.versionID.GetSpecialBuild().c_str());
    row.SettimeCreationTime(LocalTimestamp(value.versionID.GetFileTime()), 0);
    row.SetdwVersion(static_cast<int32_t>(value.versionID.GetVersionHigh()));
    row.SetdwRevision(static_cast<int32_t>(value.versionID.GetVersionLow()));
    row.SetnAnalysisParamVersion(GetAnalysisParametersVersion());
    row.SetbPerformAlignment(Switch(value.bPerformAlignment));

    // The settings without a column travel in the alignment parameters' record.
    CAlignmentParameters carried = value.alignment;
    carried.details = value.details;
    carried.bComputeQualityValues = test.computeQualityValues;
    carried.nMaxAnalysisStep = test.maxAnalysisStep;
    CMemArchive archive(platform::Archive::store);
    archive << carried;
    std::vector<BYTE> blob;
    archive.GetData(blob);
    if (row.SetblobAlignParam(blob.data(), static_cast<int32_t>(blob.size())) != DBERR_SUCCESS)
        throw StoredParameterError("Cannot store the alignment parameters. ");

    row.SetbComputeNewColorCalib(Switch(value.bComputeNewColorCalib));
    row.SetbUseFinalColorCalibAsInitial(Switch(value.bUseFinalColorAsInitial));
    row.SetbComputeNewMobilityCalib(Switch(value.bComputeNewMobilityCalib));
    row.SetbUseFinalMobilityCalibAsInitial(Switch(value.bUseFinalMobilityAsInitial));
    WriteFetched(row, exists, "analysis parameter");
}

// --- the shell ---

template <typename Traits>
TStoredParameterObject<Traits>::TStoredParameterObject()
{
    m_id.SetObType(Traits::ObjectType);
}

template <typename Traits>
TStoredParameterObject<Traits>::~TStoredParameterObject() = default;

template <>
CAnalParamsOutputObject* TStoredParameterObject<AnalysisParametersTraits>::GetOutputInterface()
{
    if (!m_output)
        m_output = std::make_unique<CAnalParamsOutputObject>(this);
    return m_output.get();
}

template <typename Traits>
void TStoredParameterObject<Traits>::Init()
{
    m_output.reset();
    CBaseComObject::Init(std::unique_ptr<CObjHeader>());
    m_id.SetObName("Default");
    m_value = Value();
}

template <typename Traits>
LONG TStoredParameterObject<Traits>::Clone(TStoredParameterObject& other)
{
    Init();
    *this = other;
    return 0;
}

template <typename Traits>
TStoredParameterObject<Traits>& TStoredParameterObject<Traits>::operator=(TStoredParameterObject& other)
{
    if (this == &other)
        return *this;
    Erase();
    other.m_id.CopyID(m_id);
    m_id.SetObType(Traits::ObjectType);
    SetModified(other.IsModified());
    SetLoaded(other.IsLoaded());
    if (GetObjHeader() == nullptr)
        CBaseComObject::Init(std::unique_ptr<CObjHeader>());
    if (other.GetObjHeader() != nullptr)
        *GetObjHeader() = *other.GetObjHeader();
    m_value = other.m_value;
    return *this;
}

template <typename Traits>
std::unique_ptr<CObSeqID> TStoredParameterObject<Traits>::CreateObjID(const CObSeqID* id) const
{
    auto made = std::make_unique<ID>();
    if (id != nullptr) {
        id->CopyID(*made);
        made->SetObType(Traits::ObjectType);
    }
    return made;
}

template <typename Traits>
LONG TStoredParameterObject<Traits>::SetDefaultValues()
{
    m_value.SetDefaultValues();
    if (GetObjHeader() != nullptr)
        GetObjHeader()->SetDefaultValues();
    return 0;
}

template <typename Traits>
LONG TStoredParameterObject<Traits>::Erase()
{
    ID kept;
    m_id.CopyID(kept);
    const LONG result = CBaseComObject::Erase();
    kept.CopyID(m_id);
    return result;
}

template <typename Traits>
LONG TStoredParameterObject<Traits>::GetValue(Value& value) const
{
    value = m_value;
    return 0;
}

template <typename Traits>
LONG TStoredParameterObject<Traits>::SetValue(const Value& value)
{
    m_value = value;
    SetModified(TRUE);
    return 0;
}

template <typename Traits>
std::unique_ptr<CBaseImpObject> TStoredParameterObject<Traits>::CreateImpObject(LONG key)
{
    if (key != StorageKey)
        return nullptr;
    auto storage = std::make_unique<TComObject<TStoredParameterStorage<Traits>>>();
    storage->Init(this);
    return storage;
}

template <typename Traits>
TStoredParameterStorage<Traits>& TStoredParameterObject<Traits>::GetStorage()
{
    return *static_cast<TStoredParameterStorage<Traits>*>(GetImpObjectPtr(StorageKey));
}

template <typename Traits>
LONG TStoredParameterObject<Traits>::Load(DbConnection* connection)
{
    return GetStorage().Load(connection);
}

template <typename Traits>
LONG TStoredParameterObject<Traits>::Save(DbConnection* connection)
{
    return GetStorage().Save(connection);
}

template <typename Traits>
LONG TStoredParameterObject<Traits>::CloneObject(TComSmartPtr<CBaseObject>& other)
{
    auto* source = dynamic_cast<TStoredParameterObject*>(other.Get());
    if (source == nullptr || source->GetObjType() != GetObjType())
        return CloneRefused;
    *this = *source;
    return 0;
}

template <typename Traits>
TStoredParameterObject<Traits>& TStoredParameterStorage<Traits>::Object()
{
    return *static_cast<TStoredParameterObject<Traits>*>(GetOwner());
}

template <typename Traits>
void TStoredParameterStorage<Traits>::Bind(DbConnection* connection)
{
    // Without a connection, the database the identifier names now: a set copied into another
    // database is saved there.
    m_pDbConnection = InitDbConnection(connection);
    if (m_pDbConnection == nullptr)
        throw StoredParameterError("Cannot open the object's database. ");
}

template <typename Traits>
LONG TStoredParameterStorage<Traits>::Load(DbConnection* connection)
{
    TStoredParameterObject<Traits>& object = Object();
    try {
        Bind(connection);
        CDbLock lock(m_pDbConnection);
        const LONG key = FindObject(m_pDbConnection, object.m_id);
        if (key == 0)
            throw StoredParameterError("NULL nIdfObHeader in Load() ");
        if (object.GetObjHeader() == nullptr)
            object.CBaseComObject::Init(std::unique_ptr<CObjHeader>());
        // Read into scratch copies first: a failed load leaves the object as it was.
        CObjHeader header(*object.GetObjHeader());
        if (CObjHeaderPermStg().SetHeader(&header).SetRecordID(key).Load(m_pDbConnection) == 0)
            throw StoredParameterError("Error loading object header. ");
        typename Traits::Value value;
        Traits::ReadRow(*m_pDbConnection, key, object.m_id, value);
        *object.GetObjHeader() = header;
        object.m_value = value;
        CMruSave save(object.m_id);
        object.SetModified(FALSE);
        object.SetLoaded(TRUE);
        return 0;
    } catch (const std::exception& error) {
        YxErr << Traits::ClassName << "::Load() critical error: " << error.what() << YxeReport;
        return Traits::LoadFailed;
    }
}

template <typename Traits>
LONG TStoredParameterStorage<Traits>::Save(DbConnection* connection)
{
    TStoredParameterObject<Traits>& object = Object();
    try {
        Bind(connection);
        const std::string project = object.ProjectName();
        const LONG saved = storecore::SaveAsOneTransaction(*m_pDbConnection, [&](DbConnection& db) -> LONG {
            CDbLock lock(&db);
            LONG key = FindObject(&db, object.m_id);
            const int isNew = key == 0 ? 1 : 0;
            if (isNew != 0) {
                key = CDbObjectMgr(&db).CreateHeader(CObSeqDbID(object.m_id));
                if (key == 0)
                    throw StoredParameterError("Error creating the object header. ");
            }
            if (CObjHeaderPermStg().SetHeader(object.GetObjHeader()).SetRecordID(key).SetNewObject(isNew).Save(&db) == 0)
                throw StoredParameterError("Error saving object header. ");
            if (saveStep)
                saveStep("header");
            Traits::WriteRow(db, key, object.m_id, object.m_value);
            if (saveStep)
                saveStep("row");
            if (!project.empty() && strcasecmp(project.c_str(), "NONE") != 0)
                CDbObjectMgr(&db).SetProjectName(object.m_id, project.c_str(), 1);
            return 1;
        });
        if (saved == 0)
            throw StoredParameterError("The object could not be committed. ");
        CMruSave save(object.m_id);
        object.SetModified(FALSE);
        object.SetLoaded(TRUE);
        return 0;
    } catch (const std::exception& error) {
        YxErr << Traits::ClassName << "::Save() critical error: " << error.what() << YxeReport;
        return Traits::SaveFailed;
    }
}

template <typename Traits>
LONG TStoredParameterStorage<Traits>::CloneObject(TComSmartPtr<CBaseObject>& target)
{
    return Object().CloneObject(target);
}

template <typename Traits>
BOOL TStoredParameterObject<Traits>::ExportToYxFile(const char* path)
{
    std::string file = path != nullptr ? path : "";
    return ExportToYxFile(file);
}

template <typename Traits>
BOOL TStoredParameterObject<Traits>::ImportFromYxFile(const char* path, LONG projectId)
{
    std::string file = path != nullptr ? path : "";
    return ImportFromYxFile(file, projectId);
}

template <typename Traits>
int TStoredParameterStorage<Traits>::ExportToYxFile(const char* path)
{
    return Object().ExportToYxFile(path);
}

template <typename Traits>
int TStoredParameterStorage<Traits>::ImportFromYxFile(const char* path, LONG projectId)
{
    return Object().ImportFromYxFile(path, projectId);
}

template <typename Traits>
BOOL TStoredParameterStorage<Traits>::ExportFile(std::string& path)
{
    if constexpr (Traits::ObjectType != OBTYPE_ANALYSIS_PARAMETERS) {
        return CBasePermStgObject::ExportToYxFile(path.c_str());
    } else {
        m_pDbConnection = InitDbConnection(nullptr);
        if (m_pDbConnection == nullptr || !m_pDbConnection->IsOpen())
            return FALSE;
        CMemArchive archive(platform::Archive::store);
        {
            CDbLock lock(m_pDbConnection);
            const LONG key = FindObject(m_pDbConnection, Object().m_id);
            if (key == 0 || ArchiveAnalysisParameters(*m_pDbConnection, archive, key) == 0)
                return FALSE;
        }
        return SaveToDisk(path, archive, OBTYPE_ANALYSIS_PARAMETERS, 0) != 0 ? TRUE : FALSE;
    }
}

template <typename Traits>
BOOL TStoredParameterStorage<Traits>::ImportFile(std::string& path, LONG projectId)
{
    if constexpr (Traits::ObjectType != OBTYPE_ANALYSIS_PARAMETERS) {
        return CBasePermStgObject::ImportFromYxFile(path.c_str(), projectId);
    } else {
        // Only a dot of the file name starts its extension, never one of a folder.
        const std::size_t separator = path.find_last_of("/\\");
        const std::size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
        const std::size_t dot = path.rfind('.');
        if (dot != std::string::npos && dot > nameStart)
            path.resize(dot);
        path += ".YXA";
        m_pDbConnection = InitDbConnection(nullptr);
        if (m_pDbConnection == nullptr || !m_pDbConnection->IsOpen())
            return FALSE;
        CMemArchive archive(platform::Archive::load);
        if (LoadFromDisk(path.c_str(), archive, OBTYPE_ANALYSIS_PARAMETERS) == 0) {
            YxErr << "\"" << path << "\" is not an Analysis Parameters object file. " << YxeReport;
            return FALSE;
        }
        try {
            LONG newKey = 0;
            return RestoreAnalysisParameters(*m_pDbConnection, archive, newKey, projectId, nullptr);
        } catch (const platform::ArchiveException&) {
            YxErr << "\"" << path << "\" is damaged or incomplete; nothing was imported. " << YxeReport;
            return FALSE;
        }
    }
}

template <typename Object>
TComSmartPtr<Object> NewStoredParameterObject(const std::string& name, LONG databaseId)
{
    TComSmartPtr<Object> object(new TComObject<Object>());
    object->Init();
    object->m_id.SetObName(name);
    object->m_id.SetDatabaseID(databaseId);
    return object;
}

template class TStoredParameterObject<ColorCalibTraits>;
template class TStoredParameterObject<MobilityCalibTraits>;
template class TStoredParameterObject<AnalysisParametersTraits>;
template class TStoredParameterStorage<ColorCalibTraits>;
template class TStoredParameterStorage<MobilityCalibTraits>;
template class TStoredParameterStorage<AnalysisParametersTraits>;
template TComSmartPtr<CComColorCalib> NewStoredParameterObject<CComColorCalib>(const std::string&, LONG);
template TComSmartPtr<CComMobilityCalib> NewStoredParameterObject<CComMobilityCalib>(const std::string&, LONG);
template TComSmartPtr<CComAnalysisParameters> NewStoredParameterObject<CComAnalysisParameters>(const std::string&,
                                                                                              LONG);
