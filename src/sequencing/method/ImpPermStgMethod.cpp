#include "sequencing/method/ImpPermStgMethod.h"

#include <string>

#include "dbase/rowbase/DbConnection.h"
#include "dbase/storecore/DbBaseObjectMgr.h"
#include "dbase/storecore/DbLock.h"
#include "dbase/storecore/DbObjectMgr.h"
#include "dbase/storecore/MruSave.h"
#include "dbase/storecore/ObjHeaderPermStg.h"
#include "dbase/storecore/PermStgObject.h"
#include "dbase/tablestore/Method.h"
#include "dbase/tablestore/TimePgmEvent.h"
#include "inc/ErrorReport.h"
#include "platform/base/ArchiveException.h"
#include "platform/base/FixedText.h"
#include "sequencing/method/ComMethod.h"
#include "sequencing/method/ImpOutputMethod.h"
#include "sequencing/method/MethodArchive.h"
#include "sequencing/method/TimePgmEventRow.h"
#include "sequencing/method/VazTimePgmEvents.h"
#include "system/toolbelt/objects/MemArchive.h"
#include "sequencing/method/ProtocolbookModule.h"

const _tagTIMEPGMEVENT g_StartupTimePgm[] = {309, 311, 6115, 16, 0};
const _tagTIMEPGMEVENT g_ShutdownTimePgm[] = {17, 16, 0};
const _tagTIMEPGMEVENT g_TerminateTimePgm[] = {9, 11, 1615, 17, 16, 0};
const _tagTIMEPGMEVENT g_GeneralTimePgm[] = {4, 5, 3, 6, 115, 2, 1, 114, 9, 11, 6115, 16, 0};

namespace {

const _tagTIMEPGMEVENT* BuiltInProgramFor(const std::string& name)
{
    if (name.find("Startup") != std::string::npos)
        return g_StartupTimePgm;
    if (name.find("Shutdown") != std::string::npos)
        return g_ShutdownTimePgm;
    if (name.find("Terminate") != std::string::npos)
        return g_TerminateTimePgm;
    return g_GeneralTimePgm;
}

// The event of a built-in code with its parameter applied; null for an identifier outside 1 to 20.
CVazTimePgmEvent* DecodeBuiltIn(_tagTIMEPGMEVENT code)
{
    const LONG id = code <= 21 ? code : code % 100;
    const LONG parameter = code <= 21 ? 0 : code / 100 - 1;
    CVazTimePgmEvent* event = id >= 1 && id <= 20 ? CreateVazTimePgmEvent(id) : nullptr;
    if (event == nullptr || code <= 21)
        return event;
    switch (id) {
    case TPE_MANIFOLD_PURGE: static_cast<CVazManifoldPurgeEvent*>(event)->m_nCycleCount = parameter; break;
    case TPE_CAP_FILL: static_cast<CVazCapFillEvent*>(event)->m_nCycleCount = parameter; break;
    case TPE_DATA_COLLECTION:
        static_cast<CVazDataCollectionEvent*>(event)->m_bDataCollectionOn = parameter > 0 ? TRUE : FALSE;
        break;
    case TPE_PAUSE: event->Duration.m_Value = parameter; break;
    default: break;
    }
    return event;
}

// The rows carry no embedded-pause flag: a saved event had one exactly when a Pause row follows
// it. Without this, a denature saved without its pause would come back with the kind's default
// pause of 60 s.
void KeepStoredEmbeddedPauses(CVazTimePgmEventList& list)
{
    for (POSITION position = list.GetHeadPosition(); position != nullptr;) {
        CVazTimePgmEvent* event = CVazTimePgmEventList::Vaz(list.GetNext(position));
        const CTimePgmEvent* next = position != nullptr ? list.GetAt(position) : nullptr;
        if (event->bEmbeddedPause != 0 && (next == nullptr || next->Event != TPE_PAUSE))
            event->bEmbeddedPause = 0;
    }
}

} // namespace

