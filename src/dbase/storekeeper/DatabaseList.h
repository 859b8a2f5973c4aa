#pragma once
// The list of databases kept in vaz.ini, section "DATABASE": "NUMDB" entries, the entry at
// position i under "db_i" (its data-source name) and "dbcs_i" (its ODBC connect string), both
// written in double quotes so that blanks at their ends survive. Each entry may hold an open
// connection, and on an entry's connection the tables of a new main or laboratory database can be
// created with their seed rows.
//
// The list object is the head of a chain: its own name and connect string stay empty, and the
// entries follow through pNext in the order they were added. Each entry owns its connection and
// the entry after it. Names are compared without regard to case; no two entries share one.
// Connect strings never carry a password: the engines this system runs on need none (SQLite), or
// find it outside the suite's files (PostgreSQL: peer authentication or the password file).
//
// A list is used by one thread. Failures of vaz.ini are not reported: a missing file reads as an
// empty list.
#include <memory>
#include <string>

#include "dbase/rowbase/DbConnection.h"

using HINSTANCE = void*;

// What schema creation does with a database that already holds the schema (for the main schema:
// its version table exists; the laboratory schema has none, so: any of its tables exists).
enum class SchemaOverwrite {
    Refuse, // nothing is touched and creation fails
    Replace // every table of the schema is dropped and made anew: its rows are lost
};

class DATABASELIST {
public:
    static constexpr int MaxDsnLength = 127;
    static constexpr int MaxConnectStringLength = 255;
    // What an entry reads as when its key is missing from vaz.ini.
    static constexpr const char* MissingEntryName = "NULLDSN";

    // An empty list. The first list of the process made with a module handle finds vaz.ini
    // through the system manager; every list of the process reads and writes that file.
    explicit DATABASELIST(HINSTANCE module);
    DATABASELIST();
    ~DATABASELIST();
    DATABASELIST(const DATABASELIST&) = delete;
    DATABASELIST& operator=(const DATABASELIST&) = delete;

    // The vaz.ini that the lists of this process use; empty until a list with a module handle
    // was made and the system manager could tell.
    static std::string GetVazIniPath();

    // Destroys every entry; the head stays, empty.
    void Clear();
    // Writes the list to vaz.ini. Keys of positions beyond the list stay in the file; "NUMDB"
    // makes the next Load ignore them. False when vaz.ini is not known or could not be written.
    bool Save();
    // Replaces the list by the one in vaz.ini; with connect, every entry opens its connection.
    void Load(bool connect);

    // Appends an entry and returns it, also when its connection did not open (its pConnection is
    // then null). Null, and the list unchanged, for a name already listed, an empty or too long
    // name or connect string, a line break in either (vaz.ini could not hold it), or a connect
    // string that carries a password.
    DATABASELIST* Add(const char* dsn, const char* connectString, bool connect);
    // Builds "DSN=<dsn>", then ";UID=<uid>" unless uid is null and ";PWD=" unless pwd is null
    // (values in braces where the connect-string syntax needs them), then adds as above. A
    // non-empty password is refused: it would be written to vaz.ini.
    DATABASELIST* Add(const char* dsn, const char* uid, const char* pwd, bool connect);
    // Takes out and destroys the entry of that name; vaz.ini is not written.
    bool Remove(const char* dsn);
    // The connection of the entry of that name; null when there is none or it holds none.
    DbConnection* FindConnection(const char* dsn);

    // Called on an entry: creates, on its open connection, every table of the main database at its
    // newest layout (a table that exists is dropped first), with the seed rows and the version rows
    // up to the newest schema version, so that the new database passes the version check as it is.
    // withStorage asks for the storage clause of the engines that have one. All of it is one
    // transaction: false, and the database as it was, when anything fails or there is no open
    // connection. The blob table of the engines that keep blobs apart is created when missing and
    // otherwise kept with its contents. A database that already holds the schema is left as it is
    // (false) unless the caller asks to replace it.
    bool CreateSchema(bool withStorage, SchemaOverwrite overwrite = SchemaOverwrite::Refuse);
    // The same for the tables of the laboratory database (no version rows: it has no version
    // table).
    bool CreateLaboratorySchema(bool withStorage, SchemaOverwrite overwrite = SchemaOverwrite::Refuse);

    char szDSN[MaxDsnLength + 1] = {};
    char szConnectString[MaxConnectStringLength + 1] = {};
    std::unique_ptr<DbConnection> pConnection;
    std::unique_ptr<DATABASELIST> pNext;

private:
    DATABASELIST* Find(const char* dsn);
    DATABASELIST* Last();
};
