#include "dbase/storecore/DbBaseObjectMgr.h"

#include <algorithm>
#include <array>
#include <memory>
#include <tuple>
#include <vector>

#include "dbase/storecore/BaseQuery.h"
#include "dbase/storecore/DbGenstoreObjectMgr.h"
#include "dbase/storecore/DbIdQuery.h"
#include "dbase/storecore/DbSQLQuery.h"
#include "dbase/storecore/ObSeqDbID.h"
#include "dbase/storecore/ObjectTypeCodes.h"
#include "platform/base/Collation.h"
#include "system/faultinfo/ComErr.h"
#include "system/toolbelt/objects/ObSeqIDList.h"
#include "system/toolbelt/objects/SampleResultIDs.h"
#include "system/toolbelt/objects/TypedIDs.h"

namespace {

constexpr LONG hiddenFlag = 0x4;
constexpr std::size_t maxDebugText = 511;

constexpr const char* standardMethodName = "VUV-1";
constexpr const char* fallbackMethodName = "TRMX-1";

struct DefaultObjectName {
    LONG type;
    const char* name;
};

// The facade's own table; the main catalogue's also names the fragment analysis parameters.
constexpr std::array<DefaultObjectName, 5> defaultObjectNames{{
    {OBTYPE_METHOD, standardMethodName},
    {OBTYPE_ANALYSIS_PARAMETERS, "DefaultSequenceAnalysisParameters"},
    {OBTYPE_COLOR_CALIBRATION, "DefaultColorCalibration"},
    {OBTYPE_MOBILITY_CALIBRATION, "DefaultMobilityCalibration"},
    {OBTYPE_PROJECT, "Default"},
}};

bool IsGenstore(LONG databaseId)
{
    return databaseId % 1000 == CDbBaseObjectMgr::GenstoreType;
}

// The identifier in its catalogue form: its subclass text follows its type.
CObSeqDbID Wrapped(const CObSeqID& id)
{
    return CObSeqDbID(static_cast<const CObSeqID&>(id));
}

// The main catalogue's query for a database-neutral one.
std::unique_ptr<CDbQuery> ConvertQuery(const CBaseQuery& query)
{
    if (!query.m_strSQL.empty())
        return std::make_unique<CDbSQLQuery>(query.m_strSQL.c_str());
    auto converted = std::make_unique<CDbIdQuery>();
    if (query.m_bUseProject && !query.m_strProjectName.empty())
        converted->AddProjectname(query.m_strProjectName.c_str());
    if (query.m_aObjTypes.empty()) {
        converted->AddObjtype(query.m_nObjType);
    } else {
        for (LONG type : query.m_aObjTypes)
            converted->AddObjtype(type);
    }
    BOOL show = 1;
    if (query.m_bUseAttrInclude)
        show = (query.m_nAttrInclude & hiddenFlag) != 0 ? 1 : 0;
    if (query.m_bUseAttrExclude)
        show = (query.m_nAttrExclude & hiddenFlag) == 0 ? 1 : 0;
    converted->SetShowHiddenObjIDs(show);
    return converted;
}

// The sort key of one element under a property.
struct SortEntry {
    CObSeqID* id;
    std::string text;
    std::tuple<int, int, int, int, int, int> time{};
};

std::string SortText(const CObSeqID& id, PROPERTY property)
{
    switch (property) {
    case PROPERTY_SAMPLEDATA_NAME:
        // The sample-data part of a sample; any other identifier stands for itself.
        if (const auto* sample = dynamic_cast<const CSampleID*>(&id))
            return sample->GetSampleDataID().GetObName();
        return id.GetObName();
    case PROPERTY_BARCODE:
        return id.GetObBarCode();
    default:
        return id.GetObName();
    }
}

std::tuple<int, int, int, int, int, int> SortTime(const CObSeqID& id)
{
    const platform::Time32 time = id.GetTimeStamp();
    return {time.GetYear(), time.GetMonth(), time.GetDay(), time.GetHour(), time.GetMinute(), time.GetSecond()};
}

// Negative, zero or positive as `left` sorts before, with or after `right` in ascending order.
int Compare(const SortEntry& left, const SortEntry& right, PROPERTY property)
{
    if (property == PROPERTY_DATETIME && left.time != right.time)
        return left.time < right.time ? -1 : 1;
    return platform::CollateCompareNoCase(left.text, right.text);
}

} // namespace