void BuildFakeTimePgm(const _tagTIMEPGMEVENT* codes, CVazTimePgmEventList& list)
{
    double time = -1.0;
    LONG phase = PHASE_INITIAL;
    for (; *codes != 0; ++codes) {
        CVazTimePgmEvent* event = DecodeBuiltIn(*codes);
        if (event == nullptr)
            continue;
        if (event->Event == TPE_INJECTION)
            time = 0.0;
        if (event->Event == TPE_DATA_COLLECTION && static_cast<CVazDataCollectionEvent*>(event)->m_bDataCollectionOn == 0)
            time = -1.0;
        if (event->Event == TPE_SEPARATION)
            phase = PHASE_DATA;
        else if (time < 0.0)
            phase = phase >= PHASE_DATA ? PHASE_POST_DATA_TAIL : PHASE_INITIAL;
        else if (phase == PHASE_INITIAL)
            phase = PHASE_STARTED;
        else if (phase == PHASE_DATA)
            phase = PHASE_POST_DATA;
        event->Time.m_Value = time;
        event->bValid = 1;
        if (time >= 0.0) {
            event->Time.m_Type = 1;
            event->dAbsoluteStart = time;
            time += event->Duration.m_Value;
            event->dAbsoluteStop = time;
        } else {
            event->Time.m_Type = 0;
            event->dAbsoluteStart = 0.0;
            event->dAbsoluteStop = 0.0;
        }
        event->CollectionState = phase;
        list.AddTail(event);
    }
}

void CImpPermStgMethod::Init()
{
    auto* method = new TMethodComObject<CComMethod>();
    method->Init(this);
    Init(method);
}

void CImpPermStgMethod::Init(CComMethod* method)
{
    CBasePermStgObject::Init(method);
}

CComMethod* CImpPermStgMethod::GetMethod() const
{
    return static_cast<CComMethod*>(GetOwner());
}

TComSmartPtr<CComMethod>& CImpPermStgMethod::GetMethodPtr()
{
    return GetMethod()->GetMethodPtr();
}

TComSmartPtr<CImpOutputMethod> CImpPermStgMethod::GetOutputPtr()
{
    return GetMethod()->GetOutputPtr();
}

void CImpPermStgMethod::DisplayProperties()
{
    if (GetMethod() != nullptr)
        GetMethod()->DisplayProperties();
}

LONG CImpPermStgMethod::Erase()
{
    CComMethod* method = GetMethod();
    if (method == nullptr)
        return 0;
    CMethodID kept;
    GetObjectID(kept);
    const LONG result = method->Erase();
    SetObjectID(kept);
    return result;
}

LONG CImpPermStgMethod::SetObjectID(const CObSeqID& id)
{
    if (CObSeqID* own = GetBaseID()) {
        *own = id;
        ValidateComName(*own);
    }
    return 0;
}

LONG CImpPermStgMethod::GetObjectID(CObSeqID& out)
{
    if (const CObSeqID* own = GetBaseID())
        out = *own;
    return 0;
}

int CImpPermStgMethod::IsObjectPresent(const CObSeqID* id)
{
    return CPermStgObject::IsObjectPresent(id != nullptr ? id : GetBaseID());
}

LONG CImpPermStgMethod::Load(DbConnection* connection)
{
    CComMethod* method = GetMethod();
    if (method == nullptr)
        return METHOD_NO_OWNER;
    method->Erase();
    if (const LONG erased = Erase(); erased != 0)
        return erased;
    m_pDbConnection = InitDbConnection(connection != nullptr ? connection : m_pDbConnection);
    if (m_pDbConnection == nullptr)
        return METHOD_NOT_FOUND;
    const std::string name = method->GetMethodID().GetObName();
    try {
        CDbLock lock(m_pDbConnection);
        const LONG key = CDbObjectMgr(m_pDbConnection).FindObject(name.c_str(), OBTYPE_METHOD, nullptr);
        if (key == 0) {
            if (name == "DefaultTerminateMethod" || name == "DefaultShutdownMethod")
                return FakeLoad(nullptr);
            return METHOD_NOT_FOUND;
        }
        if (CObjHeaderPermStg().SetRecordID(key).SetHeader(method->GetObjHeader()).Load(m_pDbConnection) == 0)
            YxErr << "Error loading object header. " << YxeThrow;
        LoadTimePgmEventList(*m_pDbConnection, key);
        CMruSave mru(method->GetMethodID());
        m_lastKey = key;
    } catch (const std::exception& error) {
        YxErr << "Critical error in CImpPermStgMethod::Load() : " << error << YxeReport;
        return METHOD_LOAD_FAILED;
    }
    method->SetModified(FALSE);
    method->SetLoaded(TRUE);
    return 0;
}

