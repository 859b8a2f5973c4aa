// What the catalogue writes: new headers with their parent links, user locks, new names, and the
// projects objects are grouped in. A write of several rows runs in one transaction.
#include "dbase/storecore/DbObjectMgr.h"

#include <exception>

#include "dbase/rowbase/SqlExecution.h"
#include "dbase/storecore/DbLock.h"
#include "dbase/storecore/NameClaim.h"
#include "dbase/tablestore/ObHeader.h"
#include "dbase/tablestore/ObRelationship.h"
#include "dbase/tablestore/Project.h"
#include "inc/ErrorReport.h"
#include "platform/base/Format.h"
#include "system/toolbelt/objects/ObSeqIDList.h"

namespace {

constexpr DWORD UserLockFlag = 0x8;
// The attribute bits a header stores; the ones above belong to identifiers in lists.
constexpr DWORD StoredFlags = 0x00FFFFFF;
constexpr const char* NewProjectName = "New Project";
constexpr const char* NumberedNewProjectName = "New Project %d";

// Why a write of CreateHeader failed; empty when it did not.
struct WriteFailure {
    std::string text;
};

} // namespace

// --- Headers ---

LONG CDbObjectMgr::CreateHeader(const char* name, LONG objType, const char* barcode, const char* subjectId,
                                const char* subclassText, const CDbObRelationship* parent)
{
    const std::string objectName = name != nullptr ? name : "";
    const char* subclass = subclassText != nullptr ? subclassText : CObSeqDbID::NoSubclassText;
    DbConnection* connection = OpenConnection();
    if (connection == nullptr)
        YxErr << "CDbObjectMgr::CreateHeader(" << objectName << ")-- no database connection" << YxeThrow;
    CDbLock lock(connection);
    // The check and the writes are one transaction under the database's lock on the name, so that
    // a workstation of another suite instance cannot store the same object in between. The header
    // and its parent link are committed together: neither stays without the other.
    storecore::NameClaim claim(*connection, storecore::NameScope::ObjectHeaders,
                               platform::Format("%ld\n%s\n%s", objType, objectName.c_str(), subclass));
    if (!claim.Held())
        YxErr << "CDbObjectMgr::CreateHeader(" << objectName << ")-- the name could not be locked" << YxeThrow;
    if (FindObject(objectName.c_str(), objType, subclass) != 0)
        YxErr << "CreateHeader(" << objectName << ") -- object already exists" << YxeThrow;

    LONG parentKey = 0;
    if (parent != nullptr) {
        if (parent->GetRelType() != EREL_PARENT)
            YxErr << YxePrintf("Bad object relationship (%d) in CDbObjectMgr::CreateHeader()",
                               static_cast<int>(parent->GetRelType()))
                  << YxeThrow;
        parentKey = FindObject(storecore::AsCatalogueID(*parent->GetTargetID()), nullptr);
        if (parentKey == 0)
            YxErr << "CDbObjectMgr::CreateHeader() -- no parent named '" << parent->GetTargetName()
                  << "' found for object '" << objectName << "'\n"
                  << YxeThrow;
    }

    LONG key = 0;
    WriteFailure failure;
    try {
        ObHeader header(*connection);
        header.ClearRow();
        header.SetstrObName(objectName.c_str());
        header.SetstrBarcode(barcode != nullptr ? barcode : "");
        header.SetstrSubjectID(subjectId != nullptr ? subjectId : "");
        header.SetnIdfCOM_Type(objType);
        header.SetnIdfProjectCreated(DefaultProjectID);
        header.SetstrSubclassData(subclass);
        // The key is claimed with the whole row: one insert, no placeholder to update.
        key = header.ClaimKey(OBHEADER_nIdObHeader);
        if (key == 0)
            failure.text = "the header row could not be written under a new key";
        if (failure.text.empty() && parent != nullptr) {
            ObRelationship link(*connection);
            const DBERR existing = link.GetRow(key, parentKey, EREL_PARENT);
            if (existing != DBERR_SUCCESS)
                link.SetPrimaryKey(key, parentKey, EREL_PARENT);
            const DBERR written = existing == DBERR_SUCCESS ? link.UpdateRow() : link.AddNewRow();
            if (written != DBERR_SUCCESS)
                failure.text = "the link to the parent could not be written";
        }
        if (failure.text.empty() && !claim.Commit())
            failure.text = "the header could not be committed";
    } catch (const std::exception& error) {
        failure.text = error.what();
    }
    if (!failure.text.empty())
        YxErr << "CDbObjectMgr::CreateHeader(" << objectName << ")-- " << failure.text << YxeThrow;
    return key;
}

