#pragma once
// The text of every statement the table framework runs, as pure functions of the table's names,
// the pieces its class supplies and the dialect. The table objects and blob columns build
// their statements here and nowhere else, so the golden texts of the tests are the texts run.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "dbase/rowbase/DbDialect.h"
#include "dbase/rowbase/SqlText.h"

// Rows. `archive` is the archive-key clause (with WHERE) or condition (without); null when the
// table object does not limit its rows by archive key.
SqlText SelectAllRowsSql(std::string_view columns, std::string_view table, const SqlText* archive,
                         bool orderByKey, std::string_view keyNames);
SqlText SelectSubsetRowsSql(std::string_view columns, std::string_view table, const SqlText& whereSubset,
                            const SqlText* archive, const SqlText& orderBy);
SqlText InsertRowSql(std::string_view table, std::string_view columns, std::string_view archiveKeyNames,
                     const SqlText& rowValues);
SqlText UpdateRowsSql(std::string_view table, const SqlText& setClause, const SqlText& where);
SqlText DeleteRowsSql(std::string_view table, const SqlText& where);
SqlText SelectMaxSql(std::string_view column, std::string_view table);

// One column of CREATE TABLE: its name and its type as the dialect writes it.
struct ColumnDefinition {
    std::string name;
    std::string type;
};
ColumnDefinition DefineColumn(const DbDialect& dialect, std::string_view name, DBDATATYPE type, int width);

// CREATE [UNIQUE] INDEX of the named columns; on the engines that have it with IF NOT EXISTS,
// so that an index of that name that exists already is kept as it is.
std::string CreateIndexSql(const DbDialect& dialect, std::string_view index, std::string_view table, bool unique,
                           std::span<const std::string> columns);

// CREATE TABLE with the columns in the given order, the key, on Access the named constraint
// (constraintName + "constraint"), and the storage clause when initialK is above 0.
std::string CreateTableSql(const DbDialect& dialect, std::string_view table, std::span<const ColumnDefinition> columns,
                           std::string_view constraintName, std::string_view keyNames, int initialK, int nextK);

// Blob columns. `where` is the owner's WHERE text of its current row.
SqlText UpdateBlobInColumnSql(std::string_view table, std::string_view column, SqlBytes bytes, const SqlText& where);
SqlText ClearBlobInColumnSql(std::string_view table, std::string_view column, const SqlText& where);
SqlText SelectColumnSql(std::string_view table, std::string_view column, const SqlText& where);
SqlText UpdateBlobIdSql(std::string_view table, std::string_view column, std::int32_t blobId, const SqlText& where);

// The shared chunk table BlobTable.
SqlText MaxBlobIdSql();
SqlText ReserveBlobIdSql(std::int32_t blobId);
SqlText DeleteLaterChunksSql(std::int32_t blobId);
SqlText DeleteBlobSql(std::int32_t blobId);
SqlText UpdateFirstChunkSql(std::int32_t blobSize, std::int32_t blobId, const SqlValue& chunk);
SqlText InsertChunkSql(std::int32_t blobId, std::int32_t seqNo, std::int32_t blobSize, const SqlValue& chunk);
SqlText SelectBlobSizeSql(std::int32_t blobId);
SqlText SelectChunksSql(std::int32_t blobId);
std::string CreateBlobTableSql(const DbDialect& dialect, std::string_view table, int initialK, int nextK);
