// The catalogue's listings: by query, by barcode, for selection (results with the sample data
// they came from), children, related objects, filter sets and projects.
#include "dbase/storecore/DbObjectMgr.h"

#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "dbase/storecore/DbIdQuery.h"
#include "dbase/storecore/DbLock.h"
#include "dbase/storecore/ObjectTypeCodes.h"
#include "dbase/tablestore/DbGridFilterSet.h"
#include "dbase/tablestore/ObHeader.h"
#include "dbase/tablestore/ObRelationship.h"
#include "dbase/tablestore/Project.h"
#include "inc/ErrorReport.h"
#include "platform/base/Collation.h"
#include "system/toolbelt/objects/ObSeqIDList.h"
#include "system/toolbelt/objects/SampleResultIDs.h"
#include "system/toolbelt/objects/TypedIDs.h"
#include "system/toolbelt/tools/Dictionary.h"

namespace {

constexpr DWORD HiddenFlag = 0x4;
// The text of an active grid filter set's Inactive column.
constexpr const char* ActiveFilterSet = "0";

bool IsHidden(const CObSeqID& id)
{
    return (id.GetAttrFlags() & HiddenFlag) != 0;
}

bool HasName(const CProjectID* project)
{
    return project != nullptr && !project->GetObName().empty();
}

// The query of a selection: the project when it has a name, the type when it is not 0.
CDbIdQuery SelectionQuery(LONG objType, const CProjectID* project)
{
    CDbIdQuery query;
    if (HasName(project))
        query.AddProjectname(project->GetObName().c_str());
    if (objType != 0)
        query.AddObjtype(objType);
    return query;
}

// The value of the first entry whose key is `key` ignoring case; null when there is none.
bool FindIgnoringCase(const YxDictionary& dictionary, const std::string& key, std::string& value)
{
    for (UINT index = 0; index < dictionary.GetCount(); ++index) {
        std::string entryValue;
        const char* entryKey = dictionary.GetAt(index, entryValue);
        if (entryKey != nullptr && platform::CollateCompareNoCase(entryKey, key) == 0) {
            value = entryValue;
            return true;
        }
    }
    return false;
}

} // namespace

// --- By query ---

template <class Take>
void CDbObjectMgr::ListHeaders(const CDbQuery& query, bool readKey, Take take)
{
    DbConnection* connection = OpenConnection();
    if (connection == nullptr)
        return;
    CDbLock lock(connection);
    ObHeader header(*connection);
    header.Exclude(OBHEADER_blobNonKeyData);
    header.Exclude(OBHEADER_nIdfProjectCreated);
    header.Exclude(OBHEADER_nIdfProjectLastEdit);
    header.Exclude(OBHEADER_bIsArchived);
    if (!readKey)
        header.Exclude(OBHEADER_nIdObHeader);
    query.SetFilter(*connection, header);
    const bool showHidden = query.ShowHiddenObjIDs() != 0;
    for (DBERR read = header.GetSubsetRows(); read == DBERR_SUCCESS; read = header.GetNextRow()) {
        CObSeqDbID id;
        FillInObSeqID(id, header);
        if (IsHidden(id) && !showHidden)
            continue;
        if (readKey)
            id.m_nIdObHeader = header.GetnIdObHeader();
        take(id);
    }
}

LONG CDbObjectMgr::GetObjectIDList(CObSeqIDList& list, const CDbQuery& query, int clear)
{
    if (clear != 0)
        list.Destroy();
    ListHeaders(query, false, [&list](const CObSeqDbID& id) { list.AddTail(id.CreateNewID().release()); });
    return 0;
}

LONG CDbObjectMgr::GetObjectIDList(CObSeqDbIDList& list, const CDbQuery& query, int clear)
{
    if (clear != 0)
        list.clear();
    ListHeaders(query, true, [&list](const CObSeqDbID& id) { list.push_back(std::make_unique<CObSeqDbID>(id)); });
    return 0;
}

std::unique_ptr<CObSeqDbIDList> CDbObjectMgr::GetObjectList(const char* name, LONG objType,
                                                             const CProjectID* project, const char* extra)
{
    (void)extra; // a further condition that no caller gives a meaning
    CDbIdQuery query = SelectionQuery(objType, project);
    if (name != nullptr)
        query.AddObjname(name);
    auto list = std::make_unique<CObSeqDbIDList>();
    GetObjectIDList(*list, query, 1);
    return list;
}

// --- By barcode ---

