#pragma once
// A table class written the way the generated ones are, with one column of every type, for the
// framework's tests: key nIdTest (long), bFlag (short), fSingle (float), dDouble (double),
// strNote (text of 400), dateWhen (date-time) and blobData (blob). Each bound column has an
// indicator of its own, so that a NULL reads as the cleared value.
#include <cstdint>

#include "dbase/rowbase/Odbc.h"

#include "dbase/rowbase/BaseColumnQueue.h"
#include "dbase/rowbase/BaseTable.h"

struct TESTROW {
    TESTROW(DbConnection& connection, BaseTable& table) : blobData(connection, table, "blobData") {}

    std::int32_t nIdTest = 0;
    std::int16_t bFlag = 0;
    float fSingle = 0;
    double dDouble = 0;
    char strNote[401] = {};
    tagTIMESTAMP_STRUCT dateWhen = {};
    BlobColumn blobData;
};

class TestTable : public BaseTable {
public:
    enum Column { nIdTest, bFlag, fSingle, dDouble, strNote, dateWhen, blobData, ColumnCount };
    static constexpr int NonBlobColumns = 6;
    static const tagTIMESTAMP_STRUCT ClearedDate;

    explicit TestTable(DbConnection& connection, const char* tableName = "tblRowTest");

    DBERR GetRow(std::int32_t id);
    void SetPrimaryKey(std::int32_t id);
    std::int32_t NcAutonumbernIdTest();

    void SetbFlag(std::int16_t value) { m_row.bFlag = value; m_filter[bFlag] = true; }
    void SetfSingle(float value) { m_row.fSingle = value; m_filter[fSingle] = true; }
    void SetdDouble(double value) { m_row.dDouble = value; m_filter[dDouble] = true; }
    void SetstrNote(const char* text);
    void SetdateWhen(const tagTIMESTAMP_STRUCT& value, int keepStart);
    DBERR SetblobData(const unsigned char* bytes, std::int32_t length) { return m_row.blobData.SetData(bytes, length); }

    void Include(Column column) { m_include[column] = true; }
    void Exclude(Column column) { m_include[column] = false; }
    void OrderBy(Column column);
    void ExternalSubset(Column column, BaseTable* other);

    TESTROW& Row() { return m_row; }
    SqlText PrimaryKeyText() { return WherePrimaryKey(); }
    SqlText SubsetText() { return WhereSubset(); }
    bool HasOpenStatement() const { return m_hstmt != SQL_NULL_HSTMT; }
    int ReportErrorsFlag() const { return m_reportErrors; }
    using BaseTable::SerializeColumn;
    using BaseTable::Autonumber;

    void SelectSubset(SqlText& text) override;
    void ClearRow() override;
    void ClearFilter() override;
    DBERR CreateTable(int initialK, int nextK) override;
    void CompareTable(DbConnection&, std::FILE*) override {}
    BaseTable* AllocTable() override;
    void DuplicateRowData(BaseTable& other) override;
    void Serialize(platform::Archive& archive, int withKey) override;
    bool SerializeSchemaDescription(platform::Archive& archive) override;
    DBERR SchemaConformingSerialize(platform::Archive& archive) override;

private:
    void RightTrim() override;
    void BindRow() override;
    SqlText RowValues() override;
    std::string Columns() override;
    std::string SelectColumns() override;
    SqlText WherePrimaryKey() override;
    SqlText WhereSubset() override;
    void OrderByClause(SqlText& text) override;
    SqlText UpdateClause(int subsetOnly) override;
    DBERR GetBlobData() override;
    DBERR SetBlobData(int newRow) override;

    SqlText ValueOf(int column);
    std::string ColumnList(bool forSelect);
    void* Target(int column);

    bool m_include[ColumnCount];
    SQLLEN m_indicators[NonBlobColumns] = {};
    bool m_filter[NonBlobColumns] = {};
    tagTIMESTAMP_STRUCT m_dateFrom = {};
    tagTIMESTAMP_STRUCT m_dateTo = {};
    COLUMNSPEC m_orderEntries[NonBlobColumns] = {};
    COLUMNSPEC m_subsetEntries[NonBlobColumns] = {};
    BaseColumnQueue m_orderQueue{m_orderEntries, NonBlobColumns};
    BaseColumnQueue m_subsetQueue{m_subsetEntries, NonBlobColumns};
    TESTROW m_row;
};

