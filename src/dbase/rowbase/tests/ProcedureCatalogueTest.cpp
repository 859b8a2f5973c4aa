#include "dbase/rowbase/ProcedureCatalogue.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "DbTestServers.h"
#include "DirectSql.h"
#include "dbase/rowbase/DbConnection.h"
#include "dbase/rowbase/SqlExecution.h"

namespace {

using Arguments = std::vector<ProcedureArgument>;

struct ParseCase {
    const char* text;
    const char* name;
    Arguments arguments;
};

TEST(ProcedureCallTest, ReadsCallsAsTheTableClassesWriteThem)
{
    const ParseCase cases[] = {
        {"EXEC cpcGetStudyName 42", "cpcGetStudyName", {42}},
        {"exec   cpcGetStudyName\t-7  ", "cpcGetStudyName", {-7}},
        {"cpcGetStudyName +2147483647", "cpcGetStudyName", {2147483647}},
        {"cpcGetStudyName -2147483648", "cpcGetStudyName", {std::int32_t(-2147483647 - 1)}},
        {"cpxCopyGridFilterSet 7, 'main', 'main', 'Copy'", "cpxCopyGridFilterSet",
         {7, std::string("main"), std::string("main"), std::string("Copy")}},
        {"cpxCopyGridFilterSet 7,'a''b',''  ,  'x'');--'", "cpxCopyGridFilterSet",
         {7, std::string("a'b"), std::string(), std::string("x');--")}},
        {"  NoArguments  ", "NoArguments", {}},
        {"EXECUTE", "EXECUTE", {}},
    };
    for (const ParseCase& c : cases) {
        auto call = ParseProcedureCall(c.text);
        ASSERT_TRUE(call) << c.text;
        EXPECT_EQ(call->name, c.name) << c.text;
        EXPECT_EQ(call->arguments, c.arguments) << c.text;
    }
}

TEST(ProcedureCallTest, RefusesEverythingThatIsNotExactlyACall)
{
    const char* refused[] = {
        "",
        "   ",
        "EXEC",
        "EXEC  ",
        "EXEC 42",
        "SELECT * FROM GridFilterSet",
        "EXEC cpcGetStudyName 1; DROP TABLE StudyResult",
        "cpcGetStudyName 1 --",
        "cpcGetStudyName 1 OR 1=1",
        "cpcGetStudyName (1)",
        "cpcGetStudyName 1,",
        "cpcGetStudyName ,1",
        "cpcGetStudyName 1 2",
        "cpcGetStudyName 2147483648",
        "cpcGetStudyName -2147483649",
        "cpcGetStudyName 1e3",
        "cpcGetStudyName 0x10",
        "cpcGetStudyName 1.5",
        "cpcGetStudyName -",
        "cpcGetStudyName id",
        "cpcGetStudyName'x'",
        "cpxCopyGridFilterSet 1, 'open",
        "cpxCopyGridFilterSet 1, 'a''",
        "cpxCopyGridFilterSet 1, 'a' 'b'",
        "cpxCopyGridFilterSet 1, \"a\"",
        "dbo.cpxCopyGridFilterSet 1",
        "[cpxCopyGridFilterSet] 1",
        "9proc 1",
    };
    for (const char* text : refused)
        EXPECT_FALSE(ParseProcedureCall(text)) << text;
}

// A connection of each engine with the tables the suite's procedures read, made for the test:
// on PostgreSQL in a schema of this process's own, so parallel tests never meet.
class ProcedureRunTest : public dbtest::EngineParamTest {
protected:
    void SetUp() override
    {
        static int databases = 0;
        if (OnPostgres()) {
            REQUIRE_POSTGRES_OR_SKIP(server);
            connectString_ = server;
            databaseName_ = std::getenv("VAZ_TEST_PG_DATABASE");
        } else {
            databaseName_ = "procedures" + std::to_string(++databases);
            connectString_ = dbtest::SqliteConnectString(databaseName_ + ".db");
        }
        connection_ = std::make_unique<DbConnection>(connectString_.c_str(), 1, -1, &reporter_);
        ASSERT_TRUE(connection_->IsOpen()) << connectString_;
        if (OnPostgres()) {
            schema_ = dbtest::UniqueName("procedures");
            ASSERT_TRUE(RunSql("DROP SCHEMA IF EXISTS " + schema_ + " CASCADE"));
            ASSERT_TRUE(RunSql("CREATE SCHEMA " + schema_));
            ASSERT_TRUE(RunSql("SET search_path TO " + schema_));
        }
        ASSERT_TRUE(RunSql("CREATE TABLE StudyResult (StudyResultID INTEGER PRIMARY KEY, StudyID INTEGER, "
                           "ResultID INTEGER)"));
        ASSERT_TRUE(RunSql("CREATE TABLE GridFilterSet (GridFilterSetID INTEGER, ClassTypeID INTEGER, "
                           "DateCreated TIMESTAMP, GridFilterSetName CHAR(50), GridFilterSetTypeID INTEGER, "
                           "Inactive CHAR(1), LastModified TIMESTAMP, PRIMARY KEY (GridFilterSetID))"));
        ASSERT_TRUE(RunSql("INSERT INTO GridFilterSet VALUES (3, 77, '2004-05-06 07:08:09', 'Peaks', 1007, '0', "
                           "'2005-01-02 03:04:05')"));
        ASSERT_TRUE(RunSql("INSERT INTO GridFilterSet VALUES (5, 78, '2004-05-06 07:08:09', 'Results', 1006, '1', "
                           "'2005-01-02 03:04:05')"));
    }

