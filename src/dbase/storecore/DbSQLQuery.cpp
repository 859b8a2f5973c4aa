#include "dbase/storecore/DbSQLQuery.h"

CDbSQLQuery::CDbSQLQuery(const char* sql) : m_sql(sql != nullptr ? sql : "") {}

std::unique_ptr<CDbQuery> CDbSQLQuery::Clone() const
{
    return std::make_unique<CDbSQLQuery>(*this);
}

SqlText CDbSQLQuery::GetSQL() const
{
    return SqlText(m_sql);
}

CDbSQLQuery& CDbSQLQuery::SetSQL(const char* sql)
{
    m_sql = sql != nullptr ? sql : "";
    return *this;
}
