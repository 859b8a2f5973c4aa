// Access files of older installations, and the workstation's connect string. An Access file is
// read by the importer and copied into a new database of a kind this system runs on; the file
// itself is never changed.
#include "dbase/schemalift/SchemaliftDb.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include <strings.h>

#include "dbase/rowbase/ConnectString.h"
#include "dbase/rowbase/DbDialect.h"
#include "dbase/rowbase/SqlLiterals.h"
#include "dbase/schemalift/CatalogueQueries.h"
#include "dbase/schemalift/UpgradeProgress.h"
#include "inc/AccessImporter.h"
#include "platform/base/Format.h"
#include "platform/base/Registry.h"
#include "platform/base/WindowsPath.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ComponentRegistry.h"
#include "system/faultinfo/ComErr.h"
#include "system/sysmaster/SystemManager.h"

namespace {

constexpr const char* sourceFile = "Schemalift/SchemaliftDb";
constexpr const char* connectStringKey = "SOFTWARE\\Orvane Tessaly\\BOFramework";
constexpr const char* connectStringValue = "ConnectString";
// What the readers of the workstation's connect string read at most.
constexpr std::size_t maxWorkstationConnectString = 255;
// The database every PostgreSQL server has, from which another database is made or dropped.
constexpr const char* maintenanceDatabase = "postgres";

constexpr LONG updateStateRunning = 0;
constexpr LONG updateStateEnded = 2;

void PostError(const char* text)
{
    ComErr().SetSourceFile(sourceFile) << text;
}

std::string ServerName()
{
    return CSystemManager().GetSQLServerName();
}

// The Access path without its extension, which becomes the database path of the system profile.
std::string PathWithoutExtension(const std::string& accessPath)
{
    const platform::PathParts parts = platform::SplitPath(accessPath);
    return platform::MakePath(parts.drive, parts.directory, parts.fileName, "");
}

// The name of a PostgreSQL database imported from an Access file: its base name in lower case,
// as the server keeps a name that is not quoted; nothing when it is no plain SQL name.
std::optional<std::string> PostgresqlName(const std::string& accessPath)
{
    std::string name = platform::SplitPath(accessPath).fileName;
    if (!IsPlainSqlName(name) || name.size() > 63)
        return std::nullopt;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return name;
}

std::filesystem::path SqliteFile(const std::string& accessPath)
{
    return platform::LocalPath(PathWithoutExtension(accessPath) + CSchemaliftDb::ImportedFileExtension);
}

std::unique_ptr<DbConnection> MaintenanceConnection(const std::string& server)
{
    auto text = ConnectString::ForPostgresql(server, maintenanceDatabase, "");
    if (!text)
        return nullptr;
    auto connection = std::make_unique<DbConnection>(text->Text().c_str(), 1, -1);
    return connection->IsOpen() ? std::move(connection) : nullptr;
}

// The new database of an Access file, made empty for the importer: false when it exists already
// (it is then kept as it is) or cannot be made.
struct ImportTarget {
    std::string connectString;
    bool exists = false;
};

std::optional<ImportTarget> PrepareTarget(const std::string& accessPath)
{
    ImportTarget target;
    target.connectString = CSchemaliftDb::ImportedDatabase(accessPath);
    if (target.connectString.empty())
        return std::nullopt;
    const std::string server = ServerName();
    if (server.empty()) {
        std::error_code error;
        target.exists = std::filesystem::exists(SqliteFile(accessPath), error);
        return target;
    }
    // The name comes from a file name: only a plain SQL name is ever written into a statement, as
    // a quoted literal where it is a value.
    const std::optional<std::string> name = PostgresqlName(accessPath);
    if (!name)
        return std::nullopt;
    std::unique_ptr<DbConnection> maintenance = MaintenanceConnection(server);
    if (!maintenance)
        return std::nullopt;
    const std::optional<long long> count = QueryNumber(
        *maintenance, "SELECT COUNT(*) FROM pg_catalog.pg_database WHERE datname = " + SqlTextValue(*name).Text());
    if (!count)
        return std::nullopt;
    target.exists = *count > 0;
    if (!target.exists && !ExecuteStatement(*maintenance, "CREATE DATABASE " + *name))
        return std::nullopt;
    return target;
}

// Takes away a new database whose import failed, so that the next attempt starts afresh.
void DiscardTarget(const std::string& accessPath)
{
    const std::string server = ServerName();
    if (server.empty()) {
        const std::filesystem::path file = SqliteFile(accessPath);
        std::error_code ignored;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            std::filesystem::remove(file.string() + suffix, ignored);
        return;
    }
    const std::optional<std::string> name = PostgresqlName(accessPath);
    if (!name)
        return;
    if (std::unique_ptr<DbConnection> maintenance = MaintenanceConnection(server))
        ExecuteStatement(*maintenance, "DROP DATABASE IF EXISTS " + *name + " WITH (FORCE)");
}

bool WriteWorkstationConnectString(const std::string& text)
{
    if (text.size() > maxWorkstationConnectString)
        return false;
    platform::RegistryKey key = platform::RegistryKey::Create(HKEY_CURRENT_USER, connectStringKey);
    return key.IsOpen() && key.WriteString(connectStringValue, text) == ERROR_SUCCESS;
}

} // namespace

