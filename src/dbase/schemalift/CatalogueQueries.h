#pragma once
// What the upgrade asks a database about itself beyond the table classes: which columns a table
// has (an older database lacks the columns that later versions added, and the table classes read
// and write the newest layout), and single values of the engine's own catalogue queries.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dbase/rowbase/BaseTable.h"
#include "dbase/rowbase/DbConnection.h"
#include "dbase/rowbase/DbResult.h"

class TableColumns {
public:
    // The columns of the table of that name (letter case ignored), as the connection's catalogue
    // lists them; nothing when the table does not exist or the catalogue cannot be read.
    static std::optional<TableColumns> Read(DbConnection& connection, std::string_view table);

    // Letter case ignored.
    bool Has(std::string_view column) const;
    const std::vector<std::string>& Names() const { return names_; }

private:
    std::vector<std::string> names_;
};

// Adds the column unless the table has it already (an older step, or a table made at its newest
// layout earlier). DBERR_SUCCESS when the column is there afterwards; *added tells whether this
// call added it. A table whose columns cannot be read counts as a failure. table works on
// connection.
DBERR AddColumnUnlessPresent(DbConnection& connection, BaseTable& table, const char* column, DBDATATYPE type,
                             int width, bool* added = nullptr);

// Leaves out of the table object's select list every column its table does not have yet, so that
// the newest class reads the rows of an older table. Column is the class's column enumeration.
template <class Column, class Table>
void ExcludeAbsentColumns(Table& table, const TableColumns& columns)
{
    for (int column = 0; column < Table::ColumnCount; ++column) {
        if (!columns.Has(Table::m_szColumnNames[column]))
            table.Exclude(static_cast<Column>(column));
    }
}

// The first column of the first row of a query the caller writes itself (never from outside
// input), read as a number; nothing when it fails or gives no row or a NULL.
std::optional<long long> QueryNumber(DbConnection& connection, const std::string& query);

// Runs a statement that returns no rows, written by the caller itself; false when it failed.
bool ExecuteStatement(DbConnection& connection, const std::string& statement);
