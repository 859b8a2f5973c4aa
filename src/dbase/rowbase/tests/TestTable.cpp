#include "TestTable.h"

#include <cstring>

#include "dbase/rowbase/TableStatements.h"
#include "platform/base/Archive.h"
#include "platform/base/FixedText.h"

namespace {

const char* const names[TestTable::ColumnCount] = {"nIdTest", "bFlag", "fSingle", "dDouble",
                                                   "strNote", "dateWhen", "blobData"};
const DBDATATYPE types[TestTable::ColumnCount] = {DBTYPE_LONG, DBTYPE_SHORT, DBTYPE_FLOAT, DBTYPE_DOUBLE,
                                                  DBTYPE_TEXT, DBTYPE_DATETIME, DBTYPE_BLOB};
constexpr int noteWidth = 400;

} // namespace

const tagTIMESTAMP_STRUCT TestTable::ClearedDate = {1980, 12, 1, 12, 0, 0, 0};

TestTable::TestTable(DbConnection& connection, const char* tableName) : BaseTable(connection), m_row(connection, *this)
{
    std::fill(std::begin(m_include), std::end(m_include), true);
    SetTbName(tableName);
    m_keyNames = "nIdTest";
    ClearRow();
}

void TestTable::SetstrNote(const char* text)
{
    platform::CopyToField(m_row.strNote, text);
    m_filter[strNote] = true;
}

void TestTable::SetdateWhen(const tagTIMESTAMP_STRUCT& value, int keepStart)
{
    m_row.dateWhen = value;
    m_dateTo = value;
    if (!keepStart)
        m_dateFrom = value;
    m_filter[dateWhen] = true;
}

void TestTable::SetPrimaryKey(std::int32_t id)
{
    m_row.nIdTest = id;
    m_filter[nIdTest] = true;
}

DBERR TestTable::GetRow(std::int32_t id)
{
    if (m_hstmt != SQL_NULL_HSTMT)
        return DBERR_BUSY;
    SetPrimaryKey(id);
    DBERR result = StartFetch("SELECT " + SelectColumns() + " FROM " + m_tableName + WherePrimaryKey());
    if (result != DBERR_NO_MORE_ROWS)
        EndFetch();
    return result;
}

std::int32_t TestTable::NcAutonumbernIdTest()
{
    ClearRow();
    m_autonumberTarget = &m_row.nIdTest;
    return NcAutonumber("nIdTest");
}

void TestTable::OrderBy(Column column)
{
    COLUMNSPEC entry{column, nullptr};
    m_orderQueue.Add(entry);
}

void TestTable::ExternalSubset(Column column, BaseTable* other)
{
    COLUMNSPEC entry{column, other};
    m_subsetQueue.Add(entry);
}

void TestTable::RightTrim()
{
    // A NULL reads as the cleared value, whatever the driver left in the buffer.
    if (m_indicators[bFlag] == SQL_NULL_DATA)
        m_row.bFlag = 0;
    if (m_indicators[fSingle] == SQL_NULL_DATA)
        m_row.fSingle = 0;
    if (m_indicators[dDouble] == SQL_NULL_DATA)
        m_row.dDouble = 0;
    if (m_indicators[strNote] == SQL_NULL_DATA)
        std::strcpy(m_row.strNote, " ");
    if (m_indicators[dateWhen] == SQL_NULL_DATA)
        m_row.dateWhen = ClearedDate;
    BaseTable::RightTrim(m_row.strNote);
}

void TestTable::BindRow()
{
    SQLUSMALLINT number = 0;
    auto bind = [&](int column, SQLSMALLINT cType, void* target, SQLLEN length) {
        m_indicators[column] = SQL_NO_TOTAL;
        if (m_include[column])
            SQLBindCol(m_hstmt, ++number, cType, target, length, &m_indicators[column]);
    };
    bind(nIdTest, SQL_C_SLONG, &m_row.nIdTest, 4);
    bind(bFlag, SQL_C_SSHORT, &m_row.bFlag, 2);
    bind(fSingle, SQL_C_FLOAT, &m_row.fSingle, 4);
    bind(dDouble, SQL_C_DOUBLE, &m_row.dDouble, 8);
    bind(strNote, SQL_C_CHAR, m_row.strNote, sizeof m_row.strNote);
    bind(dateWhen, SQL_C_TYPE_TIMESTAMP, &m_row.dateWhen, sizeof m_row.dateWhen);
}