std::string CSchemaliftDb::ImportedDatabase(const std::string& accessPath)
{
    if (accessPath.empty())
        return {};
    const std::string server = ServerName();
    std::optional<ConnectString> text;
    if (!server.empty()) {
        if (std::optional<std::string> name = PostgresqlName(accessPath))
            text = ConnectString::ForPostgresql(server, *name, "");
    } else {
        text = ConnectString::ForSqlite(SqliteFile(accessPath).string());
    }
    return text ? text->Text() : std::string();
}

bool CSchemaliftDb::ImportAccessFile(const std::string& accessPath, std::string& connectString)
{
    platform::ComPtr<IAccessImporter> importer;
    if (FAILED(platform::ComponentRegistry::Global().CreateInstance(AccessImporterProgId, importer))) {
        PostError("The Access importer is not available.");
        return false;
    }
    std::optional<ImportTarget> target = PrepareTarget(accessPath);
    if (!target) {
        PostError("Unexpected error: Upgrade database");
        return false;
    }
    connectString = target->connectString;
    if (target->exists)
        return true;
    if (FAILED(importer->ImportDatabase(accessPath, connectString))) {
        PostError("Unexpected error: Upgrade database");
        DiscardTarget(accessPath);
        return false;
    }
    return true;
}

bool CSchemaliftDb::IsValidVAZDatabase(std::string& accessPath)
{
    if (accessPath.empty())
        return false;
    platform::ComPtr<IAccessImporter> importer;
    std::vector<std::string> tables;
    if (FAILED(platform::ComponentRegistry::Global().CreateInstance(AccessImporterProgId, importer)) ||
        FAILED(importer->ReadTableNames(accessPath, &tables)))
        return false;
    return std::any_of(tables.begin(), tables.end(),
                       [](const std::string& table) { return strcasecmp(table.c_str(), "tblVersion") == 0; });
}

bool CSchemaliftDb::CheckDatabaseVersion(std::string& accessPath)
{
    std::string connectString;
    if (accessPath.empty() || !ImportAccessFile(accessPath, connectString))
        return false;
    DbConnection connection(connectString.c_str(), 1, -1);
    return connection.IsOpen() && IsValidVAZDatabase(&connection) &&
           CheckDatabaseVersion(&connection, accessPath.c_str());
}

bool CSchemaliftDb::UpgradeToSQL(const char* accessPath, int databaseId, int defaultSystemId, int defaultDataId)
{
    if (accessPath == nullptr || *accessPath == '\0')
        return false;
    const std::string path(accessPath);
    const std::string baseName = platform::SplitPath(path).fileName;
    auto progress = OpenUpgradeProgress("Upgrade Access database to SQL database.", 5, false);
    progress->Step(platform::Format("Creating '%s' database, please wait.", baseName));
    progress->Continue();
    CSystemManager systemManager;
    systemManager.SetDBUpdateState(updateStateRunning);

    progress->Step(platform::Format("Copy database schema and data to '%s' database, please wait.", baseName));
    progress->Continue();
    std::string connectString;
    if (!ImportAccessFile(path, connectString)) {
        systemManager.SetDBUpdateState(updateStateEnded);
        return false;
    }
    progress->Step("Upgrading to latest version, please wait.");
    progress->Continue();
    {
        DbConnection imported(connectString.c_str(), 1, databaseId);
        if (!imported.IsOpen() || !IsValidVAZDatabase(&imported) || !CheckDatabaseVersion(&imported, accessPath)) {
            systemManager.SetDBUpdateState(updateStateEnded);
            return false;
        }
    }

    progress->Step("Updating 'Vaz.ini'");
    progress->Continue();
    const std::string databasePath = PathWithoutExtension(path);
    bool pointed = true;
    if (defaultSystemId == defaultDataId) {
        systemManager.SetDbasePathname(databasePath.c_str(), 1);
        systemManager.SetDbasePathname(databasePath.c_str(), 0);
    } else if (databaseId == defaultSystemId) {
        systemManager.SetDbasePathname(databasePath.c_str(), 0);
    } else if (databaseId == defaultDataId) {
        systemManager.SetDbasePathname(databasePath.c_str(), 1);
    } else {
        pointed = false;
    }
    if (pointed)
        WriteWorkstationConnectString(connectString);
    systemManager.SetDBUpdateState(updateStateEnded);
    return true;
}

bool CSchemaliftDb::SetGRConnectString(const char* catalog)
{
    if (catalog == nullptr)
        return false;
    const std::string server = ServerName();
    std::optional<ConnectString> text;
    if (!server.empty()) {
        text = ConnectString::ForPostgresql(server, catalog, "");
    } else {
        ConnectString dataSource;
        if (dataSource.Set("DSN", catalog))
            text = dataSource;
    }
    return text && WriteWorkstationConnectString(text->Text());
}

LONG CSchemaliftDb::GetSQLDBSizeMB(std::string databaseName)
{
    const std::string server = ServerName();
    auto text = ConnectString::ForPostgresql(server, databaseName, "");
    if (server.empty() || !text)
        return 0;
    DbConnection connection(text->Text().c_str(), 1, -1);
    if (!connection.IsOpen())
        return 0;
    const std::optional<long long> megabytes = QueryNumber(
        connection, "SELECT pg_catalog.pg_database_size(pg_catalog.current_database()) / 1048576");
    return megabytes ? static_cast<LONG>(*megabytes) : 0;
}
