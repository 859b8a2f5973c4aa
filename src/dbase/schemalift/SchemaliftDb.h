#pragma once
// CSchemaliftDb decides whether a main database can be used by this software and brings an older
// one up to the newest schema before anyone else touches it. The schema version of a database is
// the highest nVersion of its tblVersion. The step chain knows the versions 17000 to 34000: a
// database at 16000 or below is refused, one at 34000 or above is current, and one in between
// runs every step from the first one its version asks for. The last step (34000) changes no
// table: it adds the indexes the table classes declare, which the steps before it never make.
//
// Every step runs in one transaction with its version row: a step that fails leaves the
// database at the version before it, the chain stops there and the database is not opened (the
// next check starts again with that step). A step that adds a column leaves out a column the
// table has already. Upgrading needs a login that may change the schema (SchemaRights.h).
//
// The engines this system runs on (SQLite, PostgreSQL) have no update scripts of their own: a
// database of theirs is current at the newest version of the chain. An Access file is never
// changed: it is imported into a new database (AccessImporter.h), where the chain runs.
//
// Messages go through the process's Prompter, progress through UpgradeProgress.h, errors of the
// importer as the thread's error information (ComErr). An object serves one call, on the thread
// that owns the connection.
#include <cstdint>
#include <string>

#include "dbase/rowbase/DbConnection.h"
#include "platform/base/WinTypes.h"

class CSchemaliftDb {
public:
    CSchemaliftDb() = default;
    virtual ~CSchemaliftDb() = default;
    CSchemaliftDb(const CSchemaliftDb&) = delete;
    CSchemaliftDb& operator=(const CSchemaliftDb&) = delete;

    // True when the Access file is a database of this suite (it holds tblVersion), as the
    // importer reads it; false for an empty path or without an importer.
    bool IsValidVAZDatabase(std::string& accessPath);
    // True when the open connection's database holds tblVersion.
    bool IsValidVAZDatabase(DbConnection* connection);

    // An Access file: imports it into its new database (ImportedDatabase below; one that exists
    // already is kept as it is), then runs the chain there with the file path as the name.
    bool CheckDatabaseVersion(std::string& accessPath);
    // The version check and upgrade chain on an open connection; databaseName names the database
    // in messages. False when the caller must not use the database.
    bool CheckDatabaseVersion(DbConnection* connection, const char* databaseName);
    // The check after the chain of a database registered by data-source name: true when it is at
    // the newest version or above, the only update the engines of this system have.
    bool CheckDatabaseVersion(DbConnection* connection, std::string dataSourceName);

    // Moves the database kept in an Access file to its new database (imported unless it exists),
    // runs the chain there, points the system profile of the process's default system or data
    // database (when databaseId is one of them) at the file's path without its extension, and
    // writes the workstation's connect string for it.
    bool UpgradeToSQL(const char* accessPath, int databaseId, int defaultSystemId, int defaultDataId);
    // Writes the workstation's connect string (an ODBC connect string without a password) to the
    // per-user registry, HKEY_CURRENT_USER "SOFTWARE\Orvane Tessaly\BOFramework" "ConnectString":
    // for the database named catalog on the system's database server when the system manager
    // names one, else for the data source named catalog. False when the string would be longer
    // than 255 characters or cannot be built, or the key cannot be opened.
    bool SetGRConnectString(const char* catalog);
    // The size of the database on the system's database server in megabytes; 0 without a server
    // or when it cannot be reached.
    LONG GetSQLDBSizeMB(std::string databaseName);

    // Where the database imported from an Access file lives: a PostgreSQL database named after the
    // file on the system's database server when the system manager names one, else a SQLite file
    // beside the Access file with the extension below. Empty when the file's base name cannot be
    // a database name there (nothing is then imported).
    static constexpr const char* ImportedFileExtension = ".sqlite";
    static std::string ImportedDatabase(const std::string& accessPath);

protected:
    // The steps of the chain, each on the open connection inside the chain's transaction; true
    // when it reached its end. A step appends its version row first.
    virtual bool UpdateFromVer17To18(DbConnection& connection);
    virtual bool UpdateFromVer18To19(DbConnection& connection);
    virtual bool UpdateFromVer19To20(DbConnection& connection);
    virtual bool UpdateFromVer20To21(DbConnection& connection);
    virtual bool UpdateFromVer21To22(DbConnection& connection);
    virtual bool UpdateFromVer22To23(DbConnection& connection);
    virtual bool UpdateFromVer23To24(DbConnection& connection);
    virtual bool UpdateFromVer24To25(DbConnection& connection);
    virtual bool UpdateFromVer25To26(DbConnection& connection);
    virtual bool UpdateFromVer26To31(DbConnection& connection);
    virtual bool UpdateFromVer31To32(DbConnection& connection);
    virtual bool UpdateFromVer32To33(DbConnection& connection);
    // Gives the tables the indexes their classes declare; an index that exists is kept.
    virtual bool UpdateFromVer33To34(DbConnection& connection);
    // Adds blobParamsUsed to tblFragmentAnalysisResult; writes no version row.
    virtual bool UpdatePeakdeskResultTable(DbConnection& connection);
    // The version-33 column additions that UpdateFromVer32To33 makes, in this order.
    virtual bool UpdatePeakdeskParametersV33(DbConnection& connection);
    virtual bool UpdateSampleDataV33(DbConnection& connection);
    virtual bool UpdatePeakdeskResultsV33(DbConnection& connection);
    virtual bool UpdateAlleleListV33(DbConnection& connection);

    // Which steps of this run have committed. A later step learns from them that an earlier one
    // made a table anew at its newest layout; after the chain they ask for default objects.
    bool m_bUpdatedTo18 = false;
    bool m_bUpdatedTo19 = false;
    bool m_bUpdatedTo23 = false;
    bool m_bUpdatedTo24 = false;
    bool m_bUpdatedTo25 = false;

private:
    struct ChainEntry;
    bool RunChainEntry(DbConnection& connection, const ChainEntry& entry, std::int32_t storedVersion);
    void CreateDefaultObjects(DbConnection& connection);
    bool CopyDefaultSequenceAnalysisParameters(DbConnection& connection);
    bool ImportAccessFile(const std::string& accessPath, std::string& connectString);
};
