#include "fragment/sizingmodel/PersistenceImpl.h"
#include "fragment/sizingmodel/OutValue.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <thread>

#include "dbase/rowbase/DbConnection.h"
#include "dbase/storecore/DbLock.h"
#include "dbase/storecore/DbObjectMgr.h"
#include "dbase/storecore/MruSave.h"
#include "dbase/storecore/ObjHeaderPermStg.h"
#include "dbase/storecore/PermStgObject.h"
#include "dbase/storecore/Storekeeper.h"
#include "dbase/tablestore/ObHeader.h"
#include "dbase/tablestore/Project.h"
#include "inc/CutText.h"
#include "inc/SystemProfile.h"
#include "platform/base/FixedText.h"
#include "platform/base/Format.h"
#include "platform/base/OleDate.h"
#include "platform/base/Time32.h"
#include "system/toolbelt/objects/MemArchive.h"
#include "system/toolbelt/objects/ObjInfo.h"

namespace {

constexpr std::size_t DatabaseNameLimit = 255;
constexpr std::size_t ProjectNameLimit = 255;
constexpr std::size_t ObjectNameLimit = 127;
// The three attribute bits a stored copy never inherits.
constexpr std::int32_t CopyClearedFlags = 0x7;
constexpr std::int32_t HeaderRecordVersion = 2;

std::string Cut(std::string_view text, std::size_t limit)
{
    std::string cut(text);
    CutText(cut, limit);
    return cut;
}

// The local date and time, to the second, as the header row keeps it.
tagTIMESTAMP_STRUCT LocalStamp(platform::Time32 time)
{
    return {static_cast<SQLSMALLINT>(time.GetYear()), static_cast<SQLUSMALLINT>(time.GetMonth()),
            static_cast<SQLUSMALLINT>(time.GetDay()),  static_cast<SQLUSMALLINT>(time.GetHour()),
            static_cast<SQLUSMALLINT>(time.GetMinute()), static_cast<SQLUSMALLINT>(time.GetSecond()), 0};
}

// The archive's edit time when the header has no object information.
platform::Time32 NoInformationTime()
{
    return platform::Time32(1976, 7, 4, 0, 0, 0);
}

} // namespace

bool WrittenIdList::CheckAndAdd(LONG key)
{
    if (std::find(keys_.begin(), keys_.end(), key) != keys_.end())
        return true;
    keys_.push_back(key);
    return false;
}

void IdTranslationList::Add(LONG sourceKey, LONG newKey)
{
    for (const auto& pair : pairs_)
        if (pair.first == sourceKey)
            return;
    pairs_.emplace_back(sourceKey, newKey);
}

LONG IdTranslationList::Lookup(LONG sourceKey) const
{
    for (const auto& pair : pairs_)
        if (pair.first == sourceKey)
            return pair.second;
    return 0;
}

PersistenceImpl::WaitSeam& PersistenceImpl::NameWait()
{
    static WaitSeam seam{[](std::chrono::milliseconds wait) { std::this_thread::sleep_for(wait); }};
    return seam;
}

bool PersistenceImpl::InSystemDatabase(LONG objectType)
{
    switch (objectType) {
    case 1009: case 1010: case 1011: case 1012: case 11003: case 11005: case 11006: case 11007:
        return true;
    default:
        return false;
    }
}

PersistenceImpl::PersistenceImpl(LONG objectType)
{
    m_id.SetObToken(-1);
    m_id.SetObType(objectType);
    if (m_header.GetObjInfoPtr() == nullptr)
        m_header.SetObjInfo(CObjInfo());
}

std::string PersistenceImpl::ArchiveToString(const CMemArchive& archive)
{
    const DWORD size = archive.GetDataSize();
    std::string text(reinterpret_cast<const char*>(archive.GetDataPtr()), size);
    if (size % 2 != 0)
        text.push_back('\0');
    return text;
}

// --- Database ---

void PersistenceImpl::SetFallbackDatabase()
{
    const std::string dataSource = SystemProfile::ReadString("Database", "FallbackDataSource", "VazFallback");
    m_id.SetDatabaseName(Cut("DSN=" + dataSource + ";", DatabaseNameLimit));
    m_displayDatabase = Cut(dataSource, DatabaseNameLimit);
}