SqlText TestTable::ValueOf(int column)
{
    switch (column) {
    case nIdTest: return FormatValue(m_row.nIdTest);
    case bFlag: return FormatValue(m_row.bFlag);
    case fSingle: return FormatValue(m_row.fSingle);
    case dDouble: return FormatValue(m_row.dDouble);
    case strNote: return FormatValue(m_row.strNote);
    default: return FormatValue(m_row.dateWhen);
    }
}

SqlText TestTable::RowValues()
{
    ValidizeTheReal(m_row.fSingle);
    ValidizeTheReal(m_row.dDouble);
    SqlText values("(");
    for (int column = 0; column < NonBlobColumns; ++column) {
        if (column > 0)
            values += ", ";
        values += ValueOf(column);
    }
    values += ")";
    return values;
}

std::string TestTable::Columns()
{
    return ColumnList(false);
}

std::string TestTable::SelectColumns()
{
    return ColumnList(true);
}

std::string TestTable::ColumnList(bool forSelect)
{
    std::string list;
    for (int column = 0; column < NonBlobColumns; ++column) {
        if (!m_include[column])
            continue;
        if (!list.empty())
            list += ", ";
        list += forSelect ? SelectColumn(names[column], types[column]) : std::string(names[column]);
    }
    return list;
}

SqlText TestTable::WherePrimaryKey()
{
    return " WHERE nIdTest = " + FormatValue(m_row.nIdTest);
}

SqlText TestTable::WhereSubset()
{
    SqlText conditions;
    auto add = [&](const SqlText& condition) {
        if (!conditions.IsEmpty())
            conditions += " AND ";
        conditions += condition;
    };
    if (m_filter[nIdTest])
        add(FormatFilter(names[nIdTest], m_row.nIdTest));
    if (m_filter[bFlag])
        add(FormatFilter(names[bFlag], m_row.bFlag));
    if (m_filter[fSingle])
        add(FormatFilter(names[fSingle], m_row.fSingle));
    if (m_filter[dDouble])
        add(FormatFilter(names[dDouble], m_row.dDouble));
    if (m_filter[strNote])
        add(FormatFilter(names[strNote], m_row.strNote));
    if (m_filter[dateWhen])
        add(FormatFilter(names[dateWhen], m_dateFrom, m_dateTo));
    for (int i = 0; const COLUMNSPEC* entry = m_subsetQueue[i]; ++i) {
        SqlText condition(std::string(names[entry->column]) + " IN ");
        entry->table->SelectSubset(condition);
        add(condition);
    }
    return conditions.IsEmpty() ? SqlText() : " WHERE " + conditions;
}

void TestTable::SelectSubset(SqlText& text)
{
    text += "(SELECT " + std::string(names[m_selectSubsetColumn]) + " FROM " + m_tableName;
    text += WhereSubset();
    text += ")";
}

void TestTable::OrderByClause(SqlText& text)
{
    for (int i = 0; const COLUMNSPEC* entry = m_orderQueue[i]; ++i)
        text += (i == 0 ? " ORDER BY " : ", ") + std::string(names[entry->column]);
}

SqlText TestTable::UpdateClause(int subsetOnly)
{
    ValidizeTheReal(m_row.fSingle);
    ValidizeTheReal(m_row.dDouble);
    SqlText items;
    for (int column = 0; column < NonBlobColumns; ++column) {
        bool wanted = subsetOnly ? m_filter[column] : column != nIdTest;
        if (!wanted)
            continue;
        if (!items.IsEmpty())
            items += ", ";
        items += std::string(names[column]) + " = " + ValueOf(column);
    }
    return items;
}

DBERR TestTable::GetBlobData()
{
    unsigned char* bytes = nullptr;
    return m_include[blobData] ? m_row.blobData.GetDataFromTable(bytes) : DBERR_SUCCESS;
}

DBERR TestTable::SetBlobData(int newRow)
{
    return m_include[blobData] ? m_row.blobData.UpdateData(newRow) : DBERR_SUCCESS;
}

void TestTable::ClearRow()
{
    m_row.nIdTest = 0;
    m_row.bFlag = 0;
    m_row.fSingle = 0;
    m_row.dDouble = 0;
    std::memset(m_row.strNote, 0, sizeof m_row.strNote);
    m_row.strNote[0] = ' ';
    m_row.dateWhen = ClearedDate;
}

