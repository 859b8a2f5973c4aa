#include "dbase/rowbase/DbConnection.h"

#include "dbase/rowbase/Odbc.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include "dbase/rowbase/ConnectString.h"
#include "dbase/rowbase/OdbcSupport.h"
#include "dbase/rowbase/SqlExecution.h"
#include "dbase/rowbase/SqliteExclusiveFile.h"
#include "platform/base/Registry.h"
#include "platform/base/ProfileFile.h"
#include "platform/ipc/NamedMutex.h"
#include "system/sysmaster/SystemProfilePath.h"

namespace {

constexpr const char* dataSourcesKey = "Software\\ODBC\\ODBC.INI\\";
constexpr const char* defaultAccessDataSource = "dbwyn";

// A key of section "DATABASE" of the system profile, as the system manager locates the profile.
std::string DatabaseProfileString(const char* key)
{
    return platform::ProfileFile(SystemProfilePath()).ReadString("DATABASE", key, "");
}

void CopyBounded(char* target, std::size_t size, std::string_view text)
{
    if (size == 0)
        return;
    const std::size_t length = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(target, text.data(), length);
    target[length] = '\0';
}

std::string DataSourceKey(std::string_view name)
{
    std::string key = std::string(dataSourcesKey) + std::string(name);
    if (key.size() > 255)
        key.resize(255);
    return key;
}

// A SQLite "file:" URI back to the file's path (the other URI forms are not written by us).
std::string FileFromUri(std::string_view value)
{
    if (value.substr(0, 5) != "file:")
        return std::string(value);
    value.remove_prefix(5);
    value = value.substr(0, value.find_first_of("?#"));
    std::string path;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '%' && i + 2 < value.size() && std::isxdigit(static_cast<unsigned char>(value[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(value[i + 2]))) {
            path += static_cast<char>(std::strtol(std::string(value.substr(i + 1, 2)).c_str(), nullptr, 16));
            i += 2;
        } else {
            path += value[i];
        }
    }
    return path;
}

// The driver that the ODBC data source `name` uses (its name or library), empty when the driver
// manager does not know the data source.
std::string DataSourceDriver(std::string_view name)
{
    SQLHENV environment = OdbcEnvironment();
    if (environment == SQL_NULL_HENV)
        return {};
    SQLCHAR source[SQL_MAX_DSN_LENGTH + 1];
    SQLCHAR driver[512];
    SQLSMALLINT sourceLength = 0;
    SQLSMALLINT driverLength = 0;
    for (SQLUSMALLINT direction = SQL_FETCH_FIRST;
         OdbcSucceeded(SQLDataSources(environment, direction, source, sizeof source, &sourceLength, driver,
                                      sizeof driver, &driverLength));
         direction = SQL_FETCH_NEXT) {
        if (strcasecmp(reinterpret_cast<const char*>(source), std::string(name).c_str()) == 0)
            return reinterpret_cast<const char*>(driver);
    }
    return {};
}

} // namespace

DbConnection::DbConnection(const char* source, int sourceIsConnectString, int databaseId, DbErrorReporter* reporter)
    : databaseId_(databaseId), reporter_(reporter)
{
    if (source == nullptr)
        source = "";
    if (sourceIsConnectString != 0)
        SetConnectString(source);
    else
        SetConnectString(DatabaseProfileString(source).c_str());

    if (auto mutex = platform::NamedMutex::Open("TablestoreMutex"))
        mutex_ = std::make_unique<platform::NamedMutex>(std::move(*mutex));

    // The first open already carries the attributes of the kind the driver promises, so the
    // driver never runs (or logs) without them; the DBMS name it reports then fixes the kind. Only
    // a driver that turns out to be another kind with other attributes is opened a second time.
    const DbDialect& expected = DbDialectFor(ExpectedKind());
    if (Connect(EffectiveConnectString(expected))) {
        SQLCHAR dbmsName[64] = {};
        SQLSMALLINT length = 0;
        SQLGetInfo(connection_, SQL_DBMS_NAME, dbmsName, sizeof dbmsName, &length);
        kind_ = DbKindFromDbmsName(reinterpret_cast<const char*>(dbmsName));
        const std::string effective = EffectiveConnectString(Dialect());
        if (effective != EffectiveConnectString(expected)) {
            Disconnect();
            Connect(effective);
        }
        if (IsOpen() && !RunSetup())
            Disconnect();
    }

    const DbDialect& dialect = Dialect();
    blobChunkSize_ = dialect.defaultBlobChunkSize;
    blobsInColumn_ = dialect.blobsInColumn ? 1 : 0;
    blobTextEncoding_ = dialect.blobTextEncoding ? 1 : 0;
    const std::string blobSize = DatabaseProfileString("BLOBSIZE").substr(0, 15);
    const long configured = std::strtol(blobSize.c_str(), nullptr, 10);
    if (configured > 0)
        blobChunkSize_ = configured;
}

DbConnection::~DbConnection()
{
    Disconnect();
    if (mutex_) {
        while (lockCount_ > 0) {
            mutex_->Unlock();
            --lockCount_;
        }
    }
}

