#pragma once
// How many rows a table object reads from its table.
#include "dbase/rowbase/BaseTable.h"

namespace dbtest {

// Reads every row of the table through the object (which keeps the last one in its row buffer).
inline int CountRows(BaseTable& table)
{
    int count = 0;
    for (DBERR read = table.GetAllRows(0); read == DBERR_SUCCESS; read = table.GetNextRow())
        ++count;
    return count;
}

} // namespace dbtest
