#include "sequencing/rawtrace/TraceObjectStorage.h"

#include <string_view>

#include "dbase/rowbase/DbConnection.h"
#include "dbase/storecore/DbLock.h"
#include "dbase/storecore/DbObjectMgr.h"
#include "dbase/storecore/ObSeqDbID.h"
#include "dbase/storecore/ObjHeaderPermStg.h"
#include "dbase/storecore/ObjectFile.h"
#include "dbase/storecore/PermStgObject.h"
#include "dbase/storecore/ProjectInBlob.h"
#include "dbase/tablestore/OgramData.h"
#include "inc/ErrorReport.h"
#include "platform/base/Archive.h"
#include "platform/base/ArchiveException.h"
#include "sequencing/rawtrace/ComOgramData.h"
#include "sequencing/rawtrace/ImpPermStgSampleData.h"
#include "sequencing/rawtrace/OgramDataStorage.h"
#include "sequencing/rawtrace/RawSampleRecords.h"
#include "sequencing/rawtrace/SampleDataHeader.h"
#include "sequencing/rawtrace/TraceArchiveRows.h"
#include "system/toolbelt/objects/MemArchive.h"
#include "system/toolbelt/objects/ObSeqID.h"

namespace {

constexpr LONG GalvoScanObjectType = 10006;
constexpr std::int32_t GalvoScanFileVersion = 1;

} // namespace

const CTraceObjectStorage::Kind CTraceObjectStorage::Analysed = {RAWDATATYPE_ANALYSED, ANALYSED_LOAD_FAILED,
                                                                 ANALYSED_SAVE_FAILED, "CImpPermStgDuderData"};
const CTraceObjectStorage::Kind CTraceObjectStorage::GalvoScan = {RAWDATATYPE_GALVOSCAN, GALVOSCAN_LOAD_FAILED,
                                                                  GALVOSCAN_SAVE_FAILED, "CImpPermStgGalvoScanData"};

LONG CTraceObjectStorage::Load(DbConnection* connection, const CObSeqID& id)
{
    if (IsLaboratoryObject(id))
        return RAWTRACE_MISSING_PART;
    if (connection == nullptr)
        return TRACEOBJECT_NOT_FOUND;
    ogram_.ClearData(TRUE);
    ogram_.SetRawDataType(kind_.rawDataType);
    try {
        CDbLock lock(connection);
        const LONG key = CDbObjectMgr(connection).FindObject(CObSeqDbID(id), nullptr);
        if (key == 0)
            return TRACEOBJECT_NOT_FOUND;
        if (header_ != nullptr &&
            CObjHeaderPermStg().SetRecordID(key).SetHeader(header_).Load(connection) == 0)
            YxErr << "Error loading object header. " << YxeThrow;
        COgramDataStorage trace(&ogram_);
        trace.load_OGramData(connection, key, 1);
        trace.load_DataSetDefs(connection, key);
    } catch (const std::exception& error) {
        YxErr << "Critical error in " << kind_.className << "::Load(): " << error << YxeReport;
        return kind_.loadFailed;
    }
    ogram_.SetModified(FALSE);
    ogram_.SetLoaded(TRUE);
    return 0;
}

