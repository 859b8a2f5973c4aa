#pragma once
// A database engine under test on a place of its own: SQLite files in a private folder, or the
// PostgreSQL test cluster (scripts/pg-test-server) with databases named for this process. Content
// is made and read through ODBC, so both engines are compared the same way.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dbase/jetmigrate/DatabaseEngine.h"
#include "dbase/storeops/DbMap.h"
#include "platform/base/TempFile.h"

class DbConnection;

namespace opstest {

// A system where no other program runs, `working` is the working and data database and every
// setting is written.
CDbMap::SystemProbe QuietSystem(const std::string& working);

// Rows and a content checksum of one table.
struct TableDigest {
    std::int64_t rows = 0;
    std::uint64_t checksum = 0;
    bool operator==(const TableDigest&) const = default;
};
using DatabaseDigest = std::map<std::string, TableDigest>;

class EnginePlace {
public:
    // Nothing when the engine's place is not available here (no PostgreSQL cluster).
    static std::unique_ptr<EnginePlace> Make(bool postgres);
    ~EnginePlace();

    bool OnPostgres() const { return postgres_; }
    // A fresh engine on the place (a child process makes its own).
    std::unique_ptr<DatabaseEngine> NewEngine() const;
    DatabaseEngine& Engine() { return *engine_; }
    // A name unique to this process, as the engine stores it.
    std::string Name(const std::string& stem) const;
    // Makes a database with two tables of `rows` rows whose content depends on `seed`.
    bool MakeDatabase(const std::string& name, int rows, int seed);
    // Every table of the database; nothing when it cannot be opened.
    std::optional<DatabaseDigest> Digest(const std::string& name) const;
    // An open connection that has read from the database, as a user of it holds it.
    std::unique_ptr<DbConnection> Hold(const std::string& name) const;
    // A leftover file or database of that name, and whether it is still there.
    bool MakeLeftover(const std::string& name);
    bool HasLeftover(const std::string& name) const;
    // Leftovers on the place of the process (the PostgreSQL cluster is shared by the tests that
    // run at the same time).
    int CountLeftovers(int processId) const;
    const std::filesystem::path& Folder() const { return folder_; }
    // Where pg_dump and pg_restore are, the server's own version's when installed.
    static std::filesystem::path ClientFolder();
    // The server, port and user arguments of the PostgreSQL client programs.
    std::vector<std::string> ClientArguments() const;

private:
    explicit EnginePlace(bool postgres);
    std::string ConnectString(const std::string& name) const;
    bool Run(const std::string& name, const std::string& statements) const;

    bool postgres_;
    platform::TempFolder temp_;
    std::filesystem::path folder_;
    std::string socket_;
    std::string user_;
    int port_ = 0;
    std::unique_ptr<DatabaseEngine> engine_;
};

} // namespace opstest