LONG CDbObjectMgr::CreateHeader(const CObSeqDbID& id, const CDbObRelationship* parent)
{
    return CreateHeader(id.GetObName().c_str(), id.GetObType(), id.GetObBarCode().c_str(),
                        id.GetObSubjectID().c_str(), id.m_strSubclassData.c_str(), parent);
}

int CDbObjectMgr::SetUserLock(const CObSeqID& id, int lock)
{
    std::unique_ptr<CObSeqID> copy = id.CloneID();
    if (GetObjAttributes(*copy) == 0)
        return 0;
    const DWORD flags = copy->GetAttrFlags();
    const DWORD wanted = lock != 0 ? flags | UserLockFlag : flags & ~UserLockFlag;
    if (wanted == flags)
        return 1;
    DbConnection* connection = OpenConnection();
    CDbLock connectionLock(connection);
    ObHeader values(*connection);
    ObHeader rows(*connection);
    values.ClearFilter();
    values.SetObAttrFlags(static_cast<std::int32_t>(wanted & StoredFlags));
    rows.ClearFilter();
    rows.SetstrObName(id.GetObName().c_str());
    rows.SetnIdfCOM_Type(id.GetObType());
    return values.UpdateSubsetRows(rows) == DBERR_SUCCESS ? 1 : 0;
}

int CDbObjectMgr::RenameObject(LONG objType, const char* oldName, const char* newName)
{
    DbConnection* connection = OpenConnection();
    if (connection == nullptr || oldName == nullptr || newName == nullptr)
        return 0;
    CDbLock lock(connection);
    ObHeader values(*connection);
    ObHeader rows(*connection);
    values.ClearFilter();
    values.SetstrObName(newName);
    rows.ClearFilter();
    rows.SetstrObName(oldName);
    rows.SetnIdfCOM_Type(objType);
    return values.UpdateSubsetRows(rows) == DBERR_SUCCESS ? 1 : 0;
}

int CDbObjectMgr::UpdateObjectNameReferences(LONG objType, const char* oldName, const char* newName)
{
    (void)objType;
    (void)oldName;
    (void)newName;
    return 0;
}

// --- Projects ---

LONG CDbObjectMgr::GetProjectID(const char* name)
{
    DbConnection* connection = OpenConnection();
    if (connection == nullptr || name == nullptr)
        return 0;
    try {
        CDbLock lock(connection);
        Project projects(*connection);
        projects.ClearFilter();
        projects.SetstrProjectName(name);
        projects.ExcludeAll();
        projects.Include(PROJECT_nIdProject);
        if (projects.GetSubsetRows() != DBERR_SUCCESS)
            return 0;
        const LONG key = projects.GetnIdProject();
        projects.EndFetch();
        return key;
    } catch (const std::exception&) {
        return 0; // a project that cannot be read is no project
    }
}

int CDbObjectMgr::GetProjectName(const CObSeqID& id, std::string& name)
{
    DbConnection* connection = OpenConnection();
    if (connection == nullptr)
        return 0;
    CDbLock lock(connection);
    const LONG key = FindObject(storecore::AsCatalogueID(id), nullptr);
    if (key == 0)
        return 0;
    ObHeader header(*connection);
    header.Exclude(OBHEADER_blobNonKeyData);
    if (header.GetRow(key) != DBERR_SUCCESS)
        return 0;
    Project project(*connection);
    if (project.GetRow(header.GetnIdfProjectLastEdit()) != DBERR_SUCCESS)
        return 0;
    name = project.GetstrProjectName();
    return 1;
}

