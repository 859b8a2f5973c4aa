#pragma once
// The few row operations the deletion cascade and the damage scan make on the data tables of a
// stored object, for any generated table class. A table object keeps one statement at a time,
// so each operation builds its own objects. Every operation tells a missing row apart from a
// failing statement: the statement's failure has already gone to the connection's error
// reporter, the caller decides what it means.
#include <cstdint>
#include <vector>

#include "dbase/rowbase/DbConnection.h"
#include "dbase/rowbase/DbResult.h"

namespace storecore {

// Whether a row of Table has `value` in the column that `filter` sets: DBERR_SUCCESS when at
// least one has, DBERR_NO_MORE_ROWS when none has, another DBERR when the query failed. Only
// `column` is read, so large blobs stay in the database.
template <class Table, class Column>
DBERR FindRow(DbConnection& connection, void (Table::*filter)(std::int32_t), Column column, std::int32_t value)
{
    Table rows(connection);
    rows.ClearFilter();
    (rows.*filter)(value);
    rows.ExcludeAll();
    rows.Include(column);
    const DBERR read = rows.GetSubsetRows();
    if (read == DBERR_SUCCESS)
        rows.EndFetch();
    return read;
}

// Deletes every row of Table that has `value` in the column that `filter` sets; none is no
// failure. True when the statement succeeded.
template <class Table>
bool DeleteRows(DbConnection& connection, void (Table::*filter)(std::int32_t), std::int32_t value)
{
    Table rows(connection);
    rows.ClearFilter();
    (rows.*filter)(value);
    return rows.DeleteSubsetRows() == DBERR_SUCCESS;
}

// Sets the column to 0 in every row of Table where it holds `value`, so that no row refers to
// that object any more. True when the statement succeeded.
template <class Table>
bool UnlinkRows(DbConnection& connection, void (Table::*column)(std::int32_t), std::int32_t value)
{
    Table cleared(connection);
    cleared.ClearFilter();
    (cleared.*column)(0);
    Table rows(connection);
    rows.ClearFilter();
    (rows.*column)(value);
    return cleared.UpdateSubsetRows(rows) == DBERR_SUCCESS;
}

// Reads `read` (a getter) of every row of Table that has `value` in the column that `filter`
// sets, in the order the database returns them. False when the query failed (`values` then
// holds what was read before).
template <class Table>
bool ReadColumn(DbConnection& connection, void (Table::*filter)(std::int32_t), std::int32_t value,
                std::int32_t (Table::*read)() const, std::vector<std::int32_t>& values)
{
    Table rows(connection);
    rows.ClearFilter();
    (rows.*filter)(value);
    DBERR result = rows.GetSubsetRows();
    for (; result == DBERR_SUCCESS; result = rows.GetNextRow())
        values.push_back((rows.*read)());
    return result == DBERR_NO_MORE_ROWS;
}

} // namespace storecore
