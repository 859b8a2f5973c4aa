#include "dbase/rowbase/DbConnection.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include <gtest/gtest.h>
#include <pwd.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include "DbTestServers.h"
#include "dbase/rowbase/ConnectString.h"
#include "dbase/rowbase/Odbc.h"
#include "inc/SystemProfile.h"
#include "dbase/rowbase/OdbcSupport.h"
#include "platform/base/ProfileFile.h"
#include "platform/base/Registry.h"
#include "platform/base/Roots.h"
#include "platform/ipc/NamedMutex.h"

namespace {

// Runs a statement on the connection; the first column of the first row as text, if any.
std::optional<std::string> Query(DbConnection& connection, const std::string& text)
{
    SQLHSTMT statement = SQL_NULL_HSTMT;
    if (!OdbcSucceeded(SQLAllocHandle(SQL_HANDLE_STMT, connection.ConnectionHandle(), &statement)))
        return std::nullopt;
    std::optional<std::string> result;
    if (OdbcSucceeded(SQLExecDirect(statement, (SQLCHAR*)text.c_str(), SQL_NTS))) {
        result = std::string();
        SQLSMALLINT columns = 0;
        SQLNumResultCols(statement, &columns);
        if (columns > 0 && OdbcSucceeded(SQLFetch(statement))) {
            char value[512] = {};
            SQLLEN length = 0;
            SQLGetData(statement, 1, SQL_C_CHAR, value, sizeof value, &length);
            result = length == SQL_NULL_DATA ? std::string() : std::string(value);
        }
    } else {
        ADD_FAILURE() << OdbcDiagnostic(SQL_HANDLE_STMT, statement, text).Text();
    }
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    return result;
}

// The logs psqlODBC keeps for this process, with their sizes. Its communication log (CommLog) and
// its debug log (Debug) go to /tmp/psqlodbc_<program>_<user><pid>.log and
// /tmp/mylog_<program>_<user><pid>.log: the driver's build fixes the folder, whatever TMPDIR says.
// An earlier process with the same number may have left one, so tests look for what changed.
using DriverLogs = std::map<std::string, std::uintmax_t>;

DriverLogs DriverLogsOfThisProcess()
{
    const passwd* user = getpwuid(getuid());
    const std::string suffix = std::string(user != nullptr ? user->pw_name : "") + std::to_string(getpid()) + ".log";
    DriverLogs logs;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/tmp", error)) {
        const std::string name = entry.path().filename().string();
        const bool driverLog = name.rfind("psqlodbc_", 0) == 0 || name.rfind("mylog_", 0) == 0;
        if (driverLog && name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            logs[entry.path().string()] = entry.file_size(error);
    }
    return logs;
}

const DriverLogs driverLogsAtStart = DriverLogsOfThisProcess();

std::string SqlText(const std::string& value)
{
    std::string quoted = "'";
    for (char c : value) {
        quoted += c;
        if (c == '\'')
            quoted += '\'';
    }
    return quoted + "'";
}

TEST(DbConnectionTest, UnopenedConnectionIsGenericWithTextBlobs)
{
    dbtest::RecordingReporter reporter;
    DbConnection connection("DRIVER={No Such Driver};Database=x", 1, -1, &reporter);
    EXPECT_FALSE(connection.IsOpen());
    EXPECT_EQ(connection.DbmsKind(), DBNAME_GENERIC);
    EXPECT_STREQ(connection.GetDbmsName(), "Generic");
    EXPECT_EQ(connection.BlobChunkSize(), 254);
    EXPECT_EQ(connection.BlobsInColumn(), 0);
    EXPECT_EQ(connection.BlobTextEncoding(), 1);
    EXPECT_EQ(connection.DatabaseId(), -1);
    EXPECT_TRUE(reporter.errors.empty()); // a failed open reports nothing

    // A later successful open keeps the kind fixed by the constructor.
    connection.SetConnectString(dbtest::SqliteConnectString("late.db").c_str());
    connection.ReopenConnection();
    EXPECT_TRUE(connection.IsOpen());
    EXPECT_EQ(connection.DbmsKind(), DBNAME_GENERIC);
    EXPECT_EQ(connection.BlobChunkSize(), 254);
}

TEST(DbConnectionTest, LongConnectStringOpensTheFileItNames)
{
    // A SQLite file whose path is 300 characters long: its connect string is far beyond 255.
    std::filesystem::path folder = platform::WritableRoot();
    while (folder.string().size() < 240)
        folder /= std::string(40, 'd');
    std::filesystem::create_directories(folder);
    const std::string fileName = std::string(299 - folder.string().size(), 'f');
    const std::filesystem::path file = folder / fileName;
    ASSERT_EQ(file.string().size(), 300u);
    const std::string text = ConnectString::ForSqlite(file.string())->Text();
    ASSERT_GT(text.size(), 255u);

    dbtest::RecordingReporter reporter;
    {
        DbConnection connection(text.c_str(), 1, 0, &reporter);
        EXPECT_EQ(std::string(connection.GetConnectString()), text);
        ASSERT_TRUE(connection.IsOpen());
        EXPECT_EQ(connection.DbmsKind(), DBNAME_SQLITE);
        ASSERT_TRUE(Query(connection, "CREATE TABLE tblKept (nId INTEGER)"));
        ASSERT_TRUE(Query(connection, "INSERT INTO tblKept VALUES (42)"));
    }
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1)
        << "a file other than the one named was made";

