#pragma once
// Opens the statement pieces of a generated table class, which the table framework calls and
// callers never see, so that tests can hold them against their golden texts.
#include <string>

#include "dbase/rowbase/DbConnection.h"
#include "dbase/rowbase/SqlText.h"

namespace tablestoretest {

template <class Table>
class StatementProbe : public Table {
public:
    explicit StatementProbe(DbConnection& connection) : Table(connection) {}

    std::string RowValuesText() { return this->RowValues().Text(); }
    std::string WherePrimaryKeyText() { return this->WherePrimaryKey().Text(); }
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
};

} // namespace tablestoretest