DbConnection* PersistenceImpl::OpenObjectDatabase()
{
    if (m_id.GetDatabaseName().empty()) {
        const int kind = InSystemDatabase(m_id.GetObType()) ? 0 : 1;
        m_connection = CStorekeeper().OpenDatabase(m_id.GetDatabaseID(), kind);
        if (m_connection == nullptr) {
            SetFallbackDatabase();
        } else {
            char path[256] = {};
            if (m_connection->GetAccessPath(path, sizeof path) && path[0] != '\0') {
                const std::string_view full(path);
                const std::size_t slash = full.find_last_of("\\/");
                m_displayDatabase = std::string(slash == std::string_view::npos ? full : full.substr(slash + 1));
            }
        }
    }
    if (m_connection == nullptr || m_connection->IsOpen() == 0)
        return nullptr;
    return m_connection;
}

LONG PersistenceImpl::FindHeaderKey(DbConnection& connection) const
{
    return CDbObjectMgr(&connection).FindObject(m_id.GetObName().c_str(), m_id.GetObType(), nullptr);
}

void PersistenceImpl::LoadObjectHeader(LONG* result)
{
    *result = 0;
    m_switchedDatabases = false;
    DbConnection* connection = OpenObjectDatabase();
    if (connection == nullptr) {
        *result = PERSIST_NO_DATABASE;
        return;
    }
    if (!m_saveHeader)
        return;
    try {
        CDbLock lock(connection);
        const LONG key = FindHeaderKey(*connection);
        ObHeader row(*connection);
        if (key == 0 || row.GetRow(key) != DBERR_SUCCESS) {
            *result = PERSIST_NOT_FOUND;
            return;
        }
        m_objectKey = key;
        m_id.SetAttrFlags(static_cast<DWORD>(row.GetObAttrFlags()));
        m_id.SetObName(row.GetstrObName());
        m_id.SetObBarCode(row.GetstrBarcode());
        m_id.SetObSubjectID(row.GetstrSubjectID());
        m_projectId = row.GetnIdfProjectLastEdit();
        auto takeProjectName = [&] {
            Project project(*connection);
            if (project.GetRow(m_projectId) == DBERR_SUCCESS)
                m_projectName = Cut(project.GetstrProjectName(), ProjectNameLimit);
        };
        takeProjectName();
        if (CObjHeaderPermStg().SetRecordID(key).SetHeader(&m_header).Load(connection) == 0) {
            *result = PERSIST_NOT_FOUND;
            return;
        }
        takeProjectName();
    } catch (const std::exception&) {
        *result = PERSIST_NOT_FOUND;
        return;
    }
    CMruSave mru(m_id);
}

void PersistenceImpl::SaveObjectHeader(DbConnection& connection, LONG* result)
{
    *result = 0;
    if (!m_saveHeader)
        return;
    CDbObjectMgr objects(&connection);
    LONG key = FindHeaderKey(connection);
    const int isNew = key == 0 ? 1 : 0;
    if (isNew != 0) {
        key = objects.CreateHeader(m_id.GetObName().c_str(), m_id.GetObType(), m_id.GetObBarCode().c_str(),
                                   m_id.GetObSubjectID().c_str(), nullptr, nullptr);
        if (key == 0) {
            *result = PERSIST_NOT_FOUND;
            return;
        }
    }
    m_objectKey = key;
    Step("header row");
    m_header.SetAttrFlags(m_id.GetAttrFlags());
    if (CObjHeaderPermStg().SetNewObject(isNew).SetRecordID(key).SetHeader(&m_header).Save(&connection) == 0) {
        *result = PERSIST_HEADER_SAVE_FAILED;
        return;
    }
    if (!m_projectName.empty()) {
        const LONG projectId = objects.GetProjectID(m_projectName.c_str());
        if (projectId != 0)
            m_projectId = projectId;
    }
    ObHeader row(connection);
    if (row.GetRow(key) == DBERR_SUCCESS) {
        row.SetnIdfProjectLastEdit(m_projectId);
        row.SetObAttrFlags(static_cast<std::int32_t>(m_id.GetAttrFlags()));
        if (row.UpdateRow() != DBERR_SUCCESS) {
            *result = PERSIST_HEADER_SAVE_FAILED;
            return;
        }
    }
    Step("header");
}