    DbConnection again("", 1, 0, &reporter);
    again.SetConnectString(text.c_str());
    EXPECT_EQ(std::string(again.GetConnectString()), text);
    DbConnection reopened(text.c_str(), 1, 0, &reporter);
    ASSERT_TRUE(reopened.IsOpen());
    EXPECT_EQ(Query(reopened, "SELECT nId FROM tblKept"), "42");
    EXPECT_TRUE(reporter.errors.empty());
}

TEST(DbConnectionTest, ConnectStringAndBlobSizeFromTheProfile)
{
    platform::ProfileFile profile(SystemProfile::Path());
    ASSERT_EQ(profile.WriteString("DATABASE", "MainDb", dbtest::SqliteConnectString("profile.db")), 0u);
    ASSERT_EQ(profile.WriteString("DATABASE", "BLOBSIZE", "1000"), 0u);
    DbConnection connection("MainDb", 0, 3);
    ASSERT_TRUE(connection.IsOpen());
    EXPECT_EQ(connection.DbmsKind(), DBNAME_SQLITE);
    EXPECT_EQ(connection.BlobChunkSize(), 1000);
    EXPECT_EQ(connection.BlobsInColumn(), 1); // the flags follow the kind
    EXPECT_EQ(connection.BlobTextEncoding(), 0);

    ASSERT_EQ(profile.WriteString("DATABASE", "BLOBSIZE", "not a number"), 0u);
    DbConnection defaulted("MainDb", 0, 3);
    EXPECT_EQ(defaulted.BlobChunkSize(), 32768);

    DbConnection missing("NoSuchKey", 0, 3);
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_STREQ(missing.GetConnectString(), "");
}

TEST(DbConnectionTest, SqliteOpensWithItsSetUp)
{
    DbConnection connection(dbtest::SqliteConnectString("main.db").c_str(), 1, 1);
    ASSERT_TRUE(connection.IsOpen());
    EXPECT_EQ(connection.DbmsKind(), DBNAME_SQLITE);
    EXPECT_STREQ(connection.GetDbmsName(), "SQLite");
    EXPECT_EQ(Query(connection, "PRAGMA journal_mode"), "wal");
    EXPECT_TRUE(std::filesystem::exists(platform::WritableRoot() / "main.db"));
    // The creator's connect string is kept as given; the kind's attributes are added when opening.
    EXPECT_EQ(std::string(connection.GetConnectString()), dbtest::SqliteConnectString("main.db"));

    // StepAPI=0: a second statement runs, and changes rows, while a fetch of the same connection is open.
    ASSERT_TRUE(Query(connection, "CREATE TABLE tblRows (nId INTEGER, strName VARCHAR(20))"));
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(Query(connection, "INSERT INTO tblRows VALUES (" + std::to_string(i) + ", 'r')"));
    SQLHSTMT fetch = SQL_NULL_HSTMT;
    ASSERT_TRUE(OdbcSucceeded(SQLAllocHandle(SQL_HANDLE_STMT, connection.ConnectionHandle(), &fetch)));
    ASSERT_TRUE(OdbcSucceeded(SQLExecDirect(fetch, (SQLCHAR*)"SELECT nId FROM tblRows ORDER BY nId", SQL_NTS)));
    int seen = 0;
    SQLINTEGER id = 0;
    SQLLEN indicator = 0;
    SQLBindCol(fetch, 1, SQL_C_SLONG, &id, 0, &indicator);
    while (OdbcSucceeded(SQLFetch(fetch))) {
        ++seen;
        EXPECT_EQ(id, seen);
        EXPECT_TRUE(Query(connection, "UPDATE tblRows SET strName = 'seen' WHERE nId = " + std::to_string(id)));
    }
    SQLFreeHandle(SQL_HANDLE_STMT, fetch);
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(Query(connection, "SELECT COUNT(*) FROM tblRows WHERE strName = 'seen'"), "3");
}

