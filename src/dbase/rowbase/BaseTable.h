#pragma once
// The base class of every table class of the suite's databases. A table object is bound to one
// DbConnection for its life and owns one statement slot: a fetch keeps it from its SELECT until
// the last row or EndFetch, and every other statement of the object returns DBERR_BUSY
// meanwhile (callers change rows while reading through a second object on the same
// connection). The base class builds and runs every row statement from the pieces its derived
// class supplies through the virtual operations below; the pieces carry their values as
// SqlText, so that the engines this system runs on get every value bound (SqlText.h).
//
// Statements are committed as they run; a save of several statements (a row and its blobs, a
// loaded table archive) is one transaction. Failures go to the connection's error reporter and
// only the DBERR code goes back.
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "dbase/rowbase/Odbc.h"

#include "dbase/rowbase/BlobColumn.h"
#include "dbase/rowbase/DbConnection.h"
#include "dbase/rowbase/DbDataType.h"
#include "dbase/rowbase/DbResult.h"
#include "dbase/rowbase/SqlText.h"

namespace platform {
class Archive;
}

// A secondary index a table class declares: its name (one name per index in the whole database)
// and its columns by position in the class's column order.
struct TableIndex {
    const char* name;
    bool unique;
    std::span<const int> columns;
};

class BaseTable {
public:
    // The function a table class registers: argument is the address of a DbConnection pointer.
    using AllocFunctionType = BaseTable* (*)(void* argument, int flag);
    // How often NcAutonumber tries the next number when an insert fails.
    static constexpr int AutonumberTries = 128;

    explicit BaseTable(DbConnection& connection);
    // Same connection, flags, names and select-subset column; no open statement, no stored schema
    // description, no autonumber target, scratch values of its own.
    BaseTable(const BaseTable& other);
    BaseTable& operator=(const BaseTable&) = delete;
    // Releases an open fetch, then commits the connection's transaction.
    virtual ~BaseTable();

    // Fetching. Each returns the DBERR of the row it reads; 1 once the rows have ended.
    DBERR GetAllRows(int orderByKey);
    DBERR GetSubsetRows();
    virtual DBERR GetNextRow();
    DBERR EndFetch();

    DBERR AddNewRow();
    DBERR UpdateRow();
    DBERR DeleteRow();
    DBERR DeleteAllRows();
    DBERR DeleteSubsetRows();
    // Sets, in the rows that other's filters select, the columns that this object has set.
    DBERR UpdateSubsetRows(BaseTable& other);

    // Hands the driver's pending message of the statement (or of the connection when the
    // statement is null) with `text` to the connection's error reporter.
    void ErrorOut(SQLHDBC connectionHandle, SQLHSTMT statementHandle, const std::string& text);

    std::string& TableName() { return m_tableName; }
    // The key column names in key order, joined by ", ".
    const std::string& KeyNames() const { return m_keyNames; }
    void SetSelectSubsetColumn(int column) { m_selectSubsetColumn = column; }

    static const char* GetType(DBNAME kind, DBDATATYPE type);

    // Maintenance.
    int Exists();
    DBERR AddColumn(const char* name, DBDATATYPE type, int width);
    DBERR DropColumn(const char* name);
    DBERR DropTable();
    DBERR RenameTable(const char* newName);
    DBERR CopyTable(BaseTable& source);
    void SetTableName(const char* name) { SetTbName(name); }
    // Claims the next free number of a long key column (by position in the class's column order)
    // by inserting the row buffer as it stands under it: the number after the table-wide largest,
    // whatever the other keys hold. 0 when the column is no long key or no number was claimed.
    // The generated NcAutonumber<key> members clear the row first and claim through it.
    virtual std::int32_t ClaimKey(int column);
    // The secondary indexes the class declares (none in the base). The table's creator makes
    // them: CreateIndexes, which schema creation and the schema upgrade call.
    virtual std::span<const TableIndex> Indexes() const { return {}; }
    // Creates the declared indexes on the table. On the engines that can tell (SQLite,
    // PostgreSQL) an index whose name exists already is left as it is, so that this may run on a
    // database that has some or all of them. Stops at the first failure and returns it.
    DBERR CreateIndexes();
    // The name of a column (by position) as the table's statements write it; a class that
    // declares indexes supplies it.
    virtual std::string IndexColumnName(int column) const;

    // The table registry of the process: every registration is kept, in registration order.
    // The name is kept as the pointer given, so it must live as long as the process.
    static void AddAllocFunction(AllocFunctionType function, const char* schemaName);
    static int NumAllocFunctions();
    static BaseTable* AllocFunction(int index, void* argument, int flag);
    static const char* AllocName(int index);

    // Archives. textCapacity is the size of the char array a text value is loaded into
    // (width + 1); a longer stored text is cut at a UTF-8 character boundary.
    DBERR SerializeColumn(platform::Archive& archive, void* value, DBDATATYPE type, int textCapacity);
    DBERR SerializeAllRows(platform::Archive& archive);

