// The members of CStorekeeper that reach outside the registry: connecting to a database (with its
// schema check), the checks of a database file and the configuration of the GA database.
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "dbase/rowbase/ConnectString.h"
#include "dbase/schemalift/SchemaliftDb.h"
#include "dbase/storecore/Storekeeper.h"
#include "dbase/storecore/StorekeeperDll.h"
#include "platform/base/FixedText.h"
#include "platform/base/WindowsPath.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/Prompter.h"
#include "system/sysmaster/SystemManager.h"

namespace {

constexpr const char* cannotConnectText =
    "Unable to connect to SQL server.\nPlease make sure this user has SQL login permission\n"
    "and has full access to working database '%s'.";
constexpr const char* connectStringNotSetText = "Unable to set connection string in registry.";
constexpr const char* fileMissingText = " The database file '%s' cannot be found or opened.";
constexpr const char* readOnlyQuestion =
    " Database file %s is marked READ ONLY by the operating system.\n Would you like to write-enable this "
    "file? (The application will not use this file if you select 'No')";
constexpr const char* readOnlyKeptText = "Unable to alter READ ONLY status of database, possible permission violation";
// What is read of the GA database's connect string.
constexpr std::size_t maxGenstoreConnectString = 255;

int Tell(const std::string& text, UINT style)
{
    return platform::CurrentPrompter().MessageBox(text, "", style);
}

std::string WithName(const char* text, std::string_view name)
{
    std::string filled = text;
    filled.replace(filled.find("%s"), 2, name);
    return filled;
}

// A data-source entry names a database on the system's database server; without a server the
// data source of that name. Nothing when the name cannot be written safely into a connect string.
std::optional<ConnectString> DataSourceConnectString(const std::string& dataSource)
{
    const std::string server = CSystemManager().GetSQLServerName();
    if (!server.empty())
        return ConnectString::ForPostgresql(server, dataSource, "");
    ConnectString text;
    if (!text.Set("DSN", dataSource))
        return std::nullopt;
    return text;
}

// The first connection of the process to a data source tells which server the suite works with;
// the system profile and the workstation's connect string follow it.
void LearnServer(DbConnection& connection, const std::string& dataSource)
{
    char server[257] = {};
    if (connection.GetSQLServer(server, sizeof server))
        CSystemManager().SetSQLServerName(server);
    if (!CSchemaliftDb().SetGRConnectString(dataSource.c_str()))
        Tell(connectStringNotSetText, MB_OK | MB_ICONERROR);
}

// The owner's write permission stands for the file's read-only attribute: it is what the user
// sees and may give back, whoever runs the program.
bool IsWritable(const std::filesystem::path& file)
{
    std::error_code error;
    const auto permissions = std::filesystem::status(file, error).permissions();
    return !error && (permissions & std::filesystem::perms::owner_write) != std::filesystem::perms::none;
}

} // namespace

std::unique_ptr<CDbBaseConnection> CStorekeeper::CreateConnection(const DATABASE_DEF& def)
{
    if (def.nType == GenericDatabaseType)
        return nullptr;
    const std::string dataSource(platform::FieldText(def.szDsn));
    const std::string path(platform::FieldText(def.szPath));
    if (dataSource.empty())
        return nullptr;

    std::optional<ConnectString> text = def.bIsDsn ? DataSourceConnectString(dataSource)
                                                   : ConnectString::ForSqlite(platform::LocalPath(path).string());
    auto connection = text ? std::make_unique<DbConnection>(text->Text().c_str(), 1, def.nDatabaseId) : nullptr;
    if (!connection || !connection->IsOpen()) {
        if (def.bIsDsn)
            Tell(WithName(cannotConnectText, dataSource), MB_OK | MB_ICONERROR);
        return nullptr;
    }

    if (def.bIsDsn && !registry_->dataSourceConnected) {
        LearnServer(*connection, dataSource);
        registry_->dataSourceConnected = true;
    }
    if (def.nType != MainDatabaseType)
        return connection;

    // The main database is brought to the newest schema before anyone uses it; one that cannot
    // be stays registered, so that a later open tries again.
    CSchemaliftDb schema;
    const std::string checkedName = path.size() > 0 ? path : dataSource;
    if (!schema.CheckDatabaseVersion(connection.get(), checkedName.c_str()))
        return nullptr;
    if (def.bIsDsn && !schema.CheckDatabaseVersion(connection.get(), dataSource))
        return nullptr;
    return connection;
}

int CStorekeeper::ValidateDatabasePath(const char* path, int showMessages)
{
    if (path == nullptr || *path == '\0')
        return 0;
    const std::filesystem::path file = platform::LocalPath(path);
    std::error_code error;
    if (file.empty() || !std::filesystem::is_regular_file(file, error)) {
        if (showMessages)
            Tell(WithName(fileMissingText, path), MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    if (IsWritable(file))
        return 1;
    if (!showMessages || Tell(WithName(readOnlyQuestion, path), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return 0;
    std::filesystem::permissions(file, std::filesystem::perms::owner_write, std::filesystem::perm_options::add, error);
    if (error || !IsWritable(file)) {
        Tell(readOnlyKeptText, MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    return 1;
}

int CStorekeeper::IsDatabaseTypeAvailable(int type)
{
    if (type == MainDatabaseType)
        return 1;
    if (type != GenstoreDatabaseType)
        return 0;
    std::string connectString = CSystemManager().GetVAZSystemProfileString("DATABASE", "genstoreconnectstring", "");
    if (connectString.size() > maxGenstoreConnectString)
        connectString.resize(maxGenstoreConnectString);
    return connectString.size() > 1 ? 1 : 0;
}
