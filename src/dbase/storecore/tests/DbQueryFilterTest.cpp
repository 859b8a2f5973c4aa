// The conditions of object queries: their SQL in both forms, which values each kind takes, and
// their copies.
#include "dbase/storecore/DbQueryFilter.h"

#include <string>

#include <gtest/gtest.h>

#include "inc/ErrorReport.h"

namespace {

class DbQueryFilterTest : public ::testing::Test {
protected:
    void SetUp() override { YxErr.Flush(); }
    void TearDown() override { YxErr.Flush(); }
};

TEST_F(DbQueryFilterTest, ValuesJoinedByOrInOneGroup)
{
    CDbObjtypeFilter types;
    types.Add(3001).Add(1002);
    EXPECT_EQ(types.GetSQL().Text(), "(\n( nIdfCOM_type = 3001 ) OR ( nIdfCOM_type = 1002 )\n)");

    CDbObjnameFilter names;
    names.Add("Run 1");
    EXPECT_EQ(names.GetSQL().Text(), "(\n( strObName = 'Run 1' )\n)");

    // A code beyond the signed range is written as the signed number it stands for.
    CDbObjtypeFilter large;
    large.Add(0xFFFFFFFF);
    EXPECT_EQ(large.GetSQL().Text(), "(\n( nIdfCOM_type = -1 )\n)");
}

TEST_F(DbQueryFilterTest, TextsAreQuotedLiteralsAndBoundParameters)
{
    CDbObjnameFilter names;
    names.Add("O'Brien").Add("x' OR '1'='1");
    const SqlText sql = names.GetSQL();
    EXPECT_EQ(sql.Text(), "(\n( strObName = 'O''Brien' ) OR ( strObName = 'x'' OR ''1''=''1' )\n)");
    EXPECT_EQ(sql.BoundText(), "(\n( strObName = ? ) OR ( strObName = ? )\n)");
    ASSERT_EQ(sql.BoundValues().size(), 2U);
    EXPECT_EQ(std::get<std::string>(sql.BoundValues()[0]), "O'Brien");
    EXPECT_EQ(std::get<std::string>(sql.BoundValues()[1]), "x' OR '1'='1");

    CDbObjtypeFilter types;
    types.Add(3001);
    const SqlText typeSql = types.GetSQL();
    EXPECT_EQ(typeSql.BoundText(), "(\n( nIdfCOM_type = ? )\n)");
    ASSERT_EQ(typeSql.BoundValues().size(), 1U);
    EXPECT_EQ(std::get<std::int32_t>(typeSql.BoundValues()[0]), 3001);
}

TEST_F(DbQueryFilterTest, ProjectNamesJoinTheProjectOfTheLastEdit)
{
    CDbProjectnameFilter projects;
    EXPECT_TRUE(projects.MatchAll());
    projects.Add("Lab's");
    EXPECT_FALSE(projects.MatchAll());
    EXPECT_EQ(projects.GetSQL().Text(),
              "(\n    (nIdProject = nIdfProjectLastEdit)\nAND \n((strProjectName = 'Lab''s'))\n)");
    projects.Add("Q");
    const SqlText sql = projects.GetSQL();
    EXPECT_EQ(sql.Text(), "(\n    (nIdProject = nIdfProjectLastEdit)\nAND \n((strProjectName = 'Lab''s') OR \n"
                          "(strProjectName = 'Q'))\n)");
    EXPECT_EQ(sql.BoundText(), "(\n    (nIdProject = nIdfProjectLastEdit)\nAND \n((strProjectName = ?) OR \n"
                               "(strProjectName = ?))\n)");
    EXPECT_EQ(sql.BoundValues().size(), 2U);
}

TEST_F(DbQueryFilterTest, EmptyFiltersMatchAllAndRenderNothing)
{
    const CDbQueryFilter base;
    const CDbObjnameFilter names;
    const CDbObjtypeFilter types;
    for (const CDbQueryFilter* filter : {&base, static_cast<const CDbQueryFilter*>(&names),
                                         static_cast<const CDbQueryFilter*>(&types)}) {
        EXPECT_TRUE(filter->MatchAll());
        EXPECT_TRUE(filter->GetSQL().IsEmpty());
    }
    EXPECT_EQ(names.GetFirstFilter(), nullptr);
    EXPECT_EQ(types.GetFirstFilter(), 0);
    EXPECT_EQ(CDbProjectnameFilter().GetFirstFilter(), nullptr);
}

TEST_F(DbQueryFilterTest, ValueOfTheWrongKindRaises)
{
    CDbQueryFilter base;
    CDbObjnameFilter names;
    CDbProjectnameFilter projects;
    CDbObjtypeFilter types;
    const struct {
        CDbQueryFilter* filter;
        bool text;
        const char* message;
    } cases[] = {
        {&base, true, "Invalid call to CDbQueryFilter::Add(const char*)\n"},
        {&base, false, "Invalid call to CDbQueryFilter::Add(DWORD)\n"},
        {&names, false, "Invalid call to CDbQueryFilter::Add(DWORD)\n"},
        {&projects, false, "Invalid call to CDbQueryFilter::Add(DWORD)\n"},
        {&types, true, "Invalid call to CDbQueryFilter::Add(const char*)\n"},
    };
    for (const auto& c : cases) {
        YxErr.Flush();
        try {
            if (c.text) {
                c.filter->Add("Run 1");
            } else {
                c.filter->Add(DWORD{3001});
            }
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const YxeException& error) {
            EXPECT_EQ(error.GetErrorMessage(), c.message);
        }
        EXPECT_TRUE(c.filter->MatchAll());
    }
}

TEST_F(DbQueryFilterTest, RepeatsFirstValueCopiesAndClones)
{
    CDbObjnameFilter names;
    names.Add("B").Add("A").Add("B");
    EXPECT_STREQ(names.GetFirstFilter(), "B");
    EXPECT_EQ(names.GetSQL().Text(), "(\n( strObName = 'B' ) OR ( strObName = 'A' ) OR ( strObName = 'B' )\n)");

    CDbObjnameFilter other;
    other.Add("Z");
    other = names; // replaces its values
    EXPECT_EQ(other.GetSQL().Text(), names.GetSQL().Text());

    CDbObjtypeFilter types;
    types.Add(14010).Add(14000);
    EXPECT_EQ(types.GetFirstFilter(), 14010);

    CDbProjectnameFilter projects;
    projects.Add(nullptr); // a null name is an empty one
    EXPECT_STREQ(projects.GetFirstFilter(), "");

    for (const CDbQueryFilter* filter : {static_cast<const CDbQueryFilter*>(&names),
                                         static_cast<const CDbQueryFilter*>(&types),
                                         static_cast<const CDbQueryFilter*>(&projects)}) {
        const std::unique_ptr<CDbQueryFilter> clone = filter->Clone();
        EXPECT_EQ(typeid(*clone), typeid(*filter));
        EXPECT_EQ(clone->GetSQL().Text(), filter->GetSQL().Text());
    }
}

} // namespace