TEST(DbConnectionTest, SqliteFileNameCannotAddAttributes)
{
    const std::string name = "odd;Driver={PostgreSQL Unicode};StepAPI=1 'x'.db";
    const std::string text = ConnectString::ForSqlite((platform::WritableRoot() / name).string())->Text();
    DbConnection connection(text.c_str(), 1, 1);
    ASSERT_TRUE(connection.IsOpen());
    EXPECT_EQ(connection.DbmsKind(), DBNAME_SQLITE);
    ASSERT_TRUE(Query(connection, "CREATE TABLE t (a INTEGER)"));
    EXPECT_TRUE(std::filesystem::exists(platform::WritableRoot() / name));
    char path[260];
    ASSERT_TRUE(connection.GetAccessPath(path, sizeof path));
    EXPECT_EQ(std::string(path), (platform::WritableRoot() / name).string());
}

// A text that looks like SQL, written as a literal with its quotes doubled, stays data. On
// PostgreSQL this needs standard_conforming_strings on: otherwise "\'" would end the literal.
void TextThatLooksLikeSqlStaysData(DbConnection& connection, const std::string& table)
{
    Query(connection, "DROP TABLE IF EXISTS " + table);
    ASSERT_TRUE(Query(connection, "CREATE TABLE " + table + " (nId INTEGER, strText VARCHAR(200))"));
    const std::string hostile = "\\'); DROP TABLE " + table + "; -- \\\\ it's '' {fn now()}";
    ASSERT_TRUE(Query(connection, "INSERT INTO " + table + " VALUES (1, " + SqlText(hostile) + ")"));
    EXPECT_EQ(Query(connection, "SELECT strText FROM " + table + " WHERE nId = 1"), hostile);
    EXPECT_EQ(Query(connection, "SELECT COUNT(*) FROM " + table), "1");
    Query(connection, "DROP TABLE " + table);
}

TEST(DbConnectionTest, SqliteTextThatLooksLikeSqlStaysData)
{
    DbConnection connection(dbtest::SqliteConnectString("data.db").c_str(), 1, 1);
    ASSERT_TRUE(connection.IsOpen());
    TextThatLooksLikeSqlStaysData(connection, "tblText");
}

TEST(DbConnectionTest, PostgresqlTextThatLooksLikeSqlStaysData)
{
    REQUIRE_POSTGRES_OR_SKIP(text);
    DbConnection connection(text.c_str(), 1, 1);
    ASSERT_TRUE(connection.IsOpen());
    TextThatLooksLikeSqlStaysData(connection, dbtest::UniqueName("tblText"));
}