LONG CDbObjectMgr::GetObjectIDList(CObSeqIDList& list, LONG objType, const char* barcode, const CProjectID* project)
{
    list.Destroy();
    DbConnection* connection = OpenConnection();
    if (connection == nullptr)
        return 0;
    CDbLock lock(connection);
    const char* wanted = barcode != nullptr ? barcode : "";
    const LONG projectKey = HasName(project) ? GetProjectID(project->GetObName().c_str()) : 0;
    ObHeader header(*connection);
    header.Exclude(OBHEADER_blobNonKeyData);
    header.ClearFilter();
    header.SetnIdfCOM_Type(objType);
    header.SetstrBarcode(wanted);
    if (projectKey != 0)
        header.SetnIdfProjectLastEdit(projectKey);
    for (DBERR read = header.GetSubsetRows(); read == DBERR_SUCCESS; read = header.GetNextRow()) {
        CObSeqDbID id;
        FillInObSeqID(id, header);
        // The engine may compare blank-padded texts as equal; the barcode itself must be.
        if (std::strncmp(header.GetstrBarcode(), wanted, 128) == 0 && !IsHidden(id))
            list.AddTail(id.CreateNewID().release());
    }
    return 0;
}

LONG CDbObjectMgr::GetBarcodeObjIDList(CObSeqIDList& list, LONG objType, const CProjectID* project)
{
    list.Destroy();
    DbConnection* connection = OpenConnection();
    if (connection == nullptr)
        return 0;
    CDbLock lock(connection);
    const LONG projectKey = HasName(project) ? GetProjectID(project->GetObName().c_str()) : 0;
    ObHeader header(*connection);
    header.Exclude(OBHEADER_blobNonKeyData);
    header.ClearFilter();
    header.SetnIdfCOM_Type(objType);
    if (projectKey != 0)
        header.SetnIdfProjectLastEdit(projectKey);
    for (DBERR read = header.GetSubsetRows(); read == DBERR_SUCCESS; read = header.GetNextRow()) {
        CObSeqDbID id;
        FillInObSeqID(id, header);
        if (!id.GetObBarCode().empty() && !IsHidden(id))
            list.AddTail(id.CreateNewID().release());
    }
    return 0;
}

// --- For selection ---

LONG CDbObjectMgr::GetSelectionList(LONG objType, CObSeqIDList& list, const CProjectID* project)
{
    list.Destroy();
    if (objType == OBTYPE_SAMPLE)
        return GetResultSelectionList(list, project, OBTYPE_SEQUENCE_RESULT);
    if (objType == OBTYPE_FRAGMENT_RESULT)
        return GetResultSelectionList(list, project, OBTYPE_FRAGMENT_RESULT);
    GetObjectIDList(list, SelectionQuery(objType, project), 0);
    storecore::SortListByName(list);
    return 0;
}

LONG CDbObjectMgr::GetResultSelectionList(CObSeqIDList& list, const CProjectID* project, LONG resultType)
{
    list.Destroy();
    CObSeqDbIDList results;
    GetObjectIDList(results, SelectionQuery(resultType, project), 1);
    YxDictionary parents;
    GetChildParentRelationship(resultType, parents, project);
    if (parents.GetCount() == 0)
        return 0;
    std::stable_sort(results.begin(), results.end(), [](const auto& left, const auto& right) {
        return platform::CollateCompareNoCase(left->GetObName(), right->GetObName()) < 0;
    });
    for (const auto& result : results) {
        CSequenceResultID resultId(result->GetObName().c_str());
        resultId.SetTimeStamp(result->GetTimeStamp());
        resultId.SetObBarCode(result->GetObBarCode().c_str());
        resultId.SetDatabaseID(result->GetDatabaseID());
        std::string parentName;
        FindIgnoringCase(parents, result->GetObName(), parentName);
        CSampleDataID dataId(parentName.c_str());
        dataId.SetDatabaseID(result->GetDatabaseID());
        auto sample = std::make_unique<CSampleID>();
        sample->SetResultIDs(resultId, dataId);
        list.AddTail(sample.release());
    }
    return 0;
}

