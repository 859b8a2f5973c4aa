#pragma once
// What the upgrade steps share: the schema version a database is at, the version row each step
// writes first, the status text of their progress windows and the making of a table anew.
#include <cstdint>
#include <string>

#include "dbase/rowbase/BaseTable.h"
#include "dbase/rowbase/DbConnection.h"

namespace schemalift {

// The highest nVersion of tblVersion; 0 when the table is empty or cannot be read.
std::int32_t ReadSchemaVersion(DbConnection& connection);

// Appends the row of that version (inc/MainSchemaVersion.h); false when it was not stored.
bool AppendVersionRow(DbConnection& connection, std::int32_t version);

// "Upgrading To Version 1.9   Do not interfere until complete." for 19000.
std::string UpgradingText(std::int32_t version);

// The title of every progress window of the upgrade.
inline constexpr const char* ProgressTitle = "Updating Database";

// Drops the table when it exists and creates it at the class's newest layout.
bool RecreateTable(BaseTable& table);

// Hands each fetched row of a table object to visit (true: go on), from the fetch that `first`
// began; false when visit stopped or a fetch failed rather than ended.
template <class Table, class Visit>
bool ForEachRow(Table& table, DBERR first, Visit visit)
{
    DBERR read = first;
    for (; read == DBERR_SUCCESS; read = table.GetNextRow()) {
        if (!visit()) {
            table.EndFetch();
            return false;
        }
    }
    return read == DBERR_NO_MORE_ROWS;
}

} // namespace schemalift
