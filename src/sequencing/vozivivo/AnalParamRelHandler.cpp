#include "sequencing/vozivivo/AnalParamRelHandler.h"

#include <memory>

#include "dbase/storecore/DbBaseObjectMgr.h"
#include "dbase/storecore/DbObjectMgr.h"
#include "dbase/storecore/ObSeqDbID.h"
#include "dbase/storecore/ObjHeaderPermStg.h"
#include "dbase/storecore/SampleTableUsers.h"
#include "dbase/storecore/Storekeeper.h"
#include "dbase/tablestore/ObHeader.h"
#include "dbase/tablestore/Sample.h"
#include "dbase/tablestore/SampleTableMethodSet.h"
#include "inc/ErrorReport.h"
#include "platform/base/Format.h"
#include "sequencing/vozivivo/AnalParamsOutputObject.h"
#include "sequencing/vozivivo/StoredParameterObject.h"
#include "system/toolbelt/output/ObjectOutputDef.h"
#include "system/toolbelt/output/PageFormatDef.h"
#include "system/sysmaster/ReportHeaderLine.h"
#include "system/sysmaster/SystemManager.h"
#include "system/toolbelt/objects/ObSeqIDList.h"
#include "system/toolbelt/objects/ObjInfo.h"
#include "system/toolbelt/objects/SystemID.h"
#include "system/toolbelt/objects/TComObject.h"

namespace {

CComAnalysisParameters* SetOf(CComSmartPtr& object)
{
    return dynamic_cast<CComAnalysisParameters*>(object.GetHeld());
}

void NameIn(CComAnalysisParameters& set, const CObSeqID& id, int databaseId)
{
    set.m_id.SetObName(id.GetObName());
    set.m_id.SetDatabaseID(databaseId);
}

std::string SystemName()
{
    CSystemID system;
    CSystemManager().GetSystemID(system);
    return system.GetObName();
}

// Copies the calibration `id` names from the source database into the target one under a free
// name, and points `id` at the copy.
template <typename Object>
void CopyCalibration(DbConnection& target, int targetDb, int sourceDb, typename Object::ID& id, const char* failure)
{
    typename Object::ID copy;
    id.CopyID(copy);
    copy.SetDatabaseID(targetDb);
    for (int counter = 1; CDbObjectMgr(&target).FindObject(CObSeqDbID(copy), nullptr) != 0; ++counter)
        copy.SetObName(platform::Format("Copy(%d) of %s", counter, id.GetObName()));
    TComSmartPtr<Object> source = NewStoredParameterObject<Object>(id.GetObName(), sourceDb);
    TComSmartPtr<Object> written = NewStoredParameterObject<Object>(copy.GetObName(), targetDb);
    if (source->Load(nullptr) != 0) {
        YxErr << failure << YxeThrow;
    }
    written->SetValue(source->m_value);
    if (written->Save(&target) != 0) {
        YxErr << failure << YxeThrow;
    }
    id.SetObName(copy.GetObName());
    id.SetDatabaseID(targetDb);
}

CAnalParamRelHandler registered;

} // namespace

CAnalParamRelHandler& AnalParamRelHandler()
{
    return registered;
}

CAnalParamRelHandler::CAnalParamRelHandler() : CDbObRelHandler(OBTYPE_ANALYSIS_PARAMETERS) {}

int CAnalParamRelHandler::GetRelatedObjects(int databaseId, CDbObRelationshipList& list, const CObSeqID& id,
                                            EREL_TYPE type)
{
    if (type != EREL_DEPENDENT || id.GetObType() != OBTYPE_ANALYSIS_PARAMETERS)
        return 0;
    try {
        return storecore::ListSampleTableUsers(
            databaseId, id, OBTYPE_ANALYSIS_PARAMETERS, [&](DbConnection& connection, LONG key) {
                Sample samples(connection);
                samples.ClearFilter();
                samples.SetnIdfAnalysisParameters(key);
                samples.SetSelectSubsetColumn(SAMPLE_nIdfMethodSet);
                SampleTableMethodSet sets(connection);
                sets.ClearFilter();
                sets.ExternalSubset(SAMPLETABLEMETHODSET_nIdMethodSet, &samples);
                return storecore::AddSampleTablesOfSets(connection, databaseId, sets, list);
            });
    } catch (const std::exception& error) {
        YxErr << "Critical error in CAnalParamRelHandler::GetRelatedObjects() : " << error << YxeReport;
        return 0;
    }
}

