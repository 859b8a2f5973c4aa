#pragma once
// SQL that a test runs beside the table classes: set-ups the framework cannot make, and reading
// back what the classes stored.
#include <string>
#include <vector>

#include "dbase/rowbase/DbConnection.h"

namespace dbtest {

// Runs a statement on the connection; false when it failed. A statement that matched no row
// succeeds.
bool RunSql(DbConnection& connection, const std::string& statement);

// The rows of a query, each as its columns' texts joined by "|": trailing blanks removed (CHAR
// columns come back padded on one engine and as stored on the other), NULL as "NULL". No rows
// when the query fails.
std::vector<std::string> Rows(DbConnection& connection, const std::string& query);

// The secondary indexes of the connection's database (SQLite or PostgreSQL; none on another
// engine), each as "[unique ]<index> on <table> (<column>, ...)" in lower case, sorted.
std::vector<std::string> SecondaryIndexes(DbConnection& connection);

// Drops the index when it exists; false when the statement failed.
bool DropIndex(DbConnection& connection, const std::string& index);

} // namespace dbtest
