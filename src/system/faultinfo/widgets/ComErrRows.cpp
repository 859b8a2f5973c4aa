#include "system/faultinfo/widgets/ComErrRows.h"

std::array<std::string, ComErr_COLUMN_ENDMARKER> ReadComErrColumnNames(IComErrResult& list)
{
    std::array<std::string, ComErr_COLUMN_ENDMARKER> names;
    for (int column = 0; column < ComErr_COLUMN_ENDMARKER; ++column) {
        list.get_ColumnName(static_cast<eComErrColumns>(column), &names[static_cast<std::size_t>(column)]);
    }
    return names;
}

ComErrRows ReadComErrRows(IComErrResult& list)
{
    ComErrRows read;
    read.columnNames = ReadComErrColumnNames(list);
    list.MoveRoot();
    VARIANT_BOOL end = VARIANT_TRUE;
    while (SUCCEEDED(list.get_End(&end)) && end == VARIANT_FALSE) {
        ComErrRows::Row row;
        for (int column = 0; column < ComErr_COLUMN_ENDMARKER; ++column) {
            list.get_Value(static_cast<eComErrColumns>(column), &row[static_cast<std::size_t>(column)]);
        }
        read.rows.push_back(std::move(row));
        list.MoveNext();
    }
    return read;
}