// --- Construction ---

CDbBaseObjectMgr::CDbBaseObjectMgr()
{
    m_pConnection = CStorekeeper().OpenDefaultDatabase(-1, 0);
    if (m_pConnection != nullptr) {
        m_nDatabaseID = m_pConnection->DatabaseId();
        return;
    }
    ComErr().SetSourceFile("DBASE/Storecore/DbBaseObjectMgr").SetLineNumber(__LINE__)
        << "No Hvt database connection available";
}

CDbBaseObjectMgr::CDbBaseObjectMgr(LONG databaseId, CDbBaseConnection* connection)
{
    SetDatabase(databaseId, connection);
}

CDbBaseObjectMgr::~CDbBaseObjectMgr() = default;

void CDbBaseObjectMgr::SetDatabase(LONG databaseId, CDbBaseConnection* connection)
{
    m_nDatabaseID = databaseId;
    m_pConnection = connection;
    if (m_pConnection == nullptr)
        m_pConnection = CStorekeeper().OpenDatabase(databaseId, 0);
    if (m_pConnection != nullptr)
        m_nDatabaseID = m_pConnection->DatabaseId();
}

CDbBaseConnection* CDbBaseObjectMgr::GetMDBConnection() const
{
    return IsGenstore(m_nDatabaseID) ? nullptr : m_pConnection;
}

CDbBaseConnection* CDbBaseObjectMgr::GetGenstoreConnection() const
{
    return IsGenstore(m_nDatabaseID) ? m_pConnection : nullptr;
}

// --- Routed by the manager's own database type ---

std::string CDbBaseObjectMgr::GetObjTypeName(LONG objType, E_OTNSTYLE style)
{
    if (IsGenstore(m_nDatabaseID))
        return CDbGenstoreObjectMgr(GetGenstoreConnection()).GetObjTypeName(objType, style);
    return CDbObjectMgr(GetMDBConnection()).GetObjTypeName(objType, style);
}

void CDbBaseObjectMgr::GetListOfAllObjectTypes(CObSeqIDList& list, int shortNames)
{
    list.Destroy();
    if (IsGenstore(m_nDatabaseID))
        CDbGenstoreObjectMgr(GetGenstoreConnection()).GetListOfAllObjectTypes(list, shortNames);
    else
        CDbObjectMgr(GetMDBConnection()).GetListOfAllObjectTypes(list, shortNames);
}

LONG CDbBaseObjectMgr::GetProjectNameList(CObSeqIDList& list)
{
    list.Destroy();
    if (IsGenstore(m_nDatabaseID))
        return CDbGenstoreObjectMgr(GetGenstoreConnection()).GetProjectNameList(list);
    return CDbObjectMgr(GetMDBConnection()).GetProjectNameList(list);
}

void CDbBaseObjectMgr::GetFilterSetObjectList(CObSeqIDList& list)
{
    if (!IsGenstore(m_nDatabaseID))
        CDbObjectMgr(GetMDBConnection()).GetFilterSetObjectList(list);
}

void CDbBaseObjectMgr::GetBadObjectList(CObSeqIDList& list)
{
    if (!IsGenstore(m_nDatabaseID))
        CDbObjectMgr(GetMDBConnection()).GetBadObjectList(list);
}

LONG CDbBaseObjectMgr::GetSelectionList(LONG objType, CObSeqIDList& list, const CProjectID* project)
{
    if (IsGenstore(m_nDatabaseID))
        return CDbGenstoreObjectMgr(GetGenstoreConnection()).GetSelectionList(objType, list, project);
    const CProjectID copy = project != nullptr ? *project : CProjectID("");
    return CDbObjectMgr(GetMDBConnection()).GetSelectionList(objType, list, &copy);
}

LONG CDbBaseObjectMgr::GetObjectIDList(CObSeqIDList& list, LONG objType, const char* barcode,
                                       const CProjectID* project)
{
    if (IsGenstore(m_nDatabaseID))
        return CDbGenstoreObjectMgr(GetGenstoreConnection()).GetSelectionList(objType, list, project);
    return CDbObjectMgr(GetMDBConnection()).GetObjectIDList(list, objType, barcode, project);
}

