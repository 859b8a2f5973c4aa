#pragma once
// Where the suite's databases live and the database-level work done on them as a whole: the
// SQLite files of the database folder, or the databases of the system's PostgreSQL server. Every
// step that makes a file or a database first makes it under a name with LeftoverPrefix and the
// id of its process (PartialStem) and gives it its final name only once it is complete, so an
// interrupted step never leaves a half-written database under a name a user sees;
// RemoveLeftovers clears what such a step left once its process has ended, and never touches the
// work of a process that still runs.
//
// No name or path is ever written into a command line or a statement other than as one argument
// of an argument vector or a quoted identifier.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class DatabaseEngine {
public:
    static constexpr const char* LeftoverPrefix = "vaz_partial_";
    static constexpr const char* UserTemplateName = "USERTEMPLATE";

    virtual ~DatabaseEngine() = default;

    // The names of the suite's databases, as stored, without leftovers.
    virtual std::vector<std::string> DatabaseNames() = 0;
    // Whether the login may create and drop databases (write access to the database folder,
    // rolsuper or rolcreatedb).
    virtual bool IsAdministrator() = 0;
    // SQLite, or a PostgreSQL server on a Unix-socket folder or a loopback address.
    virtual bool IsLocalServer() = 0;
    // The stored name of the database whose name equals `name` ignoring case.
    std::optional<std::string> StoredName(const std::string& name);
    bool Exists(const std::string& name) { return StoredName(name).has_value(); }
    virtual std::optional<std::uint64_t> SizeBytes(const std::string& name) = 0;
    // Where restored databases are written (for the free-space test).
    virtual std::filesystem::path DataFolder() = 0;
    // How the database manager opens the database: a file path (isDsn 0) or a data-source name.
    virtual std::pair<std::string, int> RegistryName(const std::string& stored) = 0;

    // A complete, checked backup of the database in `file`; the file appears only when complete.
    virtual bool Backup(const std::string& name, const std::filesystem::path& file) = 0;
    // Whether `file` is a backup this engine can restore.
    virtual bool CheckBackupFile(const std::filesystem::path& file) = 0;
    // A new database `name` with the content of the backup; never replaces a database.
    virtual bool Restore(const std::filesystem::path& file, const std::string& name) = 0;
    virtual bool Compact(const std::string& name) = 0;
    virtual bool Shrink(const std::string& name) = 0;
    // Checks and repairs the structure; a database that fails the check is left untouched.
    virtual bool Repair(const std::string& name) = 0;
    // A new database `name` with the content of the user template database "USERTEMPLATE" when
    // there is one, else with the installed content; never replaces a database.
    virtual bool CreateFromTemplate(const std::string& name) = 0;
    // A new database `name` that `fill` writes through an ODBC connect string (without a
    // password) while it is still under a leftover name; it takes the name only when `fill`
    // succeeds and has closed its connections. Never replaces a database.
    virtual bool CreateFilled(const std::string& name, const std::function<bool(const std::string& connectString)>& fill) = 0;
    // Gives the database its installed content.
    virtual bool RestoreInstalled(const std::string& name) = 0;
    virtual bool Rename(const std::string& from, const std::string& to) = 0;
    virtual bool Delete(const std::string& name) = 0;
    virtual void RemoveLeftovers() = 0;

    // Whether `name` is a leftover whose process has ended.
    static bool IsAbandoned(const std::string& name);

    // Why the last step failed, for the log.
    const std::string& LastError() const { return error_; }

protected:
    // LeftoverPrefix, this process's id and '_'.
    static std::string PartialStem();
    // A new empty file with LeftoverPrefix in `folder`; nothing when none can be made.
    static std::optional<std::filesystem::path> MakePartialFile(const std::filesystem::path& folder);
    // Gives the complete file `partial` the name `file` (replacing a file of that name) and puts
    // the name on disk; false, with `partial` removed, when it cannot.
    bool CommitPartialFile(const std::filesystem::path& partial, const std::filesystem::path& file);
    // Removes a SQLite file with what SQLite keeps beside it.
    static void RemoveWithCompanions(const std::filesystem::path& file);
    // Removes the files with LeftoverPrefix in `folder`, with what SQLite keeps beside them.
    static void RemoveLeftoverFiles(const std::filesystem::path& folder);

    bool Fail(std::string text)
    {
        error_ = std::move(text);
        return false;
    }
    std::string error_;
};

// The SQLite files "<name>.db" of `folder`; the installed content of a database is the master
// file "Vaz-Master.xdb" of that folder.
std::unique_ptr<DatabaseEngine> MakeSqliteEngine(const std::filesystem::path& folder);
// The databases of a PostgreSQL server (a host name or the folder of its socket) reached as
// `user` without a password; pg_dump and pg_restore come from `clientFolder`. The installed
// content of a database is the server's database `templateName`. Leftover files are looked for
// in `fileFolder`, the suite's database folder, where backups go unless the user chooses.
std::unique_ptr<DatabaseEngine> MakePostgresEngine(const std::string& server, int port, const std::string& user,
                                                   const std::filesystem::path& clientFolder,
                                                   const std::filesystem::path& fileFolder,
                                                   const std::string& templateName = "USERTEMPLATE");
