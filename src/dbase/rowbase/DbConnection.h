#pragma once
// One ODBC connection to one database, shared by every table object built on it. It opens
// itself from a connect string without prompting, fixes the kind of engine behind it once, sets
// the connection up as that kind needs, and carries the suite-wide database mutex. A connection
// and its table objects are used by one thread.
#include <memory>
#include <optional>
#include <string>

#include "dbase/rowbase/DbDialect.h"
#include "dbase/rowbase/DbErrorReporter.h"
#include "dbase/rowbase/DbKind.h"

namespace platform {
class NamedMutex;
}

class DbConnection {
public:
    // The ODBC connection handle (an SQLHDBC), null while the connection is not open.
    using Handle = void*;

    // source is the connect string itself (sourceIsConnectString non-zero) or the name of the
    // key of section "DATABASE" of vaz.ini that holds it. databaseId is kept for the creator.
    // A connection that cannot be opened reports nothing: IsOpen() tells, and its kind is
    // generic. reporter: where failures on this connection go (null: the process default).
    DbConnection(const char* source, int sourceIsConnectString, int databaseId,
                 DbErrorReporter* reporter = nullptr);
    ~DbConnection();
    DbConnection(const DbConnection&) = delete;
    DbConnection& operator=(const DbConnection&) = delete;

    // The connect string as the creator gave it, whole: it is never cut, so a long file path
    // opens the file it names.
    char* GetConnectString() { return connectString_.data(); }
    // Replaces the connect string without reopening.
    void SetConnectString(const char* connectString);

    // Opens with the current connect string plus the attributes the kind needs, then runs the
    // kind's set-up. A failure leaves the connection closed and reports nothing.
    void ReopenConnection();
    int IsOpen() const { return connection_ != nullptr; }
    // Closes; for a file database (Access, SQLite) true only once the engine let go of the file.
    bool CloseConnection();

    const char* GetDbmsName() const { return Dialect().displayName; }

    // The suite-wide database mutex "TablestoreMutex"; nested pairs on one connection take it
    // once. LockMutex waits without limit.
    void LockMutex();
    void UnlockMutex();

    // Per-user data sources of Access files in the suite's registry (a null name means "dbwyn").
    static int SetTablestoreAccessDataSource(const char* accessPath, const char* dataSourceName);
    static int RemoveTablestoreAccessDataSource(const char* dataSourceName);

    // The server and the database (or the database file) of the connection: from the data
    // source the connect string names with DSN=, else from the connect string's own SERVERNAME
    // (or SERVER) and DATABASE (or DBQ) attributes. size counts the buffer's bytes, NUL included.
    bool GetSQLServer(char* buffer, unsigned long bufferSize);
    bool GetAccessPath(char* buffer, unsigned long bufferSize);
    // Only for an Access connection on a data source: writes the file path of its data source.
    bool SetAccessPath(const char* path);

    // Rebuild a file database. On SQLite the file is rebuilt in place in one transaction while no
    // other connection holds it; while one does, nothing is done (0, reported as in use). Access
    // files cannot be rebuilt on this system (0, reported). Other kinds: 1, nothing done.
    int RepairAccessDatabase();
    int CompactAccessDatabase();

    // What the table framework needs of its connection.
    int DatabaseId() const { return databaseId_; }
    Handle ConnectionHandle() const { return connection_; }
    DBNAME DbmsKind() const { return kind_; }
    const DbDialect& Dialect() const { return DbDialectFor(kind_); }
    long BlobChunkSize() const { return blobChunkSize_; }
    int BlobsInColumn() const { return blobsInColumn_; }
    int BlobTextEncoding() const { return blobTextEncoding_; }

    DbErrorReporter& Reporter() const;
    void Report(const DbError& error) const { Reporter().Report(error); }

private:
    void Disconnect();
    bool Connect(const std::string& connectString);
    bool RunSetup();
    std::string EffectiveConnectString(const DbDialect& dialect) const;
    DBNAME ExpectedKind() const;
    std::optional<std::string> DataSourceName() const;
    std::optional<std::string> ConnectAttribute(const char* first, const char* second) const;
    std::optional<std::string> SqliteFile() const;
    int RebuildSqliteFile();

    int databaseId_;
    std::string connectString_;
    std::unique_ptr<platform::NamedMutex> mutex_;
    int lockCount_ = 0;
    Handle connection_ = nullptr;
    DBNAME kind_ = DBNAME_GENERIC;
    long blobChunkSize_ = 254;
    int blobsInColumn_ = 0;
    int blobTextEncoding_ = 1;
    DbErrorReporter* reporter_;
};