int CAnalParamRelHandler::CreateNewObject(const CObSeqID& id, const char* user, CComSmartPtr& object, int databaseId)
{
    if (id.GetObName().empty())
        return TRUE;
    const char* defaultName = CDbBaseObjectMgr(databaseId, nullptr).GetDefaultObjectName(OBTYPE_ANALYSIS_PARAMETERS);
    TComSmartPtr<CComAnalysisParameters> set =
        NewStoredParameterObject<CComAnalysisParameters>(defaultName != nullptr ? defaultName : "", databaseId);
    if (set->Load(nullptr) != 0) {
        YxErr << "Error loading default analysis parameters in CAnalParamRelHandler::CreateNewObject()" << YxeThrow;
    }
    CObjInfo info;
    info.SetDefaultValues();
    info.SetCreateValues(user, SystemName().c_str(), nullptr);
    NameIn(*set, id, databaseId);
    set->SetObjInfo(info);
    object = set;
    return TRUE;
}

int CAnalParamRelHandler::LoadObject(int databaseId, const CObSeqID& id, CComSmartPtr& object)
{
    CComAnalysisParameters* set = SetOf(object);
    if (set == nullptr)
        return FALSE;
    NameIn(*set, id, databaseId);
    return set->Load(nullptr) == 0 ? TRUE : FALSE;
}

int CAnalParamRelHandler::SaveObject(int databaseId, const CObSeqID& id, const char* user, CComSmartPtr& object)
{
    CComAnalysisParameters* set = SetOf(object);
    if (set == nullptr)
        return FALSE;
    NameIn(*set, id, databaseId);
    CObjInfo info;
    set->GetObjInfo(info);
    info.SetEditValues(user, SystemName().c_str(), nullptr);
    set->SetObjInfo(info);
    return set->Save(nullptr) == 0 ? TRUE : FALSE;
}

int CAnalParamRelHandler::ExportToYxFile(CComSmartPtr& object, const char* path)
{
    CComAnalysisParameters* set = SetOf(object);
    return set != nullptr ? set->ExportToYxFile(path) : FALSE;
}

int CAnalParamRelHandler::ImportFromYxFile(CComSmartPtr& object, const char* path, LONG projectId)
{
    CComAnalysisParameters* set = SetOf(object);
    return set != nullptr ? set->ImportFromYxFile(path, projectId) : FALSE;
}

int CAnalParamRelHandler::CanPrint(int, const CObSeqID&, std::string&)
{
    return TRUE;
}

int CAnalParamRelHandler::GenericExport(EEXPORT_TYPE type, CComSmartPtr& object, const char* path, int)
{
    CComAnalysisParameters* set = SetOf(object);
    return set != nullptr ? set->GetOutputInterface()->ExportAnalParams(type, path) : 0;
}

int CAnalParamRelHandler::ExportReport(CComSmartPtr& object, EEXPORT_TYPE type, const char* path, CBaseReportDef*)
{
    return GenericExport(type, object, path, 0);
}

int CAnalParamRelHandler::PrintObject(int databaseId, CComSmartPtr& object, std::vector<BYTE>& options)
{
    const bool fromView = options.empty();
    if (fromView)
        options.push_back(1);
    CComAnalysisParameters* set = SetOf(object);
    if (set == nullptr)
        return 0;
    CAnalParamsOutputObject* output = set->GetOutputInterface();
    CPageFormatDef format;
    output->GetDefaultPageFormat(format);
    format.m_headerLines[0] = ProjectSystemOperatorLine();
    std::string database;
    CStorekeeper().GetDatabaseName(databaseId, database, 1, 0);
    format.m_headerLines[1] = "Database : " + database;
    format.m_headerLines[2].clear();
    if (fromView)
        output->SetPrintFromView(TRUE, nullptr, nullptr);
    return output->PrintObject(format, CObjectOutputDef());
}

void CAnalParamRelHandler::GetTypeInfo(tTypeInfo& info)
{
    info.listType = 1;
    info.canCreateNew = 1;
}

int CAnalParamRelHandler::CopyObject(int targetDb, int sourceDb, const CObSeqID& target, const CObSeqID& source,
                                     const char* user, CComSmartPtr& object)
{
    if (target.GetObName().empty() || source.GetObName().empty())
        return TRUE;
    CComAnalysisParameters* set = SetOf(object);
    if (set == nullptr || LoadObject(sourceDb, source, object) == 0)
        return FALSE;
    DbConnection* destination = CStorekeeper().OpenDatabase(targetDb, 0);
    if (destination == nullptr)
        return FALSE;
    CopyCalibration<CComColorCalib>(*destination, targetDb, sourceDb, set->m_value.colorCalibID,
                                    "NULL nIdfColorCalib in CComAnalysisParameters::Save() ");
    CopyCalibration<CComMobilityCalib>(*destination, targetDb, sourceDb, set->m_value.mobilityCalibID,
                                       "NULL nIdfMobilityCalib in CComAnalysisParameters::Save() ");
    set->SetModified(TRUE);
    CObjHeaderPermStg::NoChangeDate frozen;
    return SaveObject(targetDb, target, user, object);
}
