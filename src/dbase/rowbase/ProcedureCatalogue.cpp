#include "dbase/rowbase/ProcedureCatalogue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>

#include "dbase/rowbase/DbConnection.h"
#include "dbase/rowbase/DbDialect.h"
#include "dbase/rowbase/OdbcSupport.h"
#include "dbase/rowbase/SqlExecution.h"
#include "dbase/rowbase/SqlLiterals.h"

namespace {

// The workstation's study results (StudyResult: StudyID, ResultID) name the fragment analysis
// results of each study by their object-header id; a result belongs to a study exactly when a
// study result names it.
constexpr std::string_view studyNameStatement = "SELECT DISTINCT StudyID FROM StudyResult WHERE ResultID = {resultId}";

// The copy is a new filter set with the next free id and the given name (cut to the column's 50
// characters); everything else is taken from the original. Both databases are the connection's
// own, so the copy lands beside the original; a copy into another database runs over two
// connections (DbGridFilterSet::CopyXFilterSet).
constexpr std::string_view copyGridFilterSetStatement =
    "INSERT INTO GridFilterSet (GridFilterSetID, ClassTypeID, DateCreated, GridFilterSetName, "
    "GridFilterSetTypeID, Inactive, LastModified) "
    "SELECT (SELECT COALESCE(MAX(GridFilterSetID), 0) + 1 FROM GridFilterSet), ClassTypeID, DateCreated, "
    "SUBSTR({copyName}, 1, 50), GridFilterSetTypeID, Inactive, LastModified "
    "FROM GridFilterSet WHERE GridFilterSetID = {gridFilterSetId}";

// Sets the subject id of a sample data's object header, cut to the column's 128 characters. Only
// sample data headers take part, so a key of any other object changes nothing.
constexpr std::string_view setSubjectIdStatement =
    "UPDATE tblObHeader SET strSubjectID = SUBSTR({subjectId}, 1, 128) "
    "WHERE nIdObHeader = {sampleDataId} AND nIdfCOM_Type = 10001";

// The workstation's study results (StudyResult) carry the subject id of their result's sample
// data. The table belongs to the workstation and appears only once the workstation has set up the
// database, so the column is added when the table is there without it; otherwise there is
// nothing to do yet. SQLite has no conditional form of ALTER TABLE: its statement runs under a
// condition that asks the schema.
constexpr std::string_view addSubjectIdColumnPostgresql =
    "ALTER TABLE IF EXISTS StudyResult ADD COLUMN IF NOT EXISTS SubjectID VARCHAR(128)";
constexpr std::string_view addSubjectIdColumnSqlite = "ALTER TABLE StudyResult ADD SubjectID VARCHAR(128)";
constexpr std::string_view studyResultLacksSubjectIdSqlite =
    "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'StudyResult' COLLATE NOCASE "
    "AND NOT EXISTS (SELECT 1 FROM pragma_table_info('StudyResult') WHERE name = 'SubjectID' COLLATE NOCASE)";

// Locks the scope of a name check (a kind of name, and a key derived from the name) until the
// transaction ends, so that a check-and-insert of another connection waits. SQLite has one lock
// for writing the whole database: a write that changes no row takes it, and must come before
// anything the transaction reads (its values are never null).
constexpr std::string_view lockNameScopePostgresql = "SELECT pg_advisory_xact_lock({scope}, {key})";
constexpr std::string_view lockNameScopeSqlite =
    "UPDATE tblObHeader SET nIdObHeader = nIdObHeader WHERE {scope} IS NULL AND {key} IS NULL";

bool EqualNoCase(std::string_view left, std::string_view right)
{
    return left.size() == right.size() &&
           std::equal(left.begin(), left.end(), right.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

bool IsNameStart(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool IsNamePart(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Reads the call text from left to right; every reader leaves `at` behind what it took.
class CallReader {
public:
    explicit CallReader(std::string_view text) : text_(text) {}

    void SkipBlanks()
    {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_])))
            ++at_;
    }

    bool AtEnd() const { return at_ >= text_.size(); }
    bool AtBlank() const { return !AtEnd() && std::isspace(static_cast<unsigned char>(text_[at_])); }

    bool Take(char c)
    {
        if (AtEnd() || text_[at_] != c)
            return false;
        ++at_;
        return true;
    }

    std::optional<std::string> Name()
    {
        if (AtEnd() || !IsNameStart(text_[at_]))
            return std::nullopt;
        std::size_t start = at_;
        while (at_ < text_.size() && IsNamePart(text_[at_]))
            ++at_;
        return std::string(text_.substr(start, at_ - start));
    }

    std::optional<ProcedureArgument> Argument()
    {
        if (AtEnd())
            return std::nullopt;
        if (text_[at_] == '\'')
            return Quoted();
        return Number();
    }

private:
    std::optional<ProcedureArgument> Quoted()
    {
        std::string value;
        ++at_;
        while (at_ < text_.size()) {
            char c = text_[at_++];
            if (c != '\'') {
                value += c;
                continue;
            }
            if (at_ < text_.size() && text_[at_] == '\'') {
                value += '\'';
                ++at_;
                continue;
            }
            return value;
        }
        return std::nullopt; // the text never closes
    }

    std::optional<ProcedureArgument> Number()
    {
        std::size_t start = at_;
        if (text_[at_] == '-' || text_[at_] == '+')
            ++at_;
        std::size_t digits = at_;
        while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_])))
            ++at_;
        if (at_ == digits || (at_ < text_.size() && IsNamePart(text_[at_])))
            return std::nullopt;
        std::string_view number = text_.substr(start, at_ - start);
        if (number.front() == '+')
            number.remove_prefix(1);
        std::int32_t value = 0;
        auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        if (error != std::errc() || end != number.data() + number.size())
            return std::nullopt;
        return value;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

