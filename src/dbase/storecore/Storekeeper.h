#pragma once
// CStorekeeper: the handle through which code registers, opens, finds and closes the suite's
// databases. Any number of handles, usually on the stack, work on the one registry of the
// process (CStorekeeperDLL); a process keeps one connection per database and hands the same one
// to every caller. Connections belong to the registry: callers never delete them.
//
// Database ids are serial * 1000 + type. An id of 1 to 999 means the process default of type
// id % 1000, an id of 0 or less the default of the current type. A kind of 1 selects the data
// database, any other value the system database.
//
// File entries are SQLite files opened by their path; data-source entries name a PostgreSQL
// database on the system's database server (CSystemManager::GetSQLServerName), or, when the
// system names none, an ODBC data source of that name. Opening never changes a data source.
//
// Results follow the registry's own rules: int 1/0 or a null connection, with message boxes
// through the process's Prompter where the user has to know why.
#include <functional>
#include <memory>
#include <string>

#include "dbase/rowbase/DbConnection.h"
#include "dbase/storecore/DatabaseRegistry.h"
#include "platform/base/WinTypes.h"

class CObSeqIDList;
class CStorekeeperDLL;
struct DATABASE_ENTRY;

// The connection type handed out; the object is always a DbConnection.
using CDbBaseConnection = DbConnection;

class CStorekeeper {
public:
    // Bound to the process's registry.
    CStorekeeper();
    // Bound to another registry (tests run several in one process).
    explicit CStorekeeper(CStorekeeperDLL& registry);
    // A copy shares the registry and the connections, not the lock level.
    CStorekeeper(const CStorekeeper& other);
    CStorekeeper& operator=(const CStorekeeper&) = delete;
    virtual ~CStorekeeper();

    // Registers the database for this process without connecting; 1 and its definition, or 0.
    int RegisterDatabase(int type, const char* name, DATABASE_DEF& def, int isDsn);
    // The process's connection of the database, made on first use; null on failure.
    CDbBaseConnection* OpenDatabase(int id, int kind);
    // Opens by data-source name or file path, registering it with the type when needed; id gets
    // the database's id (0 when none).
    CDbBaseConnection* OpenDatabase(int type, const char* name, int& id, int isDsn);
    CDbBaseConnection* OpenDefaultDatabase(int type, int kind);
    int FindDatabase(int id, DATABASE_DEF& def, int kind);
    int FindDatabase(const char* name, DATABASE_DEF& def, int isDsn);
    int FindDefaultDatabase(DATABASE_DEF& def, int type, int kind);
    // Ends this process's connection (one close however many opens) and its machine-wide use.
    // With keepDefaults, a process default of the kind stays open.
    int CloseDatabase(int id, int keepDefaults, int kind);
    int CloseConnectionsForThisProcess();
    int IsOpen(int id, int kind);

    int GetDefaultDatabaseID(int type, int kind);
    int SetDefaultDatabaseID(int id, int kind);
    int GetDefaultDatabaseType(int kind);
    int SetDefaultDatabaseType(int type, int kind);
    int GetDefaultSystemDatabaseID(int type, int kind);
    int SetDefaultSystemDatabaseID(int id, int kind);
    int GetDefaultSystemDatabaseType(int kind);
    int SetDefaultSystemDatabaseType(int type, int kind);
    int GetValidDatabaseID(int id, int kind);
    int GetValidDatabaseType(int type, int kind);

    // 1 when the file exists and may be written, possibly after the user let its write
    // permission be given back.
    int ValidateDatabasePath(const char* path, int showMessages);
    // 1 for the main type; for the GA type, 1 when its connect string is configured.
    int IsDatabaseTypeAvailable(int type);
    // "dsn = <name>" (the name alone with fileNameOnly) or the path (its file name and
    // extension); 1 when the database is known.
    int GetDatabaseName(int id, std::string& name, int fileNameOnly, int kind);

