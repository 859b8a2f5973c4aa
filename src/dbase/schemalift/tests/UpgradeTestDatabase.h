#pragma once
// Main databases of older schema versions for the upgrade tests. A database is made at the newest
// layout by the database list, then taken back to an older version: the version rows above it are
// deleted, the columns that later steps add are dropped, and the tables that the early steps make
// anew are left out, as a database of that version stood.
#include <cstdint>
#include <map>
#include <string>

#include "dbase/rowbase/DbConnection.h"
#include "dbase/rowbase/tests/DirectSql.h"
#include "dbase/rowbase/tests/PrivateDatabase.h" // the fixture every test here builds on

namespace schemalifttest {

// Every table of the main database at its newest layout, with seed and version rows; false when
// the database list could not make them.
bool CreateNewestDatabase(const std::string& connectString);

// Takes a newest database back to `version` (17000 to 34000). False when a change failed.
bool TakeBackTo(DbConnection& connection, std::int32_t version);

// Everything a database holds: for each table (by lower-case name) its column names and its rows
// as text, rows sorted, so that two snapshots are equal exactly when the databases hold the same.
std::map<std::string, std::string> Snapshot(DbConnection& connection);

// The column names of each table of the database, lower case and sorted, joined by blanks.
std::map<std::string, std::string> Layout(DbConnection& connection);

} // namespace schemalifttest
