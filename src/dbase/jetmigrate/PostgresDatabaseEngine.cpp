// The PostgreSQL side of the database engine: statements with quoted identifiers on the server's
// maintenance database, and pg_dump and pg_restore started with an argument vector, never a shell,
// with the server, port and user of the system's settings and no password.
#include <functional>
#include <map>
#include <random>
#include <system_error>

#include "dbase/rowbase/ConnectString.h"
#include "dbase/rowbase/DbConnection.h"
#include "dbase/rowbase/Odbc.h"
#include "dbase/rowbase/OdbcSupport.h"
#include "dbase/rowbase/SqlExecution.h"
#include "dbase/jetmigrate/DatabaseEngine.h"
#include "dbase/storesetup/PostgresInstallTarget.h"
#include "platform/base/AtomicWrite.h"
#include "platform/ipc/ChildProcess.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* maintenanceDatabase = "postgres";
constexpr const char* systemDatabases[] = {"postgres", "template0", "template1"};

std::string Quoted(const std::string& name)
{
    return PostgresInstallTarget::QuotedIdentifier(name);
}

std::string UniqueSuffix()
{
    std::random_device device;
    return std::to_string(device() % 1000000000u);
}

class PostgresDatabaseEngine final : public DatabaseEngine {
public:
    PostgresDatabaseEngine(std::string server, int port, std::string user, fs::path clientFolder, fs::path fileFolder,
                           std::string templateName)
        : server_(std::move(server)), port_(port), user_(std::move(user)), clientFolder_(std::move(clientFolder)),
          fileFolder_(std::move(fileFolder)), templateName_(std::move(templateName))
    {
    }

    std::vector<std::string> DatabaseNames() override
    {
        std::vector<std::string> names;
        for (const auto& row : Rows("SELECT datname, '' FROM pg_catalog.pg_database WHERE datallowconn")) {
            const std::string& name = row.first;
            bool system = name.rfind(LeftoverPrefix, 0) == 0;
            for (const char* other : systemDatabases)
                system = system || name == other;
            if (!system)
                names.push_back(name);
        }
        return names;
    }

    bool IsAdministrator() override
    {
        const auto rows = Rows("SELECT CASE WHEN rolsuper OR rolcreatedb THEN 'y' ELSE 'n' END, '' "
                               "FROM pg_catalog.pg_roles WHERE rolname = current_user");
        return !rows.empty() && rows.front().first == "y";
    }

    bool IsLocalServer() override
    {
        return server_.empty() || server_.front() == '/' || server_ == "localhost" || server_ == "127.0.0.1" ||
               server_ == "::1";
    }

    std::optional<std::uint64_t> SizeBytes(const std::string& name) override
    {
        const std::optional<std::string> stored = StoredName(name);
        if (!stored)
            return std::nullopt;
        for (const auto& row : Rows("SELECT datname, CAST(pg_database_size(oid) AS text) FROM pg_catalog.pg_database"))
            if (row.first == *stored)
                return std::stoull(row.second);
        return std::nullopt;
    }

    fs::path DataFolder() override
    {
        const auto rows = Rows("SELECT current_setting('data_directory'), ''");
        if (!rows.empty() && !rows.front().first.empty())
            return rows.front().first;
        return server_.empty() || server_.front() != '/' ? fs::path("/") : fs::path(server_);
    }

    std::pair<std::string, int> RegistryName(const std::string& stored) override { return {stored, 1}; }

    bool Backup(const std::string& name, const fs::path& file) override
    {
        const std::optional<std::string> stored = StoredName(name);
        if (!stored)
            return Fail("No database of that name");
        const std::optional<fs::path> partial = MakePartialFile(file.parent_path());
        if (!partial)
            return Fail("The backup file cannot be made");
        std::vector<std::string> arguments = ServerArguments();
        arguments.insert(arguments.end(), {"--format=custom", "--dbname=" + *stored});
        if (!Run("pg_dump", arguments, *partial) || !CheckBackupFile(*partial)) {
            std::error_code ignored;
            fs::remove(*partial, ignored);
            return false;
        }
        return CommitPartialFile(*partial, file);
    }

    bool CheckBackupFile(const fs::path& file) override
    {
        std::error_code error;
        if (!fs::is_regular_file(file, error))
            return Fail("The backup file does not exist");
        return Run("pg_restore", {"--list", "--file=/dev/null", file.string()}) ||
               Fail("The backup file cannot be read");
    }

    bool Restore(const fs::path& file, const std::string& name) override
    {
        if (!CheckBackupFile(file))
            return false;
        if (Exists(name))
            return Fail("A database of that name exists");
        return MakeUnderPartialName(name, [&](const std::string& partial) {
            std::vector<std::string> arguments = ServerArguments();
            arguments.insert(arguments.end(), {"--single-transaction", "--exit-on-error", "--no-owner",
                                               "--dbname=" + partial, file.string()});
            return Run("pg_restore", arguments);
        });
    }

