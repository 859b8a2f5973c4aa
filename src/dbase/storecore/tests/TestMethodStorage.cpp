#include "TestMethodStorage.h"

#include "dbase/storecore/DbLock.h"
#include "dbase/storecore/DbObRelationship.h"
#include "dbase/storecore/DbObjectMgr.h"
#include "dbase/storecore/ObSeqDbID.h"
#include "dbase/storecore/ObjHeaderPermStg.h"
#include "dbase/storecore/ProjectInBlob.h"
#include "dbase/tablestore/Method.h"
#include "dbase/tablestore/TimePgmEvent.h"
#include "inc/ErrorReport.h"
#include "platform/base/ArchiveException.h"
#include "system/toolbelt/objects/MemArchive.h"
#include "system/toolbelt/objects/ObjHeader.h"

namespace persisttest {

CTestMethod::CTestMethod() = default;

std::unique_ptr<CObSeqID> CTestMethod::CreateObjID(const CObSeqID* id) const
{
    auto made = std::make_unique<CMethodID>();
    if (id != nullptr) {
        id->CopyID(*made);
        made->SetObType(OBTYPE_METHOD);
    }
    return made;
}

CTestMethodStorage& CTestMethod::Storage()
{
    return *static_cast<CTestMethodStorage*>(GetImpObjectPtr(StorageKey));
}

std::unique_ptr<CBaseImpObject> CTestMethod::CreateImpObject(LONG key)
{
    if (key != StorageKey)
        return nullptr;
    auto storage = std::make_unique<TComObject<CTestMethodStorage>>();
    storage->Init(this);
    return storage;
}

MethodPtr NewMethod(const std::string& name, LONG databaseId, std::vector<TimeEvent> events)
{
    MethodPtr method(new TComObject<CTestMethod>());
    method->Init(nullptr);
    method->m_id.SetObName(name);
    method->m_id.SetDatabaseID(databaseId);
    method->events = std::move(events);
    return method;
}

CTestMethod& CTestMethodStorage::Method()
{
    return *static_cast<CTestMethod*>(GetOwner());
}

LONG CTestMethodStorage::Load(DbConnection* connection)
{
    m_pDbConnection = InitDbConnection(connection != nullptr ? connection : m_pDbConnection);
    if (m_pDbConnection == nullptr)
        return 0;
    CDbLock lock(m_pDbConnection);
    CTestMethod& method = Method();
    const LONG key = FindObject(m_pDbConnection, method.m_id);
    if (key == 0)
        return 0;
    if (CObjHeaderPermStg().SetHeader(method.GetObjHeader()).SetRecordID(key).Load(m_pDbConnection) == 0)
        return 0;
    ::Method row(*m_pDbConnection);
    if (row.GetRow(key) != DBERR_SUCCESS)
        return 0;
    method.capFillRequired = row.GetbCapFillRequired();
    method.galvoAlignRequired = row.GetbGalvoAlignRequired();

    std::vector<TimeEvent> events;
    TimePgmEvent table(*m_pDbConnection);
    table.ClearFilter();
    table.SetnIdfMethod(key);
    table.OrderBy(TIMEPGMEVENT_nListOrder);
    for (DBERR read = table.GetSubsetRows(); read == DBERR_SUCCESS; read = table.GetNextRow())
        events.push_back({table.GetEvent(), table.GetTime_m_Value(), table.GetszComment()});
    method.events = std::move(events);
    lastKey = key;
    method.SetLoaded(TRUE);
    method.SetModified(FALSE);
    return 1;
}

LONG CTestMethodStorage::Save(DbConnection* connection)
{
    m_pDbConnection = InitDbConnection(connection != nullptr ? connection : m_pDbConnection);
    if (m_pDbConnection == nullptr)
        return 0;
    CTestMethod& method = Method();
    const auto step = [this](const std::string& what) {
        if (saveHook)
            saveHook(what);
    };
    const auto writes = [&](DbConnection& db) -> LONG {
        LONG key = FindObject(&db, method.m_id);
        const int isNew = key == 0 ? 1 : 0;
        if (isNew) {
            std::unique_ptr<CDbObRelationship> parent;
            if (method.parent)
                parent = std::make_unique<CDbObRelationship>(EREL_PARENT, *method.parent);
            key = CDbObjectMgr(&db).CreateHeader(CObSeqDbID(method.m_id), parent.get());
        }
        step("header row");
        if (CObjHeaderPermStg().SetHeader(method.GetObjHeader()).SetRecordID(key).SetNewObject(isNew).Save(&db) == 0)
            return 0;
        step("header blob");

        ::Method row(db);
        const bool exists = row.GetRow(key) == DBERR_SUCCESS;
        if (!exists) {
            row.ClearRow();
            row.SetPrimaryKey(key);
        }
        row.SetbCapFillRequired(method.capFillRequired);
        row.SetbGalvoAlignRequired(method.galvoAlignRequired);
        if ((exists ? row.UpdateRow() : row.AddNewRow()) != DBERR_SUCCESS)
            return 0;
        step("method");

        TimePgmEvent table(db);
        table.ClearFilter();
        table.SetnIdfMethod(key);
        if (table.DeleteSubsetRows() != DBERR_SUCCESS)
            return 0;
        for (std::size_t i = 0; i < method.events.size(); ++i) {
            const TimeEvent& event = method.events[i];
            table.ClearRow();
            table.SetPrimaryKey(key, static_cast<std::int32_t>(i * 10));
            table.SetEvent(event.event);
            table.SetTime_m_Value(event.seconds);
            table.SetszComment(event.comment.c_str());
            if (table.AddNewRow() != DBERR_SUCCESS)
                return 0;
            step("event " + std::to_string(i));
        }
        lastKey = key;
        return 1;
    };
    try {
        if (storecore::SaveAsOneTransaction(*m_pDbConnection, writes) == 0)
            return 0;
    } catch (const YxeException&) {
        YxErr.Flush();
        return 0;
    }
    method.SetModified(FALSE);
    return 1;
}

LONG CTestMethodStorage::CloneObject(TComSmartPtr<CBaseObject>& target)
{
    auto* other = dynamic_cast<CTestMethod*>(target.Get());
    if (other == nullptr)
        return 0;
    const CTestMethod& method = Method();
    other->capFillRequired = method.capFillRequired;
    other->galvoAlignRequired = method.galvoAlignRequired;
    other->events = method.events;
    return 1;
}

int CTestMethodStorage::ExportToYxFile(const char* path)
{
    CTestMethod& method = Method();
    CMemArchive archive(0);
    method.GetObjHeader()->Serialize(archive);
    archive << std::string_view(method.m_id.GetObName()) << method.capFillRequired << method.galvoAlignRequired
            << static_cast<std::int32_t>(method.events.size());
    for (const TimeEvent& event : method.events)
        archive << event.event << event.seconds << std::string_view(event.comment);
    std::string file = path;
    return SaveToDisk(file, archive, OBTYPE_METHOD, 0);
}

int CTestMethodStorage::ImportFromYxFile(const char* path, LONG projectId)
{
    CMemArchive archive(1);
    if (LoadFromDisk(path, archive, OBTYPE_METHOD) == 0)
        return 0;
    CTestMethod& method = Method();
    try {
        method.GetObjHeader()->Serialize(archive);
        std::string name;
        std::int32_t count = 0;
        archive >> name >> method.capFillRequired >> method.galvoAlignRequired >> count;
        // Each event takes at least 13 bytes: a bad count cannot make us allocate more than that.
        if (count < 0 || static_cast<DWORD>(count) > archive.GetSizeOfDataRemaining() / 13)
            return 0;
        method.events.assign(static_cast<std::size_t>(count), TimeEvent{});
        for (TimeEvent& event : method.events)
            archive >> event.event >> event.seconds >> event.comment;
        method.m_id.SetObName(name);
    } catch (const platform::ArchiveException&) {
        return 0;
    }
    m_pDbConnection = InitDbConnection(m_pDbConnection);
    if (m_pDbConnection == nullptr)
        return 0;
    return storecore::SaveAsOneTransaction(*m_pDbConnection, [&](DbConnection& db) -> LONG {
        if (Save(&db) == 0)
            return 0;
        SetProjectInBlob(&db, *method.GetObjHeader(), lastKey, projectId);
        return 1;
    });
}

} // namespace persisttest
