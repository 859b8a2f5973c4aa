#include "dbase/storecore/DbGenstoreObjectMgr.h"

#include <new>

#include "dbase/genstore/ExperNoKeyLookup.h"
#include "dbase/genstore/Instruments.h"
#include "dbase/genstore/TemplateInfo.h"
#include "dbase/storecore/BaseQuery.h"
#include "dbase/storecore/DbLock.h"
#include "dbase/storecore/Storekeeper.h"
#include "system/toolbelt/objects/ObSeqIDList.h"
#include "system/toolbelt/objects/SampleResultIDs.h"
#include "system/toolbelt/objects/TypedIDs.h"

namespace {

// The GA database's vocabulary of types, in the order the type lists show them.
constexpr storecore::ObjectTypeEntry GenstoreObjectTypes[] = {
    {OBTYPE_SAMPLE, "Sequence Results", "Results"},
    {OBTYPE_SAMPLE_DATA, "Sample Data", "Data"},
    {OBTYPE_SEQUENCE_RESULT, "Sequence Results", "Results"},
    {OBTYPE_TEMPLATE, "DNA Templates", "Templates"},
};

} // namespace

CDbGenstoreObjectMgr::CDbGenstoreObjectMgr(DbConnection* connection)
{
    SetDatabase(connection);
}

CDbGenstoreObjectMgr::~CDbGenstoreObjectMgr() = default;

void CDbGenstoreObjectMgr::SetDatabase(DbConnection* connection)
{
    m_nDatabaseID = DefaultDatabaseID;
    m_pConnection = connection != nullptr ? connection : CStorekeeper().OpenDefaultDatabase(GenstoreDatabaseType, 0);
    if (m_pConnection != nullptr)
        m_nDatabaseID = m_pConnection->DatabaseId();
}

// --- Type vocabulary ---

void CDbGenstoreObjectMgr::GetObjTypeID(LONG objType, CObSeqID& id, int shortName) const
{
    id.SetObToken(objType);
    if (const storecore::ObjectTypeEntry* entry = storecore::FindObjectType(GenstoreObjectTypes, objType))
        id.SetObName(shortName != 0 ? entry->shortName : entry->longName);
}

std::string CDbGenstoreObjectMgr::GetObjTypeName(LONG objType, E_OTNSTYLE style) const
{
    return storecore::ObjectTypeName(GenstoreObjectTypes, objType, style);
}

void CDbGenstoreObjectMgr::GetListOfAllObjectTypes(CObSeqIDList& list, int shortNames) const
{
    storecore::ListObjectTypes(GenstoreObjectTypes, list,
                               [&](LONG type, CObSeqID& id) { GetObjTypeID(type, id, shortNames); });
}

LONG CDbGenstoreObjectMgr::GetProjectNameList(CObSeqIDList& list) const
{
    list.Destroy();
    list.AddTail(new CProjectID(ProjectName));
    return ResultSuccess;
}

// --- Listings ---

LONG CDbGenstoreObjectMgr::GetObjectIDList(CObSeqIDList& list, const CBaseQuery& query, int clear)
{
    if (clear != 0)
        list.Destroy();
    switch (query.m_nObjType) {
    case OBTYPE_TEMPLATE:
        return GetSeqTemplateList(list, query);
    case OBTYPE_SAMPLE_DATA:
        return ResultSuccess; // experiment samples are listed by GetSeqSampleDataList alone
    default:
        return ResultTypeNotListed;
    }
}

LONG CDbGenstoreObjectMgr::GetSelectionList(LONG objType, CObSeqIDList& list, const CProjectID* project)
{
    CBaseQuery query;
    query.m_nObjType = objType;
    if (project != nullptr && !project->GetObName().empty()) {
        query.m_bUseProject = 1;
        query.m_strProjectName = project->GetObName();
    }
    return GetObjectIDList(list, query, 1);
}

LONG CDbGenstoreObjectMgr::GetSeqTemplateList(CObSeqIDList& list, const CBaseQuery& query)
{
    (void)query; // every template is offered
    if (m_pConnection == nullptr)
        return ResultNoConnection;
    CDbLock lock(m_pConnection);
    TemplateInfo templates(*m_pConnection);
    templates.ExcludeAll();
    templates.Include(TEMPLATEINFO_TemplateNo);
    templates.Include(TEMPLATEINFO_TemplateID);
    for (DBERR read = templates.GetAllRows(0); read == DBERR_SUCCESS; read = templates.GetNextRow()) {
        auto* id = new (std::nothrow) CTemplateID(templates.GetTemplateID());
        if (id == nullptr) {
            templates.EndFetch();
            return ResultNoMemory;
        }
        id->SetObToken(templates.GetTemplateNo());
        id->SetDatabaseID(m_nDatabaseID);
        list.AddTail(id);
    }
    return ResultSuccess;
}

LONG CDbGenstoreObjectMgr::GetSeqSampleDataList(CObSeqIDList& list, const CBaseQuery& query)
{
    if (m_pConnection == nullptr)
        return ResultNoConnection;
    CDbLock lock(m_pConnection);
    ExperNoKeyLookup samples(*m_pConnection);
    samples.ClearFilter();
    if (query.m_bUseInstrument != 0) {
        Instruments instruments(*m_pConnection);
        instruments.ClearFilter();
        instruments.SetInstID(query.m_strInstrumentID.c_str());
        if (instruments.GetSubsetRows() != DBERR_SUCCESS)
            return ResultSuccess;
        samples.SetInstNo(instruments.GetInstNo());
        instruments.EndFetch();
    }
    for (DBERR read = samples.GetSubsetRows(); read == DBERR_SUCCESS; read = samples.GetNextRow()) {
        auto* id = new (std::nothrow) CSampleDataID(samples.GetSampleName());
        if (id == nullptr) {
            samples.EndFetch();
            return ResultNoMemory;
        }
        id->SetObToken(samples.GetExperNo());
        id->SetDatabaseID(m_nDatabaseID);
        list.AddTail(id);
    }
    return ResultSuccess;
}

// --- Neutral answers ---

LONG CDbGenstoreObjectMgr::FindParent(const CObSeqID& id, CObSeqID& parent)
{
    (void)id;
    (void)parent;
    return 0;
}

int CDbGenstoreObjectMgr::GetChildIDList(CObSeqIDList& list, const CObSeqID& parent, LONG childType)
{
    (void)list;
    (void)parent;
    (void)childType;
    return 0;
}

LONG CDbGenstoreObjectMgr::FindObject(const CObSeqID& id)
{
    (void)id;
    return 0;
}

int CDbGenstoreObjectMgr::GetObjAttributes(CObSeqID& id)
{
    (void)id;
    return 1;
}

int CDbGenstoreObjectMgr::GetProjectName(const CObSeqID& id, std::string& name)
{
    (void)id;
    name = ProjectName;
    return 0;
}

void CDbGenstoreObjectMgr::SortList(CObSeqIDList& list, int ascending, int property)
{
    (void)ascending;
    (void)property;
    storecore::SortListByName(list);
}
