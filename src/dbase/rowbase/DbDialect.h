#pragma once
// What differs between database kinds, in one record per kind: SQL type names, the date-time
// literal, where blobs live, the rules for object names, the statements that rename and drop,
// and what a connection sets up after it opens. Everything that writes SQL asks the record of
// its connection's kind instead of testing the kind itself.
//
// Object names are never quoted, so every engine finds them regardless of letter case, as the
// suite's original server did (PostgreSQL folds them to lower case, the others compare without
// case).
#include <string>
#include <string_view>
#include <vector>

#include "dbase/rowbase/DbDataType.h"
#include "dbase/rowbase/DbKind.h"

// How a table gets a new name.
enum class DbRenameForm {
    CopyAndDrop,     // create the new table, copy the rows, drop the old one
    RenameStatement, // RENAME old TO new
    AlterTable       // ALTER TABLE old RENAME TO new
};

// One connection attribute that the kind needs in its connect string (ConnectString.h).
struct DbConnectAttribute {
    const char* key;
    const char* value;
};

struct DbDialect {
    DBNAME kind;
    const char* displayName; // GetDbmsName
    const char* dbmsKey;     // searched in the driver's DBMS name; null for generic

    // SQL type names indexed by DBDATATYPE; a text type gets its width through "%s(%d)".
    const char* typeNames[DbDataTypeCount];

    // Date-time literal: printf format of six ints, month-day-year or year-month-day.
    const char* dateTimeFormat;
    bool dateYearFirst;

    // Blobs: in the owning row's own column, or as a number into the chunks of BlobTable.
    bool blobsInColumn;
    bool blobTextEncoding;     // BlobTable chunks are written as text
    long defaultBlobChunkSize; // bytes (or characters) per BlobTable statement
    const char* blobTableDataType;

    // Name rules.
    bool tableNameMayStartWithUnderscore; // when not, "X" is put in front
    int maxTableNameLength;               // 0: no limit of ours
    int maxColumnNameLength;              // longer column names are cut; 0: not cut

    DbRenameForm renameForm;

    // Attributes the connect string must carry for this kind, and statements run after every
    // successful open.
    std::vector<DbConnectAttribute> connectAttributes;
    std::vector<const char*> setupStatements;
    bool dynamicCursors; // statements need server cursors so blobs can be read during a fetch

    // How a select list reads a single or double column when the driver would otherwise lose
    // digits: every "{column}" stands for the column name. Null: the column is read as it is.
    const char* realReadForm;

    // Keys (in capitals) found in the name or library file of the kind's ODBC drivers. Only the
    // kinds that add connect attributes need them: the first open already carries those.
    std::vector<const char*> driverKeys;

    // A blob column of a stored row whose blob was emptied is cleared in the database. Kinds that
    // keep blobs in the row otherwise write nothing for an empty blob and keep the old bytes.
    bool clearsEmptyBlob;

    // The earliest year the engine takes in a date-time through ODBC; 0 when it takes the cleared
    // date (all zeros). A date range that starts at the cleared date starts on 1 January of this
    // year instead, which lies before every date the engine can hold.
    int earliestYear;

    // The query that gives the schema unqualified names of the connection resolve to, for kinds
    // whose databases hold several schemas; null where a connection sees one set of tables.
    const char* currentSchemaSql;

    // The literal of a point in time (the fraction is never written).
    std::string DateTimeLiteral(const tagTIMESTAMP_STRUCT& time) const;

    // "CHAR(128)" for a text column of width 128; the bare type name for other types.
    std::string ColumnType(DBDATATYPE type, int width) const;

    // The item of a select list that reads `column` of `type` into its bound member whole. It
    // reads the stored value only, so filters and ORDER BY keep naming the column itself.
    std::string SelectColumn(std::string_view column, DBDATATYPE type) const;

    // The table name as this kind stores it (underscore rule and length).
    std::string TableName(std::string_view name) const;
    // The column name as this kind stores it (cut to the longest name it keeps).
    std::string ColumnName(std::string_view name) const;

    // Statements. RenameTableSql is empty for CopyAndDrop: the caller copies the rows.
    std::string AddColumnSql(std::string_view table, std::string_view column, DBDATATYPE type, int width) const;
    std::string DropColumnSql(std::string_view table, std::string_view column) const;
    std::string DropTableSql(std::string_view table) const;
    std::string RenameTableSql(std::string_view table, std::string_view newName) const;
};

// The record of a kind; a value outside 0..7 gives the generic record.
const DbDialect& DbDialectFor(DBNAME kind);

// True when `name` can be written into SQL as an object name without quoting: an ASCII letter
// or '_' first, then letters, digits and '_'. Anything else could change the statement and is
// refused by the callers that take names from outside.
bool IsPlainSqlName(std::string_view name);
