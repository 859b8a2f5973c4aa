#include "sequencing/vozivivo/ComSeqTemplate.h"

#include <filesystem>
#include <stdexcept>

#include "dbase/storecore/DbLock.h"
#include "dbase/storecore/DbObjectMgr.h"
#include "dbase/storecore/MruSave.h"
#include "dbase/storecore/ObSeqDbID.h"
#include "dbase/storecore/ObjHeaderPermStg.h"
#include "dbase/tablestore/Templates.h"
#include "inc/ErrorReport.h"
#include "platform/base/ArchiveException.h"
#include "platform/base/FileException.h"
#include "platform/base/WindowsPath.h"
#include "sequencing/vozivivo/ImpGenstoreSeqTemplate.h"
#include "system/sysmaster/SystemManager.h"
#include "system/toolbelt/objects/MemArchive.h"
#include "system/toolbelt/objects/ObSeqIDList.h"
#include "system/toolbelt/objects/ObjHeader.h"
#include "system/toolbelt/objects/ObjInfo.h"
#include "system/toolbelt/objects/TComObject.h"

namespace {

// An error of a load or save, reported at the operation's edge.
class TemplateStorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A name that can stand as a file name in the Seq folder: nothing that leaves the folder.
bool IsFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// The blob of a stored template: the version, then the object's archive form.
std::vector<BYTE> TemplateBlob(CComSeqTemplate& object)
{
    CMemArchive archive(0);
    archive << static_cast<std::int32_t>(eSEQTEMPLATE_VERSION);
    object.Serialize(archive);
    std::vector<BYTE> bytes;
    archive.GetData(bytes);
    return bytes;
}

// The catalogue's listing of the Seq folder's ".asq" files.
class SeqFolderCatalogue : public CDbObjectMgr {
public:
    using CDbObjectMgr::CDbObjectMgr;
    using CDbObjectMgr::GetSeqTemplateList;
};

} // namespace

int GetSeqTemplateVersion()
{
    return eSEQTEMPLATE_VERSION;
}

// --- the template object ---

CComSeqTemplate::CComSeqTemplate()
{
    m_id.SetObType(OBTYPE_TEMPLATE);
}

CComSeqTemplate::~CComSeqTemplate() = default;

SeqTemplatePtr NewSeqTemplate(const std::string& name, LONG databaseId)
{
    SeqTemplatePtr object(new TComObject<CComSeqTemplate>());
    object->Init();
    object->m_id.SetObName(name);
    object->m_id.SetDatabaseID(databaseId);
    return object;
}

void CComSeqTemplate::Init()
{
    CBaseComObject::Init(std::unique_ptr<CObjHeader>());
    m_id.SetObName("Default");
    m_value = std::make_unique<CSeqTemplate>();
}

LONG CComSeqTemplate::Clone(CComSeqTemplate& other)
{
    Init();
    *this = other;
    return 0;
}

CComSeqTemplate& CComSeqTemplate::operator=(CComSeqTemplate& other)
{
    if (this == &other) {
        return *this;
    }
    other.m_id.CopyID(m_id);
    m_id.SetObType(OBTYPE_TEMPLATE);
    SetModified(other.IsModified());
    SetLoaded(other.IsLoaded());
    if (GetObjHeader() == nullptr) {
        CBaseComObject::Init(std::unique_ptr<CObjHeader>());
    }
    if (other.GetObjHeader() != nullptr) {
        *GetObjHeader() = *other.GetObjHeader();
    }
    CSeqTemplate value;
    other.GetSeqTemplate(value);
    m_value = std::make_unique<CSeqTemplate>(value);
    return *this;
}

std::unique_ptr<CObSeqID> CComSeqTemplate::CreateObjID(const CObSeqID* id) const
{
    auto made = std::make_unique<CTemplateID>();
    if (id != nullptr) {
        id->CopyID(*made);
        made->SetObType(OBTYPE_TEMPLATE);
    }
    return made;
}