std::string CDbObjectMgr::CreateNewProject(const char* name)
{
    DbConnection* connection = OpenConnection();
    if (connection == nullptr)
        return {};
    if (name != nullptr && *name == '\0')
        return {};
    CDbLock lock(connection);
    // The search for a free name and the new row are one transaction under the database's lock on
    // every project name (the search reads many), so that a workstation of another suite instance
    // cannot take the same name in between.
    storecore::NameClaim claim(*connection, storecore::NameScope::Projects, {});
    if (!claim.Held())
        return {};
    std::string projectName;
    if (name == nullptr) {
        projectName = NewProjectName;
        for (int number = 2; GetProjectID(projectName.c_str()) != 0; ++number)
            projectName = platform::Format(NumberedNewProjectName, number);
    } else {
        projectName = name;
        if (GetProjectID(name) != 0)
            return projectName;
    }
    // The key is claimed by a placeholder row that gets its name in the same transaction.
    Project project(*connection);
    const LONG key = project.NcAutonumbernIdProject();
    if (key == 0)
        return {};
    project.SetPrimaryKey(key);
    project.SetstrProjectName(projectName.c_str());
    if (project.UpdateRow() != DBERR_SUCCESS || !claim.Commit())
        return {};
    return projectName;
}

int CDbObjectMgr::SetProjectName(const CObSeqID& id, const char* projectName, int create)
{
    DbConnection* connection = OpenConnection();
    if (connection == nullptr || projectName == nullptr)
        return 0;
    CDbLock lock(connection);
    const LONG key = FindObject(storecore::AsCatalogueID(id), nullptr);
    if (key == 0)
        return 0;
    LONG projectKey = GetProjectID(projectName);
    if (projectKey == 0) {
        if (create == 0 || CreateNewProject(projectName).empty())
            return 0;
        projectKey = GetProjectID(projectName);
        if (projectKey == 0)
            return 0;
    }
    ObHeader values(*connection);
    ObHeader row(*connection);
    values.ClearFilter();
    values.SetnIdfProjectLastEdit(projectKey);
    row.ClearFilter();
    row.SetnIdObHeader(key);
    if (values.UpdateSubsetRows(row) != DBERR_SUCCESS) {
        YxErr << "Error in SetProjectName() -- the header of '" << id.GetObName() << "' could not be written"
              << YxeReport;
        return 0;
    }
    return 1;
}

int CDbObjectMgr::RenameProject(const char* oldName, const char* newName)
{
    DbConnection* connection = OpenConnection();
    if (connection == nullptr || oldName == nullptr || newName == nullptr)
        return 0;
    CDbLock lock(connection);
    Project values(*connection);
    Project rows(*connection);
    values.ClearFilter();
    values.SetstrProjectName(newName);
    rows.ClearFilter();
    rows.SetstrProjectName(oldName);
    return values.UpdateSubsetRows(rows) == DBERR_SUCCESS ? 1 : 0;
}

int CDbObjectMgr::DeleteProject(LONG projectKey)
{
    DbConnection* connection = OpenConnection();
    if (connection == nullptr)
        return 0;
    CDbLock lock(connection);
    // The objects go back to the default project together with the project's removal.
    SaveTransaction transaction(connection->ConnectionHandle());
    ObHeader values(*connection);
    values.ClearFilter();
    values.SetnIdfProjectCreated(DefaultProjectID);
    values.SetnIdfProjectLastEdit(DefaultProjectID);
    ObHeader created(*connection);
    created.ClearFilter();
    created.SetnIdfProjectCreated(projectKey);
    if (values.UpdateSubsetRows(created) != DBERR_SUCCESS)
        return 0;
    ObHeader edited(*connection);
    edited.ClearFilter();
    edited.SetnIdfProjectLastEdit(projectKey);
    if (values.UpdateSubsetRows(edited) != DBERR_SUCCESS)
        return 0;
    Project project(*connection);
    if (project.GetRow(projectKey) == DBERR_SUCCESS && project.DeleteRow() != DBERR_SUCCESS)
        return 0;
    return transaction.Commit() ? 1 : 0;
}
