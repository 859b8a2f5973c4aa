#pragma once
// The error chain as the error view lists it: one row per entry, newest first, with the eleven
// columns of the error list (ComErrResult). Reading walks the list from its root, so the thread's
// error information is taken by the read.
#include <array>
#include <string>
#include <vector>

#include "inc/IComErrResult.h"

struct ComErrRows {
    using Row = std::array<std::string, ComErr_COLUMN_ENDMARKER>;

    std::array<std::string, ComErr_COLUMN_ENDMARKER> columnNames;
    std::vector<Row> rows;
};

// The column names as the list gives them.
std::array<std::string, ComErr_COLUMN_ENDMARKER> ReadComErrColumnNames(IComErrResult& list);
// The column names, then MoveRoot and every entry until End.
ComErrRows ReadComErrRows(IComErrResult& list);
