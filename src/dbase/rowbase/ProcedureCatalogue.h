#pragma once
// The suite's stored procedures, kept here instead of in the databases' schema scripts: each one
// a name, typed parameters, one statement per dialect and a result mode. Callers that run a
// procedure write its call as the suite always did ("EXEC cpcGetStudyName 42",
// "cpxCopyGridFilterSet 7, 'main', 'main', 'Copy'"); the call is parsed into the name and its
// arguments, and the procedure's own statement runs with every argument bound as a parameter.
// A call that is not exactly that (anything after the arguments, an unknown name, arguments of
// the wrong number or kind) is refused without running anything: there is no way to hand the
// catalogue SQL of one's own.
//
// Database names among the arguments are never written into a statement: they are checked
// against the databases this connection can reach, which for now is only the connection's own
// database (IsReachableDatabase).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "dbase/rowbase/Odbc.h"

#include "dbase/rowbase/DbKind.h"
#include "dbase/rowbase/SqlText.h"

class DbConnection;

enum class ProcedureParameterKind {
    Long,         // a 32-bit signed number, bound
    Text,         // a text, bound
    DatabaseName  // a text naming a database, checked and never bound
};

enum class ProcedureResultMode {
    NoRows, // the statement changes data; its handle has nothing to fetch afterwards
    Rows    // the statement stays open on its rows for the caller to fetch and end
};

struct ProcedureParameter {
    std::string_view name;
    ProcedureParameterKind kind;
};

// One procedure. Its statements name parameters as "{name}"; each occurrence becomes one bound
// value. A statement that is empty means the procedure has no form on that kind of database.
// A procedure that changes the schema only when the schema needs it has a condition, a query
// that gives a row exactly when the statement is to run; when it gives none, the call succeeds
// without running the statement. The condition binds the parameters as the statement does.
struct ProcedureDefinition {
    std::string_view name;
    std::vector<ProcedureParameter> parameters;
    std::string_view sqliteStatement;
    std::string_view postgresqlStatement;
    ProcedureResultMode resultMode;
    std::string_view sqliteCondition = {};
    std::string_view postgresqlCondition = {};
};

// An argument as the call text wrote it: a whole number or a quoted text (quotes undoubled).
using ProcedureArgument = std::variant<std::int32_t, std::string>;

struct ProcedureCall {
    std::string name;
    std::vector<ProcedureArgument> arguments;
};

// Reads "[EXEC] name [argument {, argument}]": blanks around the parts, EXEC in any letter case,
// a plain SQL name, numbers in decimal with an optional sign that fit 32 bits, texts in single
// quotes with inner quotes doubled. Nothing for anything else.
std::optional<ProcedureCall> ParseProcedureCall(std::string_view text);

// A call ready to run: the statement with its bound values, and what it returns; the condition
// (empty when the statement always runs) with its own.
struct PreparedProcedure {
    SqlText statement;
    ProcedureResultMode resultMode;
    SqlText condition = {};
};

class ProcedureCatalogue {
public:
    explicit ProcedureCatalogue(std::vector<ProcedureDefinition> definitions);

    // The procedures of the suite's databases.
    static const ProcedureCatalogue& Suite();

    // The procedure of that name, letter case ignored; null when there is none.
    const ProcedureDefinition* Find(std::string_view name) const;
    const std::vector<ProcedureDefinition>& Definitions() const { return definitions_; }

    // The statement of `call` for the connection's kind, or nothing when the call is refused; the
    // reason is then in `refusal`.
    std::optional<PreparedProcedure> Prepare(DbConnection& connection, const ProcedureCall& call,
                                             std::string& refusal) const;

    // Parses `callText`, prepares it and runs it on `statement`, a handle the caller allocated on
    // the connection (and frees). A refused call runs nothing, goes to the connection's error
    // reporter and gives SQL_ERROR. Otherwise the driver's result: a Rows procedure leaves the
    // handle open on its rows, a NoRows procedure leaves nothing to fetch.
    SQLRETURN Run(DbConnection& connection, SQLHSTMT statement, std::string_view callText) const;

    // The statement text of a definition for a kind; empty when it has no form there.
    static std::string_view StatementFor(const ProcedureDefinition& definition, DBNAME kind);
    // The condition text of a definition for a kind; empty when the statement always runs.
    static std::string_view ConditionFor(const ProcedureDefinition& definition, DBNAME kind);

private:
    std::vector<ProcedureDefinition> definitions_;
};

// True when `name` names a database that a procedure run on `connection` may reach: for now only
// the connection's own database, compared without regard to letter case. Its name is, on
// PostgreSQL, the database the server says the connection is on; on SQLite, the database file's
// name without its folder and extension. False on every other kind and for a closed connection.
bool IsReachableDatabase(DbConnection& connection, std::string_view name);

// The connection's own database name as IsReachableDatabase compares it; empty when unknown.
std::string OwnDatabaseName(DbConnection& connection);