LONG CComSeqTemplate::SetDefaultValues()
{
    if (GetObjHeader() != nullptr) {
        GetObjHeader()->SetDefaultValues();
    }
    if (m_value) {
        m_value->SetDefaultValues();
    }
    return 0;
}

LONG CComSeqTemplate::Erase()
{
    CTemplateID kept;
    m_id.CopyID(kept);
    CBaseComObject::Erase();
    kept.CopyID(m_id);
    return 0;
}

LONG CComSeqTemplate::SetName(const CTemplateID& id)
{
    id.CopyID(m_id);
    m_id.SetObType(OBTYPE_TEMPLATE);
    return 0;
}

LONG CComSeqTemplate::GetName(CTemplateID& id) const
{
    m_id.CopyID(id);
    return 0;
}

LONG CComSeqTemplate::GetSeqTemplate(CSeqTemplate& value) const
{
    if (m_value) {
        value = *m_value;
    } else {
        value.SetDefaultValues();
    }
    return 0;
}

LONG CComSeqTemplate::SetSeqTemplate(const CSeqTemplate& value)
{
    m_value = std::make_unique<CSeqTemplate>(value);
    SetModified(TRUE);
    return 0;
}

std::unique_ptr<CBaseImpObject> CComSeqTemplate::CreateImpObject(LONG key)
{
    if (key == StorageKey) {
        auto storage = std::make_unique<TComObject<CSeqTemplateStorage>>();
        storage->Init(this);
        return storage;
    }
    if (key == GenstoreKey) {
        auto part = std::make_unique<TComObject<CImpGenstoreSeqTemplate>>();
        part->Init(this);
        return part;
    }
    return nullptr;
}

CSeqTemplateStorage& CComSeqTemplate::Storage()
{
    return *static_cast<CSeqTemplateStorage*>(GetImpObjectPtr(StorageKey));
}

CImpGenstoreSeqTemplate* CComSeqTemplate::GetGenstore()
{
    if (m_genstoreOwner != nullptr) {
        return m_genstoreOwner;
    }
    return static_cast<CImpGenstoreSeqTemplate*>(GetImpObjectPtr(GenstoreKey));
}

void CComSeqTemplate::SetGenstore(CImpGenstoreSeqTemplate* part)
{
    m_genstoreOwner = part;
}

LONG CComSeqTemplate::Load(DbConnection* connection)
{
    if (IsLaboratory()) {
        CImpGenstoreSeqTemplate* part = GetGenstore();
        return part == nullptr ? NoPart : part->Load(connection);
    }
    return Storage().Load(connection);
}

LONG CComSeqTemplate::Save(DbConnection* connection)
{
    if (IsLaboratory()) {
        CImpGenstoreSeqTemplate* part = GetGenstore();
        return part == nullptr ? NoPart : part->Save(connection);
    }
    return Storage().Save(connection);
}

LONG CComSeqTemplate::CloneObject(TComSmartPtr<CBaseObject>& other)
{
    auto* source = dynamic_cast<CComSeqTemplate*>(other.Get());
    if (source == nullptr || source->GetObjType() != GetObjType()) {
        return CloneRefused;
    }
    *this = *source;
    return 0;
}

int CComSeqTemplate::IsObjectPresent(const CObSeqID* id)
{
    const CObSeqID& asked = id != nullptr ? *id : m_id;
    if (asked.GetDatabaseID() % 1000 == 1) {
        CImpGenstoreSeqTemplate* part = GetGenstore();
        return part == nullptr ? FALSE : part->IsObjectPresent(&asked);
    }
    return Storage().IsObjectPresent(&asked);
}

LONG CComSeqTemplate::ReadObjectIDList(CObSeqIDList& list, const char* filter)
{
    if (IsLaboratory()) {
        CImpGenstoreSeqTemplate* part = GetGenstore();
        return part == nullptr ? NoPart : part->ReadObjectIDList(list, filter);
    }
    return Storage().ReadObjectIDList(list, filter);
}

