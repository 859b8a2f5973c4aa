// The project table: a new database starts with the default project.
#include "dbase/tablestore/Project.h"

#include <gtest/gtest.h>

#include "dbase/rowbase/tests/PrivateDatabase.h"

namespace {

using ProjectDatabaseTest = dbtest::PrivateDatabaseTest;

TEST_P(ProjectDatabaseTest, NewDatabaseHoldsTheDefaultProjectOnly)
{
    Project projects(*connection_);
    ASSERT_EQ(projects.CreateTable(0, 0), DBERR_SUCCESS);
    ASSERT_EQ(projects.InsertSeedRows(), DBERR_SUCCESS);
    ASSERT_EQ(projects.GetAllRows(1), DBERR_SUCCESS);
    EXPECT_EQ(projects.GetnIdProject(), 1);
    EXPECT_STREQ(projects.GetstrProjectName(), "Default");
    EXPECT_EQ(projects.GetNextRow(), DBERR_NO_MORE_ROWS);

    // A new project gets the next key after the default one.
    EXPECT_EQ(projects.NcAutonumbernIdProject(), 2);
}

ON_EACH_ENGINE(ProjectDatabaseTest);

} // namespace