    // Operations every table class supplies.
    virtual void SelectSubset(SqlText& text) = 0;
    virtual void ClearRow() = 0;
    virtual void ClearFilter() = 0;
    virtual DBERR CreateTable(int initialK, int nextK) = 0;
    virtual void CompareTable(DbConnection& other, std::FILE* file) = 0;
    virtual BaseTable* AllocTable() = 0;
    virtual void DuplicateRowData(BaseTable& other) = 0;
    virtual void Serialize(platform::Archive& archive, int withKey) = 0;
    virtual bool SerializeSchemaDescription(platform::Archive& archive) = 0;
    virtual DBERR SchemaConformingSerialize(platform::Archive& archive) = 0;

protected:
    // The pieces of the statements, in the dialect of the connection.
    virtual void RightTrim() = 0;
    virtual void BindRow() = 0;
    virtual SqlText RowValues() = 0;        // "(v1, v2, ...)"
    virtual std::string Columns() = 0;      // included column names joined by ", "
    // The select list of the included columns, in the order BindRow binds them. The base gives
    // Columns(); a class with single or double columns builds it from SelectColumn, so that
    // every engine reads those values whole.
    virtual std::string SelectColumns();
    virtual SqlText WherePrimaryKey() = 0;  // " WHERE " and the key condition
    virtual SqlText WhereSubset() = 0;      // " WHERE " and the filters, or empty
    virtual void OrderByClause(SqlText& text) = 0;
    // With withWhere 1 a clause " WHERE ...", with 0 the bare condition; empty in the base.
    virtual SqlText WhereArchiveKey(int withWhere);
    virtual SqlText UpdateClause(int subsetOnly) = 0;
    virtual DBERR GetBlobData();
    virtual DBERR SetBlobData(int newRow);
    virtual DBERR DeleteBlobData(SqlText& where);
    virtual DBERR DeleteAllBlobData();

    // Runs a statement that returns no rows on the statement slot.
    DBERR ExecUpdate(const SqlText& statement);
    // Starts a fetch with `select` on the statement slot: binds the row (BindRow) and reads the
    // first row. A generated GetRow uses it and releases the slot when a row was read.
    DBERR StartFetch(const SqlText& select);

    // The select-list item of one column in the connection's dialect.
    std::string SelectColumn(const char* name, DBDATATYPE type) const;

    // The value pieces of the connection's dialect (SqlLiterals.h).
    SqlText FormatFilter(const char* name, std::int16_t value);
    SqlText FormatFilter(const char* name, std::int32_t value);
    SqlText FormatFilter(const char* name, float value);
    SqlText FormatFilter(const char* name, double value);
    SqlText FormatFilter(const char* name, const char* text);
    SqlText FormatFilter(const char* name, const tagTIMESTAMP_STRUCT& from, const tagTIMESTAMP_STRUCT& to);
    SqlText FormatDate(const tagTIMESTAMP_STRUCT& value);
    SqlText FormatValue(std::int16_t value);
    SqlText FormatValue(std::int32_t value);
    SqlText FormatValue(float value);
    SqlText FormatValue(double value);
    SqlText FormatValue(const char* text);
    SqlText FormatValue(const tagTIMESTAMP_STRUCT& value);
    static std::string DoubleQuote(const char* text);
    // Removes trailing blanks (code 32 only) in place.
    static void RightTrim(char* text);
    static void ValidizeTheReal(double& value);
    static void ValidizeTheReal(float& value);

    // Claims the next free number of a long key column by inserting the row buffer with it
    // (through m_autonumberTarget); 0 when no number was claimed.
    std::int32_t NcAutonumber(const char* keyColumn);
    // The next number after the largest, without inserting; 0 when the query fails.
    std::int32_t Autonumber(const char* keyColumn);
    void SetTbName(const char* name);

    const DbDialect& Dialect() const { return m_db.Dialect(); }

    // What a stored table held, read by SerializeSchemaDescription of a derived class.
    struct StoredSchema {
        int columnCount = 0;
        std::string tableName;
        std::vector<std::string> columnNames;
        std::vector<DBDATATYPE> columnTypes;
        std::vector<void*> targets;         // where each stored column's value is loaded
        std::vector<int> targetCapacities;  // for text targets: the char array's size
    };

    DbConnection& m_db;
    SQLLEN m_lengthIndicator = SQL_NO_TOTAL; // the one indicator BindRow passes for every column
    int m_archiveKey = 0;
    int m_update = 1;
    int m_reportErrors = 1;
    StoredSchema m_storedSchema;
    void* m_scratch[DbDataTypeCount];
    std::int16_t m_scratchShort = 0;
    std::int32_t m_scratchLong = 0;
    float m_scratchFloat = 0;
    double m_scratchDouble = 0;
    char m_scratchText[256] = {};
    tagTIMESTAMP_STRUCT m_scratchTime = {};
    BlobColumn m_scratchBlob;
    std::string m_tableName;
    std::string m_keyNames;
    std::string m_archiveKeyNames;
    SQLHSTMT m_hstmt = SQL_NULL_HSTMT;
    std::int32_t* m_autonumberTarget = nullptr;
    int m_selectSubsetColumn = 0;

private:
    friend class BlobColumn;

    void PointScratchValues();
    DBERR SaveRow(const SqlText& statement, int newRow);
    DBERR DeleteWhere(SqlText where, bool allRows);
    bool ReadMax(const char* keyColumn, std::int32_t& maximum);
    DBERR LoadAllRows(platform::Archive& archive);
};
