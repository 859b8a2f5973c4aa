#pragma once
// The value lists that size standards and size calibrations keep their arrays in: rows of
// tblValueList (16-bit values) or tblFloatValueList (floats) under one list key, one row per
// element in nOrder order. A row of the object names the list by its key, 0 for none.
#include <cstdint>
#include <vector>

#include "dbase/rowbase/DbConnection.h"
#include "dbase/tablestore/FloatValueList.h"
#include "dbase/tablestore/ValueList.h"
#include "inc/Persistence.h"
#include "system/toolbelt/objects/MemArchive.h"

struct ShortValues {
    using Table = ValueList;
    using Value = std::int16_t;
    static Value Get(const Table& row) { return row.GetnValue(); }
    static void Set(Table& row, Value value) { row.SetnValue(value); }
    static constexpr auto OrderColumn = VALUELIST_nOrder;
};

struct FloatValues {
    using Table = FloatValueList;
    using Value = float;
    static Value Get(const Table& row) { return row.GetfValue(); }
    static void Set(Table& row, Value value) { row.SetfValue(value); }
    static constexpr auto OrderColumn = FLOATVALUELIST_nOrder;
};

// The values of the list in nOrder order, at most `limit` of them.
template <class Values>
std::vector<typename Values::Value> ReadValueList(DbConnection& connection, std::int32_t listKey, std::size_t limit)
{
    std::vector<typename Values::Value> values;
    typename Values::Table rows(connection);
    rows.ClearFilter();
    rows.SetnIdValueList(listKey);
    rows.OrderBy(Values::OrderColumn);
    for (DBERR read = rows.GetSubsetRows(); read == DBERR_SUCCESS && values.size() < limit; read = rows.GetNextRow())
        values.push_back(Values::Get(rows));
    rows.EndFetch();
    return values;
}

// Replaces the list `listKey` (0: none yet) by the values: its old rows go, the values come in
// under the same key, or under a newly reserved one when there was none. The list's key (0 for
// no values), or -1 when a row could not be written.
template <class Values>
std::int32_t RewriteValueList(DbConnection& connection, std::int32_t listKey,
                              const std::vector<typename Values::Value>& values)
{
    typename Values::Table rows(connection);
    if (listKey != 0) {
        rows.ClearFilter();
        rows.SetnIdValueList(listKey);
        const DBERR deleted = rows.DeleteSubsetRows();
        if (deleted != DBERR_SUCCESS && deleted != DBERR_NO_MORE_ROWS)
            return -1;
    }
    if (values.empty())
        return 0;
    std::size_t order = 0;
    if (listKey == 0) {
        // Reserving the key writes the row of order 0.
        listKey = rows.NcAutonumbernIdValueList(0);
        if (listKey == 0)
            return -1;
        rows.ClearRow();
        rows.SetPrimaryKey(listKey, 0);
        Values::Set(rows, values[0]);
        if (rows.UpdateRow() != DBERR_SUCCESS)
            return -1;
        order = 1;
    }
    for (; order < values.size(); ++order) {
        rows.ClearRow();
        rows.SetPrimaryKey(listKey, static_cast<std::int16_t>(order));
        Values::Set(rows, values[order]);
        if (rows.AddNewRow() != DBERR_SUCCESS)
            return -1;
    }
    return listKey;
}

// A list in a linear form: int 0 for none; else int 1, the table's schema description, int 1
// and the row for every row in nOrder order, and int 0.
template <class Values>
void WriteValueListForm(DbConnection& connection, CMemArchive& archive, std::int32_t listKey)
{
    if (listKey == 0) {
        archive << static_cast<std::int32_t>(0);
        return;
    }
    archive << static_cast<std::int32_t>(1);
    typename Values::Table rows(connection);
    rows.SerializeSchemaDescription(archive);
    rows.ClearFilter();
    rows.SetnIdValueList(listKey);
    rows.OrderBy(Values::OrderColumn);
    for (DBERR read = rows.GetSubsetRows(); read == DBERR_SUCCESS; read = rows.GetNextRow()) {
        archive << static_cast<std::int32_t>(1);
        rows.SchemaConformingSerialize(archive);
    }
    archive << static_cast<std::int32_t>(0);
}

// Reads a list of a linear form and stores its rows under a newly reserved key; `accept` judges
// each value. The new key (0 when the form had no list); on failure 0 and `outcome` set.
template <class Values, class Accept>
std::int32_t ReadValueListForm(DbConnection& connection, CMemArchive& archive, std::size_t limit, Accept accept,
                               LONG& outcome)
{
    std::int32_t present = 0;
    archive >> present;
    if (present == 0)
        return 0;
    typename Values::Table rows(connection);
    rows.ClearRow();
    rows.SerializeSchemaDescription(archive);
    const std::int32_t listKey = typename Values::Table(connection).NcAutonumbernIdValueList(0);
    if (listKey == 0) {
        outcome = PERSIST_SAVE_FAILED;
        return 0;
    }
    std::size_t count = 0;
    std::int32_t marker = 0;
    for (archive >> marker; marker != 0; archive >> marker) {
        if (++count > limit || rows.SchemaConformingSerialize(archive) != DBERR_SUCCESS || !accept(Values::Get(rows))) {
            outcome = PERSIST_NOT_FOUND;
            return 0;
        }
        rows.SetnIdValueList(listKey);
        if ((rows.GetnOrder() == 0 ? rows.UpdateRow() : rows.AddNewRow()) != DBERR_SUCCESS) {
            outcome = PERSIST_SAVE_FAILED;
            return 0;
        }
    }
    return listKey;
}
