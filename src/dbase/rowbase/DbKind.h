#pragma once
// The kind of database engine behind a connection. It decides the SQL dialect (DbDialect.h).
// 0 to 5 are the engines the suite always knew; 6 and 7 are the engines it runs on here.
#include <string_view>

enum DBNAME : int {
    DBNAME_ACCESS = 0,
    DBNAME_SQLSERVER = 1,
    DBNAME_INFORMIX = 2,
    DBNAME_SYBASE = 3,
    DBNAME_ORACLE = 4,
    DBNAME_GENERIC = 5,   // any engine not recognised, and a connection that is not open
    DBNAME_SQLITE = 6,    // embedded default: one file per database
    DBNAME_POSTGRESQL = 7 // shared server
};

inline constexpr int DbKindCount = 8;

// The kind named by the DBMS name a driver reports (SQL_DBMS_NAME): the name is compared in
// capitals and the first kind, in value order, whose key occurs anywhere in it wins; a name
// with none of the keys (or an empty one) is generic.
DBNAME DbKindFromDbmsName(std::string_view dbmsName);

// The kind to expect behind an ODBC driver, from the driver's name or library file ("SQLite3",
// "psqlodbcw.so"): the first kind, in value order, that knows one of its keys in the name. Only
// a guess made before connecting, so the first open can carry the kind's attributes; the DBMS
// name the driver then reports decides. Generic when no kind claims the driver.
DBNAME DbKindFromDriverName(std::string_view driverName);
