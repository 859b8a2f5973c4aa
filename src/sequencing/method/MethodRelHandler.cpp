#include "sequencing/method/MethodRelHandler.h"

#include <memory>

#include "dbase/storecore/DbBaseObjectMgr.h"
#include "dbase/storecore/SampleTableUsers.h"
#include "dbase/tablestore/ObHeader.h"
#include "dbase/tablestore/SampleTable.h"
#include "dbase/tablestore/SampleTableMethodSet.h"
#include "inc/ErrorReport.h"
#include "platform/base/DebugTrace.h"
#include "sequencing/method/ComMethod.h"
#include "sequencing/method/ImpOutputMethod.h"
#include "sequencing/method/ImpPermStgMethod.h"
#include "system/sysmaster/SystemManager.h"
#include "system/toolbelt/objects/ObSeqIDList.h"
#include "system/toolbelt/objects/ObjHeader.h"
#include "system/toolbelt/objects/SystemID.h"
#include "system/toolbelt/output/ObjectOutputDef.h"
#include "system/toolbelt/output/PageFormatDef.h"

namespace {

CComMethod* MethodOf(CComSmartPtr& object)
{
    return dynamic_cast<CComMethod*>(object.GetHeld());
}

// Gives the method the name of `id` in the database.
void NameIn(CComMethod& method, const CObSeqID& id, int databaseId)
{
    CMethodID named(id.GetObName().c_str(), databaseId);
    method.GetStorage()->SetObjectID(named);
}

CMethodRelHandler registered;

} // namespace

CMethodRelHandler& MethodRelHandler()
{
    return registered;
}

CMethodRelHandler::CMethodRelHandler() : CDbObRelHandler(OBTYPE_METHOD) {}

int CMethodRelHandler::GetRelatedObjects(int databaseId, CDbObRelationshipList& list, const CObSeqID& id,
                                         EREL_TYPE type)
{
    if (type != EREL_DEPENDENT || id.GetObType() != OBTYPE_METHOD)
        return 0;
    try {
        return storecore::ListSampleTableUsers(databaseId, id, OBTYPE_METHOD, [&](DbConnection& connection, LONG key) {
            SampleTableMethodSet sets(connection);
            sets.ClearFilter();
            sets.SetnIdfMethod(key);
            return storecore::AddSampleTablesOfSets(connection, databaseId, sets, list);
        });
    } catch (const std::exception& error) {
        YxErr << "Critical error in CMethodRelHandler::GetRelatedObjects() : " << error << YxeReport;
        return 0;
    }
}

int CMethodRelHandler::CreateNewObject(const CObSeqID& id, const char* user, CComSmartPtr& object, int databaseId)
{
    TComSmartPtr<CComMethod> method = NewComMethod();
    if (method.IsEmpty())
        return FALSE;
    const char* defaultName = CDbBaseObjectMgr(databaseId, nullptr).GetDefaultObjectName(OBTYPE_METHOD);
    method->GetStorage()->SetObjectID(CMethodID(defaultName != nullptr ? defaultName : "", databaseId));
    if (method->GetStorage()->Load(nullptr) != 0) {
        platform::DebugTrace("Warning: unable to load default method in CMethodRelHandler::CreateNewObject()\n");
        return FALSE;
    }
    NameIn(*method, id, databaseId);
    CSystemID system;
    CSystemManager().GetSystemID(system);
    CObjHeader header;
    header.SetDefaultValues();
    header.SetCreateValues(user, system.GetObName().c_str(), nullptr);
    method->SetMethodObjectHeader(header);
    object = method;
    return TRUE;
}

int CMethodRelHandler::LoadObject(int databaseId, const CObSeqID& id, CComSmartPtr& object)
{
    CComMethod* method = MethodOf(object);
    if (method == nullptr)
        return FALSE;
    NameIn(*method, id, databaseId);
    return method->GetStorage()->Load(nullptr) == 0 ? TRUE : FALSE;
}

int CMethodRelHandler::SaveObject(int databaseId, const CObSeqID& id, const char* user, CComSmartPtr& object)
{
    CComMethod* method = MethodOf(object);
    if (method == nullptr)
        return FALSE;
    NameIn(*method, id, databaseId);
    CObjHeader header;
    method->GetMethodObjectHeader(header);
    CSystemID system;
    CSystemManager().GetSystemID(system);
    header.SetEditValues(user, system.GetObName().c_str(), nullptr);
    method->SetMethodObjectHeader(header);
    return method->GetStorage()->Save(nullptr) == 0 ? TRUE : FALSE;
}

void CMethodRelHandler::DisplayProperties(CComSmartPtr& object)
{
    if (CComMethod* method = MethodOf(object))
        method->GetStorage()->DisplayProperties();
}

int CMethodRelHandler::ExportToYxFile(CComSmartPtr& object, const char* path)
{
    CComMethod* method = MethodOf(object);
    return method != nullptr ? method->GetStorage()->ExportToYxFile(path) : FALSE;
}

int CMethodRelHandler::ImportFromYxFile(CComSmartPtr& object, const char* path, LONG projectId)
{
    CComMethod* method = MethodOf(object);
    return method != nullptr ? method->GetStorage()->ImportFromYxFile(path, projectId) : FALSE;
}

int CMethodRelHandler::CanExport(int, const CObSeqID&, std::string&)
{
    return TRUE;
}

int CMethodRelHandler::CanPrint(int, const CObSeqID&, std::string&)
{
    return TRUE;
}

int CMethodRelHandler::GenericExport(EEXPORT_TYPE type, CComSmartPtr& object, const char* path, int)
{
    CComMethod* method = MethodOf(object);
    return method != nullptr ? method->GetOutputPtr()->ExportMethods(type, path) : FALSE;
}

int CMethodRelHandler::ExportReport(CComSmartPtr& object, EEXPORT_TYPE type, const char* path, CBaseReportDef*)
{
    return GenericExport(type, object, path, 0);
}

int CMethodRelHandler::PrintObject(int, CComSmartPtr& object, std::vector<BYTE>& run)
{
    CComMethod* method = MethodOf(object);
    if (method == nullptr)
        return FALSE;
    const bool first = run.empty();
    if (first)
        run.push_back(0);
    TComSmartPtr<CImpOutputMethod> output = method->GetOutputPtr();
    if (output.IsEmpty())
        return FALSE;
    if (first)
        output->SetPrintFromView(TRUE, nullptr, nullptr);
    CPageFormatDef format;
    output->GetDefaultPageFormat(format);
    CObjectOutputDef definition;
    output->DoPrintSetup(format, definition);
    return output->PrintObject(format, definition);
}

void CMethodRelHandler::GetTypeInfo(tTypeInfo& info)
{
    info.listType = 1;
    info.canCreateNew = 1;
}