    // --- start-up, defaults and maintenance (StorekeeperStartup.cpp, StorekeeperMaintenance.cpp) ---
    // Once per process (until ExitInstance): registers the configured default databases and, with
    // openDatabases, opens the default system and data databases as this handle's connections.
    int InitInstance(int openDatabases);
    // Closes every connection of the process and lets a later InitInstance run again; always 1.
    int ExitInstance();
    // The configured default database of the type and kind: a data-source name (isDsn 1) or a
    // database file, which the user may be asked to find or to release for writing. 1 when usable.
    int GetValidSystemDefaultDatabasePath(std::string& path, int& isDsn, int type, int kind);
    // Closes and reconnects the process's connection of a database without giving it up; ReOpen
    // returns whether the connection is open again.
    int TempClose(int id, int kind);
    int ReOpen(int id, int kind);
    // Rebuild a database file in place; a repair adds the objects it finds damaged to the list.
    int CompactDatabase(int id, int kind);
    int RepairDatabase(int id, CObSeqIDList* damaged, int kind);
    // Replaces a database file by the master file "Vaz-Master.xdb" of its folder, only once the
    // whole copy is written.
    int RestoreDatabase(int id, int kind);
    // With flag set, gives the shared entry of the id the new name as data-source name and path.
    int RenameDatabaseEntry(int id, DATABASE_DEF& def, const char* newName, int flag);

    CDbBaseConnection* GetSysDBConnection() const { return sysConnection_; }
    CDbBaseConnection* GetDataDBConnection() const { return dataConnection_; }

protected:
    int ThreadCheck() const;
    // Lookups in the process map; the caller holds the section.
    DATABASE_ENTRY* FindDatabaseEntry(int id);
    DATABASE_ENTRY* FindDatabaseEntry(const char* name, int isDsn);
    // Connects to the database of the definition and, for the main type, runs the schema
    // check; null (after telling the user where it helps) when it cannot be used.
    std::unique_ptr<CDbBaseConnection> CreateConnection(const DATABASE_DEF& def);
    // The connection of a map entry, made now when it has none.
    CDbBaseConnection* ConnectEntry(DATABASE_ENTRY& entry);
    void ForgetConnection(const CDbBaseConnection* connection);
    // Makes the configured default of the type and kind the process default (and, when the machine
    // has none yet, the machine default); 0 only when it cannot be registered.
    int RegisterDefaultDatabase(int type, int kind);
    // Runs the action on the process map's entry that maintenance works on (a database this
    // process has connected, of a type that connects), on the handle's thread with the registry
    // lock held; its result, or 0 when there is no such entry or the lock cannot be had.
    int OnConnectedEntry(int id, int kind, const std::function<int(DATABASE_ENTRY&)>& action);

    void LockCriticalSection();
    void UnlockCriticalSection();
    // The registry lock: the section, then (first level of this handle) the mutex. False, and
    // nothing held, when the mutex cannot be had.
    bool LockDBMgr();
    void UnlockDBMgr();
    void DeleteDBMgrLock();
    CStorekeeperDLL* GetDLL() const { return registry_; }

    friend class CStorekeeperLock;
    friend class CStorekeeperSectionLock;

    CStorekeeperDLL* registry_;
    int converted_ = 0; // an Access file was converted through this handle
    int lockCount_ = 0;
    CDbBaseConnection* sysConnection_ = nullptr;
    CDbBaseConnection* dataConnection_ = nullptr;
};

// A static object of this class makes its program start the registry before main.
class CStorekeeperLoad {
public:
    CStorekeeperLoad();
};

// The registry lock of a handle, for a scope.
class CStorekeeperLock {
public:
    explicit CStorekeeperLock(CStorekeeper& handle) : handle_(handle), locked_(handle.LockDBMgr()) {}
    ~CStorekeeperLock()
    {
        if (locked_)
            handle_.UnlockDBMgr();
    }
    CStorekeeperLock(const CStorekeeperLock&) = delete;
    CStorekeeperLock& operator=(const CStorekeeperLock&) = delete;
    explicit operator bool() const { return locked_; }

private:
    CStorekeeper& handle_;
    bool locked_;
};

// The process section alone, for a scope.
class CStorekeeperSectionLock {
public:
    explicit CStorekeeperSectionLock(CStorekeeper& handle) : handle_(handle) { handle_.LockCriticalSection(); }
    ~CStorekeeperSectionLock() { handle_.UnlockCriticalSection(); }
    CStorekeeperSectionLock(const CStorekeeperSectionLock&) = delete;
    CStorekeeperSectionLock& operator=(const CStorekeeperSectionLock&) = delete;

private:
    CStorekeeper& handle_;
};