HRESULT PersistenceImpl::SaveWithRows(LONG* result, const std::function<bool(DbConnection&, LONG key)>& rows)
{
    if (result == nullptr)
        return E_POINTER;
    *result = 0;
    DbConnection* connection = OpenObjectDatabase();
    if (connection == nullptr) {
        *result = PERSIST_NO_DATABASE;
        return S_OK;
    }
    const LONG keyBefore = m_objectKey;
    LONG outcome = 0;
    try {
        const LONG kept = storecore::SaveAsOneTransaction(*connection, [&](DbConnection& db) -> LONG {
            SaveObjectHeader(db, &outcome);
            if (outcome != 0)
                return 0;
            if (!rows(db, m_objectKey)) {
                outcome = PERSIST_SAVE_FAILED;
                return 0;
            }
            return 1;
        });
        if (kept == 0 && outcome == 0)
            outcome = PERSIST_SAVE_FAILED;
    } catch (const std::exception&) {
        outcome = PERSIST_NOT_FOUND;
    }
    if (outcome != 0) {
        // Nothing of the save was kept, so neither is a key it made.
        m_objectKey = keyBefore;
        *result = outcome;
        return S_OK;
    }
    CMruSave mru(m_id);
    return S_OK;
}

HRESULT PersistenceImpl::LoadWithRows(LONG* result, const std::function<LONG(DbConnection&, LONG key)>& rows)
{
    if (result == nullptr)
        return E_POINTER;
    LoadObjectHeader(result);
    if (*result != 0)
        return S_OK;
    try {
        *result = rows(*m_connection, m_objectKey);
    } catch (const std::exception&) {
        *result = PERSIST_NOT_FOUND;
    }
    return S_OK;
}

// --- Linear forms ---

void PersistenceImpl::WriteLinearHeader(CMemArchive& archive, LONG* result)
{
    *result = 0;
    DbConnection* connection = OpenObjectDatabase();
    if (connection == nullptr) {
        *result = PERSIST_NO_DATABASE;
        return;
    }
    if (!m_saveHeader)
        return;
    if (m_objectKey == 0)
        m_objectKey = FindHeaderKey(*connection);
    ObHeader row(*connection);
    if (m_objectKey == 0 || row.GetRow(m_objectKey) != DBERR_SUCCESS) {
        *result = PERSIST_NOT_FOUND;
        return;
    }
    archive << static_cast<std::int32_t>(m_id.GetObType()) << HeaderRecordVersion;
    row.SerializeSchemaDescription(archive);
    row.SchemaConformingSerialize(archive);
}

void PersistenceImpl::ReadLinearHeader(CMemArchive& archive, LONG project, LONG* result)
{
    m_sourceKey = 0;
    *result = 0;
    DbConnection* connection = OpenObjectDatabase();
    if (connection == nullptr) {
        *result = PERSIST_NO_DATABASE;
        return;
    }
    if (!m_saveHeader)
        return;
    std::int32_t type = 0;
    std::int32_t version = 0;
    archive >> type >> version;
    if (type != m_id.GetObType()) {
        *result = PERSIST_WRONG_TYPE;
        return;
    }
    ObHeader row(*connection);
    row.ClearRow();
    row.SerializeSchemaDescription(archive);
    if (row.SchemaConformingSerialize(archive) != DBERR_SUCCESS) {
        *result = PERSIST_NOT_FOUND;
        return;
    }
    m_sourceKey = row.GetnIdObHeader();
    const std::string storedName = row.GetstrObName();
    const LONG storedType = row.GetnIdfCOM_Type();
    CDbObjectMgr objects(connection);
    std::string candidate = storedName;
    for (int n = 1; objects.FindObject(candidate.c_str(), storedType, nullptr) != 0; ++n)
        candidate = Cut(platform::Format("%s(%d)", storedName, n), ObjectNameLimit);

    ObHeader reserve(*connection);
    const LONG key = reserve.NcAutonumbernIdObHeader();
    if (key == 0) {
        *result = PERSIST_SAVE_FAILED;
        return;
    }
    m_objectKey = key;
    row.SetstrObName(candidate.c_str());
    row.SetPrimaryKey(key);
    row.SetnIdfProjectLastEdit(project);
    row.SetdateLastEdit(LocalStamp(platform::Time32::GetCurrentTime()), 0);
    row.SetObAttrFlags(row.GetObAttrFlags() & ~CopyClearedFlags);
    if (row.UpdateRow() != DBERR_SUCCESS) {
        *result = PERSIST_SAVE_FAILED;
        return;
    }
    if (m_translations != nullptr && m_sourceKey != 0 && m_objectKey != 0)
        m_translations->Add(m_sourceKey, m_objectKey);
}