void TestTable::ClearFilter()
{
    std::fill(std::begin(m_filter), std::end(m_filter), false);
    m_dateFrom = {};
    m_dateTo = {};
    m_orderQueue.ClearQueue();
    m_subsetQueue.ClearQueue();
}

DBERR TestTable::CreateTable(int initialK, int nextK)
{
    std::vector<ColumnDefinition> columns;
    for (int column = 0; column < ColumnCount; ++column)
        columns.push_back(DefineColumn(Dialect(), names[column], types[column], noteWidth));
    return ExecUpdate(SqlText(CreateTableSql(Dialect(), m_tableName, columns, "tblRowTest", m_keyNames, initialK, nextK)));
}

BaseTable* TestTable::AllocTable()
{
    return new TestTable(m_db, m_tableName.c_str());
}

void TestTable::DuplicateRowData(BaseTable& other)
{
    TESTROW& from = static_cast<TestTable&>(other).m_row;
    m_row.nIdTest = from.nIdTest;
    m_row.bFlag = from.bFlag;
    m_row.fSingle = from.fSingle;
    m_row.dDouble = from.dDouble;
    std::memcpy(m_row.strNote, from.strNote, sizeof m_row.strNote);
    m_row.dateWhen = from.dateWhen;
    m_row.blobData = from.blobData;
}

void* TestTable::Target(int column)
{
    switch (column) {
    case nIdTest: return &m_row.nIdTest;
    case bFlag: return &m_row.bFlag;
    case fSingle: return &m_row.fSingle;
    case dDouble: return &m_row.dDouble;
    case strNote: return m_row.strNote;
    case dateWhen: return &m_row.dateWhen;
    default: return &m_row.blobData;
    }
}

void TestTable::Serialize(platform::Archive& archive, int withKey)
{
    for (int column = withKey ? 0 : 1; column < ColumnCount; ++column)
        SerializeColumn(archive, Target(column), types[column], sizeof m_row.strNote);
}

bool TestTable::SerializeSchemaDescription(platform::Archive& archive)
{
    if (archive.IsStoring()) {
        archive << std::string_view(m_tableName) << std::int32_t(ColumnCount);
        for (int column = 0; column < ColumnCount; ++column)
            archive << std::string_view(names[column]) << std::int32_t(types[column]);
        return true;
    }
    archive >> m_storedSchema.tableName;
    if (m_storedSchema.tableName != m_tableName)
        return false;
    std::int32_t count = 0;
    archive >> count;
    m_storedSchema = StoredSchema{0, m_storedSchema.tableName, {}, {}, {}, {}};
    for (std::int32_t i = 0; i < count; ++i) {
        std::string name;
        std::int32_t type = 0;
        archive >> name >> type;
        if (type < 0 || type >= DbDataTypeCount)
            throw platform::ArchiveException(platform::ArchiveException::badSchema);
        void* target = m_scratch[type];
        int capacity = sizeof m_scratchText;
        for (int column = 0; column < ColumnCount; ++column) {
            if (name == names[column] && type == types[column]) {
                target = Target(column);
                capacity = sizeof m_row.strNote;
            }
        }
        m_storedSchema.columnNames.push_back(name);
        m_storedSchema.columnTypes.push_back(DBDATATYPE(type));
        m_storedSchema.targets.push_back(target);
        m_storedSchema.targetCapacities.push_back(capacity);
    }
    m_storedSchema.columnCount = count;
    return true;
}

DBERR TestTable::SchemaConformingSerialize(platform::Archive& archive)
{
    if (archive.IsStoring()) {
        for (int column = 0; column < ColumnCount; ++column) {
            DBERR result = SerializeColumn(archive, Target(column), types[column], sizeof m_row.strNote);
            if (result != DBERR_SUCCESS)
                return result;
        }
        return DBERR_SUCCESS;
    }
    ClearRow();
    for (int i = 0; i < m_storedSchema.columnCount; ++i) {
        DBERR result = SerializeColumn(archive, m_storedSchema.targets[std::size_t(i)],
                                       m_storedSchema.columnTypes[std::size_t(i)],
                                       m_storedSchema.targetCapacities[std::size_t(i)]);
        if (result != DBERR_SUCCESS)
            return result;
    }
    return DBERR_SUCCESS;
}
