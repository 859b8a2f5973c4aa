#include "dbase/storecore/DbQueryFilter.h"

#include "dbase/rowbase/SqlLiterals.h"
#include "inc/ErrorReport.h"

namespace {

// A name value in both forms: quoted with its quotes doubled, and bound whole.
void AppendName(SqlText& text, const std::string& name)
{
    text += SqlTextValue(name);
}

} // namespace

// --- CDbQueryFilter ---

SqlText CDbQueryFilter::GetSQL() const
{
    SqlText sql;
    const unsigned count = getQualifierCount();
    if (count == 0) {
        return sql;
    }
    const std::string column = getFieldName();
    sql += "(\n";
    for (unsigned index = 0; index < count; ++index) {
        if (index > 0) {
            sql += " OR ";
        }
        sql += "( " + column + " = ";
        appendQualifier(sql, index);
        sql += " )";
    }
    sql += "\n)";
    return sql;
}

BOOL CDbQueryFilter::MatchAll() const
{
    return getQualifierCount() == 0 ? 1 : 0;
}

CDbQueryFilter& CDbQueryFilter::Add(const char* value)
{
    (void)value;
    YxErr << "Invalid call to CDbQueryFilter::Add(const char*)\n" << YxeThrow;
    return *this;
}

CDbQueryFilter& CDbQueryFilter::Add(DWORD value)
{
    (void)value;
    YxErr << "Invalid call to CDbQueryFilter::Add(DWORD)\n" << YxeThrow;
    return *this;
}

std::unique_ptr<CDbQueryFilter> CDbQueryFilter::Clone() const
{
    return std::make_unique<CDbQueryFilter>(*this);
}

const char* CDbQueryFilter::getFieldName() const
{
    return "";
}

std::string CDbQueryFilter::getQualifier(unsigned index) const
{
    (void)index;
    return {};
}

unsigned CDbQueryFilter::getQualifierCount() const
{
    return 0;
}

void CDbQueryFilter::appendQualifier(SqlText& text, unsigned index) const
{
    text += getQualifier(index);
}

// --- CDbObjnameFilter ---

CDbObjnameFilter& CDbObjnameFilter::Add(const char* name)
{
    m_names.emplace_back(name != nullptr ? name : "");
    return *this;
}

std::unique_ptr<CDbQueryFilter> CDbObjnameFilter::Clone() const
{
    return std::make_unique<CDbObjnameFilter>(*this);
}

const char* CDbObjnameFilter::GetFirstFilter() const
{
    return m_names.empty() ? nullptr : m_names.front().c_str();
}

const char* CDbObjnameFilter::getFieldName() const
{
    return "strObName";
}

std::string CDbObjnameFilter::getQualifier(unsigned index) const
{
    return index < m_names.size() ? SqlTextValue(m_names[index]).Text() : std::string();
}

unsigned CDbObjnameFilter::getQualifierCount() const
{
    return static_cast<unsigned>(m_names.size());
}

void CDbObjnameFilter::appendQualifier(SqlText& text, unsigned index) const
{
    if (index < m_names.size()) {
        AppendName(text, m_names[index]);
    }
}

// --- CDbObjtypeFilter ---

CDbObjtypeFilter& CDbObjtypeFilter::Add(DWORD objectType)
{
    m_types.push_back(objectType);
    return *this;
}

std::unique_ptr<CDbQueryFilter> CDbObjtypeFilter::Clone() const
{
    return std::make_unique<CDbObjtypeFilter>(*this);
}

LONG CDbObjtypeFilter::GetFirstFilter() const
{
    return m_types.empty() ? 0 : static_cast<LONG>(m_types.front());
}

const char* CDbObjtypeFilter::getFieldName() const
{
    return "nIdfCOM_type";
}

std::string CDbObjtypeFilter::getQualifier(unsigned index) const
{
    return index < m_types.size() ? SqlLongValue(static_cast<std::int32_t>(m_types[index])).Text() : std::string();
}

unsigned CDbObjtypeFilter::getQualifierCount() const
{
    return static_cast<unsigned>(m_types.size());
}

void CDbObjtypeFilter::appendQualifier(SqlText& text, unsigned index) const
{
    if (index < m_types.size()) {
        text += SqlLongValue(static_cast<std::int32_t>(m_types[index]));
    }
}

// --- CDbProjectnameFilter ---

CDbProjectnameFilter& CDbProjectnameFilter::Add(const char* name)
{
    m_names.emplace_back(name != nullptr ? name : "");
    return *this;
}

SqlText CDbProjectnameFilter::GetSQL() const
{
    SqlText sql("(\n    (nIdProject = nIdfProjectLastEdit)\n");
    for (std::size_t index = 0; index < m_names.size(); ++index) {
        sql += index == 0 ? "AND \n(" : " OR \n";
        sql += "(strProjectName = ";
        AppendName(sql, m_names[index]);
        sql += ")";
    }
    if (!m_names.empty()) {
        sql += ")\n";
    }
    sql += ")";
    return sql;
}

BOOL CDbProjectnameFilter::MatchAll() const
{
    return m_names.empty() ? 1 : 0;
}

std::unique_ptr<CDbQueryFilter> CDbProjectnameFilter::Clone() const
{
    return std::make_unique<CDbProjectnameFilter>(*this);
}

const char* CDbProjectnameFilter::GetFirstFilter() const
{
    return m_names.empty() ? nullptr : m_names.front().c_str();
}

unsigned CDbProjectnameFilter::getQualifierCount() const
{
    return static_cast<unsigned>(m_names.size());
}