HRESULT PersistenceImpl::LoadLinear(std::string* text, LONG* result)
{
    if (text == nullptr || result == nullptr)
        return E_POINTER;
    *result = 0;
    CMemArchive archive(0);
    WrittenIdList written;
    const bool ownsList = m_writtenIds == nullptr;
    if (ownsList)
        m_writtenIds = &written;
    HRESULT hr = S_OK;
    try {
        hr = LoadLinearRows(archive, result);
    } catch (const std::exception&) {
        *result = PERSIST_NOT_FOUND;
    }
    if (ownsList)
        m_writtenIds = nullptr;
    m_lastLinearSize = static_cast<LONG>(archive.GetDataSize());
    if (*result == 0)
        *text = ArchiveToString(archive);
    return FAILED(hr) ? hr : S_OK;
}

HRESULT PersistenceImpl::SaveLinear(std::string_view text, LONG projectId, LONG* result)
{
    if (result == nullptr)
        return E_POINTER;
    *result = 0;
    if (text.empty()) {
        *result = PERSIST_NOT_FOUND;
        m_lastLinearSize = 0;
        return S_OK;
    }
    CMemArchive archive(1);
    archive.SetData(reinterpret_cast<const BYTE*>(text.data()), static_cast<DWORD>(text.size()));
    IdTranslationList translations;
    const bool ownsList = m_translations == nullptr;
    if (ownsList)
        m_translations = &translations;
    const LONG keyBefore = m_objectKey;
    HRESULT hr = S_OK;
    DbConnection* connection = OpenObjectDatabase();
    if (connection == nullptr) {
        *result = PERSIST_NO_DATABASE;
    } else {
        try {
            const LONG kept = storecore::SaveAsOneTransaction(*connection, [&](DbConnection&) -> LONG {
                hr = SaveLinearRows(archive, projectId, result);
                return *result == 0 && SUCCEEDED(hr) ? 1 : 0;
            });
            if (kept == 0 && *result == 0)
                *result = PERSIST_SAVE_FAILED;
        } catch (const std::exception&) {
            *result = PERSIST_NOT_FOUND;
        }
        if (*result != 0)
            m_objectKey = keyBefore;
    }
    if (ownsList)
        m_translations = nullptr;
    m_lastLinearSize = static_cast<LONG>(text.size() - archive.GetSizeOfDataRemaining());
    return hr;
}

HRESULT PersistenceImpl::LoadLinearRows(CMemArchive& archive, LONG* result)
{
    if (result == nullptr)
        return E_POINTER;
    WriteLinearHeader(archive, result);
    if (*result == 0)
        *result = WriteClassRows(*m_connection, archive, m_objectKey);
    return S_OK;
}

HRESULT PersistenceImpl::SaveLinearRows(CMemArchive& archive, LONG project, LONG* result)
{
    if (result == nullptr)
        return E_POINTER;
    ReadLinearHeader(archive, project, result);
    if (*result == 0)
        *result = ReadClassRows(*m_connection, archive, m_objectKey);
    return S_OK;
}

HRESULT PersistenceImpl::StoreCOMData(CMemArchive& archive, LONG* result)
{
    if (result == nullptr)
        return E_POINTER;
    WriteArchiveHeader(archive, result);
    if (*result == 0)
        WriteClassData(archive);
    return S_OK;
}

HRESULT PersistenceImpl::LoadCOMData(CMemArchive& archive, LONG* result)
{
    if (result == nullptr)
        return E_POINTER;
    ReadArchiveHeader(archive, result);
    if (*result == 0)
        *result = ReadClassData(archive);
    return S_OK;
}