void DbConnection::SetConnectString(const char* connectString)
{
    connectString_ = connectString != nullptr ? connectString : "";
}

DbErrorReporter& DbConnection::Reporter() const
{
    return reporter_ != nullptr ? *reporter_ : DefaultDbErrorReporter();
}

bool DbConnection::Connect(const std::string& connectString)
{
    SQLHENV environment = OdbcEnvironment();
    if (environment == SQL_NULL_HENV)
        return false;
    SQLHDBC handle = SQL_NULL_HDBC;
    if (!OdbcSucceeded(SQLAllocHandle(SQL_HANDLE_DBC, environment, &handle)))
        return false;
    SQLCHAR completed[1024];
    SQLSMALLINT completedLength = 0;
    const SQLRETURN result =
        SQLDriverConnect(handle, nullptr, reinterpret_cast<SQLCHAR*>(const_cast<char*>(connectString.c_str())),
                         SQL_NTS, completed, sizeof completed, &completedLength, SQL_DRIVER_NOPROMPT);
    if (!OdbcSucceeded(result)) {
        SQLFreeHandle(SQL_HANDLE_DBC, handle);
        return false;
    }
    connection_ = handle;
    return true;
}

void DbConnection::Disconnect()
{
    if (connection_ == nullptr)
        return;
    SQLDisconnect(connection_);
    SQLFreeHandle(SQL_HANDLE_DBC, connection_);
    connection_ = nullptr;
}

std::string DbConnection::EffectiveConnectString(const DbDialect& dialect) const
{
    auto parsed = ConnectString::Parse(connectString_);
    if (!parsed)
        return connectString_; // not ours to rewrite; the driver will judge it
    // A string that already says what the kind needs is opened as the creator wrote it.
    bool changed = false;
    for (const auto& attribute : dialect.connectAttributes) {
        if (parsed->Get(attribute.key) != std::optional<std::string>(attribute.value)) {
            parsed->Set(attribute.key, attribute.value);
            changed = true;
        }
    }
    return changed ? parsed->Text() : connectString_;
}

DBNAME DbConnection::ExpectedKind() const
{
    auto parsed = ConnectString::Parse(connectString_);
    if (!parsed)
        return DBNAME_GENERIC;
    if (auto driver = parsed->Get("DRIVER"))
        return DbKindFromDriverName(*driver);
    if (auto name = DataSourceName())
        return DbKindFromDriverName(DataSourceDriver(*name));
    return DBNAME_GENERIC;
}

bool DbConnection::RunSetup()
{
    const DbDialect& dialect = Dialect();
    if (dialect.dynamicCursors) {
        SQLSetConnectAttr(connection_, SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(SQL_CURSOR_DYNAMIC), 0);
    }
    for (const char* text : dialect.setupStatements) {
        ScopedStatement statement(connection_);
        const SQLRETURN result =
            SQLExecDirect(statement.Handle(), reinterpret_cast<SQLCHAR*>(const_cast<char*>(text)), SQL_NTS);
        if (!OdbcSucceeded(result)) {
            Report(statement.Handle() != SQL_NULL_HSTMT ? OdbcDiagnostic(SQL_HANDLE_STMT, statement.Handle(), text)
                                                        : OdbcDiagnostic(SQL_HANDLE_DBC, connection_, text));
            return false;
        }
    }
    return true;
}

void DbConnection::ReopenConnection()
{
    Disconnect();
    if (Connect(EffectiveConnectString(Dialect())) && !RunSetup())
        Disconnect();
}

bool DbConnection::CloseConnection()
{
    Disconnect();
    // Only a file database can still be held by the engine after the close; SQLite lets go of
    // the file with its last connection, and the Access engine does not run here.
    if (kind_ == DBNAME_ACCESS) {
        char path[260];
        return GetAccessPath(path, sizeof path);
    }
    return true;
}

void DbConnection::LockMutex()
{
    if (lockCount_ == 0 && mutex_)
        mutex_->Lock(INFINITE);
    ++lockCount_;
}

void DbConnection::UnlockMutex()
{
    if (lockCount_ <= 0)
        return;
    if (--lockCount_ == 0 && mutex_)
        mutex_->Unlock();
}

int DbConnection::SetTablestoreAccessDataSource(const char* accessPath, const char* dataSourceName)
{
    const std::string name = dataSourceName != nullptr ? dataSourceName : defaultAccessDataSource;
    const std::string key = DataSourceKey(name);
    auto source = platform::RegistryKey::Create(HKEY_CURRENT_USER, key);
    auto jet = platform::RegistryKey::Create(HKEY_CURRENT_USER, key + "\\Engines\\Jet");
    auto list = platform::RegistryKey::Create(HKEY_CURRENT_USER, std::string(dataSourcesKey) + "ODBC Data Sources");
    if (!source.IsOpen() || !jet.IsOpen() || !list.IsOpen())
        return 0;
    source.WriteString("DBQ", accessPath != nullptr ? accessPath : "");
    source.WriteString("Driver", "odbcjt32.dll");
    source.WriteDword("DriverId", 25);
    source.WriteString("FIL", "MS Access;");
    source.WriteDword("SafeTransactions", 0);
    source.WriteString("UID", "");
    jet.WriteString("ImplicitCommitSync", "Yes");
    jet.WriteDword("MaxBufferSize", 4096);
    jet.WriteDword("PageTimeout", 5);
    jet.WriteDword("Threads", 3);
    jet.WriteString("UserCommitSync", "Yes");
    list.WriteString(name, "Microsoft Access Driver (*.mdb)");
    return 1;
}

