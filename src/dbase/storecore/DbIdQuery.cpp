#include "dbase/storecore/DbIdQuery.h"

#include <string_view>

#include "dbase/storecore/DbLock.h"
#include "dbase/tablestore/ObHeader.h"
#include "dbase/tablestore/Project.h"

CDbIdQuery::CDbIdQuery()
{
    SetDefaultValues();
}

CDbIdQuery::CDbIdQuery(const CDbIdQuery& other)
    : CDbQuery(other),
      m_projectNames(other.m_projectNames),
      m_objectTypes(other.m_objectTypes),
      m_objectNames(other.m_objectNames)
{
}

CDbIdQuery& CDbIdQuery::operator=(const CDbIdQuery& other)
{
    m_projectNames = other.m_projectNames;
    m_objectTypes = other.m_objectTypes;
    m_objectNames = other.m_objectNames;
    return *this;
}

CDbIdQuery::~CDbIdQuery() = default;

std::unique_ptr<CDbQuery> CDbIdQuery::Clone() const
{
    auto copy = std::make_unique<CDbIdQuery>(*this);
    copy->m_showHidden = m_showHidden;
    return copy;
}

SqlText CDbIdQuery::GetSQL() const
{
    const CDbQueryFilter* filters[] = {&m_projectNames, &m_objectTypes, &m_objectNames};
    SqlText conditions;
    for (const CDbQueryFilter* filter : filters) {
        if (filter->MatchAll()) {
            continue;
        }
        if (!conditions.IsEmpty()) {
            conditions += " AND ";
        }
        conditions += filter->GetSQL();
    }

    SqlText sql("SELECT ");
    sql += GetFieldnames();
    sql += "  FROM tblObHeader ";
    if (!m_projectNames.MatchAll()) {
        sql += ",tblProject ";
    }
    if (!conditions.IsEmpty()) {
        sql += " WHERE ";
        sql += conditions;
    }
    sql += ";";
    return sql;
}

BOOL CDbIdQuery::ShowHiddenObjIDs() const
{
    return m_showHidden;
}

CDbQuery& CDbIdQuery::SetDefaultValues()
{
    m_projectNames = CDbProjectnameFilter();
    m_objectTypes = CDbObjtypeFilter();
    m_objectNames = CDbObjnameFilter();
    m_showHidden = 0;
    return *this;
}

void CDbIdQuery::SetFilter(DbConnection& connection, ObHeader& header) const
{
    header.ClearFilter();
    // A name longer than the column holds belongs to no project; looking it up cut to the
    // column's width could find another one.
    const std::string_view projectName = m_projectNames.MatchAll() ? "" : m_projectNames.GetFirstFilter();
    if (!m_projectNames.MatchAll() && projectName.size() < sizeof(PROJECTROW::strProjectName)) {
        CDbLock lock(&connection);
        Project project(connection);
        project.ClearFilter();
        project.SetstrProjectName(m_projectNames.GetFirstFilter());
        if (project.GetSubsetRows() == DBERR_SUCCESS) {
            project.EndFetch();
            header.SetnIdfProjectLastEdit(project.GetnIdProject());
        }
    }
    if (!m_objectTypes.MatchAll()) {
        header.SetnIdfCOM_Type(m_objectTypes.GetFirstFilter());
    }
    if (!m_objectNames.MatchAll()) {
        header.SetstrObName(m_objectNames.GetFirstFilter());
    }
}

std::string CDbIdQuery::GetFieldnames() const
{
    return "*";
}

CDbIdQuery& CDbIdQuery::AddProjectname(const char* projectName)
{
    m_projectNames.Add(projectName);
    return *this;
}

CDbIdQuery& CDbIdQuery::AddObjtype(LONG objectType)
{
    m_objectTypes.Add(static_cast<DWORD>(objectType));
    return *this;
}

CDbIdQuery& CDbIdQuery::AddObjname(const char* objectName)
{
    m_objectNames.Add(objectName);
    return *this;
}

CDbIdQuery& CDbIdQuery::SetShowHiddenObjIDs(BOOL show)
{
    m_showHidden = show;
    return *this;
}

CDbIdQuery& CDbIdQuery::SetFilter(const CDbProjectnameFilter& filter)
{
    m_projectNames = filter;
    return *this;
}

CDbIdQuery& CDbIdQuery::SetFilter(const CDbObjtypeFilter& filter)
{
    m_objectTypes = filter;
    return *this;
}

CDbIdQuery& CDbIdQuery::SetFilter(const CDbObjnameFilter& filter)
{
    m_objectNames = filter;
    return *this;
}