void PersistenceImpl::ShareLinearContext(PersistenceImpl& child) const
{
    child.m_writtenIds = m_writtenIds;
    child.m_translations = m_translations;
    child.m_saveLinearIsCopy = m_saveLinearIsCopy;
    child.m_id.SetDatabaseID(m_id.GetDatabaseID());
    child.m_id.SetDatabaseName(m_id.GetDatabaseName());
    child.m_displayDatabase = m_displayDatabase;
    child.m_projectName = m_projectName;
    child.m_projectId = m_projectId;
}

void PersistenceImpl::WriteEmbeddedObject(PersistenceImpl& child, CMemArchive& archive, LONG key, LONG* result)
{
    *result = 0;
    if (key == 0) {
        archive << std::int32_t{0};
        return;
    }
    ShareLinearContext(child);
    DbConnection* connection = child.OpenObjectDatabase();
    if (connection == nullptr) {
        *result = PERSIST_NO_DATABASE;
        return;
    }
    ObHeader row(*connection);
    if (row.GetRow(key) != DBERR_SUCCESS || row.GetnIdfCOM_Type() != child.m_id.GetObType()) {
        archive << std::int32_t{0};
        return;
    }
    archive << std::int32_t{1};
    if (m_writtenIds != nullptr && m_writtenIds->CheckAndAdd(key)) {
        archive << std::int32_t{0} << std::int32_t{1} << static_cast<std::int32_t>(key);
        return;
    }
    archive << std::int32_t{1};
    child.SetObjectIDFromDatabaseKey(key, result);
    if (*result == 0)
        child.LoadLinearRows(archive, result);
}

void PersistenceImpl::ReadEmbeddedObject(PersistenceImpl& child, CMemArchive& archive, LONG project, LONG* result)
{
    *result = 0;
    ShareLinearContext(child);
    child.m_objectKey = 0;
    std::int32_t present = 0;
    archive >> present;
    if (present == 0)
        return;
    std::int32_t whole = 0;
    archive >> whole;
    if (whole != 0) {
        child.SaveLinearRows(archive, project, result);
        if (*result != 0)
            return;
    } else {
        std::int32_t unused = 0;
        std::int32_t sourceKey = 0;
        archive >> unused >> sourceKey;
        child.m_sourceKey = sourceKey;
        child.m_objectKey = m_translations != nullptr ? m_translations->Lookup(sourceKey) : 0;
    }
    if (m_translations != nullptr && child.m_sourceKey != 0 && child.m_objectKey != 0)
        m_translations->Add(child.m_sourceKey, child.m_objectKey);
}

// --- Object archives ---

void PersistenceImpl::WriteArchiveHeader(CMemArchive& archive, LONG* result)
{
    *result = 0;
    const std::string& name = m_id.GetObName();
    archive << static_cast<std::int32_t>(m_id.GetObType()) << static_cast<std::int32_t>(name.size());
    archive.Write(name.data(), name.size());
    archive << ArchiveVersion;
    const CObjInfo* info = m_header.GetObjInfoPtr();
    const platform::Time32 edited = info != nullptr ? info->GetEditRecord().GetTime() : NoInformationTime();
    archive << static_cast<std::int32_t>(edited.GetTime());
}

void PersistenceImpl::ReadArchiveHeader(CMemArchive& archive, LONG* result)
{
    *result = 0;
    std::int32_t type = 0;
    std::int32_t length = 0;
    archive >> type >> length;
    if (length < 0 || static_cast<DWORD>(length) > archive.GetSizeOfDataRemaining()) {
        *result = PERSIST_NOT_FOUND;
        return;
    }
    std::string name(static_cast<std::size_t>(length), '\0');
    if (length > 0)
        archive.Read(name.data(), name.size());
    std::int32_t version = 0;
    archive >> version;
    m_id.SetObType(type);
    m_id.SetObName(Cut(name, ObjectNameLimit));
    m_archiveVersion = version;
    if (version >= ArchiveVersion) {
        std::int32_t edited = 0;
        archive >> edited;
        if (CObjInfo* info = m_header.GetObjInfoPtr())
            info->GetEditRecord().SetTime(platform::Time32::FromStored32(edited));
    }
}

