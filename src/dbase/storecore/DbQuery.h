#pragma once
// The base of the queries the main database's object catalogue lists objects with. A query
// either applies itself to the ObHeader table class as column filters (SetFilter, what the
// catalogue uses) or renders itself as one SQL statement (GetSQL). The base has no conditions
// and no SQL.
//
// SQL renderings are SqlText: the literal form for reading, and the form with every value from
// outside as a bound parameter for running.
#include <memory>

#include "dbase/rowbase/SqlText.h"
#include "platform/base/WinTypes.h"

class DbConnection;
class ObHeader;

class CDbQuery {
public:
    CDbQuery() = default;
    CDbQuery(const CDbQuery&) = default;
    CDbQuery& operator=(const CDbQuery&) = default;
    virtual ~CDbQuery() = default;

    // A new query of the same class with the same conditions, owned by the caller.
    virtual std::unique_ptr<CDbQuery> Clone() const;
    // The base has no SQL: reports "Database error: can't call GetSQL on base class CDbQuery\n"
    // through YxErr and raises it with YxeThrow.
    virtual SqlText GetSQL() const;
    // Whether catalogue listings include hidden objects (attribute bit 2); the base: 0.
    virtual BOOL ShowHiddenObjIDs() const;
    // The base has nothing to reset.
    virtual CDbQuery& SetDefaultValues();
    // Sets the query's conditions as filters of `header` (a table object on `connection`); the
    // base sets none.
    virtual void SetFilter(DbConnection& connection, ObHeader& header) const;
};