const char* KindName(ProcedureParameterKind kind)
{
    switch (kind) {
    case ProcedureParameterKind::Long: return "a number";
    case ProcedureParameterKind::Text: return "a text";
    default: return "a database name";
    }
}

bool ArgumentFits(const ProcedureArgument& argument, ProcedureParameterKind kind)
{
    return kind == ProcedureParameterKind::Long ? std::holds_alternative<std::int32_t>(argument)
                                                : std::holds_alternative<std::string>(argument);
}

// Replaces every "{name}" of the statement by the bound value of that parameter.
std::optional<SqlText> BindStatement(std::string_view statement, const ProcedureDefinition& definition,
                                     const ProcedureCall& call, std::string& refusal)
{
    SqlText result;
    std::size_t at = 0;
    while (at < statement.size()) {
        std::size_t open = statement.find('{', at);
        if (open == std::string_view::npos) {
            result += statement.substr(at);
            break;
        }
        result += statement.substr(at, open - at);
        std::size_t close = statement.find('}', open);
        if (close == std::string_view::npos) {
            refusal = "the statement of procedure " + std::string(definition.name) + " is malformed";
            return std::nullopt;
        }
        std::string_view name = statement.substr(open + 1, close - open - 1);
        auto parameter = std::find_if(definition.parameters.begin(), definition.parameters.end(),
                                      [&](const ProcedureParameter& p) { return p.name == name; });
        if (parameter == definition.parameters.end() || parameter->kind == ProcedureParameterKind::DatabaseName) {
            refusal = "the statement of procedure " + std::string(definition.name) + " names no bindable parameter '" +
                      std::string(name) + "'";
            return std::nullopt;
        }
        const ProcedureArgument& argument =
            call.arguments[std::size_t(parameter - definition.parameters.begin())];
        if (parameter->kind == ProcedureParameterKind::Long)
            result += SqlLongValue(std::get<std::int32_t>(argument));
        else
            result += SqlTextValue(std::get<std::string>(argument));
        at = close + 1;
    }
    return result;
}

// The value of the first column of the first row of a query without parameters.
std::optional<std::string> QueryText(SQLHDBC connection, const char* query)
{
    SQLHSTMT statement = AllocateStatement(connection);
    if (statement == SQL_NULL_HSTMT)
        return std::nullopt;
    std::optional<std::string> value;
    char buffer[256] = {};
    SQLLEN length = 0;
    if (OdbcSucceeded(SQLExecDirect(statement, reinterpret_cast<SQLCHAR*>(const_cast<char*>(query)), SQL_NTS)) &&
        OdbcSucceeded(SQLFetch(statement)) &&
        OdbcSucceeded(SQLGetData(statement, 1, SQL_C_CHAR, buffer, sizeof buffer, &length)) && length >= 0)
        value = buffer;
    ReleaseStatement(statement);
    return value;
}

} // namespace