HRESULT PersistenceImpl::StoreCOMtoArchive(std::string* text, LONG* result)
{
    if (text == nullptr || result == nullptr)
        return E_POINTER;
    *result = 0;
    CMemArchive archive(0);
    const HRESULT hr = StoreCOMData(archive, result);
    if (*result == 0)
        *text = ArchiveToString(archive);
    return hr;
}

HRESULT PersistenceImpl::LoadArchivetoCOM(std::string_view text, LONG* result)
{
    if (result == nullptr)
        return E_POINTER;
    *result = 0;
    if (text.empty()) {
        *result = PERSIST_NOT_FOUND;
        return S_OK;
    }
    CMemArchive archive(1);
    archive.SetData(reinterpret_cast<const BYTE*>(text.data()), static_cast<DWORD>(text.size()));
    try {
        return LoadCOMData(archive, result);
    } catch (const std::exception&) {
        *result = PERSIST_NOT_FOUND;
        return S_OK;
    }
}

// --- Keys and identity ---

HRESULT PersistenceImpl::SetObjectIDFromDatabaseKey(LONG key, LONG* result)
{
    if (result == nullptr)
        return E_POINTER;
    *result = 0;
    m_objectKey = key;
    if (!m_saveHeader)
        return S_OK;
    DbConnection* connection = OpenObjectDatabase();
    if (connection == nullptr) {
        *result = PERSIST_NO_DATABASE;
        return S_OK;
    }
    try {
        ObHeader row(*connection);
        if (row.GetRow(key) != DBERR_SUCCESS) {
            *result = PERSIST_NOT_FOUND;
            return S_OK;
        }
        m_id.SetObName(row.GetstrObName());
        m_id.SetObType(row.GetnIdfCOM_Type());
        m_id.SetAttrFlags(static_cast<DWORD>(row.GetObAttrFlags()));
    } catch (const std::exception&) {
        *result = PERSIST_NOT_FOUND;
    }
    return S_OK;
}

HRESULT PersistenceImpl::GetDatabaseKey(LONG /*switchedDatabases*/, LONG* key)
{
    return Answer(key, m_objectKey);
}

HRESULT PersistenceImpl::FreeDatabasePointer()
{
    // The manager keeps the connection: every other object of the process uses the same one.
    m_connection = nullptr;
    return S_OK;
}

HRESULT PersistenceImpl::SetCoCreateInstance(LONG /*function*/)
{
    // An address in 32 bits cannot be honoured; nothing calls the stored function.
    return S_OK;
}

HRESULT PersistenceImpl::MakeNameUnique()
{
    for (int attempt = 0; attempt < MaxNameTries; ++attempt) {
        DbConnection* connection = OpenObjectDatabase();
        if (connection == nullptr)
            return E_FAIL;
        m_id.RemoveUniqueExtension();
        m_id.CreateAndAddExtension();
        try {
            CDbLock lock(connection);
            if (FindHeaderKey(*connection) == 0)
                return S_OK;
        } catch (const std::exception&) {
        }
        NameWait().sleep(std::chrono::milliseconds(1000));
    }
    return E_FAIL;
}

HRESULT PersistenceImpl::CloneID(IPersistence* other)
{
    if (other == nullptr)
        return E_POINTER;
    std::string text;
    if (other->get_Name(&text) == S_OK)
        m_id.SetObName(Cut(text, ObjectNameLimit));
    if (other->get_Barcode(&text) == S_OK)
        m_id.SetObBarCode(Cut(text, ObjectNameLimit).c_str());
    if (other->get_SubjectID(&text) == S_OK)
        m_id.SetObSubjectID(Cut(text, ObjectNameLimit).c_str());
    LONG value = 0;
    if (other->get_Token(&value) == S_OK)
        m_id.SetObToken(value);
    if (other->get_Type(&value) == S_OK)
        m_id.SetObType(value);
    if (other->get_DatabaseID(&value) == S_OK)
        m_id.SetDatabaseID(value);
    if (other->get_AttrFlags(&value) == S_OK)
        m_id.SetAttrFlags(static_cast<DWORD>(value));
    return S_OK;
}

