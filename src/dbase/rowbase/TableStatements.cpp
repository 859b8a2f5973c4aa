#include "dbase/rowbase/TableStatements.h"

#include "dbase/rowbase/SqlLiterals.h"
#include "platform/base/Format.h"

SqlText SelectAllRowsSql(std::string_view columns, std::string_view table, const SqlText* archive,
                         bool orderByKey, std::string_view keyNames)
{
    SqlText sql("SELECT " + std::string(columns) + " FROM " + std::string(table));
    if (archive != nullptr)
        sql += *archive;
    if (orderByKey)
        sql += " ORDER BY " + std::string(keyNames);
    return sql;
}

SqlText SelectSubsetRowsSql(std::string_view columns, std::string_view table, const SqlText& whereSubset,
                            const SqlText* archive, const SqlText& orderBy)
{
    SqlText sql("SELECT " + std::string(columns) + " FROM " + std::string(table));
    sql += whereSubset;
    if (archive != nullptr)
        sql += " AND " + *archive;
    sql += orderBy;
    return sql;
}

SqlText InsertRowSql(std::string_view table, std::string_view columns, std::string_view archiveKeyNames,
                     const SqlText& rowValues)
{
    SqlText sql("INSERT INTO " + std::string(table) + " (" + std::string(columns) + std::string(archiveKeyNames) +
                ") VALUES ");
    sql += rowValues;
    return sql;
}

SqlText UpdateRowsSql(std::string_view table, const SqlText& setClause, const SqlText& where)
{
    return "UPDATE " + std::string(table) + " SET " + setClause + where;
}

SqlText DeleteRowsSql(std::string_view table, const SqlText& where)
{
    return "DELETE FROM " + std::string(table) + where;
}

SqlText SelectMaxSql(std::string_view column, std::string_view table)
{
    return SqlText("SELECT MAX(" + std::string(column) + ") FROM " + std::string(table));
}

ColumnDefinition DefineColumn(const DbDialect& dialect, std::string_view name, DBDATATYPE type, int width)
{
    return {std::string(name), dialect.ColumnType(type, width)};
}

std::string CreateTableSql(const DbDialect& dialect, std::string_view table, std::span<const ColumnDefinition> columns,
                           std::string_view constraintName, std::string_view keyNames, int initialK, int nextK)
{
    std::string sql = "CREATE TABLE " + std::string(table) + " (";
    for (const ColumnDefinition& column : columns)
        sql += column.name + " " + column.type + ", ";
    if (dialect.kind == DBNAME_ACCESS)
        sql += " CONSTRAINT " + std::string(constraintName) + "constraint";
    sql += " PRIMARY KEY (" + std::string(keyNames) + "))";
    if (initialK > 0)
        sql += platform::Format(" STORAGE(INITIAL %dK NEXT %dK PCTINCREASE 0)", initialK, nextK);
    return sql;
}

std::string CreateIndexSql(const DbDialect& dialect, std::string_view index, std::string_view table, bool unique,
                           std::span<const std::string> columns)
{
    const bool ifNotExists = dialect.kind == DBNAME_SQLITE || dialect.kind == DBNAME_POSTGRESQL;
    std::string sql = unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ";
    if (ifNotExists)
        sql += "IF NOT EXISTS ";
    sql += std::string(index) + " ON " + std::string(table) + " (";
    for (std::size_t at = 0; at < columns.size(); ++at)
        sql += (at == 0 ? "" : ", ") + columns[at];
    return sql + ")";
}

SqlText UpdateBlobInColumnSql(std::string_view table, std::string_view column, SqlBytes bytes, const SqlText& where)
{
    SqlText sql("UPDATE " + std::string(table) + " SET " + std::string(column) + " = ");
    sql.AppendParameter(bytes);
    sql += " ";
    sql += where;
    return sql;
}

SqlText ClearBlobInColumnSql(std::string_view table, std::string_view column, const SqlText& where)
{
    return "UPDATE " + std::string(table) + " SET " + std::string(column) + " = NULL " + where;
}

SqlText SelectColumnSql(std::string_view table, std::string_view column, const SqlText& where)
{
    return "SELECT " + std::string(column) + " FROM " + std::string(table) + where;
}

SqlText UpdateBlobIdSql(std::string_view table, std::string_view column, std::int32_t blobId, const SqlText& where)
{
    SqlText sql("UPDATE " + std::string(table) + " SET " + std::string(column) + " = ");
    sql += SqlLongValue(blobId);
    sql += " ";
    sql += where;
    return sql;
}

SqlText MaxBlobIdSql()
{
    return SqlText("SELECT MAX(BlobID) FROM BlobTable");
}

SqlText ReserveBlobIdSql(std::int32_t blobId)
{
    return "INSERT INTO BlobTable (BlobID, SeqNo, BlobSize) VALUES (" + SqlLongValue(blobId) + ", 0, 0)";
}

SqlText DeleteLaterChunksSql(std::int32_t blobId)
{
    return "DELETE FROM BlobTable WHERE BlobID = " + SqlLongValue(blobId) + " AND NOT SeqNo = 0";
}

SqlText DeleteBlobSql(std::int32_t blobId)
{
    return "DELETE FROM BlobTable WHERE BlobID = " + SqlLongValue(blobId);
}

SqlText UpdateFirstChunkSql(std::int32_t blobSize, std::int32_t blobId, const SqlValue& chunk)
{
    SqlText sql("UPDATE BlobTable SET SeqNo = ");
    sql += SqlLongValue(0);
    sql += ", BlobSize = ";
    sql += SqlLongValue(blobSize);
    sql += ", BlobData = ";
    sql.AppendParameter(chunk);
    sql += " WHERE BlobID = ";
    sql += SqlLongValue(blobId);
    return sql;
}

SqlText InsertChunkSql(std::int32_t blobId, std::int32_t seqNo, std::int32_t blobSize, const SqlValue& chunk)
{
    SqlText sql("INSERT INTO BlobTable (BlobID, SeqNo, BlobSize, BlobData) VALUES (");
    sql += SqlLongValue(blobId) + ", " + SqlLongValue(seqNo) + ", " + SqlLongValue(blobSize) + ", ";
    sql.AppendParameter(chunk);
    sql += ")";
    return sql;
}

SqlText SelectBlobSizeSql(std::int32_t blobId)
{
    return "SELECT BlobSize FROM BlobTable WHERE BlobID = " + SqlLongValue(blobId);
}

SqlText SelectChunksSql(std::int32_t blobId)
{
    return "SELECT BlobData FROM BlobTable WHERE BlobID = " + SqlLongValue(blobId) + " ORDER BY SeqNo";
}

std::string CreateBlobTableSql(const DbDialect& dialect, std::string_view table, int initialK, int nextK)
{
    const std::string number = dialect.typeNames[DBTYPE_LONG];
    const ColumnDefinition columns[] = {
        {"BlobID", number}, {"SeqNo", number}, {"BlobSize", number}, {"BlobData", dialect.blobTableDataType}};
    return CreateTableSql(dialect, table, columns, table, "BlobID, SeqNo", initialK, nextK);
}