int DbConnection::RemoveTablestoreAccessDataSource(const char* dataSourceName)
{
    const std::string name = dataSourceName != nullptr ? dataSourceName : defaultAccessDataSource;
    if (name.empty())
        return 1;
    const std::string key = DataSourceKey(name);
    {
        auto source = platform::RegistryKey::Open(HKEY_CURRENT_USER, key, KEY_ALL_ACCESS);
        if (!source.IsOpen())
            return 1;
        auto engines = platform::RegistryKey::Open(source.Handle(), "Engines", KEY_ALL_ACCESS);
        if (engines.IsOpen()) {
            RegDeleteKey(engines.Handle(), "Jet");
            RegDeleteKey(source.Handle(), "Engines");
        }
    }
    auto list = platform::RegistryKey::Open(HKEY_CURRENT_USER, std::string(dataSourcesKey) + "ODBC Data Sources",
                                            KEY_ALL_ACCESS);
    if (list.IsOpen())
        list.DeleteValue(name);
    RegDeleteKey(HKEY_CURRENT_USER, key.c_str());
    return 1;
}

std::optional<std::string> DbConnection::DataSourceName() const
{
    const std::string_view text(connectString_);
    for (std::size_t i = 0; i + 4 <= text.size(); ++i) {
        if (strncasecmp(text.data() + i, "DSN=", 4) == 0) {
            const std::size_t start = i + 4;
            const std::size_t end = text.find(';', start);
            return std::string(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        }
    }
    return std::nullopt;
}

std::optional<std::string> DbConnection::ConnectAttribute(const char* first, const char* second) const
{
    auto parsed = ConnectString::Parse(connectString_);
    if (!parsed)
        return std::nullopt;
    if (auto value = parsed->Get(first))
        return value;
    return parsed->Get(second);
}

std::optional<std::string> DbConnection::SqliteFile() const
{
    auto database = ConnectAttribute("Database", "DBQ");
    if (!database || database->empty())
        return std::nullopt;
    return FileFromUri(*database);
}

bool DbConnection::GetSQLServer(char* buffer, unsigned long bufferSize)
{
    if (kind_ == DBNAME_ACCESS || buffer == nullptr)
        return false;
    std::optional<std::string> server;
    if (auto name = DataSourceName())
        server = platform::RegistryKey::Open(HKEY_CURRENT_USER, DataSourceKey(*name)).ReadString("Server");
    else
        server = ConnectAttribute("Servername", "Server");
    if (!server)
        return false;
    CopyBounded(buffer, bufferSize, *server);
    return true;
}

bool DbConnection::GetAccessPath(char* buffer, unsigned long bufferSize)
{
    if (buffer == nullptr)
        return false;
    std::optional<std::string> path;
    if (auto name = DataSourceName()) {
        path = platform::RegistryKey::Open(HKEY_CURRENT_USER, DataSourceKey(*name))
                   .ReadString(kind_ == DBNAME_ACCESS ? "DBQ" : "Database");
    } else if (kind_ == DBNAME_SQLITE) {
        path = SqliteFile();
    } else {
        path = ConnectAttribute("Database", "DBQ");
    }
    if (!path)
        return false;
    CopyBounded(buffer, bufferSize, *path);
    return true;
}

bool DbConnection::SetAccessPath(const char* path)
{
    if (kind_ != DBNAME_ACCESS || path == nullptr)
        return false;
    auto name = DataSourceName();
    if (!name)
        return false;
    auto key = platform::RegistryKey::Open(HKEY_CURRENT_USER, DataSourceKey(*name), KEY_ALL_ACCESS);
    return key.IsOpen() && key.WriteString("DBQ", path) == ERROR_SUCCESS;
}

int DbConnection::RepairAccessDatabase()
{
    return CompactAccessDatabase();
}

int DbConnection::CompactAccessDatabase()
{
    if (kind_ == DBNAME_SQLITE)
        return RebuildSqliteFile();
    if (kind_ != DBNAME_ACCESS)
        return 1;
    Report({"", 0, "Access databases cannot be compacted or repaired on this system", "compact"});
    return 0;
}

int DbConnection::RebuildSqliteFile()
{
    const auto file = SqliteFile();
    if (!file)
        return 0;
    const bool wasOpen = IsOpen();
    Disconnect();
    int rebuilt = 0;
    {
        SqliteExclusiveFile held(*file);
        rebuilt = held.Rebuild() ? 1 : 0;
        if (!rebuilt)
            Report({"", 0, held.Error(), "rebuild " + *file});
    }
    if (wasOpen)
        ReopenConnection();
    return rebuilt;
}
