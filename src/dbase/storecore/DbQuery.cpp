#include "dbase/storecore/DbQuery.h"

#include "inc/ErrorReport.h"

std::unique_ptr<CDbQuery> CDbQuery::Clone() const
{
    return std::make_unique<CDbQuery>(*this);
}

SqlText CDbQuery::GetSQL() const
{
    YxErr << "Database error: can't call GetSQL on base class CDbQuery\n" << YxeThrow;
    return {};
}

BOOL CDbQuery::ShowHiddenObjIDs() const
{
    return 0;
}

CDbQuery& CDbQuery::SetDefaultValues()
{
    return *this;
}

void CDbQuery::SetFilter(DbConnection& connection, ObHeader& header) const
{
    (void)connection;
    (void)header;
}