LONG CDbBaseObjectMgr::GetBarcodeObjIDList(CObSeqIDList& list, LONG objType, const CProjectID* project)
{
    if (IsGenstore(m_nDatabaseID))
        return CDbGenstoreObjectMgr(GetGenstoreConnection()).GetSelectionList(objType, list, project);
    return CDbObjectMgr(GetMDBConnection()).GetBarcodeObjIDList(list, objType, project);
}

LONG CDbBaseObjectMgr::GetDefaultObjectID(LONG objType)
{
    if (IsGenstore(m_nDatabaseID))
        return 0;
    return CDbObjectMgr(GetMDBConnection()).GetDefaultObjectID(objType);
}

std::string CDbBaseObjectMgr::CreateNewProject(const char* name)
{
    if (IsGenstore(m_nDatabaseID))
        return {};
    return CDbObjectMgr(GetMDBConnection()).CreateNewProject(name);
}

LONG CDbBaseObjectMgr::GetProjectID(const char* name)
{
    if (IsGenstore(m_nDatabaseID))
        return 0;
    return CDbObjectMgr(GetMDBConnection()).GetProjectID(name);
}

int CDbBaseObjectMgr::DeleteObject(const char* name, LONG objType, const char* subclassText)
{
    if (IsGenstore(m_nDatabaseID))
        return 0;
    return CDbObjectMgr(GetMDBConnection()).DeleteObject(name, objType, subclassText);
}

int CDbBaseObjectMgr::DeleteProject(LONG projectKey)
{
    if (IsGenstore(m_nDatabaseID))
        return 0;
    return CDbObjectMgr(GetMDBConnection()).DeleteProject(projectKey);
}

int CDbBaseObjectMgr::RenameProject(const char* oldName, const char* newName)
{
    if (IsGenstore(m_nDatabaseID))
        return 0;
    return CDbObjectMgr(GetMDBConnection()).RenameProject(oldName, newName);
}

int CDbBaseObjectMgr::RenameObject(LONG objType, const char* oldName, const char* newName)
{
    if (IsGenstore(m_nDatabaseID))
        return 0;
    return CDbObjectMgr(GetMDBConnection()).RenameObject(objType, oldName, newName);
}

int CDbBaseObjectMgr::UpdateObjectNameReferences(LONG objType, const char* oldName, const char* newName)
{
    if (IsGenstore(m_nDatabaseID))
        return 0;
    return CDbObjectMgr(GetMDBConnection()).UpdateObjectNameReferences(objType, oldName, newName);
}

// --- Routed by the query's database type ---

LONG CDbBaseObjectMgr::GetObjectIDList(CObSeqIDList& list, const CBaseQuery& query, int clear)
{
    if (IsGenstore(query.m_nDatabaseID))
        return CDbGenstoreObjectMgr(GetGenstoreConnection()).GetObjectIDList(list, query, clear);
    const std::unique_ptr<CDbQuery> converted = ConvertQuery(query);
    return CDbObjectMgr(GetMDBConnection()).GetObjectIDList(list, *converted, clear);
}

// --- Routed by the identifier's database type ---

LONG CDbBaseObjectMgr::FindParent(const CObSeqID& id, CObSeqID& parent)
{
    if (IsGenstore(id.GetDatabaseID()))
        return CDbGenstoreObjectMgr(GetGenstoreConnection()).FindParent(id, parent);
    return CDbObjectMgr(GetMDBConnection()).FindParent(id, parent);
}

int CDbBaseObjectMgr::GetChildIDList(CObSeqIDList& list, const CObSeqID& parent, LONG childType)
{
    if (IsGenstore(parent.GetDatabaseID()))
        return CDbGenstoreObjectMgr(GetGenstoreConnection()).GetChildIDList(list, parent, childType);
    return CDbObjectMgr(GetMDBConnection()).GetChildIDList(list, Wrapped(parent), childType);
}

int CDbBaseObjectMgr::GetProjectName(const CObSeqID& id, std::string& name)
{
    name.clear();
    if (IsGenstore(id.GetDatabaseID()))
        return CDbGenstoreObjectMgr(GetGenstoreConnection()).GetProjectName(id, name);
    return CDbObjectMgr(GetMDBConnection()).GetProjectName(id, name);
}

