// The object-header query: its SQL, its copies, and what it selects on each engine, applied as
// table filters and run as its bound SQL.
#include "dbase/storecore/DbIdQuery.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "dbase/rowbase/SqlExecution.h"
#include "dbase/rowbase/tests/PrivateDatabase.h"
#include "dbase/tablestore/ObHeader.h"
#include "dbase/tablestore/Project.h"

namespace {

TEST(DbIdQueryTest, DefaultSelectsEveryHeader)
{
    const CDbIdQuery query;
    EXPECT_EQ(query.GetSQL().Text(), "SELECT *  FROM tblObHeader ;");
    EXPECT_EQ(query.GetFieldnames(), "*");
    EXPECT_EQ(query.ShowHiddenObjIDs(), 0);
    EXPECT_TRUE(query.GetProjectnameFilter().MatchAll());
    EXPECT_TRUE(query.GetObjtypeFilter().MatchAll());
    EXPECT_TRUE(query.GetObjnameFilter().MatchAll());
}

TEST(DbIdQueryTest, ConditionsInProjectTypeNameOrder)
{
    const struct {
        CDbIdQuery query;
        const char* sql;
    } cases[] = {
        {CDbIdQuery().AddObjtype(3001), "SELECT *  FROM tblObHeader  WHERE (\n( nIdfCOM_type = 3001 )\n);"},
        {CDbIdQuery().AddObjtype(3001).AddProjectname("P"),
         "SELECT *  FROM tblObHeader ,tblProject  WHERE (\n    (nIdProject = nIdfProjectLastEdit)\nAND \n"
         "((strProjectName = 'P'))\n) AND (\n( nIdfCOM_type = 3001 )\n);"},
        {CDbIdQuery().AddObjname("O'Brien").AddObjname("Plain"),
         "SELECT *  FROM tblObHeader  WHERE (\n( strObName = 'O''Brien' ) OR ( strObName = 'Plain' )\n);"},
        {CDbIdQuery().AddObjname("N").AddObjtype(1002).AddObjtype(1011),
         "SELECT *  FROM tblObHeader  WHERE (\n( nIdfCOM_type = 1002 ) OR ( nIdfCOM_type = 1011 )\n) AND "
         "(\n( strObName = 'N' )\n);"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.query.GetSQL().Text(), c.sql);
    }

    const SqlText bound = cases[1].query.GetSQL();
    EXPECT_EQ(bound.BoundText(),
              "SELECT *  FROM tblObHeader ,tblProject  WHERE (\n    (nIdProject = nIdfProjectLastEdit)\nAND \n"
              "((strProjectName = ?))\n) AND (\n( nIdfCOM_type = ? )\n);");
    EXPECT_EQ(bound.BoundValues().size(), 2U);
}

TEST(DbIdQueryTest, CopiesTakeTheFiltersButNotTheHiddenFlag)
{
    CDbIdQuery source;
    source.AddProjectname("P").AddObjtype(3001).AddObjname("N").SetShowHiddenObjIDs(1);
    const std::string sql = source.GetSQL().Text();

    const CDbIdQuery copied(source);
    EXPECT_EQ(copied.GetSQL().Text(), sql);
    EXPECT_EQ(copied.ShowHiddenObjIDs(), 0);

    CDbIdQuery fresh;
    fresh = source;
    EXPECT_EQ(fresh.GetSQL().Text(), sql);
    EXPECT_EQ(fresh.ShowHiddenObjIDs(), 0);

    CDbIdQuery showing;
    showing.SetShowHiddenObjIDs(1);
    showing = CDbIdQuery();
    EXPECT_EQ(showing.ShowHiddenObjIDs(), 1) << "an assigned query keeps its own flag";
    EXPECT_EQ(showing.GetSQL().Text(), "SELECT *  FROM tblObHeader ;");

    const std::unique_ptr<CDbQuery> clone = source.Clone();
    EXPECT_EQ(typeid(*clone), typeid(CDbIdQuery));
    EXPECT_EQ(clone->GetSQL().Text(), sql);
    EXPECT_EQ(clone->ShowHiddenObjIDs(), 1);

    source.SetDefaultValues();
    EXPECT_EQ(source.GetSQL().Text(), "SELECT *  FROM tblObHeader ;");
    EXPECT_EQ(source.ShowHiddenObjIDs(), 0);
}

TEST(DbIdQueryTest, SetFilterReplacesTheFilterOfItsKind)
{
    CDbIdQuery query;
    query.AddObjtype(1002).AddObjname("Old");
    CDbObjtypeFilter types;
    types.Add(3001);
    CDbObjnameFilter names;
    CDbProjectnameFilter projects;
    projects.Add("P");
    query.SetFilter(types).SetFilter(names).SetFilter(projects);
    EXPECT_EQ(query.GetSQL().Text(),
              "SELECT *  FROM tblObHeader ,tblProject  WHERE (\n    (nIdProject = nIdfProjectLastEdit)\nAND \n"
              "((strProjectName = 'P'))\n) AND (\n( nIdfCOM_type = 3001 )\n);");
    EXPECT_EQ(query.GetObjtypeFilter().GetFirstFilter(), 3001);
}

// Headers in projects, on a database of the test's own:
//   project 1 "Lab's", 2 "Other", 3 a name as long as the column holds;
//   header 1 "O'Brien" 3001 in 1, 2 "O'Brien" 1002 in 1, 3 "O'Brien" 3001 in 2,
//          4 "Plain" 3001 in 1, 5 "Plain" 1002 in 2, 6 "Plain" 1002 in 3.
class DbIdQueryDatabaseTest : public dbtest::PrivateDatabaseTest {
protected:
    void SetUp() override
    {
        PrivateDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ObHeader header(*connection_);
        Project project(*connection_);
        ASSERT_EQ(header.CreateTable(0, 0), DBERR_SUCCESS);
        ASSERT_EQ(project.CreateTable(0, 0), DBERR_SUCCESS);
        const struct {
            std::int32_t id;
            std::string name;
        } projects[] = {{1, "Lab's"}, {2, "Other"}, {3, longProjectName_.substr(0, 128)}};
        for (const auto& row : projects) {
            project.ClearRow();
            project.SetnIdProject(row.id);
            project.SetstrProjectName(row.name.c_str());
            ASSERT_EQ(project.AddNewRow(), DBERR_SUCCESS);
        }
        const struct {
            std::int32_t id;
            const char* name;
            std::int32_t type;
            std::int32_t project;
        } headers[] = {{1, "O'Brien", 3001, 1}, {2, "O'Brien", 1002, 1}, {3, "O'Brien", 3001, 2},
                       {4, "Plain", 3001, 1},   {5, "Plain", 1002, 2},   {6, "Plain", 1002, 3}};
        for (const auto& row : headers) {
            header.ClearRow();
            header.SetnIdObHeader(row.id);
            header.SetstrObName(row.name);
            header.SetnIdfCOM_Type(row.type);
            header.SetnIdfProjectLastEdit(row.project);
            header.SetstrSubclassData("0");
            ASSERT_EQ(header.AddNewRow(), DBERR_SUCCESS);
        }
    }