void CImpPermStgMethod::LoadTimePgmEventList(DbConnection& connection, LONG key)
{
    CVazTimePgmEventList list;
    TimePgmEvent row(connection);
    row.ClearFilter();
    row.SetnIdfMethod(key);
    row.OrderBy(TIMEPGMEVENT_nListOrder);
    for (DBERR read = row.GetSubsetRows(); read == DBERR_SUCCESS; read = row.GetNextRow()) {
        CVazTimePgmEvent* event = CreateVazTimePgmEvent(row.GetEvent());
        if (event == nullptr) {
            LogEventForDebugging("Unknown time program event ID in database: %d", row.GetEvent());
            continue;
        }
        ReadEventRow(row, *event);
        list.AddTail(event);
    }
    KeepStoredEmbeddedPauses(list);
    list.RemoveEmbeddedPauses();
    GetMethod()->SetTimePgmEventList(list);
}

LONG CImpPermStgMethod::Save(DbConnection* connection)
{
    CComMethod* method = GetMethod();
    if (method == nullptr)
        return METHOD_NO_OWNER;
    m_pDbConnection = InitDbConnection(connection != nullptr ? connection : m_pDbConnection);
    if (m_pDbConnection == nullptr)
        return METHOD_SAVE_FAILED;
    const std::string name = method->GetMethodID().GetObName();
    LONG savedKey = 0;
    try {
        const LONG saved = storecore::SaveAsOneTransaction(*m_pDbConnection, [&](DbConnection& db) -> LONG {
            CDbObjectMgr objects(&db);
            LONG key = objects.FindObject(name.c_str(), OBTYPE_METHOD, nullptr);
            const int isNew = key == 0 ? 1 : 0;
            if (isNew != 0) {
                key = objects.CreateHeader(name.c_str(), OBTYPE_METHOD, nullptr, nullptr, nullptr, nullptr);
                if (key == 0)
                    YxErr << "Error saving object header. " << YxeThrow;
            }
            Step("header row");
            if (CObjHeaderPermStg().SetNewObject(isNew).SetRecordID(key).SetHeader(method->GetObjHeader()).Save(&db) ==
                0)
                YxErr << "Error saving object header. " << YxeThrow;
            Step("header");

            Method row(db);
            const bool exists = row.GetRow(key) == DBERR_SUCCESS;
            row.ClearRow();
            row.SetPrimaryKey(key);
            if ((exists ? row.UpdateRow() : row.AddNewRow()) != DBERR_SUCCESS)
                YxErr << "Error saving the method row. " << YxeThrow;
            Step("method");
            SaveTimePgmEventList(db, key);
            savedKey = key;
            return 1;
        });
        if (saved == 0)
            YxErr << "The method's transaction was not committed. " << YxeThrow;
    } catch (const std::exception& error) {
        YxErr << "Critical error in CImpPermStgMethod::Save() : " << error << YxeReport;
        return METHOD_SAVE_FAILED;
    }
    CMruSave mru(method->GetMethodID());
    m_lastKey = savedKey;

    std::string project;
    GetProjectString(project);
    if (!project.empty() && platform::CompareNoCase(project, "NONE") != 0)
        CDbObjectMgr(m_pDbConnection).SetProjectName(method->GetMethodID(), project.c_str(), TRUE);
    method->SetModified(FALSE);
    method->SetLoaded(TRUE);
    return 0;
}

