#include "sequencing/method/MethodArchive.h"

#include <string>

#include "dbase/storecore/DbLock.h"
#include "dbase/storecore/DbObjectMgr.h"
#include "dbase/storecore/ImportNames.h"
#include "dbase/storecore/ObjectTypeCodes.h"
#include "dbase/storecore/PermStgObject.h"
#include "dbase/storecore/ProjectInBlob.h"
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

// The event count, checked against the bytes that remain.
LONG ReadEventCount(platform::Archive& archive)
{
    std::int32_t count = 0;
    archive >> count;
    if (count < 0 || static_cast<std::uint64_t>(count) > archive.GetBytesRemaining() / MinimumEventBytes)
        throw platform::ArchiveException(platform::ArchiveException::badIndex);
    return count;
}

TIMEPGMEVENTROW RowOf(TimePgmEvent& event, std::int32_t order)
{
    TIMEPGMEVENTROW row;
    row.nListOrder = order;
    row.bSampleTblEntry = event.GetbSampleTblEntry();
    row.BufferLocation = event.GetBufferLocation();
    row.bValid = event.GetbValid();
    row.CollectionState = event.GetCollectionState();
    row.dAbsoluteStart = event.GetdAbsoluteStart();
    row.dAbsoluteStop = event.GetdAbsoluteStop();
    row.Duration_m_Unit = event.GetDuration_m_Unit();
    row.Duration_m_Value = event.GetDuration_m_Value();
    row.Event = event.GetEvent();
    row.InjectionLocation = event.GetInjectionLocation();
    row.PurgeLocation = event.GetPurgeLocation();
    row.RampTime_m_Unit = event.GetRampTime_m_Unit();
    row.RampTime_m_Value = event.GetRampTime_m_Value();
    platform::CopyToField(row.strSubclassData, event.GetstrSubclassData());
    platform::CopyToField(row.szComment, event.GetszComment());
    row.Time_m_bStartTime = event.GetTime_m_bStartTime();
    row.Time_m_Type = event.GetTime_m_Type();
    row.Time_m_Unit = event.GetTime_m_Unit();
    row.Time_m_Value = event.GetTime_m_Value();
    return row;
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

void ReadMethodArchive(DbConnection& connection, platform::Archive& archive, MethodArchiveContent& content)
{
    content.header = std::make_unique<ObHeader>(connection);
    content.header->ClearRow();
    content.header->SerializeSchemaDescription(archive);
    content.header->SchemaConformingSerialize(archive);
    content.method = std::make_unique<Method>(connection);
    content.method->ClearRow();
    content.method->Serialize(archive, 0);
    TimePgmEvent event(connection);
    content.events.clear();
    for (LONG count = ReadEventCount(archive); count > 0; --count) {
        std::int32_t order = 0;
        archive >> order;
        event.ClearRow();
        event.Serialize(archive, 0);
        content.events.push_back(RowOf(event, order));
    }
}

BOOL RestoreMethod(DbConnection& connection, platform::Archive& archive, LONG& newKey, LONG projectKey,
                   CObSeqIDList* taken)
{
    std::int32_t format = 0;
    archive >> format;
    if (format != MethodArchiveFormat)
        return FALSE;
    // The whole archive is read first: a damaged one throws before anything is written.
    MethodArchiveContent content;
    ReadMethodArchive(connection, archive, content);
    ObHeader& header = *content.header;
    const std::string archivedName = header.GetstrObName();
    if (IsDefaultMethodName(archivedName)) {
        CDbLock lock(&connection);
        newKey = CDbObjectMgr(&connection).FindObject(archivedName.c_str(), OBTYPE_METHOD, nullptr);
        return TRUE;
    }
    const LONG done = storecore::SaveAsOneTransaction(connection, [&](DbConnection& db) -> LONG {
        newKey = ObHeader(db).NcAutonumbernIdObHeader();
        if (newKey == 0)
            return FALSE;
        std::string name = archivedName;
        int counter = 1;
        if (taken != nullptr) {
            while (storecore::NameIsTaken(*taken, name, OBTYPE_METHOD))
                name = platform::Format("%s(%d)", archivedName, counter++);
        } else {
            while (storecore::NameIsInDatabase(db, name))
                name = platform::Format("Import(%d) of %s", counter++, archivedName);
        }

        header.SetPrimaryKey(newKey);
        header.SetstrObName(name.c_str());
        header.SetnIdfProjectCreated(projectKey);
        header.SetnIdfProjectLastEdit(projectKey);
        header.SetObAttrFlags(header.GetObAttrFlags() & ~1);
        if (header.UpdateRow() != DBERR_SUCCESS)
            return FALSE;
        content.method->SetPrimaryKey(newKey);
        if (content.method->AddNewRow() != DBERR_SUCCESS)
            return FALSE;
        for (TIMEPGMEVENTROW& event : content.events)
            event.nIdfMethod = newKey;
        TimePgmEvent events(db);
        if (!content.events.empty() &&
            events.AddNewRows(content.events.data(), static_cast<int>(content.events.size())) != DBERR_SUCCESS)
            return FALSE;
        CObjHeader scratch;
        SetProjectInBlob(&db, scratch, newKey, projectKey);
        if (taken != nullptr)
            taken->AddTail(new CMethodID(name.c_str(), db.DatabaseId()));
        return TRUE;
    });
    return done != 0 ? TRUE : FALSE;
}