    // The keys of the headers the query's filters select.
    std::set<int> Filtered(const CDbQuery& query)
    {
        ObHeader header(*connection_);
        header.SetnIdfCOM_Type(9999); // a filter left from earlier work, which SetFilter clears
        query.SetFilter(*connection_, header);
        std::set<int> keys;
        for (DBERR read = header.GetSubsetRows(); read == DBERR_SUCCESS; read = header.GetNextRow())
            keys.insert(header.GetnIdObHeader());
        return keys;
    }

    // The keys of the headers the query's SQL selects, run in the connection's form.
    std::set<int> Selected(const CDbQuery& query)
    {
        const SqlText sql = query.GetSQL();
        ScopedStatement statement(static_cast<SQLHDBC>(connection_->ConnectionHandle()));
        std::set<int> keys;
        const SQLRETURN run = ExecuteSql(statement.Handle(), sql, connection_->Dialect());
        EXPECT_TRUE(SQL_SUCCEEDED(run)) << StatementText(sql, connection_->Dialect());
        while (SQL_SUCCEEDED(run) && SQL_SUCCEEDED(SQLFetch(statement.Handle()))) {
            SQLINTEGER key = 0;
            SQLLEN indicator = 0;
            SQLGetData(statement.Handle(), 1, SQL_C_SLONG, &key, sizeof key, &indicator);
            keys.insert(key);
        }
        return keys;
    }

    const std::string longProjectName_ = std::string(200, 'x');
};

TEST_P(DbIdQueryDatabaseTest, FiltersOnTheFirstValueOfEachFilter)
{
    const struct {
        CDbIdQuery query;
        std::set<int> keys;
    } cases[] = {
        {CDbIdQuery(), {1, 2, 3, 4, 5, 6}},
        {CDbIdQuery().AddProjectname("Lab's").AddObjtype(3001).AddObjname("O'Brien"), {1}},
        {CDbIdQuery().AddProjectname("Lab's"), {1, 2, 4}},
        {CDbIdQuery().AddObjtype(3001).AddObjtype(1002), {1, 3, 4}},
        {CDbIdQuery().AddObjname("Plain").AddObjname("O'Brien"), {4, 5, 6}},
        {CDbIdQuery().AddProjectname("Other").AddProjectname("Lab's").AddObjname("Plain"), {5}},
        // No project of that name: no project condition at all.
        {CDbIdQuery().AddProjectname("Nobody").AddObjtype(1002), {2, 5, 6}},
        // Longer than any project name can be; cut to the column it would find project 3.
        {CDbIdQuery().AddProjectname(longProjectName_.c_str()).AddObjtype(1002), {2, 5, 6}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Filtered(c.query), c.keys) << c.query.GetSQL().Text();
    }
}

TEST_P(DbIdQueryDatabaseTest, SqlSelectsEveryValueWithBoundTexts)
{
    const struct {
        CDbIdQuery query;
        std::set<int> keys;
    } cases[] = {
        {CDbIdQuery(), {1, 2, 3, 4, 5, 6}},
        {CDbIdQuery().AddObjtype(3001).AddObjtype(1002).AddObjname("O'Brien").AddProjectname("Lab's"), {1, 2}},
        {CDbIdQuery().AddProjectname("Other").AddProjectname("Lab's").AddObjname("Plain"), {4, 5}},
        {CDbIdQuery().AddObjname("Plain").AddObjname("O'Brien").AddObjtype(3001), {1, 3, 4}},
        // What the project filter promises for an unknown project: no rows.
        {CDbIdQuery().AddProjectname("Nobody"), {}},
        // A name that would end the literal early if it were spliced into the text.
        {CDbIdQuery().AddObjname("x' OR '1'='1"), {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Selected(c.query), c.keys) << c.query.GetSQL().Text();
    }
}

ON_EACH_ENGINE(DbIdQueryDatabaseTest);

} // namespace