    bool CreateFilled(const std::string& name, const std::function<bool(const std::string&)>& fill) override
    {
        if (Exists(name))
            return Fail("A database of that name exists");
        return MakeUnderPartialName(name, [&](const std::string& partial) {
            const std::optional<ConnectString> text = ConnectString::ForPostgresql(server_, partial, user_, port_);
            return (text && fill(text->Text())) || Fail("The new database could not be filled");
        });
    }

    bool CreateFromTemplate(const std::string& name) override
    {
        if (Exists(name))
            return Fail("A database of that name exists");
        const std::optional<std::string> source = StoredName(UserTemplateName) ? StoredName(UserTemplateName)
                                                                               : StoredName(templateName_);
        if (!source)
            return Fail("No template database");
        const std::string partial = PartialStem() + UniqueSuffix();
        if (!Execute("CREATE DATABASE " + Quoted(partial) + " TEMPLATE " + Quoted(*source)))
            return false;
        if (!Execute("ALTER DATABASE " + Quoted(partial) + " RENAME TO " + Quoted(name))) {
            const std::string error = error_;
            Execute("DROP DATABASE IF EXISTS " + Quoted(partial));
            return Fail(error);
        }
        return true;
    }

    bool Compact(const std::string& name) override { return Vacuum(name, "VACUUM (ANALYZE)"); }
    bool Shrink(const std::string& name) override { return Vacuum(name, "VACUUM FULL"); }
    // The server keeps its own structure sound; there is nothing to rebuild here.
    bool Repair(const std::string& name) override { return Exists(name) || Fail("No database of that name"); }

    bool RestoreInstalled(const std::string& name) override
    {
        const std::optional<std::string> stored = StoredName(name);
        const std::optional<std::string> installed = StoredName(templateName_);
        if (!stored || !installed)
            return Fail("No database of that name");
        if (SessionsOn(*stored) > 0)
            return Fail("The database is in use by other sessions");
        const std::string fresh = PartialStem() + UniqueSuffix();
        const std::string old = PartialStem() + UniqueSuffix();
        if (!Execute("CREATE DATABASE " + Quoted(fresh) + " TEMPLATE " + Quoted(*installed)))
            return false;
        // Both renames commit together: the name always stands for a whole database.
        if (!Execute("BEGIN; ALTER DATABASE " + Quoted(*stored) + " RENAME TO " + Quoted(old) + "; ALTER DATABASE " +
                     Quoted(fresh) + " RENAME TO " + Quoted(*stored) + "; COMMIT")) {
            const std::string error = error_;
            Execute("ROLLBACK");
            Execute("DROP DATABASE IF EXISTS " + Quoted(fresh));
            return Fail(error);
        }
        Execute("DROP DATABASE IF EXISTS " + Quoted(old));
        return true;
    }

    bool Rename(const std::string& from, const std::string& to) override
    {
        const std::optional<std::string> stored = StoredName(from);
        if (!stored)
            return Fail("No database of that name");
        if (Exists(to))
            return Fail("A database of that name exists");
        return Execute("ALTER DATABASE " + Quoted(*stored) + " RENAME TO " + Quoted(to));
    }

    bool Delete(const std::string& name) override
    {
        const std::optional<std::string> stored = StoredName(name);
        if (!stored)
            return Fail("No database of that name");
        return Execute("DROP DATABASE " + Quoted(*stored));
    }

    void RemoveLeftovers() override
    {
        RemoveLeftoverFiles(fileFolder_);
        // A program an interrupted step started may still be connected to its leftover.
        for (const auto& row : Rows("SELECT datname, '' FROM pg_catalog.pg_database"))
            if (IsAbandoned(row.first))
                Execute("DROP DATABASE IF EXISTS " + Quoted(row.first) + " WITH (FORCE)");
    }

private:
    // Makes an empty database under a leftover name, lets `work` fill it and renames it to
    // `name`; dropped again when either fails.
    bool MakeUnderPartialName(const std::string& name, const std::function<bool(const std::string& partial)>& work)
    {
        const std::string partial = PartialStem() + UniqueSuffix();
        if (!Execute("CREATE DATABASE " + Quoted(partial)))
            return false;
        if (!work(partial) || !Execute("ALTER DATABASE " + Quoted(partial) + " RENAME TO " + Quoted(name))) {
            const std::string error = error_;
            Execute("DROP DATABASE IF EXISTS " + Quoted(partial));
            return Fail(error);
        }
        return true;
    }

    DbConnection* Maintenance()
    {
        if (maintenance_ && maintenance_->IsOpen())
            return maintenance_.get();
        std::optional<ConnectString> text = ConnectString::ForPostgresql(server_, maintenanceDatabase, user_, port_);
        if (!text)
            return nullptr;
        maintenance_ = std::make_unique<DbConnection>(text->Text().c_str(), 1, -1);
        if (!maintenance_->IsOpen()) {
            maintenance_.reset();
            return nullptr;
        }
        return maintenance_.get();
    }

