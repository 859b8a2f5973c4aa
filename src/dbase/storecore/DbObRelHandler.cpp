#include "dbase/storecore/DbObRelHandler.h"

#include <map>
#include <mutex>
#include <string>

#include "dbase/storecore/DbBaseObjectMgr.h"
#include "dbase/storecore/DbObjectMgr.h"
#include "dbase/storecore/ObjHeaderPermStg.h"
#include "dbase/storecore/Storekeeper.h"
#include "inc/Persistence.h"
#include "platform/com/ComPtr.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/Prompter.h"
#include "system/toolbelt/objects/ComSmartPtr.h"
#include "system/toolbelt/objects/ObSeqID.h"

namespace {

// The registry of handlers by type code. Entries are replaced, never erased, so the address of an
// entry stays valid for the process and serves as its iteration position.
using HandlerMap = std::map<LONG, CDbObRelHandler*>;

struct HandlerRegistry {
    std::mutex mutex;
    HandlerMap handlers;
};

HandlerRegistry& Registry()
{
    // Never destroyed: handlers of other libraries may outlive this one's static objects.
    static HandlerRegistry* registry = new HandlerRegistry;
    return *registry;
}

POSITION ToPosition(HandlerMap::value_type& entry)
{
    return reinterpret_cast<POSITION>(&entry);
}

HandlerMap::value_type& FromPosition(POSITION position)
{
    return *reinterpret_cast<HandlerMap::value_type*>(position);
}

// Fragment analysis results are copied by loading and saving even where their objects could copy
// themselves in one text.
constexpr LONG FragmentAnalysisResultType = 10008;
// The project of a copy whose project the target database does not know.
constexpr LONG FallbackProjectID = 1;

// The persistence interface of the object a holder holds; empty when it holds none or the object
// does not speak it.
platform::ComPtr<IPersistence> PersistenceOf(const CComSmartPtr& object)
{
    platform::ComPtr<IPersistence> persistence;
    if (TIUnknown* held = object.GetHeld()) {
        void* found = nullptr;
        if (SUCCEEDED(held->QueryInterface(IPersistence::Iid(), &found)))
            persistence.Attach(static_cast<IPersistence*>(found));
    }
    return persistence;
}

// Sets SaveLinearIsCopy for the life of the scope and puts the object's own value back.
class SaveLinearAsCopy {
public:
    explicit SaveLinearAsCopy(IPersistence& persistence) : persistence_(persistence)
    {
        if (FAILED(persistence_.get_SaveLinearIsCopy(&previous_)))
            previous_ = FALSE;
        persistence_.put_SaveLinearIsCopy(TRUE);
    }
    ~SaveLinearAsCopy() { persistence_.put_SaveLinearIsCopy(previous_); }
    SaveLinearAsCopy(const SaveLinearAsCopy&) = delete;
    SaveLinearAsCopy& operator=(const SaveLinearAsCopy&) = delete;

private:
    IPersistence& persistence_;
    BOOL previous_ = FALSE;
};

// The key of the project in the target database; the fallback project when it has none of that
// name or the database cannot be opened.
LONG TargetProjectID(const CObSeqID& target, const char* projectName)
{
    CDbBaseConnection* connection = CStorekeeper().OpenDatabase(target.GetDatabaseID(), 0);
    if (connection == nullptr || projectName == nullptr)
        return FallbackProjectID;
    const LONG key = CDbObjectMgr(connection).GetProjectID(projectName);
    return key != 0 ? key : FallbackProjectID;
}

// The base's sign that a type lacks an operation it was asked for.
void ShowMissingOverride(const char* text, UINT style)
{
    platform::CurrentPrompter().MessageBox(text, "", style);
}

} // namespace

CDbObRelHandler::CDbObRelHandler(LONG objType) : m_objType(objType)
{
    HandlerRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.handlers[objType] = this;
}

CDbObRelHandler::~CDbObRelHandler() = default;

CDbObRelHandler* CDbObRelHandler::GetHandler(LONG objType)
{
    HandlerRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    const auto found = registry.handlers.find(objType);
    return found == registry.handlers.end() ? nullptr : found->second;
}

POSITION CDbObRelHandler::GetHeadPosition()
{
    HandlerRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    return registry.handlers.empty() ? nullptr : ToPosition(*registry.handlers.begin());
}

CDbObRelHandler* CDbObRelHandler::GetNext(POSITION& position)
{
    if (position == nullptr)
        return nullptr;
    HandlerRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    HandlerMap::value_type& entry = FromPosition(position);
    auto next = registry.handlers.find(entry.first);
    ++next;
    position = next == registry.handlers.end() ? nullptr : ToPosition(*next);
    return entry.second;
}

bool CDbObRelHandler::IsIPersistenceObject()
{
    return false;
}