LONG CDbBaseObjectMgr::FindObject(const CObSeqID& id)
{
    if (IsGenstore(id.GetDatabaseID()))
        return CDbGenstoreObjectMgr(GetGenstoreConnection()).FindObject(id);
    return CDbObjectMgr(GetMDBConnection()).FindObject(Wrapped(id), nullptr);
}

int CDbBaseObjectMgr::GetObjAttributes(CObSeqID& id)
{
    if (IsGenstore(id.GetDatabaseID()))
        return CDbGenstoreObjectMgr(GetGenstoreConnection()).GetObjAttributes(id);
    return CDbObjectMgr(GetMDBConnection()).GetObjAttributes(id);
}

int CDbBaseObjectMgr::GetObjIDinfo(CObSeqID& id)
{
    if (IsGenstore(id.GetDatabaseID()))
        return CDbGenstoreObjectMgr(GetGenstoreConnection()).GetObjAttributes(id);
    return CDbObjectMgr(GetMDBConnection()).GetObjIDinfo(id);
}

int CDbBaseObjectMgr::IsDefaultObject(const CObSeqID& id)
{
    if (IsGenstore(id.GetDatabaseID()))
        return 0;
    return CDbObjectMgr(GetMDBConnection()).IsDefaultObject(id);
}

int CDbBaseObjectMgr::SetProjectName(const CObSeqID& id, const char* projectName, int create)
{
    if (IsGenstore(id.GetDatabaseID()))
        return 0;
    return CDbObjectMgr(GetMDBConnection()).SetProjectName(id, projectName, create);
}

int CDbBaseObjectMgr::DeleteObject(const CObSeqDbID& id)
{
    if (IsGenstore(id.GetDatabaseID()))
        return 0;
    return CDbObjectMgr(GetMDBConnection()).DeleteObject(id);
}

int CDbBaseObjectMgr::SetUserLock(const CObSeqID& id, int lock)
{
    if (IsGenstore(id.GetDatabaseID()))
        return 0;
    return CDbObjectMgr(GetMDBConnection()).SetUserLock(id, lock);
}

int CDbBaseObjectMgr::IsResultInStudy(const CObSeqID& id)
{
    if (IsGenstore(id.GetDatabaseID()))
        return 0;
    return CDbObjectMgr(GetMDBConnection()).IsResultInStudy(id);
}

// --- The facade's own ---

const char* CDbBaseObjectMgr::GetDefaultObjectName(LONG objType)
{
    const auto found = std::find_if(defaultObjectNames.begin(), defaultObjectNames.end(),
                                    [objType](const DefaultObjectName& entry) { return entry.type == objType; });
    if (found == defaultObjectNames.end())
        return nullptr;
    // Systems set up without the standard method work with the older one.
    if (objType == OBTYPE_METHOD &&
        CDbObjectMgr(GetMDBConnection()).FindObject(standardMethodName, OBTYPE_METHOD, nullptr) == 0)
        return fallbackMethodName;
    return found->name;
}

const char* CDbBaseObjectMgr::GetDefaultProject()
{
    return GetDefaultObjectName(OBTYPE_PROJECT);
}

void CDbBaseObjectMgr::SortList(CObSeqIDList& list, int ascending, PROPERTY property)
{
    std::vector<SortEntry> entries;
    entries.reserve(list.GetCount());
    for (POSITION position = list.GetHeadPosition(); position != nullptr;) {
        CObSeqID* id = list.GetNext(position);
        SortEntry entry{id, SortText(*id, property)};
        if (property == PROPERTY_DATETIME)
            entry.time = SortTime(*id);
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(), [&](const SortEntry& left, const SortEntry& right) {
        const int order = Compare(left, right, property);
        return ascending ? order < 0 : order > 0;
    });

    std::vector<std::unique_ptr<CObSeqID>> copies;
    copies.reserve(entries.size());
    for (const SortEntry& entry : entries)
        copies.push_back(std::make_unique<CObSeqID>(*entry.id));
    list.Destroy();
    for (auto& copy : copies)
        list.AddTail(copy.release());
}

void LogEventForDebuggingText(std::string_view text)
{
    platform::DebugTrace(text.substr(0, maxDebugText));
}