HRESULT PersistenceImpl::CloneDatabaseSettings(IPersistence* other)
{
    if (other == nullptr)
        return E_POINTER;
    LONG databaseId = 0;
    if (other->get_DatabaseID(&databaseId) == S_OK)
        m_id.SetDatabaseID(databaseId);
    return S_OK;
}

// --- Plain properties ---

LONG PersistenceImpl::GetObjType()
{
    return m_id.GetObType();
}

HRESULT PersistenceImpl::put_Database(std::string_view database)
{
    const std::string text = Cut(database, DatabaseNameLimit);
    if (platform::CompareNoCase(text, m_id.GetDatabaseName()) != 0)
        m_switchedDatabases = true;
    m_id.SetDatabaseName(text);
    m_displayDatabase = text;
    return S_OK;
}

HRESULT PersistenceImpl::get_Database(std::string* database)
{
    return Answer(database, m_displayDatabase);
}

HRESULT PersistenceImpl::put_DatabaseID(LONG databaseId)
{
    if (databaseId != m_id.GetDatabaseID())
        m_switchedDatabases = true;
    m_id.SetDatabaseID(databaseId);
    return S_OK;
}

HRESULT PersistenceImpl::get_DatabaseID(LONG* databaseId)
{
    return Answer(databaseId, m_id.GetDatabaseID());
}

HRESULT PersistenceImpl::put_Name(std::string_view name)
{
    m_id.SetObName(Cut(name, ObjectNameLimit));
    return S_OK;
}

HRESULT PersistenceImpl::get_Name(std::string* name)
{
    return Answer(name, m_id.GetObName());
}

HRESULT PersistenceImpl::put_ProjectName(std::string_view project)
{
    m_projectName = Cut(project, ProjectNameLimit);
    return S_OK;
}

HRESULT PersistenceImpl::get_ProjectName(std::string* project)
{
    return Answer(project, m_projectName);
}

HRESULT PersistenceImpl::put_Project(std::string_view project)
{
    const std::string text = Cut(project, ObjectNameLimit);
    if (CObjInfo* info = m_header.GetObjInfoPtr())
        info->GetEditRecord().SetProject(text.c_str());
    m_projectName = text;
    return S_OK;
}

HRESULT PersistenceImpl::get_Project(std::string* project)
{
    return get_ProjectName(project);
}

HRESULT PersistenceImpl::put_Token(LONG token)
{
    m_id.SetObToken(token);
    return S_OK;
}

HRESULT PersistenceImpl::get_Token(LONG* token)
{
    return Answer(token, m_id.GetObToken());
}

HRESULT PersistenceImpl::put_Type(LONG objectType)
{
    m_id.SetObType(objectType);
    return S_OK;
}

HRESULT PersistenceImpl::get_Type(LONG* objectType)
{
    return Answer(objectType, m_id.GetObType());
}

HRESULT PersistenceImpl::put_AttrFlags(LONG flags)
{
    m_id.SetAttrFlags(static_cast<DWORD>(flags));
    return S_OK;
}

HRESULT PersistenceImpl::get_AttrFlags(LONG* flags)
{
    return Answer(flags, static_cast<LONG>(m_id.GetAttrFlags()));
}

HRESULT PersistenceImpl::put_Barcode(std::string_view barcode)
{
    m_id.SetObBarCode(Cut(barcode, ObjectNameLimit).c_str());
    return S_OK;
}

HRESULT PersistenceImpl::get_Barcode(std::string* barcode)
{
    return Answer(barcode, m_id.GetObBarCode());
}

HRESULT PersistenceImpl::put_SubjectID(std::string_view subjectId)
{
    m_id.SetObSubjectID(Cut(subjectId, ObjectNameLimit).c_str());
    return S_OK;
}

HRESULT PersistenceImpl::get_SubjectID(std::string* subjectId)
{
    return Answer(subjectId, m_id.GetObSubjectID());
}

HRESULT PersistenceImpl::put_Created(std::int32_t created)
{
    CObjInfo* info = m_header.GetObjInfoPtr();
    if (info == nullptr)
        return E_POINTER;
    info->GetCreateRecord().SetTime(platform::Time32::FromStored32(created));
    return S_OK;
}