std::optional<ProcedureCall> ParseProcedureCall(std::string_view text)
{
    CallReader reader(text);
    reader.SkipBlanks();
    auto name = reader.Name();
    if (!name)
        return std::nullopt;
    if (EqualNoCase(*name, "EXEC")) {
        if (!reader.AtBlank())
            return std::nullopt;
        reader.SkipBlanks();
        name = reader.Name();
        if (!name)
            return std::nullopt;
    }
    ProcedureCall call{*name, {}};
    bool blankAfterName = reader.AtBlank();
    reader.SkipBlanks();
    if (reader.AtEnd())
        return call;
    if (!blankAfterName)
        return std::nullopt;
    for (;;) {
        auto argument = reader.Argument();
        if (!argument)
            return std::nullopt;
        call.arguments.push_back(std::move(*argument));
        reader.SkipBlanks();
        if (reader.AtEnd())
            return call;
        if (!reader.Take(','))
            return std::nullopt;
        reader.SkipBlanks();
    }
}

ProcedureCatalogue::ProcedureCatalogue(std::vector<ProcedureDefinition> definitions)
    : definitions_(std::move(definitions))
{
}

const ProcedureCatalogue& ProcedureCatalogue::Suite()
{
    static const ProcedureCatalogue catalogue({
        {"cpcGetStudyName",
         {{"resultId", ProcedureParameterKind::Long}},
         studyNameStatement,
         studyNameStatement,
         ProcedureResultMode::Rows},
        {"cpxCopyGridFilterSet",
         {{"gridFilterSetId", ProcedureParameterKind::Long},
          {"sourceDatabase", ProcedureParameterKind::DatabaseName},
          {"targetDatabase", ProcedureParameterKind::DatabaseName},
          {"copyName", ProcedureParameterKind::Text}},
         copyGridFilterSetStatement,
         copyGridFilterSetStatement,
         ProcedureResultMode::NoRows},
        {"cpxSetSubjectIDBySampleID",
         {{"subjectId", ProcedureParameterKind::Text}, {"sampleDataId", ProcedureParameterKind::Long}},
         setSubjectIdStatement,
         setSubjectIdStatement,
         ProcedureResultMode::NoRows},
        {"cpxAddSubjectIDColumnToStudies",
         {},
         addSubjectIdColumnSqlite,
         addSubjectIdColumnPostgresql,
         ProcedureResultMode::NoRows,
         studyResultLacksSubjectIdSqlite,
         {}},
        {"cpxLockNameScope",
         {{"scope", ProcedureParameterKind::Long}, {"key", ProcedureParameterKind::Long}},
         lockNameScopeSqlite,
         lockNameScopePostgresql,
         ProcedureResultMode::NoRows},
    });
    return catalogue;
}

const ProcedureDefinition* ProcedureCatalogue::Find(std::string_view name) const
{
    for (const ProcedureDefinition& definition : definitions_)
        if (EqualNoCase(definition.name, name))
            return &definition;
    return nullptr;
}

std::string_view ProcedureCatalogue::StatementFor(const ProcedureDefinition& definition, DBNAME kind)
{
    switch (kind) {
    case DBNAME_SQLITE: return definition.sqliteStatement;
    case DBNAME_POSTGRESQL: return definition.postgresqlStatement;
    default: return {};
    }
}

std::string_view ProcedureCatalogue::ConditionFor(const ProcedureDefinition& definition, DBNAME kind)
{
    switch (kind) {
    case DBNAME_SQLITE: return definition.sqliteCondition;
    case DBNAME_POSTGRESQL: return definition.postgresqlCondition;
    default: return {};
    }
}

