#pragma once
// Where the installer puts databases: the SQLite files of the database folder, or the databases
// of a PostgreSQL server (SqliteInstallTarget.h, PostgresInstallTarget.h). Everything is done
// through the database API and the file system, never through a shell.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class InstallTarget {
public:
    virtual ~InstallTarget() = default;

    // Reaches the place where the databases live; false when it cannot be reached.
    virtual bool Connect() = 0;

    // The names of the databases there, as stored; nothing when they cannot be read.
    virtual std::optional<std::vector<std::string>> DatabaseNames() = 0;

    // Gives the database `from` (a name as stored) the name `to`, never replacing a database of
    // that name; false, with nothing changed, when that cannot be done (also while it is in use).
    virtual bool Rename(const std::string& from, const std::string& to) = 0;

    // Makes a new, empty database; false when one of that name exists or it cannot be made.
    virtual bool Create(const std::string& name) = 0;
    // Takes away a database that Create made and that could not be finished.
    virtual void Discard(const std::string& name) = 0;

    // The connect string of a database there, without a password.
    virtual std::optional<std::string> ConnectString(const std::string& name) const = 0;
};

// True for a name the installer may give a database: letters, digits, '_', '-' and '.', not
// beginning with '.', at most 63 characters (what both engines keep and what a connect string
// holds without quoting).
bool IsInstallableDatabaseName(std::string_view name);