LONG CTraceObjectStorage::Save(DbConnection* connection, const CObSeqID& id)
{
    if (IsLaboratoryObject(id))
        return RAWTRACE_MISSING_PART;
    if (connection == nullptr)
        return kind_.saveFailed;
    try {
        const LONG saved = storecore::SaveAsOneTransaction(*connection, [&](DbConnection& db) -> LONG {
            CDbObjectMgr objects(&db);
            const CObSeqDbID dbId(id);
            LONG key = objects.FindObject(dbId, nullptr);
            const int isNew = key == 0 ? 1 : 0;
            if (isNew != 0) {
                key = objects.CreateHeader(dbId);
                if (key == 0)
                    YxErr << "Error saving object header. " << YxeThrow;
            }
            if (header_ != nullptr &&
                CObjHeaderPermStg().SetNewObject(isNew).SetRecordID(key).SetHeader(header_).Save(&db) == 0)
                YxErr << "Error saving object header. " << YxeThrow;
            COgramDataStorage trace(&ogram_);
            trace.save_OGramData(&db, key);
            trace.save_DataSetDefs(&db, key);
            return 1;
        });
        if (saved == 0)
            YxErr << "The transaction was not committed. " << YxeThrow;
    } catch (const std::exception& error) {
        YxErr << kind_.className << "::Save() critical error: " << error << YxeReport;
        return kind_.saveFailed;
    }
    ogram_.SetModified(FALSE);
    ogram_.SetLoaded(TRUE);
    return 0;
}

BOOL ExportGalvoScanToYxFile(DbConnection& connection, const CObSeqID& id, std::string& path)
{
    CMemArchive archive(0);
    {
        CDbLock lock(&connection);
        const LONG key = CDbObjectMgr(&connection).FindObject(CObSeqDbID(id), nullptr);
        if (key == 0)
            return FALSE;
        archive << GalvoScanFileVersion;
        if (!tracearchive::WriteHeaderRow(connection, archive, key))
            return FALSE;
        OgramData trace(connection);
        if (trace.GetRow(key) != DBERR_SUCCESS)
            return FALSE;
        trace.Serialize(archive, 0);
        tracearchive::WriteDataSetRows(connection, archive, key);
    }
    const BYTE* data = archive.GetDataPtr();
    const std::string_view bytes(reinterpret_cast<const char*>(data), data != nullptr ? archive.GetDataSize() : 0);
    return storecore::SaveObjectFile(path, bytes, GalvoScanObjectType, 0) != 0 ? TRUE : FALSE;
}

bool ReadGalvoScanArchive(DbConnection& connection, platform::Archive& archive, ObHeader& header, OgramData& trace,
                          tracearchive::DataSetRows& sets)
{
    std::int32_t version = 0;
    archive >> version;
    if (version != GalvoScanFileVersion)
        return false;
    tracearchive::ReadHeaderRow(archive, header);
    trace.ClearRow();
    trace.Serialize(archive, 0);
    sets = tracearchive::ReadDataSetRows(connection, archive);
    return true;
}

BOOL ImportGalvoScanFromYxFile(DbConnection& connection, std::string& path, LONG projectKey)
{
    storecore::StickOnObjectFileExtension(path, GalvoScanObjectType);
    CMemArchive archive(1);
    if (storecore::LoadObjectFile(path.c_str(), archive, GalvoScanObjectType) == 0)
        return FALSE;
    try {
        // The whole file is read first: a damaged one throws before anything is written.
        ObHeader header(connection);
        OgramData trace(connection);
        tracearchive::DataSetRows sets;
        if (!ReadGalvoScanArchive(connection, archive, header, trace, sets))
            return FALSE;
        const std::string archivedName = header.GetstrObName();
        const LONG type = header.GetnIdfCOM_Type();
        const LONG done = storecore::SaveAsOneTransaction(connection, [&](DbConnection& db) -> LONG {
            const LONG key = ObHeader(db).NcAutonumbernIdObHeader();
            if (key == 0 ||
                !tracearchive::CompleteHeaderRow(header, key, tracearchive::UniqueName(db, archivedName, type),
                                                 projectKey))
                return FALSE;
            trace.SetPrimaryKey(key);
            if (trace.AddNewRow() != DBERR_SUCCESS || !tracearchive::InsertDataSetRows(sets, key))
                return FALSE;
            CSampleDataHeader reader;
            SetProjectInBlob(&db, reader, key, projectKey);
            return TRUE;
        });
        return done != 0 ? TRUE : FALSE;
    } catch (const platform::ArchiveException&) {
        return FALSE;
    }
}