std::optional<PreparedProcedure> ProcedureCatalogue::Prepare(DbConnection& connection, const ProcedureCall& call,
                                                             std::string& refusal) const
{
    const ProcedureDefinition* definition = Find(call.name);
    if (definition == nullptr) {
        refusal = "no stored procedure is named '" + call.name + "'";
        return std::nullopt;
    }
    const std::string procedure(definition->name);
    if (call.arguments.size() != definition->parameters.size()) {
        refusal = "procedure " + procedure + " takes " + std::to_string(definition->parameters.size()) +
                  " argument(s), the call gives " + std::to_string(call.arguments.size());
        return std::nullopt;
    }
    for (std::size_t i = 0; i < call.arguments.size(); ++i) {
        const ProcedureParameter& parameter = definition->parameters[i];
        if (!ArgumentFits(call.arguments[i], parameter.kind)) {
            refusal = "argument " + std::string(parameter.name) + " of procedure " + procedure + " must be " +
                      KindName(parameter.kind);
            return std::nullopt;
        }
        if (parameter.kind == ProcedureParameterKind::DatabaseName &&
            !IsReachableDatabase(connection, std::get<std::string>(call.arguments[i]))) {
            refusal = "procedure " + procedure + " cannot reach the database named in " + std::string(parameter.name);
            return std::nullopt;
        }
    }
    std::string_view statement = StatementFor(*definition, connection.DbmsKind());
    if (statement.empty()) {
        refusal = "procedure " + procedure + " has no form for " + connection.GetDbmsName() + " databases";
        return std::nullopt;
    }
    auto bound = BindStatement(statement, *definition, call, refusal);
    if (!bound)
        return std::nullopt;
    auto condition = BindStatement(ConditionFor(*definition, connection.DbmsKind()), *definition, call, refusal);
    if (!condition)
        return std::nullopt;
    return PreparedProcedure{std::move(*bound), definition->resultMode, std::move(*condition)};
}

SQLRETURN ProcedureCatalogue::Run(DbConnection& connection, SQLHSTMT statement, std::string_view callText) const
{
    std::string refusal;
    std::optional<PreparedProcedure> prepared;
    if (auto call = ParseProcedureCall(callText))
        prepared = Prepare(connection, *call, refusal);
    else
        refusal = "not a call of a stored procedure";
    if (!prepared) {
        // The call text may hold anything; it goes to the report as data, never to the database.
        connection.Report({"", 0, "Stored procedure call refused: " + refusal, std::string(callText)});
        return SQL_ERROR;
    }
    if (!prepared->condition.IsEmpty()) {
        SQLRETURN asked = ExecuteSql(statement, prepared->condition, connection.Dialect());
        if (OdbcSucceeded(asked))
            asked = SQLFetch(statement);
        if (asked != SQL_NO_DATA && !OdbcSucceeded(asked))
            return asked; // the handle keeps the driver's diagnostics for the caller
        // The answer is read; the statement may change the schema only once nothing reads it,
        // and it binds its own values.
        SQLFreeStmt(statement, SQL_CLOSE);
        SQLFreeStmt(statement, SQL_RESET_PARAMS);
        if (asked == SQL_NO_DATA)
            return SQL_SUCCESS;
    }
    SQLRETURN result = ExecuteSql(statement, prepared->statement, connection.Dialect());
    if (OdbcSucceeded(result) && prepared->resultMode == ProcedureResultMode::NoRows)
        SQLFreeStmt(statement, SQL_CLOSE);
    return result;
}

std::string OwnDatabaseName(DbConnection& connection)
{
    if (!connection.IsOpen())
        return {};
    if (connection.DbmsKind() == DBNAME_POSTGRESQL)
        return QueryText(static_cast<SQLHDBC>(connection.ConnectionHandle()), "SELECT current_database()")
            .value_or(std::string());
    if (connection.DbmsKind() == DBNAME_SQLITE) {
        char path[4096] = {};
        if (!connection.GetAccessPath(path, sizeof path))
            return {};
        return std::filesystem::path(path).stem().string();
    }
    return {};
}

bool IsReachableDatabase(DbConnection& connection, std::string_view name)
{
    const std::string own = OwnDatabaseName(connection);
    return !own.empty() && EqualNoCase(own, name);
}