TEST(DbConnectionTest, PostgresqlOpensWithItsSetUp)
{
    REQUIRE_POSTGRES_OR_SKIP(text);
    dbtest::RecordingReporter reporter;
    // A creator's string that asks for the opposite still gets the kind's attributes.
    const std::string asked = text + ";ByteaAsLongVarBinary=0";
    DbConnection connection(asked.c_str(), 1, 2, &reporter);
    ASSERT_TRUE(connection.IsOpen());
    EXPECT_EQ(connection.DbmsKind(), DBNAME_POSTGRESQL);
    EXPECT_STREQ(connection.GetDbmsName(), "PostgreSQL");
    EXPECT_EQ(connection.BlobsInColumn(), 1);
    EXPECT_EQ(Query(connection, "SHOW standard_conforming_strings"), "on");

    // ByteaAsLongVarBinary=1: a BYTEA column is offered to ODBC as long binary.
    const std::string table = dbtest::UniqueName("tblbytes");
    Query(connection, "DROP TABLE IF EXISTS " + table);
    ASSERT_TRUE(Query(connection, "CREATE TABLE " + table + " (blobData BYTEA)"));
    SQLHSTMT statement = SQL_NULL_HSTMT;
    ASSERT_TRUE(OdbcSucceeded(SQLAllocHandle(SQL_HANDLE_STMT, connection.ConnectionHandle(), &statement)));
    const std::string select = "SELECT blobData FROM " + table;
    ASSERT_TRUE(OdbcSucceeded(SQLExecDirect(statement, (SQLCHAR*)select.c_str(), SQL_NTS)));
    SQLSMALLINT type = 0;
    SQLCHAR name[64];
    SQLSMALLINT nameLength = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    ASSERT_TRUE(OdbcSucceeded(SQLDescribeCol(statement, 1, name, sizeof name, &nameLength, &type, &size, &digits, &nullable)));
    EXPECT_EQ(type, SQL_LONGVARBINARY);
    SQLFreeHandle(SQL_HANDLE_STMT, statement);

    // Names are found regardless of case.
    EXPECT_EQ(Query(connection, "SELECT COUNT(*) FROM " + table + " WHERE BLOBDATA IS NULL"), "0");
    Query(connection, "DROP TABLE " + table);

    // The server and the database come from the connect string's own attributes.
    char buffer[260];
    ASSERT_TRUE(connection.GetSQLServer(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, std::getenv("VAZ_TEST_PG_SOCKET_DIR"));
    ASSERT_TRUE(connection.GetAccessPath(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, std::getenv("VAZ_TEST_PG_DATABASE"));
    EXPECT_TRUE(connection.CloseConnection());
    EXPECT_FALSE(connection.IsOpen());
    connection.ReopenConnection();
    ASSERT_TRUE(connection.IsOpen());
    EXPECT_EQ(Query(connection, "SHOW standard_conforming_strings"), "on"); // the set-up runs again
    EXPECT_TRUE(reporter.errors.empty());
}

// The driver's own configuration may switch its logs on for every program (Debian's package sets
// CommLog=1). A connection opens once, already with the kind's attributes, so the driver logs
// nothing of its work: named by its driver, or by a data source (as the database core names its
// databases). Checked in a fresh process, since the driver's logging state is global.
TEST(DbConnectionTest, PostgresqlConnectionWritesNoDriverLog)
{
    REQUIRE_POSTGRES_OR_SKIP(text);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::filesystem::path configuration = platform::WritableRoot() / "odbc-driver-logs-on";
    std::filesystem::create_directories(configuration);
    {
        std::ofstream drivers(configuration / "odbcinst.ini");
        drivers << "[PostgreSQL Unicode]\nDriver=psqlodbcw.so\nDebug=0\nCommLog=1\n";
        std::ofstream sources(configuration / "odbc.ini");
        sources << "[vazlogs]\nDriver=PostgreSQL Unicode\n";
        const auto parsed = ConnectString::Parse(text);
        ASSERT_TRUE(parsed);
        for (const auto& [key, value] : parsed->Attributes()) {
            if (strcasecmp(key.c_str(), "DRIVER") != 0)
                sources << key << "=" << value << "\n";
        }
    }
    for (const std::string& connectString : {text, std::string("DSN=vazlogs")}) {
        EXPECT_EXIT(
            {
                setenv("ODBCSYSINI", configuration.c_str(), 1);
                const DriverLogs before = DriverLogsOfThisProcess();
                DbConnection connection(connectString.c_str(), 1, 0);
                const bool worked = connection.DbmsKind() == DBNAME_POSTGRESQL && Query(connection, "SELECT 1") == "1";
                const DriverLogs after = DriverLogsOfThisProcess();
                for (const auto& [log, size] : after)
                    std::fprintf(stderr, "driver log: %s, %ju bytes\n", log.c_str(), size);
                // Ends without closing: the driver logs the close of a process's last connection
                // under its own configuration (see below).
                std::_Exit(worked && after == before ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "")
            << connectString;
    }
}

// When a process's last connection closes, the driver falls back to the CommLog of its own
// configuration; scripts/setup turns that off. So after this process's PostgreSQL work, whether
// by earlier tests or this one, no driver log exists.
TEST(DbConnectionTest, PostgresqlWorkLeavesNoDriverLog)
{
    REQUIRE_POSTGRES_OR_SKIP(text);
    {
        DbConnection connection(text.c_str(), 1, 0);
        ASSERT_TRUE(connection.IsOpen());
        EXPECT_EQ(Query(connection, "SELECT 1"), "1");
    }
    EXPECT_EQ(DriverLogsOfThisProcess(), driverLogsAtStart);
}

TEST(DbConnectionTest, DataSourceNameOfTheConnectString)
{
    platform::RegistryKey::Create(HKEY_CURRENT_USER, "Software\\ODBC\\ODBC.INI\\labdata")
        .WriteString("Server", "lab-server");
    platform::RegistryKey::Create(HKEY_CURRENT_USER, "Software\\ODBC\\ODBC.INI\\labdata")
        .WriteString("Database", "labdb");
    char buffer[64];
    DbConnection lower("dsn=labdata;UID=x", 1, -1);
    ASSERT_TRUE(lower.GetSQLServer(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "lab-server");
    ASSERT_TRUE(lower.GetAccessPath(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "labdb");
    EXPECT_FALSE(lower.SetAccessPath("/x.mdb")); // not an Access connection
    char small[4];
    ASSERT_TRUE(lower.GetSQLServer(small, sizeof small));
    EXPECT_STREQ(small, "lab");

    DbConnection unknown("Dsn=abc", 1, -1);
    EXPECT_FALSE(unknown.GetSQLServer(buffer, sizeof buffer));
}

TEST(DbConnectionTest, AccessDataSourceRegistration)
{
    ASSERT_EQ(DbConnection::SetTablestoreAccessDataSource("/data/old.mdb", nullptr), 1);
    auto source = platform::RegistryKey::Open(HKEY_CURRENT_USER, "Software\\ODBC\\ODBC.INI\\dbwyn");
    ASSERT_TRUE(source.IsOpen());
    EXPECT_EQ(source.ReadString("DBQ"), "/data/old.mdb");
    EXPECT_EQ(source.ReadDword("DriverId"), 25u);
    EXPECT_EQ(source.ReadString("FIL"), "MS Access;");
    EXPECT_EQ(platform::RegistryKey::Open(HKEY_CURRENT_USER, "Software\\ODBC\\ODBC.INI\\dbwyn\\Engines\\Jet")
                  .ReadDword("MaxBufferSize"),
              4096u);
    EXPECT_EQ(platform::RegistryKey::Open(HKEY_CURRENT_USER, "Software\\ODBC\\ODBC.INI\\ODBC Data Sources")
                  .ReadString("dbwyn"),
              "Microsoft Access Driver (*.mdb)");

    EXPECT_EQ(DbConnection::RemoveTablestoreAccessDataSource(nullptr), 1);
    EXPECT_FALSE(platform::RegistryKey::Open(HKEY_CURRENT_USER, "Software\\ODBC\\ODBC.INI\\dbwyn").IsOpen());
    EXPECT_FALSE(platform::RegistryKey::Open(HKEY_CURRENT_USER, "Software\\ODBC\\ODBC.INI\\ODBC Data Sources")
                     .ReadString("dbwyn"));
    EXPECT_EQ(DbConnection::RemoveTablestoreAccessDataSource("neverRegistered"), 1);
    EXPECT_EQ(DbConnection::RemoveTablestoreAccessDataSource(""), 1);
}

TEST(DbConnectionTest, NestedLocksTakeTheSuiteMutexOnce)
{
    DbConnection connection("", 1, -1);
    auto probe = [] {
        std::atomic<DWORD> result{0};
        std::thread other([&] {
            auto mutex = platform::NamedMutex::Open("TablestoreMutex");
            result = mutex ? mutex->Lock(0) : WAIT_FAILED;
            if (result == WAIT_OBJECT_0)
                mutex->Unlock();
        });
        other.join();
        return result.load();
    };
    connection.LockMutex();
    connection.LockMutex();
    EXPECT_EQ(probe(), DWORD(WAIT_TIMEOUT));
    connection.UnlockMutex();
    EXPECT_EQ(probe(), DWORD(WAIT_TIMEOUT));
    connection.UnlockMutex();
    EXPECT_EQ(probe(), DWORD(WAIT_OBJECT_0));
}

TEST(DbConnectionTest, CompactRebuildsTheSqliteFileInPlace)
{
    const auto file = platform::WritableRoot() / "compact.db";
    DbConnection connection(dbtest::SqliteConnectString("compact.db").c_str(), 1, 1);
    ASSERT_TRUE(connection.IsOpen());
    ASSERT_TRUE(Query(connection, "CREATE TABLE tblKeep (nId INTEGER, strText VARCHAR(400))"));
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(Query(connection, "INSERT INTO tblKeep VALUES (" + std::to_string(i) + ", '" + std::string(300, 'k') + "')"));
    ASSERT_TRUE(Query(connection, "DELETE FROM tblKeep WHERE nId >= 10"));
    struct stat before{};
    ASSERT_EQ(stat(file.c_str(), &before), 0);
    // The rows are still in the write-ahead log beside the file.
    const auto logged = std::filesystem::file_size(file.string() + "-wal");

    EXPECT_EQ(connection.CompactAccessDatabase(), 1);
    ASSERT_TRUE(connection.IsOpen()); // reopened after the rebuild
    struct stat after{};
    ASSERT_EQ(stat(file.c_str(), &after), 0);
    // The same file, rewritten without the space of the deleted rows.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_LT(std::uintmax_t(after.st_size), (std::uintmax_t(before.st_size) + logged) / 4);
    EXPECT_EQ(Query(connection, "SELECT COUNT(*) FROM tblKeep"), "10");
    EXPECT_EQ(Query(connection, "PRAGMA integrity_check"), "ok");
    for (const auto& entry : std::filesystem::directory_iterator(platform::WritableRoot()))
        EXPECT_EQ(entry.path().filename().string().find(".rebuild-"), std::string::npos) << entry.path();
}

TEST(DbConnectionTest, CompactLeavesAFileInUseAlone)
{
    dbtest::RecordingReporter reporter;
    const std::string text = dbtest::SqliteConnectString("shared.db");
    DbConnection connection(text.c_str(), 1, 1, &reporter);
    DbConnection other(text.c_str(), 1, 1);
    ASSERT_TRUE(Query(connection, "CREATE TABLE tblKeep (nId INTEGER)"));
    ASSERT_TRUE(Query(connection, "INSERT INTO tblKeep VALUES (1)"));
    struct stat before{};
    ASSERT_EQ(stat((platform::WritableRoot() / "shared.db").c_str(), &before), 0);

    EXPECT_EQ(connection.CompactAccessDatabase(), 0);
    ASSERT_EQ(reporter.errors.size(), 1u);
    EXPECT_EQ(reporter.errors[0].driverMessage, "The database file is in use by another connection");
    struct stat after{};
    ASSERT_EQ(stat((platform::WritableRoot() / "shared.db").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(Query(other, "SELECT COUNT(*) FROM tblKeep"), "1");
    EXPECT_EQ(Query(connection, "SELECT COUNT(*) FROM tblKeep"), "1");
}

TEST(DbConnectionTest, CompactOnOtherKindsDoesNothing)
{
    DbConnection connection("", 1, -1);
    EXPECT_EQ(connection.CompactAccessDatabase(), 1);
    EXPECT_EQ(connection.RepairAccessDatabase(), 1);
}

} // namespace
