#include "sequencing/method/MethodArchive.h"

#include <string>

#include "dbase/storecore/DbObjectMgr.h"
#include "dbase/storecore/ObjectTypeCodes.h"
#include "dbase/storecore/PermStgObject.h"
#include "dbase/storecore/ProjectInBlob.h"
#include "dbase/tablestore/Method.h"
#include "dbase/tablestore/ObHeader.h"
#include "dbase/tablestore/TimePgmEvent.h"
#include "platform/base/Archive.h"
#include "platform/base/ArchiveException.h"
#include "platform/base/FixedText.h"
#include "platform/base/Format.h"
#include "system/toolbelt/objects/ObSeqIDList.h"
#include "system/toolbelt/objects/ObjHeader.h"
#include "system/toolbelt/objects/TypedIDs.h"

namespace {

// The fewest bytes one archived event takes: its list order, the fixed columns and two empty
// counted strings.
constexpr std::uint64_t MinimumEventBytes = 82;

bool IsDefaultMethodName(const std::string& name)
{
    for (const char* reserved : {"DefaultStartupMethod", "DefaultShutdownMethod", "DefaultTerminateMethod"}) {
        if (platform::CompareNoCase(name, reserved) == 0)
            return true;
    }
    return false;
}

bool NameIsTaken(const CObSeqIDList& taken, const std::string& name)
{
    for (POSITION position = taken.GetHeadPosition(); position != nullptr;) {
        const CObSeqID* id = taken.GetNext(position);
        if (id != nullptr && id->GetObName() == name && id->GetObType() == OBTYPE_METHOD)
            return true;
    }
    return false;
}

bool NameIsInDatabase(DbConnection& connection, const std::string& name)
{
    ObHeader header(connection);
    header.ClearFilter();
    header.SetstrObName(name.c_str());
    const bool found = header.GetSubsetRows() == DBERR_SUCCESS;
    header.EndFetch();
    return found;
}

// The event count, checked against the bytes that remain.
LONG ReadEventCount(platform::Archive& archive)
{
    std::int32_t count = 0;
    archive >> count;
    if (count < 0 || static_cast<std::uint64_t>(count) > archive.GetBytesRemaining() / MinimumEventBytes)
        throw platform::ArchiveException(platform::ArchiveException::badIndex);
    return count;
}

} // namespace

BOOL ArchiveMethod(DbConnection& connection, platform::Archive& archive, LONG key)
{
    archive << static_cast<std::int32_t>(MethodArchiveFormat);
    ObHeader header(connection);
    if (header.GetRow(key) != DBERR_SUCCESS)
        return FALSE;
    header.SerializeSchemaDescription(archive);
    header.SchemaConformingSerialize(archive);

    Method method(connection);
    if (method.GetRow(key) != DBERR_SUCCESS)
        return FALSE;
    method.Serialize(archive, 0);

    std::int32_t count = 0;
    {
        TimePgmEvent events(connection);
        events.ClearFilter();
        events.SetnIdfMethod(key);
        for (DBERR read = events.GetSubsetRows(); read == DBERR_SUCCESS; read = events.GetNextRow())
            ++count;
    }
    archive << count;
    TimePgmEvent events(connection);
    events.ClearFilter();
    events.SetnIdfMethod(key);
    events.OrderBy(TIMEPGMEVENT_nListOrder);
    for (DBERR read = events.GetSubsetRows(); read == DBERR_SUCCESS; read = events.GetNextRow()) {
        archive << static_cast<std::int32_t>(events.GetnListOrder());
        events.Serialize(archive, 0);
    }
    return TRUE;
}

BOOL RestoreMethod(DbConnection& connection, platform::Archive& archive, LONG& newKey, LONG projectKey,
                   CObSeqIDList* taken)
{
    std::int32_t format = 0;
    archive >> format;
    if (format != MethodArchiveFormat)
        return FALSE;
    // Every row of the method, or none: a damaged archive throws out of the transaction, which
    // then keeps nothing.
    const LONG done = storecore::SaveAsOneTransaction(connection, [&](DbConnection& db) -> LONG {
        ObHeader header(db);
        newKey = header.NcAutonumbernIdObHeader();
        if (newKey == 0)
            return FALSE;
        header.SerializeSchemaDescription(archive);
        header.SchemaConformingSerialize(archive);
        header.SetPrimaryKey(newKey);
        const std::string archivedName = header.GetstrObName();

        if (IsDefaultMethodName(archivedName)) {
            header.DeleteRow();
            newKey = CDbObjectMgr(&db).FindObject(archivedName.c_str(), OBTYPE_METHOD, nullptr);
            Method method(db);
            method.Serialize(archive, 0);
            TimePgmEvent events(db);
            for (LONG count = ReadEventCount(archive); count > 0; --count) {
                std::int32_t order = 0;
                archive >> order;
                events.Serialize(archive, 0);
            }
            return TRUE;
        }

        std::string name = archivedName;
        int counter = 1;
        if (taken != nullptr) {
            while (NameIsTaken(*taken, name))
                name = platform::Format("%s(%d)", archivedName, counter++);
            taken->AddTail(new CMethodID(name.c_str(), db.DatabaseId()));
        } else {
            while (NameIsInDatabase(db, name))
                name = platform::Format("Import(%d) of %s", counter++, archivedName);
        }

        header.SetstrObName(name.c_str());
        header.SetnIdfProjectCreated(projectKey);
        header.SetnIdfProjectLastEdit(projectKey);
        header.SetObAttrFlags(header.GetObAttrFlags() & ~1);
        if (header.UpdateRow() != DBERR_SUCCESS)
            return FALSE;

        Method method(db);
        method.ClearRow();
        method.Serialize(archive, 0);
        method.SetPrimaryKey(newKey);
        if (method.AddNewRow() != DBERR_SUCCESS)
            return FALSE;

        TimePgmEvent events(db);
        for (LONG count = ReadEventCount(archive); count > 0; --count) {
            std::int32_t order = 0;
            archive >> order;
            events.ClearRow();
            events.Serialize(archive, 0);
            events.SetPrimaryKey(newKey, order);
            if (events.AddNewRow() != DBERR_SUCCESS)
                return FALSE;
        }
        CObjHeader scratch;
        SetProjectInBlob(&db, scratch, newKey, projectKey);
        return TRUE;
    });
    return done != 0 ? TRUE : FALSE;
}
