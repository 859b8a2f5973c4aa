#pragma once
// The type of a column, and the row-buffer member each type is read into.

// The ODBC timestamp of date-time members, defined by the ODBC headers (include
// "dbase/rowbase/Odbc.h" where its fields are needed). The framework's headers include no ODBC
// or Windows-type header, so a caller's order of includes cannot make the two clash.
struct tagTIMESTAMP_STRUCT;

enum DBDATATYPE : int {
    DBTYPE_SHORT = 0,    // 16-bit signed integer
    DBTYPE_LONG = 1,     // 32-bit signed integer
    DBTYPE_FLOAT = 2,    // IEEE single
    DBTYPE_DOUBLE = 3,   // IEEE double
    DBTYPE_TEXT = 4,     // char array of the declared width + 1, NUL-terminated
    DBTYPE_DATETIME = 5, // tagTIMESTAMP_STRUCT
    DBTYPE_BLOB = 6      // BlobColumn
};

inline constexpr int DbDataTypeCount = 7;