int CDbObRelHandler::GetRelatedObjects(int, CDbObRelationshipList&, const CObSeqID&, EREL_TYPE)
{
    return 0;
}

int CDbObRelHandler::UnlinkFromObject(int, const CObSeqID&, const CObSeqID&, std::string& message)
{
    message = "Unsupported unlink operation";
    return 0;
}

int CDbObRelHandler::CreateNewObject(const CObSeqID&, const char*, CComSmartPtr&, int)
{
    return 0;
}

int CDbObRelHandler::LoadObject(int, const CObSeqID&, CComSmartPtr&)
{
    return 0;
}

int CDbObRelHandler::SaveObject(int, const CObSeqID&, const char*, CComSmartPtr&)
{
    return 0;
}

int CDbObRelHandler::LoadSaveObject(const CObSeqID&, const CObSeqID&, const char*, const char*)
{
    return 0;
}

int CDbObRelHandler::RenameObject(int databaseId, const CObSeqID& id, const char* newName)
{
    CDbBaseObjectMgr(databaseId, nullptr).RenameObject(id.GetObType(), id.GetObName().c_str(), newName);
    return 1;
}

void CDbObRelHandler::DisplayProperties(CComSmartPtr&)
{
    ShowMissingOverride("Base Object Properties", MB_OK | MB_ICONINFORMATION);
}

int CDbObRelHandler::ExportToYxFile(CComSmartPtr&, const char*)
{
    ShowMissingOverride("Base Object ExportToYxFile", MB_OK);
    return 0;
}

int CDbObRelHandler::ImportFromYxFile(CComSmartPtr&, const char*, LONG)
{
    ShowMissingOverride("Base Object ImportFromYxFile", MB_OK);
    return 0;
}

int CDbObRelHandler::CanExport(int, const CObSeqID&, std::string& message)
{
    message = "Can't export this object type";
    return 0;
}

int CDbObRelHandler::CanPrint(int, const CObSeqID&, std::string& message)
{
    message = "Can't print this object type";
    return 0;
}

int CDbObRelHandler::GenericExport(EEXPORT_TYPE, CComSmartPtr&, const char*, int)
{
    return 0;
}

int CDbObRelHandler::ExportReport(CComSmartPtr&, EEXPORT_TYPE, const char*, CBaseReportDef*)
{
    return 0;
}

int CDbObRelHandler::ExportObject(int, CComSmartPtr&, std::vector<BYTE>&)
{
    return 0;
}

int CDbObRelHandler::PrintObject(int, CComSmartPtr&, std::vector<BYTE>&)
{
    return 0;
}

void CDbObRelHandler::GetRelatedObjStrategy(tRelatedObjStrategyParams&) {}

void CDbObRelHandler::GetTypeInfo(tTypeInfo&) {}

int CDbObRelHandler::CopyObject(const CObSeqID& id1, const CObSeqID& id2, const char* text1, const char* text2)
{
    return LoadSaveObject(id1, id2, text1, text2) != 0 ? 1 : 0;
}

int CDbObRelHandler::CopyObject(int targetDb, int sourceDb, const CObSeqID& target, const CObSeqID& source,
                                const char* projectName, CComSmartPtr& object)
{
    // A copy keeps the last-edit time of its source.
    const auto loadThenSave = [&]() -> int {
        if (LoadObject(sourceDb, source, object) == 0)
            return 0;
        CObjHeaderPermStg::NoChangeDate keepEditTime;
        return SaveObject(targetDb, target, projectName, object) != 0 ? 1 : 0;
    };
    if (!IsIPersistenceObject() || source.CompareDatabase(target))
        return loadThenSave();

    platform::ComPtr<IPersistence> persistence = PersistenceOf(object);
    if (!persistence)
        return 0;
    LONG objectType = 0;
    if (FAILED(persistence->get_Type(&objectType)))
        return 0;
    if (objectType == FragmentAnalysisResultType)
        return loadThenSave();

    SaveLinearAsCopy asCopy(*persistence);
    source.SetIPersistenceParameters(persistence.Get());
    std::string text;
    LONG code = -1;
    if (FAILED(persistence->LoadLinear(&text, &code)) || text.empty() || code != 0)
        return 0;
    const LONG projectId = TargetProjectID(target, projectName);
    target.SetIPersistenceParameters(persistence.Get());
    code = -1;
    if (FAILED(persistence->SaveLinear(text, projectId, &code)) || code != 0)
        return 0;
    return 1;
}

int CDbObRelHandler::IsEnableExportCRV()
{
    return 0;
}

int CDbObRelHandler::SetCRVExportInterface(ICRVExport*)
{
    return 1;
}

void CDbObRelHandler::SetCRVFragResultName(const std::string&) {}