    void TearDown() override
    {
        if (connection_ && OnPostgres() && !schema_.empty())
            RunSql("DROP SCHEMA " + schema_ + " CASCADE");
        connection_.reset();
    }

    // dbtest::RunSql and dbtest::Rows on the test's connection.
    bool RunSql(const std::string& statement) { return dbtest::RunSql(*connection_, statement); }
    std::vector<std::string> Rows(const std::string& query) { return dbtest::Rows(*connection_, query); }

    // Runs a call on a statement of its own; the fetch result of a Rows procedure in `fetched`.
    SQLRETURN Run(const std::string& call, SQLRETURN* fetched = nullptr)
    {
        SQLHSTMT handle = AllocateStatement(connection_->ConnectionHandle());
        SQLRETURN result = ProcedureCatalogue::Suite().Run(*connection_, handle, call);
        if (fetched != nullptr)
            *fetched = SQL_SUCCEEDED(result) ? SQLFetch(handle) : result;
        ReleaseStatement(handle);
        return result;
    }

    std::string connectString_;
    std::string databaseName_;
    std::string schema_;
    dbtest::RecordingReporter reporter_;
    std::unique_ptr<DbConnection> connection_;
};

TEST_P(ProcedureRunTest, OwnDatabaseIsTheOnlyReachableOne)
{
    EXPECT_EQ(OwnDatabaseName(*connection_), databaseName_);
    EXPECT_TRUE(IsReachableDatabase(*connection_, databaseName_));
    std::string upper = databaseName_;
    for (char& c : upper)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_TRUE(IsReachableDatabase(*connection_, upper));
    EXPECT_FALSE(IsReachableDatabase(*connection_, ""));
    EXPECT_FALSE(IsReachableDatabase(*connection_, databaseName_ + "x"));
    EXPECT_FALSE(IsReachableDatabase(*connection_, "postgres"));
    EXPECT_FALSE(IsReachableDatabase(*connection_, databaseName_ + "'; DROP TABLE GridFilterSet; --"));
}

TEST_P(ProcedureRunTest, PreparedStatementsBindEveryArgument)
{
    std::string refusal;
    auto study = ProcedureCatalogue::Suite().Prepare(*connection_, *ParseProcedureCall("EXEC cpcGetStudyName 42"),
                                                     refusal);
    ASSERT_TRUE(study) << refusal;
    EXPECT_EQ(study->statement.BoundText(), "SELECT DISTINCT StudyID FROM StudyResult WHERE ResultID = ?");
    ASSERT_EQ(study->statement.BoundValues().size(), 1u);
    EXPECT_EQ(std::get<std::int32_t>(study->statement.BoundValues()[0]), 42);
    EXPECT_EQ(study->resultMode, ProcedureResultMode::Rows);

    const std::string name = "x'); DELETE FROM GridFilterSet; --";
    ProcedureCall copyCall{"CPXCOPYGRIDFILTERSET", {3, databaseName_, databaseName_, name}};
    auto copy = ProcedureCatalogue::Suite().Prepare(*connection_, copyCall, refusal);
    ASSERT_TRUE(copy) << refusal;
    EXPECT_EQ(copy->statement.BoundText(),
              "INSERT INTO GridFilterSet (GridFilterSetID, ClassTypeID, DateCreated, GridFilterSetName, "
              "GridFilterSetTypeID, Inactive, LastModified) "
              "SELECT (SELECT COALESCE(MAX(GridFilterSetID), 0) + 1 FROM GridFilterSet), ClassTypeID, DateCreated, "
              "SUBSTR(?, 1, 50), GridFilterSetTypeID, Inactive, LastModified "
              "FROM GridFilterSet WHERE GridFilterSetID = ?");
    ASSERT_EQ(copy->statement.BoundValues().size(), 2u);
    EXPECT_EQ(std::get<std::string>(copy->statement.BoundValues()[0]), name);
    EXPECT_EQ(std::get<std::int32_t>(copy->statement.BoundValues()[1]), 3);
    EXPECT_EQ(copy->resultMode, ProcedureResultMode::NoRows);
    EXPECT_EQ(copy->statement.BoundText().find(databaseName_), std::string::npos);
}

TEST_P(ProcedureRunTest, EveryProcedureOfTheSuiteBindsAllItsValueParameters)
{
    for (const ProcedureDefinition& definition : ProcedureCatalogue::Suite().Definitions()) {
        ProcedureCall call{std::string(definition.name), {}};
        std::size_t bindable = 0;
        for (const ProcedureParameter& parameter : definition.parameters) {
            if (parameter.kind == ProcedureParameterKind::Long)
                call.arguments.emplace_back(std::int32_t(1));
            else
                call.arguments.emplace_back(parameter.kind == ProcedureParameterKind::Text ? "t" : databaseName_);
            bindable += parameter.kind != ProcedureParameterKind::DatabaseName;
        }
        std::string refusal;
        auto prepared = ProcedureCatalogue::Suite().Prepare(*connection_, call, refusal);
        ASSERT_TRUE(prepared) << definition.name << ": " << refusal;
        EXPECT_GE(prepared->statement.BoundValues().size(), bindable) << definition.name;
        EXPECT_EQ(std::count(prepared->statement.BoundText().begin(), prepared->statement.BoundText().end(), '?'),
                  std::ptrdiff_t(prepared->statement.BoundValues().size()))
            << definition.name;
    }
}

TEST_P(ProcedureRunTest, StudyNameReturnsARowExactlyForResultsInAStudy)
{
    ASSERT_TRUE(RunSql("INSERT INTO StudyResult VALUES (1, 10, 42)"));
    ASSERT_TRUE(RunSql("INSERT INTO StudyResult VALUES (2, 11, 42)"));
    ASSERT_TRUE(RunSql("INSERT INTO StudyResult VALUES (3, 11, 43)"));
    SQLRETURN fetched = SQL_ERROR;
    EXPECT_TRUE(SQL_SUCCEEDED(Run("EXEC cpcGetStudyName 42", &fetched)));
    EXPECT_TRUE(SQL_SUCCEEDED(fetched));
    EXPECT_TRUE(SQL_SUCCEEDED(Run("EXEC cpcGetStudyName 43", &fetched)));
    EXPECT_TRUE(SQL_SUCCEEDED(fetched));
    EXPECT_TRUE(SQL_SUCCEEDED(Run("EXEC cpcGetStudyName 44", &fetched)));
    EXPECT_EQ(fetched, SQL_NO_DATA);
    EXPECT_TRUE(reporter_.errors.empty());
}

TEST_P(ProcedureRunTest, CopyOfAFilterSetKeepsItsNameAsData)
{
    const std::string name = "It's x'); DELETE FROM GridFilterSet; --";
    const std::string call = "cpxCopyGridFilterSet 3, '" + databaseName_ + "', '" + databaseName_ + "', '" +
                             "It''s x''); DELETE FROM GridFilterSet; --'";
    ASSERT_TRUE(SQL_SUCCEEDED(Run(call)));
    EXPECT_EQ(Rows("SELECT GridFilterSetID, ClassTypeID, GridFilterSetName, GridFilterSetTypeID, Inactive "
                   "FROM GridFilterSet ORDER BY GridFilterSetID"),
              (std::vector<std::string>{"3|77|Peaks|1007|0", "5|78|Results|1006|1", "6|77|" + name + "|1007|0"}));
    // A name longer than the column is cut to its 50 characters; an unknown set copies nothing.
    ASSERT_TRUE(SQL_SUCCEEDED(Run("cpxCopyGridFilterSet 5, '" + databaseName_ + "', '" + databaseName_ + "', '" +
                                  std::string(60, 'n') + "'")));
    ASSERT_TRUE(SQL_SUCCEEDED(Run("cpxCopyGridFilterSet 99, '" + databaseName_ + "', '" + databaseName_ + "', 'none'")));
    EXPECT_EQ(Rows("SELECT GridFilterSetName FROM GridFilterSet WHERE GridFilterSetID > 6"),
              std::vector<std::string>{std::string(50, 'n')});
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM GridFilterSet"), std::vector<std::string>{"4"});
    EXPECT_TRUE(reporter_.errors.empty());
}

TEST_P(ProcedureRunTest, RefusedCallsRunNothingAndSayWhy)
{
    const std::string own = databaseName_;
    struct Case {
        std::string call;
        const char* reason;
    } cases[] = {
        {"SELECT * FROM GridFilterSet", "not a call"},
        {"EXEC cpcGetStudyName 1; DELETE FROM GridFilterSet", "not a call"},
        {"DELETE FROM GridFilterSet", "not a call"},
        {"EXEC cpxDeleteEverything 1", "no stored procedure is named 'cpxDeleteEverything'"},
        {"EXEC cpcGetStudyName", "takes 1 argument(s), the call gives 0"},
        {"EXEC cpcGetStudyName 1, 2", "takes 1 argument(s), the call gives 2"},
        {"EXEC cpcGetStudyName '1'", "argument resultId of procedure cpcGetStudyName must be a number"},
        {"cpxCopyGridFilterSet 3, 'other', '" + own + "', 'Copy'", "cannot reach the database named in sourceDatabase"},
        {"cpxCopyGridFilterSet 3, '" + own + "', '" + own + "''; DELETE FROM GridFilterSet; --', 'Copy'",
         "cannot reach the database named in targetDatabase"},
        {"cpxCopyGridFilterSet 3, '" + own + "', 5, 'Copy'", "must be a database name"},
        {"cpxCopyGridFilterSet 3, '" + own + "', '" + own + "', 4", "argument copyName of procedure cpxCopyGridFilterSet must be a text"},
    };
    for (const Case& c : cases) {
        reporter_.errors.clear();
        EXPECT_EQ(Run(c.call), SQL_ERROR) << c.call;
        ASSERT_EQ(reporter_.errors.size(), 1u) << c.call;
        EXPECT_NE(reporter_.errors[0].driverMessage.find("Stored procedure call refused: "), std::string::npos);
        EXPECT_NE(reporter_.errors[0].driverMessage.find(c.reason), std::string::npos)
            << c.call << " -> " << reporter_.errors[0].driverMessage;
        EXPECT_EQ(reporter_.errors[0].statement, c.call);
    }
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM GridFilterSet"), std::vector<std::string>{"2"});
}

ON_EACH_ENGINE(ProcedureRunTest);

TEST(ProcedureCatalogueTest, HasNoFormOnEnginesItWasNotWrittenFor)
{
    const ProcedureDefinition* definition = ProcedureCatalogue::Suite().Find("cpcgetstudyname");
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(definition->name, "cpcGetStudyName");
    EXPECT_FALSE(ProcedureCatalogue::StatementFor(*definition, DBNAME_SQLITE).empty());
    EXPECT_FALSE(ProcedureCatalogue::StatementFor(*definition, DBNAME_POSTGRESQL).empty());
    for (DBNAME kind : {DBNAME_ACCESS, DBNAME_SQLSERVER, DBNAME_ORACLE, DBNAME_GENERIC})
        EXPECT_TRUE(ProcedureCatalogue::StatementFor(*definition, kind).empty()) << kind;
    EXPECT_EQ(ProcedureCatalogue::Suite().Find("cpcGetStudyNames"), nullptr);
}

} // namespace