    // The first two text columns of every row; empty when the query fails.
    std::vector<std::pair<std::string, std::string>> Rows(const std::string& query)
    {
        std::vector<std::pair<std::string, std::string>> rows;
        DbConnection* connection = Maintenance();
        if (connection == nullptr)
            return rows;
        ScopedStatement statement(connection->ConnectionHandle());
        if (statement.Handle() == SQL_NULL_HSTMT ||
            !OdbcSucceeded(SQLExecDirect(statement.Handle(), reinterpret_cast<SQLCHAR*>(const_cast<char*>(query.c_str())),
                                         SQL_NTS)))
            return rows;
        while (OdbcSucceeded(SQLFetch(statement.Handle()))) {
            char first[1024] = {};
            char second[1024] = {};
            SQLLEN length = 0;
            SQLGetData(statement.Handle(), 1, SQL_C_CHAR, first, sizeof first, &length);
            SQLGetData(statement.Handle(), 2, SQL_C_CHAR, second, sizeof second, &length);
            rows.emplace_back(first, second);
        }
        return rows;
    }

    bool Execute(const std::string& statementText)
    {
        DbConnection* connection = Maintenance();
        if (connection == nullptr)
            return Fail("The database server cannot be reached");
        ScopedStatement statement(connection->ConnectionHandle());
        if (statement.Handle() == SQL_NULL_HSTMT)
            return Fail("The database server cannot be reached");
        const SQLRETURN result = SQLExecDirect(
            statement.Handle(), reinterpret_cast<SQLCHAR*>(const_cast<char*>(statementText.c_str())), SQL_NTS);
        if (OdbcSucceeded(result) || result == SQL_NO_DATA)
            return true;
        return Fail(OdbcDiagnostic(SQL_HANDLE_STMT, statement.Handle(), statementText).driverMessage);
    }

    int SessionsOn(const std::string& name)
    {
        int count = 0;
        for (const auto& row : Rows("SELECT datname, '' FROM pg_catalog.pg_stat_activity WHERE pid <> pg_backend_pid()"))
            count += row.first == name ? 1 : 0;
        return count;
    }

    bool Vacuum(const std::string& name, const char* statementText)
    {
        const std::optional<std::string> stored = StoredName(name);
        if (!stored)
            return Fail("No database of that name");
        std::optional<ConnectString> text = ConnectString::ForPostgresql(server_, *stored, user_, port_);
        if (!text)
            return Fail("The database cannot be reached under its name");
        DbConnection connection(text->Text().c_str(), 1, -1);
        if (!connection.IsOpen())
            return Fail("The database cannot be opened");
        ScopedStatement statement(connection.ConnectionHandle());
        const SQLRETURN result = SQLExecDirect(statement.Handle(),
                                               reinterpret_cast<SQLCHAR*>(const_cast<char*>(statementText)), SQL_NTS);
        return OdbcSucceeded(result) || result == SQL_NO_DATA ||
               Fail(OdbcDiagnostic(SQL_HANDLE_STMT, statement.Handle(), statementText).driverMessage);
    }

    std::vector<std::string> ServerArguments() const
    {
        std::vector<std::string> arguments{"--no-password"};
        if (!server_.empty())
            arguments.push_back("--host=" + server_);
        if (port_ != 0)
            arguments.push_back("--port=" + std::to_string(port_));
        if (!user_.empty())
            arguments.push_back("--username=" + user_);
        return arguments;
    }

    // With `output`, the program's standard output goes into that existing file.
    bool Run(const char* program, const std::vector<std::string>& arguments, const fs::path& output = {})
    {
        platform::SpawnOptions options;
        options.standardOutput = output;
        std::optional<platform::ChildProcess> child = platform::Spawn(clientFolder_ / program, arguments, options);
        if (!child)
            return Fail(std::string("The program ") + program + " cannot be started");
        DWORD exitCode = 1;
        if (child->WaitForExit() != WAIT_OBJECT_0 || !child->GetExitCode(exitCode) || exitCode != 0)
            return Fail(std::string("The program ") + program + " failed");
        return true;
    }

    std::string server_;
    int port_;
    std::string user_;
    fs::path clientFolder_;
    fs::path fileFolder_;
    std::string templateName_;
    std::unique_ptr<DbConnection> maintenance_;
};

} // namespace

std::unique_ptr<DatabaseEngine> MakePostgresEngine(const std::string& server, int port, const std::string& user,
                                                   const std::filesystem::path& clientFolder,
                                                   const std::filesystem::path& fileFolder,
                                                   const std::string& templateName)
{
    return std::make_unique<PostgresDatabaseEngine>(server, port, user, clientFolder, fileFolder, templateName);
}
