#pragma once
// The query for object headers by project name, object type and object name, and whether hidden
// objects count. It holds exactly three filters: the project names, the object types and the
// object names.
//
// Applied to the header table (SetFilter) only the first value of each filter counts; rendered as
// SQL (GetSQL) every value does, the values of one filter joined by OR, the filters by AND:
//     "SELECT *  FROM tblObHeader ,tblProject  WHERE <project> AND <type> AND <name>;"
// with ",tblProject " only when a project name is set and " WHERE ..." only when any filter is.
#include <memory>
#include <string>

#include "dbase/storecore/DbQuery.h"
#include "dbase/storecore/DbQueryFilter.h"

class CDbIdQuery : public CDbQuery {
public:
    CDbIdQuery();
    // The filters are copied; the hidden-objects flag is not (a copy starts with 0, an assigned
    // query keeps its own).
    CDbIdQuery(const CDbIdQuery& other);
    CDbIdQuery& operator=(const CDbIdQuery& other);
    ~CDbIdQuery() override;

    // A CDbIdQuery with the same filters and hidden-objects flag.
    std::unique_ptr<CDbQuery> Clone() const override;
    SqlText GetSQL() const override;
    BOOL ShowHiddenObjIDs() const override;
    // Three empty filters, hidden objects not shown.
    CDbQuery& SetDefaultValues() override;
    // Clears the header's filters, then for each filter that has values: the project of the
    // first name (looked up in tblProject through `connection`; no condition when no project has
    // that name) as nIdfProjectLastEdit, the first type as nIdfCOM_Type, the first name as
    // strObName.
    void SetFilter(DbConnection& connection, ObHeader& header) const override;
    // The column list of the SELECT: "*".
    virtual std::string GetFieldnames() const;

    CDbIdQuery& AddProjectname(const char* projectName);
    CDbIdQuery& AddObjtype(LONG objectType);
    CDbIdQuery& AddObjname(const char* objectName);
    // 1 lets catalogue listings include hidden objects.
    CDbIdQuery& SetShowHiddenObjIDs(BOOL show);

    CDbProjectnameFilter& GetProjectnameFilter() { return m_projectNames; }
    CDbObjtypeFilter& GetObjtypeFilter() { return m_objectTypes; }
    CDbObjnameFilter& GetObjnameFilter() { return m_objectNames; }
    const CDbProjectnameFilter& GetProjectnameFilter() const { return m_projectNames; }
    const CDbObjtypeFilter& GetObjtypeFilter() const { return m_objectTypes; }
    const CDbObjnameFilter& GetObjnameFilter() const { return m_objectNames; }

    // Replace the filter of that kind by a copy of `filter`.
    CDbIdQuery& SetFilter(const CDbProjectnameFilter& filter);
    CDbIdQuery& SetFilter(const CDbObjtypeFilter& filter);
    CDbIdQuery& SetFilter(const CDbObjnameFilter& filter);

private:
    // In the order they take part in the conditions.
    CDbProjectnameFilter m_projectNames;
    CDbObjtypeFilter m_objectTypes;
    CDbObjnameFilter m_objectNames;
    BOOL m_showHidden = 0;
};