void CComSeqTemplate::Serialize(platform::Archive& archive)
{
    if (GetObjHeader() == nullptr) {
        CBaseComObject::Init(std::unique_ptr<CObjHeader>());
    }
    if (!m_value) {
        m_value = std::make_unique<CSeqTemplate>();
    }
    GetObjHeader()->Serialize(archive);
    m_value->Serialize(archive);
    if (m_value->strComment.empty()) {
        CObjInfo info;
        GetObjHeader()->GetObjInfo(info);
        m_value->strComment = info.GetNote();
    }
}

BOOL CComSeqTemplate::GetSeqDirectory(std::string& path)
{
    std::string directory;
    if (!CSystemManager().GetDbaseDirectory(directory, 0) || directory.empty()) {
        return FALSE;
    }
    const std::filesystem::path folder = platform::LocalPath(directory) / "Seq";
    path = folder.string();
    std::error_code error;
    if (!std::filesystem::exists(folder, error)) {
        return std::filesystem::create_directories(folder, error) ? TRUE : FALSE;
    }
    return std::filesystem::is_directory(folder, error) ? TRUE : FALSE;
}

BOOL CComSeqTemplate::GetSeqFile(platform::File& file, int create)
{
    std::string folder;
    if (!GetSeqDirectory(folder) || !IsFileName(m_id.GetObName())) {
        return FALSE;
    }
    const std::string path = (std::filesystem::path(folder) / (m_id.GetObName() + ".asq")).string();
    const UINT flags = create != 0 ? (platform::File::modeCreate | platform::File::modeReadWrite | platform::File::shareDenyNone)
                                   : (platform::File::modeRead | platform::File::shareDenyNone);
    return file.Open(path, flags) ? TRUE : FALSE;
}

// --- the main-database storage ---

CComSeqTemplate& CSeqTemplateStorage::Template()
{
    return *static_cast<CComSeqTemplate*>(GetOwner());
}

void CSeqTemplateStorage::Bind(DbConnection* connection)
{
    m_pDbConnection = InitDbConnection(connection != nullptr ? connection : m_pDbConnection);
    if (m_pDbConnection == nullptr) {
        throw TemplateStorageError("Cannot open the template's database. ");
    }
}

LONG CSeqTemplateStorage::Load(DbConnection* connection)
{
    CComSeqTemplate& object = Template();
    try {
        Bind(connection);
        CDbLock lock(m_pDbConnection);
        const LONG key = FindObject(m_pDbConnection, object.m_id);
        if (key == 0) {
            throw TemplateStorageError("NULL nIdfObHeader in CComSeqTemplate::Load() ");
        }
        Templates row(*m_pDbConnection);
        if (row.GetRow(key) != DBERR_SUCCESS) {
            throw TemplateStorageError("Cannot find Template object row in tblObHeader\n");
        }
        if (object.GetObjHeader() == nullptr) {
            object.Init();
            object.m_id.SetObName(object.m_id.GetObName());
        }
        if (CObjHeaderPermStg().SetHeader(object.GetObjHeader()).SetRecordID(key).Load(m_pDbConnection) == 0) {
            throw TemplateStorageError("Error loading object header. ");
        }
        const std::int32_t length = row.GetblobTemplateLength();
        if (length > 0) {
            std::vector<BYTE> bytes(static_cast<size_t>(length));
            if (row.GetblobTemplate(bytes.data()) != DBERR_SUCCESS) {
                throw TemplateStorageError("Cannot read the template blob. ");
            }
            CMemArchive archive(1);
            archive.SetData(bytes.data(), static_cast<DWORD>(bytes.size()));
            std::int32_t version = 0;
            archive >> version;
            if (version == eSEQTEMPLATE_VERSION) {
                // Read into a scratch object first: a damaged blob changes nothing.
                SeqTemplatePtr scratch = NewSeqTemplate(object.m_id.GetObName(), object.m_id.GetDatabaseID());
                scratch->Serialize(archive);
                *object.GetObjHeader() = *scratch->GetObjHeader();
                object.m_value = std::make_unique<CSeqTemplate>(*scratch->m_value);
            }
        }
        CMruSave save(object.m_id);
        object.SetModified(FALSE);
        object.SetLoaded(TRUE);
        return 0;
    } catch (const std::exception& error) {
        YxErr << "CComSeqTemplate::Load() critical error: " << error.what() << YxeReport;
        return CComSeqTemplate::LoadFailed;
    }
}

