#include "dbase/tablestore/DbLocusTag.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FragTablesFixture.h"
#include "dbase/tablestore/ObHeader.h"

namespace {

using fragtest::FragEngineTest;

class DbLocusTagTest : public fragtest::TableTest<DbLocusTag> {
protected:
    void SetUp() override
    {
        fragtest::TableTest<DbLocusTag>::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        RunSql("DROP TABLE IF EXISTS Locus");
        ASSERT_EQ(DbLocusTag::CreateLocusTable(*connection_), DBERR_SUCCESS);
        ObHeader headers(*connection_);
        Create(headers);
        for (auto [id, project] : {std::pair{12, 4}, std::pair{13, 6}}) {
            headers.ClearRow();
            headers.SetPrimaryKey(id);
            headers.SetnIdfProjectLastEdit(project);
            ASSERT_EQ(headers.AddNewRow(), DBERR_SUCCESS);
        }
        for (const char* row : {"12, 1", "12, 2", "13, 1", "NULL, 1"})
            ASSERT_TRUE(RunSql(std::string("INSERT INTO Locus (LocusTagID, ProjectID) VALUES (") + row + ")"));
        table_->ClearRow();
        table_->SetPrimaryKey(12);
        table_->SetszLocus("D8S1179");
        ASSERT_EQ(table_->AddNewRow(), DBERR_SUCCESS);
    }

    std::vector<std::string> Loci()
    {
        return Rows("SELECT LocusTagID, ProjectID FROM Locus ORDER BY ProjectID, LocusTagID");
    }
};

TEST_P(DbLocusTagTest, DeleteDetachesOnlyTheTagsLociAndKeepsTheTag)
{
    EXPECT_EQ(table_->CustomDeleteRow(12), DBERR_SUCCESS);
    EXPECT_EQ(Loci().size(), 4u);
    EXPECT_EQ(Rows("SELECT ProjectID FROM Locus WHERE LocusTagID IS NULL ORDER BY ProjectID"),
              (std::vector<std::string>{"1", "1", "2"}));
    EXPECT_EQ(Rows("SELECT LocusTagID FROM Locus WHERE LocusTagID IS NOT NULL"), std::vector<std::string>{"13"});
    EXPECT_EQ(table_->GetRow(12), DBERR_SUCCESS);
    EXPECT_STREQ(table_->GetszLocus(), "D8S1179");
    // A tag no locus refers to changes nothing.
    EXPECT_EQ(table_->CustomDeleteRow(99), DBERR_SUCCESS);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM Locus WHERE LocusTagID IS NULL"), std::vector<std::string>{"3"});
}

TEST_P(DbLocusTagTest, UpdateGivesTheTagsLociTheProjectOfItsLastEdit)
{
    EXPECT_EQ(table_->CustomUpdateRow(12), DBERR_SUCCESS);
    EXPECT_EQ(Rows("SELECT LocusTagID, ProjectID FROM Locus WHERE LocusTagID = 12"),
              (std::vector<std::string>{"12|4", "12|4"}));
    EXPECT_EQ(Rows("SELECT LocusTagID, ProjectID FROM Locus WHERE LocusTagID = 13"), std::vector<std::string>{"13|1"});
    EXPECT_EQ(table_->CustomUpdateRow(99), DBERR_SUCCESS);

    // A tag without a header row: its loci get no project.
    ASSERT_TRUE(RunSql("DELETE FROM tblObHeader WHERE nIdObHeader = 13"));
    EXPECT_EQ(table_->CustomUpdateRow(13), DBERR_SUCCESS);
    EXPECT_EQ(Rows("SELECT LocusTagID, ProjectID FROM Locus WHERE LocusTagID = 13"),
              std::vector<std::string>{"13|NULL"});
}

TEST_P(DbLocusTagTest, LocusStatementsWaitForAnOpenFetch)
{
    table_->ClearRow();
    table_->SetPrimaryKey(13);
    ASSERT_EQ(table_->AddNewRow(), DBERR_SUCCESS);
    ASSERT_EQ(table_->GetAllRows(1), DBERR_SUCCESS);
    EXPECT_EQ(table_->CustomUpdateRow(12), DBERR_BUSY);
    EXPECT_EQ(table_->CustomDeleteRow(12), DBERR_BUSY);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM Locus WHERE LocusTagID = 12"), std::vector<std::string>{"2"});
    EXPECT_EQ(table_->GetNextRow(), DBERR_SUCCESS);
    EXPECT_EQ(table_->GetnIdfObHeader(), 13);
}

TEST_P(DbLocusTagTest, WithoutTheLocusTableTheStatementsFailQuietly)
{
    ASSERT_TRUE(RunSql("DROP TABLE Locus"));
    reporter_.errors.clear();
    EXPECT_EQ(table_->CustomDeleteRow(12), DBERR_QUERY_FAILED);
    EXPECT_EQ(table_->CustomUpdateRow(12), DBERR_QUERY_FAILED);
    EXPECT_TRUE(table_->Statement() == SQL_NULL_HSTMT);
    EXPECT_TRUE(reporter_.errors.empty());
    EXPECT_EQ(table_->GetRow(12), DBERR_SUCCESS);
}

TEST_P(DbLocusTagTest, LocusTableIsCreatedOnce)
{
    // Already there: nothing happens to its rows.
    EXPECT_EQ(DbLocusTag::CreateLocusTable(*connection_), DBERR_SUCCESS);
    EXPECT_EQ(Loci().size(), 4u);
    // Made afresh, it takes rows with a NULL tag, as the detaching leaves them.
    ASSERT_TRUE(RunSql("DROP TABLE Locus"));
    EXPECT_EQ(DbLocusTag::CreateLocusTable(*connection_), DBERR_SUCCESS);
    EXPECT_TRUE(RunSql("INSERT INTO Locus (LocusTagID, ProjectID) VALUES (NULL, 3)"));
    EXPECT_TRUE(RunSql("INSERT INTO Locus (LocusTagID, ProjectID) VALUES (NULL, 3)"));
    EXPECT_EQ(Loci(), (std::vector<std::string>{"NULL|3", "NULL|3"}));
    EXPECT_TRUE(reporter_.errors.empty());
}

TEST_P(DbLocusTagTest, TextsAreCutToTheirWidths)
{
    table_->ClearRow();
    table_->SetszNoRepeatsInShortest("123456789");
    table_->SetszRepeatUnitSequence(std::string(300, 'A').c_str());
    EXPECT_STREQ(table_->GetszNoRepeatsInShortest(), "12345678");
    EXPECT_EQ(std::string(table_->GetszRepeatUnitSequence()), std::string(255, 'A'));
    table_->SetPrimaryKey(20);
    ASSERT_EQ(table_->AddNewRow(), DBERR_SUCCESS);
    DbLocusTag reader(*connection_);
    ASSERT_EQ(reader.GetRow(20), DBERR_SUCCESS);
    EXPECT_EQ(std::string(reader.GetszRepeatUnitSequence()), std::string(255, 'A'));
    reader.ClearRow();
    EXPECT_STREQ(reader.GetszPrimerSetName(), " ");
}

ON_EACH_ENGINE(DbLocusTagTest);

} // namespace
