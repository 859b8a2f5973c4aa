#include "dbase/storecore/widgets/ObjectSaveAsDlgModel.h"

#include <algorithm>
#include <cctype>

#include "dbase/storecore/DbBaseObjectMgr.h"
#include "dbase/storecore/DbObRelHandler.h"
#include "dbase/storecore/Storekeeper.h"
#include "platform/base/Format.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/Prompter.h"
#include "system/sysmaster/SystemManager.h"
#include "system/toolbelt/objects/ObSeqIDList.h"
#include "system/toolbelt/widgets/ListEditSync.h"

namespace {

constexpr LONG MainType = 2;
constexpr LONG GenstoreType = 1;
// Object attribute bits of the stored header.
constexpr DWORD DefaultObjectFlag = 1;
constexpr DWORD ReservedNameFlags = 2 | 4;
constexpr DWORD LockedFlag = 8;

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

ObjectSaveAsDlgModel::ObjectSaveAsDlgModel(std::string title) : m_strTitle(std::move(title)) {}

bool ObjectSaveAsDlgModel::IsDataSideType(LONG objType)
{
    switch (objType) {
    case 10000:
    case 10001:
    case 10002:
    case 10006:
    case 10008:
    case 14010:
        return true;
    default:
        return false;
    }
}

void ObjectSaveAsDlgModel::Prepare(const CObSeqID& id, const CProjectID* project)
{
    m_pID = id.CloneID();
    m_bIdentifierSet = true;
    m_pID->SetDatabaseID(GetDBId());
    if (project != nullptr)
        m_project = *project;
}

void ObjectSaveAsDlgModel::InitDatabases()
{
    m_bInitialised = true;
    m_bMultipleDatabases = AreMultipleDatabasesConfigured();
    CStorekeeper keeper;
    m_nSysDatabase = keeper.GetDefaultDatabaseID(MainType, 0);
    m_nDataDatabase = keeper.GetDefaultDatabaseID(MainType, 1);
    m_nDatabaseRadio = IsGenstoreDatabase(GetDBId()) ? 1 : 0;
    m_pID->SetDatabaseID(GetDBId());
}

LONG ObjectSaveAsDlgModel::GetDBId(LONG objType) const
{
    return IsDataSideType(objType) ? m_nDataDatabase : m_nSysDatabase;
}

bool ObjectSaveAsDlgModel::AreMultipleDatabasesConfigured() const
{
    if (!CStorekeeper().IsDatabaseTypeAvailable(GenstoreType))
        return false;
    if (!m_bIdentifierSet)
        return true;
    const LONG type = m_pID->GetObType();
    return type == 10001 || type == 10002 || type == 1007;
}

void ObjectSaveAsDlgModel::SetSysDatabase(LONG databaseId)
{
    m_bMultipleDatabases = AreMultipleDatabasesConfigured();
    if (!m_bMultipleDatabases)
        databaseId = CStorekeeper().GetDefaultDatabaseID(MainType, 0);
    m_nSysDatabase = databaseId;
    m_nDatabaseRadio = IsGenstoreDatabase(databaseId) ? 1 : 0;
    m_pID->SetDatabaseID(databaseId);
}

void ObjectSaveAsDlgModel::SetDataDatabase(LONG databaseId)
{
    m_bMultipleDatabases = AreMultipleDatabasesConfigured();
    if (!m_bMultipleDatabases)
        databaseId = CStorekeeper().GetDefaultDatabaseID(MainType, 1);
    m_nDataDatabase = databaseId;
    m_nDatabaseRadio = IsGenstoreDatabase(databaseId) ? 1 : 0;
    m_pID->SetDatabaseID(databaseId);
}

std::string ObjectSaveAsDlgModel::DatabaseLabel() const
{
    if (!CSystemManager().IsSplitDatabaseEnable())
        return "Database:";
    return IsDataSideType(m_pID->GetObType()) ? "Data Database:" : "System Database:";
}

std::string ObjectSaveAsDlgModel::DatabaseDisplayName() const
{
    const bool dataSide = IsDataSideType(m_pID->GetObType());
    std::string name;
    CStorekeeper().GetDatabaseName(dataSide ? m_nDataDatabase : m_nSysDatabase, name, 1, dataSide ? 1 : 0);
    return name;
}

void ObjectSaveAsDlgModel::DefaultProjectIfEmpty()
{
    if (!m_project.GetObName().empty())
        return;
    const char* project = CDbBaseObjectMgr(GetDBId(), nullptr).GetDefaultProject();
    m_project.SetObName(project != nullptr ? project : "");
}

bool ObjectSaveAsDlgModel::ChooseGenstore()
{
    if (IsGenstoreDatabase(GetDBId()))
        return false;
    SetSysDatabase(GenstoreType);
    m_project.SetObName("");
    DefaultProjectIfEmpty();
    return true;
}

bool ObjectSaveAsDlgModel::ChooseMain()
{
    if (IsMainDatabase(GetDBId()))
        return false;
    SetSysDatabase(MainType);
    return true;
}

std::vector<std::string> ObjectSaveAsDlgModel::ObjectNames() const
{
    std::vector<std::string> names;
    if (IsGenstoreDatabase(GetDBId()))
        return names;
    CObSeqIDList list;
    CDbBaseObjectMgr(GetDBId(), nullptr).GetSelectionList(m_pID->GetObType(), list, &m_project);
    for (POSITION position = list.GetHeadPosition(); position != nullptr;)
        names.push_back(list.GetNext(position)->GetObName());
    return names;
}

int ObjectSaveAsDlgModel::Ask(const std::string& text, UINT style) const
{
    return platform::CurrentPrompter().MessageBox(text, m_strTitle, style);
}

ObjectSaveAsDlgModel::OkOutcome ObjectSaveAsDlgModel::OnOK(const std::string& nameText)
{
    const std::string trimmed = ListEditText(nameText, true, -1);
    if (trimmed.empty())
        return OkOutcome::Ignore;
    if (m_project.GetObName().empty()) {
        return platform::CurrentPrompter().MessageBox("Please select a destination project name.", "Save As",
                                                      MB_ICONINFORMATION | MB_OKCANCEL) == IDCANCEL
                   ? OkOutcome::Cancel
                   : OkOutcome::Stay;
    }
    if (trimmed.size() > MaxNameLength &&
        platform::CurrentPrompter().MessageBox("The name length exceeds 127 characters and will be truncated.\n"
                                               "Do you still want to proceed with the tuncated name ?",
                                               "Save As", MB_ICONINFORMATION | MB_YESNO) != IDYES)
        return OkOutcome::Stay;
    const std::string name = trimmed.substr(0, MaxNameLength);

    const int protection = doAttributeProtection(name);
    if (protection == NameRefused)
        return OkOutcome::Stay;
    if (protection == NameAccepted && IsMainDatabase(GetDBId())) {
        std::unique_ptr<CObSeqID> existing = m_pID->CloneID();
        existing->SetObName(name);
        existing->SetAttrFlags(0);
        CDbBaseObjectMgr manager(GetDBId(), nullptr);
        if (manager.GetObjAttributes(*existing) != 0) {
            std::string project;
            manager.GetProjectName(*existing, project);
            const std::string question = "Object '" + name + "' already exists in project '" + project +
                                         "'.\nDo you want to replace it?";
            if (platform::CurrentPrompter().MessageBox(question, "Save As", MB_ICONQUESTION | MB_YESNO) != IDYES)
                return OkOutcome::Stay;
        }
    }
    m_pID->SetObName(name);
    return OkOutcome::Accept;
}

int ObjectSaveAsDlgModel::doAttributeProtection(const std::string& name)
{
    std::unique_ptr<CObSeqID> stored = m_pID->CloneID();
    stored->SetObName(name);
    stored->SetAttrFlags(0);
    CDbBaseObjectMgr manager(GetDBId(), nullptr);
    if (manager.GetObjAttributes(*stored) == 0) {
        m_pID->SetObName(name);
        return NameAccepted;
    }
    const DWORD flags = stored->GetAttrFlags();
    if ((flags & ReservedNameFlags) != 0) {
        Ask(platform::Format("Object name '%s' is reserved by the Vedirazo system.\nPlease choose a different name.",
                             name),
            MB_ICONINFORMATION | MB_OK);
        return NameRefused;
    }
    if ((flags & DefaultObjectFlag) != 0) {
        CDbObRelHandler::tTypeInfo info;
        // A type without a handler keeps the start values, which ask.
        if (CDbObRelHandler* handler = CDbObRelHandler::GetHandler(m_pID->GetObType()); handler != nullptr)
            handler->GetTypeInfo(info);
        if (info.askBeforeOverwrite != 0) {
            const std::string typeName = Lower(manager.GetObjTypeName(m_pID->GetObType(), OTN_LONG_SINGULAR));
            const std::string question = platform::Format(
                "Object '%s' is a default system object.  If you save changes to it, all new %s objects\n"
                "created will have these settings.  Do you want to save anyway?",
                name, typeName);
            if (Ask(question, MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2) != IDYES)
                return NameRefused;
        }
        m_pID->SetObName(name);
        return NameConfirmed;
    }
    if ((flags & LockedFlag) != 0) {
        const std::string question = platform::Format(
            "Object '%s' has been locked to prevent accidental modification.\n"
            "Would you like to remove the lock and overwrite it anyway?",
            name);
        if (Ask(question, MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2) != IDYES)
            return NameRefused;
        m_pID->SetObName(name);
        return NameConfirmed;
    }
    m_pID->SetObName(name);
    return NameAccepted;
}