LONG CSeqTemplateStorage::Save(DbConnection* connection)
{
    CComSeqTemplate& object = Template();
    try {
        Bind(connection);
        const std::vector<BYTE> blob = TemplateBlob(object);
        const std::string project = object.ProjectName();
        // Header, row and project go in one transaction: a failed save leaves nothing behind,
        // and a template it created is gone again.
        const LONG saved = storecore::SaveAsOneTransaction(*m_pDbConnection, [&](DbConnection& db) -> LONG {
            LONG key = FindObject(&db, object.m_id);
            const int isNew = key == 0 ? 1 : 0;
            if (isNew != 0) {
                key = CDbObjectMgr(&db).CreateHeader(CObSeqDbID(object.m_id));
                if (key == 0) {
                    throw TemplateStorageError("Error saving object header. ");
                }
            }
            if (CObjHeaderPermStg().SetHeader(object.GetObjHeader()).SetRecordID(key).SetNewObject(isNew).Save(&db) ==
                0) {
                throw TemplateStorageError("Error saving object header. ");
            }
            Templates row(db);
            const bool exists = row.GetRow(key) == DBERR_SUCCESS;
            if (!exists) {
                row.ClearRow();
            }
            row.SetPrimaryKey(key);
            if (row.SetblobTemplate(blob.data(), static_cast<std::int32_t>(blob.size())) != DBERR_SUCCESS ||
                (exists ? row.UpdateRow() : row.AddNewRow()) != DBERR_SUCCESS) {
                throw TemplateStorageError("Error saving the template row. ");
            }
            if (!project.empty() && strcasecmp(project.c_str(), "NONE") != 0) {
                CDbObjectMgr(&db).SetProjectName(object.m_id, project.c_str(), 1);
            }
            return 1;
        });
        if (saved == 0) {
            throw TemplateStorageError("The template could not be committed. ");
        }
        CMruSave save(object.m_id);
        // Presence and listing look for the template's file.
        platform::File file;
        object.GetSeqFile(file, 1);
        object.SetModified(FALSE);
        object.SetLoaded(TRUE);
        return 0;
    } catch (const std::exception& error) {
        YxErr << "CComSeqTemplate::Save() critical error: " << error.what() << YxeReport;
        return CComSeqTemplate::SaveFailed;
    }
}

LONG CSeqTemplateStorage::CloneObject(TComSmartPtr<CBaseObject>& target)
{
    return Template().CloneObject(target);
}

int CSeqTemplateStorage::IsObjectPresent(const CObSeqID* id)
{
    const CObSeqID& asked = id != nullptr ? *id : Template().m_id;
    std::string folder;
    if (!IsFileName(asked.GetObName()) || !CComSeqTemplate::GetSeqDirectory(folder)) {
        return FALSE;
    }
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(folder) / (asked.GetObName() + ".asq"), error)
               ? TRUE
               : FALSE;
}

LONG CSeqTemplateStorage::ReadObjectIDList(CObSeqIDList& list, CDbIdQuery&)
{
    return ReadObjectIDList(list, static_cast<const char*>(nullptr));
}

LONG CSeqTemplateStorage::ReadObjectIDList(CObSeqIDList& list, const char*)
{
    std::string folder;
    CComSeqTemplate::GetSeqDirectory(folder);
    SeqFolderCatalogue(m_pDbConnection).GetSeqTemplateList(list);
    return 0;
}