LONG CDbObjectMgr::GetChildParentRelationship(LONG objType, YxDictionary& dictionary, const CProjectID* project)
{
    dictionary.RemoveAll();
    DbConnection* connection = OpenConnection();
    if (connection == nullptr)
        return 0;
    CDbLock lock(connection);

    // The links to read: those of the project's objects of the type, or every link.
    std::vector<LONG> sources;
    bool allLinks = true;
    if (HasName(project)) {
        const LONG projectKey = GetProjectID(project->GetObName().c_str());
        if (projectKey == 0)
            return 0;
        allLinks = false;
        ObHeader header(*connection);
        header.ExcludeAll();
        header.Include(OBHEADER_nIdObHeader);
        header.ClearFilter();
        header.SetnIdfProjectLastEdit(projectKey);
        header.SetnIdfCOM_Type(objType);
        for (DBERR read = header.GetSubsetRows(); read == DBERR_SUCCESS; read = header.GetNextRow())
            sources.push_back(header.GetnIdObHeader());
    }
    std::map<LONG, LONG> parentOf; // a later link of the same source replaces an earlier one
    std::set<LONG> noted;
    auto readLinks = [&](ObRelationship& links) {
        for (DBERR read = links.GetSubsetRows(); read == DBERR_SUCCESS; read = links.GetNextRow()) {
            parentOf[links.GetnIdfObSource()] = links.GetnIdfObTarget();
            noted.insert(links.GetnIdfObSource());
            noted.insert(links.GetnIdfObTarget());
        }
    };
    ObRelationship links(*connection);
    links.ClearFilter();
    if (allLinks) {
        readLinks(links);
    } else {
        for (LONG source : sources) {
            links.ClearFilter();
            links.SetnIdfObSource(source);
            readLinks(links);
        }
    }

    // The names of the noted objects that are sample data or of the type.
    std::map<LONG, std::string> names;
    ObHeader header(*connection);
    header.ExcludeAll();
    header.Include(OBHEADER_nIdObHeader);
    header.Include(OBHEADER_strObName);
    for (LONG type : {static_cast<LONG>(OBTYPE_SAMPLE_DATA), objType}) {
        header.ClearFilter();
        header.SetnIdfCOM_Type(type);
        for (DBERR read = header.GetSubsetRows(); read == DBERR_SUCCESS; read = header.GetNextRow())
            if (noted.count(header.GetnIdObHeader()) != 0)
                names[header.GetnIdObHeader()] = header.GetstrObName();
    }
    for (const auto& [source, target] : parentOf) {
        auto sourceName = names.find(source);
        auto targetName = names.find(target);
        if (sourceName != names.end() && targetName != names.end() && !sourceName->second.empty() &&
            !targetName->second.empty())
            dictionary.SetEntry(sourceName->second.c_str(), targetName->second.c_str());
    }
    return 0;
}

// --- Related objects ---

int CDbObjectMgr::GetChildIDList(CObSeqIDList& list, const CObSeqDbID& parent, LONG childType)
{
    DbConnection* connection = OpenConnection();
    if (connection == nullptr)
        return 0;
    CDbLock lock(connection);
    const LONG parentKey = FindObject(parent, nullptr);
    if (parentKey == 0)
        return 0;
    std::vector<LONG> children;
    ObRelationship links(*connection);
    links.ClearFilter();
    links.SetnIdfObTarget(parentKey);
    for (DBERR read = links.GetSubsetRows(); read == DBERR_SUCCESS; read = links.GetNextRow())
        children.push_back(links.GetnIdfObSource());
    int count = 0;
    ObHeader header(*connection);
    header.Exclude(OBHEADER_blobNonKeyData);
    for (LONG child : children) {
        if (header.GetRow(child) != DBERR_SUCCESS || header.GetnIdfCOM_Type() != childType)
            continue;
        CObSeqDbID id;
        FillInObSeqID(id, header);
        list.AddTail(id.CreateNewID().release());
        ++count;
    }
    return count;
}

// --- Filter sets and projects ---

void CDbObjectMgr::GetFilterSetObjectList(CObSeqIDList& list)
{
    list.Destroy();
    DbConnection* connection = OpenConnection();
    if (connection == nullptr)
        return;
    CDbLock lock(connection);
    DbGridFilterSet sets(*connection);
    for (DBERR read = sets.GetAllRows(0); read == DBERR_SUCCESS; read = sets.GetNextRow()) {
        if (std::strcmp(sets.GetInactive(), ActiveFilterSet) != 0)
            continue;
        auto id = std::make_unique<CObSeqID>(sets.GetGridFilterSetName(), -1, OBTYPE_GRID_FILTER_SET, 0);
        id->SetDatabaseID(m_nDatabaseID);
        const tagTIMESTAMP_STRUCT modified = sets.GetLastModified();
        id->SetTimeStamp(platform::Time32(modified.year, modified.month, modified.day, modified.hour, modified.minute,
                                          modified.second));
        list.AddTail(id.release());
    }
}

LONG CDbObjectMgr::GetProjectNameList(CObSeqIDList& list)
{
    list.Destroy();
    DbConnection* connection = OpenConnection();
    if (connection == nullptr)
        return 0;
    CDbLock lock(connection);
    Project projects(*connection);
    projects.ClearFilter();
    projects.OrderBy(PROJECT_strProjectName);
    for (DBERR read = projects.GetSubsetRows(); read == DBERR_SUCCESS; read = projects.GetNextRow())
        list.AddTail(new CProjectID(projects.GetstrProjectName()));
    return 0;
}
