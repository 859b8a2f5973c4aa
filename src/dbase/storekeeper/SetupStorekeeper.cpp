// The manager's databases: the data sources it can list, and creating, listing, testing and
// removing databases.
#include "dbase/storekeeper/SetupStorekeeper.h"

#include "dbase/rowbase/Odbc.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include <strings.h>

#include "dbase/rowbase/ConnectString.h"
#include "dbase/rowbase/OdbcSupport.h"
#include "dbase/tablestore/DbVersion.h"
#include "dbase/tablestore/ObHeader.h"
#include "platform/base/WindowsPath.h"

namespace {

constexpr const char* unknownDbms = "Unknown";
// What the driver manager gives of a data source's name.
constexpr int maxDataSourceName = 255;

bool FileExists(const std::filesystem::path& file)
{
    std::error_code error;
    return std::filesystem::exists(file, error);
}

// The companions SQLite keeps beside a database file while it is open or after a crash: they
// belong to that file and must not be read into a new one of the same name.
void RemoveWithCompanions(const std::filesystem::path& file)
{
    std::error_code ignored;
    for (const char* suffix : {"-wal", "-shm", "-journal", ""})
        std::filesystem::remove(file.string() + suffix, ignored);
}

// An empty file is an empty SQLite database. Without overwrite an existing file is never
// replaced, also when it appeared after the caller looked.
bool WriteEmptyDatabaseFile(const std::filesystem::path& file, bool overwrite)
{
    if (overwrite)
        RemoveWithCompanions(file);
    std::FILE* created = std::fopen(file.c_str(), "wbx");
    if (created == nullptr)
        return false;
    return std::fclose(created) == 0;
}

bool HasVersionTable(DbConnection& connection)
{
    return DbVersion(connection).Exists() != 0;
}

bool HasObjectHeaders(DbConnection& connection)
{
    return ObHeader(connection).Exists() != 0;
}

} // namespace

namespace storekeeper {

CStorekeeper::CStorekeeper(HINSTANCE module) : m_DatabaseList(module)
{
    m_DatabaseList.Load(true);
    BuildDriveList();
}

CStorekeeper::~CStorekeeper()
{
    m_DatabaseList.Save();
}

void CStorekeeper::GetDefaultDirectory(std::string& path) const
{
    path = DATABASELIST::GetVazIniPath();
}

void CStorekeeper::BuildODBCDsnList(std::vector<std::string>& names) const
{
    names.clear();
    SQLHENV environment = OdbcEnvironment();
    if (environment == SQL_NULL_HENV)
        return;
    SQLCHAR name[maxDataSourceName + 1];
    SQLCHAR description[512];
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT descriptionLength = 0;
    SQLUSMALLINT direction = SQL_FETCH_FIRST_USER;
    while (OdbcSucceeded(SQLDataSources(environment, direction, name, sizeof name, &nameLength, description,
                                        sizeof description, &descriptionLength))) {
        direction = SQL_FETCH_NEXT;
        const std::string text(reinterpret_cast<const char*>(name));
        if (text.find(' ') == std::string::npos)
            names.push_back(text);
    }
}

void CStorekeeper::BuildVazDsnList(std::vector<std::string>& names) const
{
    names.clear();
    for (const DATABASELIST* entry = m_DatabaseList.pNext.get(); entry != nullptr; entry = entry->pNext.get()) {
        if (entry->pConnection && entry->pConnection->IsOpen())
            names.emplace_back(entry->szDSN);
    }
}

bool CStorekeeper::IsUserDataSource(const char* dsn) const
{
    std::vector<std::string> names;
    BuildODBCDsnList(names);
    for (const std::string& name : names) {
        if (strcasecmp(name.c_str(), dsn) == 0)
            return true;
    }
    return false;
}

bool CStorekeeper::IsListed(const char* dsn) const
{
    for (const DATABASELIST* entry = m_DatabaseList.pNext.get(); entry != nullptr; entry = entry->pNext.get()) {
        if (strcasecmp(entry->szDSN, dsn) == 0)
            return true;
    }
    return false;
}

bool CStorekeeper::BuildAccessDatabase(const char* path, const char* dsn, bool overwrite)
{
    if (path == nullptr || dsn == nullptr)
        return false;
    const std::filesystem::path file = platform::LocalPath(path);
    if (file.empty() || (!overwrite && FileExists(file)) || IsUserDataSource(dsn))
        return false;
    const std::optional<ConnectString> text = ConnectString::ForSqlite(file.string());
    if (!text)
        return false;
    // Whatever the list would refuse is refused before the file is touched.
    {
        DATABASELIST probe;
        if (probe.Add(dsn, text->Text().c_str(), false) == nullptr || IsListed(dsn))
            return false;
    }
    if (!WriteEmptyDatabaseFile(file, overwrite))
        return false;
    DATABASELIST* entry = m_DatabaseList.Add(dsn, text->Text().c_str(), true);
    if (entry == nullptr || !entry->pConnection) {
        m_DatabaseList.Remove(dsn);
        RemoveWithCompanions(file);
        return false;
    }
    m_DatabaseList.Save();
    return entry->CreateSchema(false);
}

bool CStorekeeper::AddODBCDatabase(const char* dsn, const char* uid, const char* pwd, bool createSchema,
                                   bool overwrite)
{
    if (dsn == nullptr || !IsUserDataSource(dsn))
        return false;
    DATABASELIST* entry = m_DatabaseList.Add(dsn, uid, pwd, true);
    if (entry == nullptr || !entry->pConnection)
        return false;
    if (createSchema && !overwrite && HasVersionTable(*entry->pConnection)) {
        m_DatabaseList.Remove(dsn);
        return false;
    }
    if (createSchema && !entry->CreateSchema(false, overwrite ? SchemaOverwrite::Replace : SchemaOverwrite::Refuse))
        return false;
    m_DatabaseList.Save();
    return true;
}

bool CStorekeeper::RemoveDatabase(const char* dsn, bool deleteFile)
{
    DbConnection* connection = FindConnection(dsn);
    if (connection == nullptr)
        return false;
    // The file database of this system is SQLite; Access files are only ever read here.
    const DBNAME kind = connection->DbmsKind();
    char file[260] = {};
    const bool isFile = (kind == DBNAME_SQLITE || kind == DBNAME_ACCESS) && connection->GetAccessPath(file, sizeof file);
    connection->CloseConnection();
    if (isFile && deleteFile) {
        if (kind == DBNAME_ACCESS)
            DbConnection::RemoveTablestoreAccessDataSource(dsn);
        RemoveWithCompanions(platform::LocalPath(file));
    }
    m_DatabaseList.Remove(dsn);
    return true;
}

void CStorekeeper::TestConnection(const char* dsn, const char* uid, const char* pwd, std::string& dbms, bool& opened,
                                  bool& listed, bool& hasObjects)
{
    opened = false;
    hasObjects = false;
    dbms = unknownDbms;
    listed = false;
    if (dsn == nullptr)
        return;
    if (DbConnection* connection = FindConnection(dsn)) {
        listed = true;
        hasObjects = HasObjectHeaders(*connection);
        dbms = connection->GetDbmsName();
        return;
    }
    if (IsListed(dsn)) {
        listed = true;
        return;
    }
    DATABASELIST* entry = m_DatabaseList.Add(dsn, uid, pwd, true);
    if (entry == nullptr)
        return;
    if (entry->pConnection) {
        opened = true;
        hasObjects = HasObjectHeaders(*entry->pConnection);
        dbms = entry->pConnection->GetDbmsName();
    }
    m_DatabaseList.Remove(dsn);
}

} // namespace storekeeper