HRESULT PersistenceImpl::get_Created(std::int32_t* created)
{
    const CObjInfo* info = m_header.GetObjInfoPtr();
    if (created == nullptr || info == nullptr)
        return E_POINTER;
    *created = static_cast<std::int32_t>(info->GetCreateRecord().GetTime().GetTime());
    return S_OK;
}

HRESULT PersistenceImpl::put_Modified(std::int32_t modified)
{
    CObjInfo* info = m_header.GetObjInfoPtr();
    if (info == nullptr)
        return E_POINTER;
    info->GetEditRecord().SetTime(platform::Time32::FromStored32(modified));
    return S_OK;
}

HRESULT PersistenceImpl::get_Modified(std::int32_t* modified)
{
    const CObjInfo* info = m_header.GetObjInfoPtr();
    if (modified == nullptr || info == nullptr)
        return E_POINTER;
    *modified = static_cast<std::int32_t>(info->GetEditRecord().GetTime().GetTime());
    return S_OK;
}

HRESULT PersistenceImpl::get_SaveLinearIsCopy(BOOL* isCopy)
{
    return Answer(isCopy, m_saveLinearIsCopy ? 1 : 0);
}

HRESULT PersistenceImpl::put_SaveLinearIsCopy(BOOL isCopy)
{
    m_saveLinearIsCopy = isCopy != 0;
    return S_OK;
}

HRESULT PersistenceImpl::put_SaveHeader(LONG saveHeader)
{
    m_saveHeader = saveHeader != 0;
    return S_OK;
}

HRESULT PersistenceImpl::get_SaveHeader(LONG* saveHeader)
{
    return Answer(saveHeader, m_saveHeader ? 1 : 0);
}

HRESULT PersistenceImpl::GetSizeOfLastLinearOperation(LONG* size)
{
    return Answer(size, m_lastLinearSize);
}

HRESULT PersistenceImpl::GetChildObjectList(platform::Variant* list)
{
    return list == nullptr ? E_POINTER : S_OK;
}

HRESULT PersistenceImpl::GetParentObjectList(platform::Variant* list)
{
    return list == nullptr ? E_POINTER : S_OK;
}

HRESULT PersistenceImpl::get_SerialNo(std::string* serialNumber)
{
    return Answer(serialNumber, "Not Applicable");
}

HRESULT PersistenceImpl::put_SerialNo(std::string_view /*serialNumber*/)
{
    return S_OK;
}

HRESULT PersistenceImpl::get_TypeName(std::string* typeName)
{
    return Answer(typeName, CDbObjectMgr().GetObjTypeName(m_id.GetObType(), OTN_LONG_SINGULAR));
}

HRESULT PersistenceImpl::put_TypeName(std::string_view /*typeName*/)
{
    return S_OK;
}

// Locked, ReadOnly and System all report bit 0 of the attribute flags.
HRESULT PersistenceImpl::get_Locked(BOOL* locked)
{
    return Answer(locked, static_cast<BOOL>(m_id.GetAttrFlags() & 1));
}

HRESULT PersistenceImpl::get_ReadOnly(BOOL* readOnly)
{
    return get_Locked(readOnly);
}

HRESULT PersistenceImpl::get_System(BOOL* system)
{
    return get_Locked(system);
}

HRESULT PersistenceImpl::put_Locked(LONG /*locked*/)
{
    return S_OK;
}

HRESULT PersistenceImpl::put_ReadOnly(LONG /*readOnly*/)
{
    return S_OK;
}

HRESULT PersistenceImpl::put_System(LONG /*system*/)
{
    return S_OK;
}

// --- Dates ---

HRESULT PersistenceImpl::DATE_to_time_t(double date, LONG* time)
{
    if (time == nullptr)
        return E_POINTER;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!platform::OleDate::FromValue(date).ToParts(year, month, day, hour, minute, second) || year > 2037)
        return E_INVALIDARG;
    const std::int64_t converted = platform::Time32(year, month, day, hour, minute, second).GetTime();
    *time = converted < 0 ? -1 : static_cast<LONG>(converted);
    return S_OK;
}

HRESULT PersistenceImpl::time_t_to_DATE(LONG time, double* date)
{
    return Answer(date, platform::OleDate::FromTime32(platform::Time32(time)).Value());
}
