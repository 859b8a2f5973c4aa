#pragma once
// A query that carries a caller's complete SQL text unchanged. The text is never run: applied to
// the header table (SetFilter) the query sets no condition, so a catalogue listing with it holds
// every object that is not hidden; GetSQL hands the text back as plain SQL for callers that show
// it.
#include <memory>
#include <string>

#include "dbase/storecore/DbQuery.h"

class CDbSQLQuery : public CDbQuery {
public:
    // A null text gives an empty one.
    explicit CDbSQLQuery(const char* sql = nullptr);
    CDbSQLQuery(const CDbSQLQuery&) = default;
    CDbSQLQuery& operator=(const CDbSQLQuery&) = default;
    ~CDbSQLQuery() override = default;

    std::unique_ptr<CDbQuery> Clone() const override;
    // The text exactly as set.
    SqlText GetSQL() const override;
    // A null text gives an empty one.
    virtual CDbSQLQuery& SetSQL(const char* sql);

private:
    std::string m_sql;
};