void CImpPermStgMethod::SaveTimePgmEventList(DbConnection& connection, LONG key)
{
    CVazTimePgmEventList list;
    GetMethod()->GetTimePgmEventList(list);
    list.AddEmbeddedPauses();
    TimePgmEvent row(connection);
    // A shortened program must leave no rows of the longer one behind.
    row.ClearFilter();
    row.SetnIdfMethod(key);
    if (row.DeleteSubsetRows() != DBERR_SUCCESS)
        YxErr << "Error removing the old time program. " << YxeThrow;
    LONG order = 0;
    for (POSITION position = list.GetHeadPosition(); position != nullptr; order += 10) {
        const auto* event = CVazTimePgmEventList::Vaz(list.GetNext(position));
        row.ClearFilter();
        row.ClearRow();
        row.SetPrimaryKey(key, order);
        WriteEventRow(*event, row);
        LogEventForDebugging("CImpPermStgMethod::saveTimePgmEventList(long nIdMethod = %d)\n", key);
        if (row.AddNewRow() != DBERR_SUCCESS)
            YxErr << "Error saving a time program event. " << YxeThrow;
        Step("event " + std::to_string(order / 10));
    }
}

LONG CImpPermStgMethod::CloneObject(TComSmartPtr<CBaseObject>& source)
{
    if (source.IsEmpty())
        return 0;
    auto* other = dynamic_cast<CComMethod*>(source.Get());
    if (other == nullptr || source->GetObjType() != CBaseImpObject::GetObjType())
        return METHOD_WRONG_TYPE;
    CImpPermStgMethod* otherStorage = other->GetStorage();
    if (otherStorage == nullptr)
        return METHOD_WRONG_TYPE;
    CComMethod* method = GetMethod();
    LONG result = Erase();
    CMethodID id;
    const LONG got = otherStorage->GetObjectID(id);
    const LONG set = SetObjectID(id);
    method->SetLoaded(otherStorage->IsObjectLoaded());
    CVazTimePgmEventList list;
    const LONG read = other->GetTimePgmEventList(list);
    const LONG written = read == 0 ? method->SetTimePgmEventList(list) : read;
    for (LONG step : {got, set, read, written}) {
        if (result == 0)
            result = step;
    }
    return result;
}

LONG CImpPermStgMethod::FakeLoad(const _tagTIMEPGMEVENT* codes)
{
    CComMethod* method = GetMethod();
    if (method == nullptr)
        return METHOD_NO_OWNER;
    if (codes == nullptr)
        codes = BuiltInProgramFor(method->GetMethodID().GetObName());
    Erase();
    CVazTimePgmEventList list;
    BuildFakeTimePgm(codes, list);
    method->SetTimePgmEventList(list);
    method->SetModified(FALSE);
    method->SetLoaded(TRUE);
    return 0;
}

int CImpPermStgMethod::ExportToYxFile(const char* path)
{
    std::string file = path != nullptr ? path : "";
    return ExportToYxFile(file);
}

int CImpPermStgMethod::ExportToYxFile(std::string& path)
{
    CComMethod* method = GetMethod();
    if (method == nullptr)
        return FALSE;
    m_pDbConnection = InitDbConnection(nullptr);
    if (m_pDbConnection == nullptr || !m_pDbConnection->IsOpen())
        return FALSE;
    CMemArchive archive(0);
    {
        CDbLock lock(m_pDbConnection);
        const LONG key = FindObject(m_pDbConnection, method->GetMethodID());
        if (key == 0 || ArchiveMethod(*m_pDbConnection, archive, key) == 0)
            return FALSE;
    }
    std::string file = path;
    StickOnAppropriateYxExtension(path, OBTYPE_METHOD);
    return SaveToDisk(file, archive, OBTYPE_METHOD, 0);
}

int CImpPermStgMethod::ImportFromYxFile(const char* path, LONG projectId)
{
    std::string file = path != nullptr ? path : "";
    return ImportFromYxFile(file, projectId);
}

int CImpPermStgMethod::ImportFromYxFile(std::string& path, LONG projectId)
{
    const std::size_t dot = path.rfind('.');
    if (dot != std::string::npos && dot != 0)
        path.resize(dot);
    path += ".YXM";
    CMemArchive archive(1);
    if (LoadFromDisk(path.c_str(), archive, OBTYPE_METHOD) == 0)
        return FALSE;
    m_pDbConnection = InitDbConnection(nullptr);
    if (m_pDbConnection == nullptr || !m_pDbConnection->IsOpen())
        return FALSE;
    try {
        LONG newKey = 0;
        return RestoreMethod(*m_pDbConnection, archive, newKey, projectId, nullptr);
    } catch (const platform::ArchiveException&) {
        return FALSE;
    }
}
