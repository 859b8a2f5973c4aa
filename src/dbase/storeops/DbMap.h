#pragma once
// CDbMap: the process-wide map of the databases the tree shows, and the database-level work the
// operation handlers do on them (create, add, rename, delete, repair, compact, restore to the
// installed content, the working and the data database). The work itself is the engine's
// (DatabaseEngine.h); the map keeps the names, the defaults and the refusals.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dbase/jetmigrate/DatabaseEngine.h"
#include "platform/base/WinTypes.h"

class CDbOpUI;
class CObSeqID;
class CObSeqIDList;
class DbConnection;

class CDbMapEntry {
public:
    CDbMapEntry(std::string directory, const std::string& name, BOOL working, BOOL data);

    const std::string& GetName() const { return name_; }
    void SetName(const std::string& name);
    const std::string& GetDirectory() const { return directory_; }
    BOOL IsWorking() const { return working_; }
    BOOL IsData() const { return data_; }
    void SetWorking(BOOL on) { working_ = on; }
    void SetData(BOOL on) { data_ = on; }
    int GetDatabaseID() const { return databaseId_; }
    DbConnection* GetConnection() const { return connection_; }
    void SetConnection(int databaseId, DbConnection* connection)
    {
        databaseId_ = databaseId;
        connection_ = connection;
    }

private:
    std::string directory_;
    std::string name_;
    BOOL working_;
    BOOL data_;
    int databaseId_ = 0;
    DbConnection* connection_ = nullptr;
};

class CDbMap {
public:
    // What the map asks of the rest of the system; tests replace it.
    struct SystemProbe {
        std::function<bool()> otherAppsRunning;
        // The configured working (0) and data (1) database names.
        std::function<std::string(int kind)> defaultDatabase;
        // Writes the configured default of the kind; false when the setting was not written.
        std::function<bool(const std::string& name, int kind)> setDefaultDatabase;
    };

    CDbMap();
    ~CDbMap();

    // The engine and the system probe to use; by default the configured engine and the system
    // manager.
    void SetEngine(std::unique_ptr<DatabaseEngine> engine);
    void SetSystemProbe(SystemProbe probe) { system_ = std::move(probe); }
    DatabaseEngine* Engine() const { return engine_.get(); }

    // Removes what interrupted work left, then lists the databases. FALSE, after the text "Fatal
    // error initializing database list", when there is none.
    BOOL InitInstance(CDbOpUI* ui = nullptr);
    void ExitInstance();
    void Refresh() {}
    BOOL IsInitialised() const { return initialised_; }

    CDbMapEntry* Lookup(const std::string& name);
    // The database manager's connection of the database, opened on first use; null on failure.
    DbConnection* Open(const std::string& name);
    bool OtherAppsAreRunning() const;
    int GetDatabaseID(const std::string& name);
    std::vector<CDbMapEntry*> Entries();
    BOOL IsAdminLogin() const { return adminLogin_; }
    BOOL IsLocalServer() const { return localServer_; }
    const std::string& GetDirectory() const { return directory_; }

    // Asks in the "Enter Database Name" dialog until the name is free; FALSE when the user
    // cancels, declines the name the rules made, or no Access importer is registered.
    BOOL AskNewSqlDatabaseName(std::string& name, CDbOpUI& ui);
    BOOL AddDatabase(std::string& name, CDbOpUI* ui = nullptr);
    // Asks for a name until it is free (or the user cancels) and makes the database from the user
    // template; `name` gets the name used. When the dialog's "Set As Working Database" box was
    // checked the new database (unless it is "USERTEMPLATE") becomes the working and the data
    // database; that failing still leaves the database made and answers TRUE.
    BOOL CreateDatabase(std::string& name, CDbOpUI& ui);
    BOOL DeleteDatabase(const std::string& name);
    BOOL RenameDatabase(const std::string& oldName, std::string newName, CDbOpUI* ui = nullptr);
    BOOL RepairDatabase(const std::string& name, CObSeqIDList* damaged);
    BOOL CompactDatabase(const std::string& name);
    BOOL ShrinkDatabase(const std::string& name);
    BOOL RestoreDatabase(const std::string& name);
    BOOL SetDefaultDatabase(const std::string& name, int kind);
    BOOL CopyDatabase(const std::string&, const std::string&) { return TRUE; }
    // Why the last refused or failed step did not happen.
    const std::string& LastError() const { return error_; }

private:
    // The entry for maintenance of a database in use by nobody else; null (with the reason) when
    // it is unknown or a default while other programs run.
    CDbMapEntry* MaintainableEntry(const std::string& name);
    BOOL EngineResult(bool done);
    // Offers each Access file of the database folder for conversion into a new database; FALSE
    // when the user cancelled or the importer failed.
    BOOL ConvertAccessFiles(CDbOpUI& ui);
    enum class Conversion { Done, Skipped, Failed };
    Conversion ConvertAccessFile(const std::filesystem::path& file, CDbOpUI& ui);

    std::unique_ptr<DatabaseEngine> engine_;
    SystemProbe system_;
    std::map<std::string, std::unique_ptr<CDbMapEntry>> entries_;
    BOOL initialised_ = FALSE;
    BOOL adminLogin_ = FALSE;
    BOOL localServer_ = FALSE;
    std::string directory_;
    std::string error_;
};

CDbMap& GetDbMap();

// The engine the system's settings name: PostgreSQL when a database server is set, else the
// SQLite files of the database folder.
std::unique_ptr<DatabaseEngine> MakeConfiguredEngine();
