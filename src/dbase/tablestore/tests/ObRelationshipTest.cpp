// The relationship tables: a class whose every column is its key, and the type catalogue.
#include "dbase/tablestore/ObRelationship.h"
#include "dbase/tablestore/ObRelationshipType.h"

#include <string>

#include <gtest/gtest.h>

#include "dbase/rowbase/tests/ArchiveBytes.h"
#include "dbase/rowbase/tests/ComparisonReport.h"
#include "dbase/rowbase/tests/PrivateDatabase.h"
#include "dbase/rowbase/tests/RecordingConnection.h"
#include "dbase/rowbase/tests/RowArchives.h"
#include "dbase/rowbase/tests/StatementProbe.h"

namespace {

using dbtest::ArchiveBytes;

TEST(ObRelationshipStatementsTest, EveryTextIsBuiltFromTheThreeKeys)
{
    dbtest::RecordingConnection db;
    dbtest::StatementProbe<ObRelationship> relationship(db.Connection());
    relationship.SetPrimaryKey(17, 23, 2);
    EXPECT_EQ(relationship.RowValuesText(), "(17, 23, 2)");
    EXPECT_EQ(relationship.WherePrimaryKeyText(),
              " WHERE nIdfObSource = 17 AND nIdfObTarget = 23 AND nIdfRelationshipType = 2");
    EXPECT_EQ(relationship.UpdateClauseText(0), "");
    EXPECT_EQ(relationship.UpdateClauseText(1), "nIdfObSource = 17, nIdfObTarget = 23, nIdfRelationshipType = 2");
    relationship.CreateTable(0, 0);
    EXPECT_EQ(db.LastStatement(),
              "CREATE TABLE tblObRelationship (nIdfObSource INTEGER, nIdfObTarget INTEGER, nIdfRelationshipType "
              "INTEGER,  PRIMARY KEY (nIdfObSource, nIdfObTarget, nIdfRelationshipType))");
    // Capacity 3: a third column pushes out the first.
    relationship.OrderBy(OBRELATIONSHIP_nIdfObSource);
    relationship.OrderBy(OBRELATIONSHIP_nIdfObTarget);
    relationship.OrderBy(OBRELATIONSHIP_nIdfRelationshipType);
    EXPECT_EQ(relationship.OrderByText(), " ORDER BY nIdfObTarget, nIdfRelationshipType");
    EXPECT_EQ(dbtest::Serialized(relationship, 1), ArchiveBytes().Long(17).Long(23).Long(2).Bytes());
    EXPECT_TRUE(dbtest::Serialized(relationship, 0).empty());
}

TEST(ObRelationshipTypeStatementsTest, TextsAreQuotedAndCutToFifty)
{
    dbtest::RecordingConnection db;
    dbtest::StatementProbe<ObRelationshipType> type(db.Connection());
    type.SetnIdObRelationshipType(1);
    type.SetstrRelationshipName("EREL_PARENT");
    type.SetstrRules(std::string(51, 'r').c_str());
    EXPECT_EQ(std::string(type.GetstrRules()), std::string(50, 'r'));
    type.SetstrRules("Don't");
    EXPECT_EQ(type.RowValuesText(), "(1, 'EREL_PARENT', 'Don''t')");
    EXPECT_EQ(type.WherePrimaryKeyText(), " WHERE nIdObRelationshipType = 1");
    type.ClearRow();
    EXPECT_EQ(type.RowValuesText(), "(0, ' ', ' ')");
}

class ObRelationshipDatabaseTest : public dbtest::PrivateDatabaseTest {};

TEST_P(ObRelationshipDatabaseTest, RowsAreAddedAndDeletedButNeverUpdated)
{
    ObRelationship relationship(*connection_);
    ASSERT_EQ(relationship.CreateTable(0, 0), DBERR_SUCCESS);
    EXPECT_EQ(relationship.GetRow(17, 23, 1), DBERR_NO_MORE_ROWS);
    relationship.ClearRow();
    relationship.SetPrimaryKey(17, 23, 1);
    ASSERT_EQ(relationship.AddNewRow(), DBERR_SUCCESS);
    // No column outside the key: UpdateRow runs nothing.
    relationship.SetnIdfObTarget(99);
    EXPECT_EQ(relationship.UpdateRow(), DBERR_SUCCESS);
    EXPECT_EQ(relationship.GetRow(17, 23, 1), DBERR_SUCCESS);
    EXPECT_EQ(relationship.GetRow(17, 99, 1), DBERR_NO_MORE_ROWS);
}

TEST_P(ObRelationshipDatabaseTest, TheComparisonReportHasNoColumnLines)
{
    auto other = dbtest::PrivateDatabase::Sqlite("relationships-other");
    auto otherConnection = other->Connect(nullptr);
    ObRelationship mine(*connection_);
    ObRelationship theirs(*otherConnection);
    ASSERT_EQ(mine.CreateTable(0, 0), DBERR_SUCCESS);
    ASSERT_EQ(theirs.CreateTable(0, 0), DBERR_SUCCESS);
    OBRELATIONSHIPROW rows[] = {{17, 23, 1}, {30, 23, 1}};
    ASSERT_EQ(mine.AddNewRows(rows, 2), DBERR_SUCCESS);
    ASSERT_EQ(theirs.AddNewRows(rows, 1), DBERR_SUCCESS);
    mine.OrderBy(OBRELATIONSHIP_nIdfObSource);
    EXPECT_EQ(dbtest::ComparisonReport(mine, *otherConnection),
              "********* ObRelationship *********\n"
              "Row 17, 23, 1 --------------------------------\n"
              "Row 30, 23, 1 --------------------------------\n"
              "tblObRelationship(30, 23, 1) Row Not Exist.\n");
}

ON_EACH_ENGINE(ObRelationshipDatabaseTest);

} // namespace
