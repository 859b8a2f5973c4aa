#pragma once
// Opens what the table framework calls on a generated table class and callers never see: its
// statement pieces (as they are, or as text to hold against golden texts), its statement handle
// and the fields of its row buffer.
#include <string>

#include "dbase/rowbase/Odbc.h"

#include "dbase/rowbase/DbConnection.h"
#include "dbase/rowbase/SqlText.h"

namespace dbtest {

template <class Table>
class StatementProbe : public Table {
public:
    explicit StatementProbe(DbConnection& connection) : Table(connection) {}

    using Table::OrderByClause;
    using Table::RowValues;
    using Table::SelectColumns;
    using Table::UpdateClause;
    using Table::WherePrimaryKey;
    using Table::WhereSubset;

    std::string RowValuesText() { return this->RowValues().Text(); }
    std::string WherePrimaryKeyText() { return this->WherePrimaryKey().Text(); }
    std::string WherePrimaryKeyBound() { return this->WherePrimaryKey().BoundText(); }
    std::string WhereSubsetText() { return this->WhereSubset().Text(); }
    std::string UpdateClauseText(int subsetOnly) { return this->UpdateClause(subsetOnly).Text(); }
    std::string ColumnsText() { return this->Columns(); }
    std::string OrderByText()
    {
        SqlText text;
        this->OrderByClause(text);
        return text.Text();
    }
    std::string SelectSubsetText()
    {
        SqlText text;
        this->SelectSubset(text);
        return text.Text();
    }

    int UpdateFlag() const { return this->m_update; }
    const std::string& KeyNames() const { return this->m_keyNames; }
    SQLHSTMT Statement() const { return this->m_hstmt; }
    bool HasOpenStatement() const { return this->m_hstmt != SQL_NULL_HSTMT; }
    // The field of column `column` in the row buffer (a BlobColumn for a blob).
    void* Field(int column) { return this->m_columnPointers[column]; }
};

} // namespace dbtest
