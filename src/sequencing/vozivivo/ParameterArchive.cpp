#include "sequencing/vozivivo/ParameterArchive.h"

#include <memory>
#include <string>

#include "dbase/storecore/DbLock.h"
#include "dbase/storecore/ImportNames.h"
#include "dbase/storecore/PermStgObject.h"
#include "dbase/storecore/ProjectInBlob.h"
#include "dbase/tablestore/DbAnalysisParameters.h"
#include "dbase/tablestore/DbColorCalib.h"
#include "dbase/tablestore/DbMobilityCalib.h"
#include "dbase/tablestore/ObHeader.h"
#include "platform/base/Archive.h"
#include "platform/base/Format.h"
#include "system/toolbelt/objects/ObSeqIDList.h"
#include "system/toolbelt/objects/ObjHeader.h"
#include "system/toolbelt/objects/TypedIDs.h"

namespace {

constexpr std::int32_t OldestFormat = 1;

bool WriteHeader(DbConnection& connection, platform::Archive& archive, LONG key)
{
    ObHeader header(connection);
    if (key == 0 || header.GetRow(key) != DBERR_SUCCESS)
        return false;
    header.SerializeSchemaDescription(archive);
    header.SchemaConformingSerialize(archive);
    return true;
}

template <typename Table>
bool WriteRow(DbConnection& connection, platform::Archive& archive, LONG key)
{
    Table table(connection);
    if (key == 0 || table.GetRow(key) != DBERR_SUCCESS)
        return false;
    table.Serialize(archive, 0);
    return true;
}

// The archived object's name made unique; with a list, the new id is added to it.
template <typename ID>
std::string ImportName(DbConnection& connection, const std::string& stored, CObSeqIDList* taken)
{
    ID id;
    std::string name = stored;
    int counter = 1;
    if (taken != nullptr) {
        while (storecore::NameIsTaken(*taken, name, id.GetObType()))
            name = platform::Format("%s(%d)", stored, counter++);
        id.SetObName(name);
        id.SetDatabaseID(connection.DatabaseId());
        taken->AddTail(id.CloneID().release());
    } else {
        while (storecore::NameIsInDatabase(connection, name))
            name = platform::Format("Import(%d) of %s", counter++, stored);
    }
    return name;
}

// The header under its new key and name, unprotected; false when it cannot be written.
bool PlaceHeader(ObHeader& header, LONG key, const std::string& name)
{
    header.SetPrimaryKey(key);
    header.SetstrObName(name.c_str());
    header.SetObAttrFlags(header.GetObAttrFlags() & ~1);
    return header.UpdateRow() == DBERR_SUCCESS;
}

} // namespace

BOOL ArchiveAnalysisParameters(DbConnection& connection, platform::Archive& archive, LONG key)
{
    archive << static_cast<std::int32_t>(AnalysisParameterArchiveFormat);
    ObHeader header(connection);
    if (header.GetRow(key) != DBERR_SUCCESS || header.GetnIdfCOM_Type() != OBTYPE_ANALYSIS_PARAMETERS)
        return FALSE;
    archive << static_cast<std::int32_t>(OBTYPE_ANALYSIS_PARAMETERS);
    DbAnalysisParameters parameters(connection);
    if (!WriteHeader(connection, archive, key) || parameters.GetRow(key) != DBERR_SUCCESS)
        return FALSE;
    parameters.Serialize(archive, 0);
    const LONG colorKey = parameters.GetnIdfColorCalib();
    const LONG mobilityKey = parameters.GetnIdfMobilityCalib();
    if (!WriteHeader(connection, archive, colorKey) || !WriteRow<DbColorCalib>(connection, archive, colorKey) ||
        !WriteHeader(connection, archive, mobilityKey) ||
        !WriteRow<DbMobilityCalib>(connection, archive, mobilityKey))
        return FALSE;
    return TRUE;
}

bool ReadAnalysisParameterArchive(DbConnection& connection, platform::Archive& archive,
                                  AnalysisParameterArchiveContent& content)
{
    std::int32_t format = 0;
    archive >> format;
    if (format < OldestFormat || format > AnalysisParameterArchiveFormat)
        return false;
    std::int32_t type = OBTYPE_ANALYSIS_PARAMETERS;
    if (format == AnalysisParameterArchiveFormat)
        archive >> type;
    if (type != OBTYPE_ANALYSIS_PARAMETERS)
        return false;
    content.set.Read(connection, archive);
    content.color.Read(connection, archive);
    content.mobility.Read(connection, archive);
    return true;
}

BOOL RestoreAnalysisParameters(DbConnection& connection, platform::Archive& archive, LONG& newKey, LONG projectKey,
                               CObSeqIDList* taken)
{
    AnalysisParameterArchiveContent content;
    if (!ReadAnalysisParameterArchive(connection, archive, content))
        return FALSE;
    ArchivedObject<DbAnalysisParameters>& set = content.set;
    ArchivedObject<DbColorCalib>& color = content.color;
    ArchivedObject<DbMobilityCalib>& mobility = content.mobility;

    // Names are taken on a copy of the list, which replaces it only when the restore commits.
    CObSeqIDList added;
    if (taken != nullptr)
        added = *taken;
    const LONG done = storecore::SaveAsOneTransaction(connection, [&](DbConnection& db) -> LONG {
        CDbLock lock(&db);
        const LONG setKey = ObHeader(db).NcAutonumbernIdObHeader();
        const LONG colorKey = ObHeader(db).NcAutonumbernIdObHeader();
        const LONG mobilityKey = ObHeader(db).NcAutonumbernIdObHeader();
        if (setKey == 0 || colorKey == 0 || mobilityKey == 0)
            return FALSE;
        CObSeqIDList* names = taken != nullptr ? &added : nullptr;
        const std::string setName =
            ImportName<CAnalysisParametersID>(db, set.header->GetstrObName(), names);
        const std::string colorName = ImportName<CColorCalibID>(db, color.header->GetstrObName(), names);
        const std::string mobilityName = ImportName<CMobilityCalibID>(db, mobility.header->GetstrObName(), names);

        set.header->SetnIdfProjectCreated(projectKey);
        set.header->SetnIdfProjectLastEdit(projectKey);
        if (!PlaceHeader(*set.header, setKey, setName) || !PlaceHeader(*color.header, colorKey, colorName))
            return FALSE;
        color.row->SetPrimaryKey(colorKey);
        if (color.row->AddNewRow() != DBERR_SUCCESS || !PlaceHeader(*mobility.header, mobilityKey, mobilityName))
            return FALSE;
        mobility.row->SetPrimaryKey(mobilityKey);
        if (mobility.row->AddNewRow() != DBERR_SUCCESS)
            return FALSE;
        set.row->SetPrimaryKey(setKey);
        set.row->SetnIdfColorCalib(colorKey);
        set.row->SetnIdfMobilityCalib(mobilityKey);
        if (set.row->AddNewRow() != DBERR_SUCCESS)
            return FALSE;
        CObjHeader scratch;
        SetProjectInBlob(&db, scratch, setKey, projectKey);
        newKey = setKey;
        return TRUE;
    });
    if (done == 0)
        return FALSE;
    if (taken != nullptr)
        *taken = added;
    return TRUE;
}
