#include "dbase/schemalift/CatalogueQueries.h"

#include <gtest/gtest.h>

#include "UpgradeTestDatabase.h"
#include "dbase/tablestore/FragSizeCalib.h"

namespace {

using dbtest::PrivateDatabaseTest;

class CatalogueQueriesTest : public PrivateDatabaseTest {};
ON_EACH_ENGINE(CatalogueQueriesTest);

TEST_P(CatalogueQueriesTest, ColumnsOfATableWhateverTheLetterCase)
{
    ASSERT_TRUE(dbtest::RunSql(*connection_, "CREATE TABLE tblOld_Calib (nIdfObHeader INTEGER, fDataRate REAL)"));
    ASSERT_TRUE(dbtest::RunSql(*connection_, "CREATE TABLE tblOldXCalib (nOther INTEGER)"));
    for (const char* name : {"tblOld_Calib", "TBLOLD_CALIB"}) {
        std::optional<TableColumns> columns = TableColumns::Read(*connection_, name);
        ASSERT_TRUE(columns.has_value()) << name;
        EXPECT_EQ(columns->Names().size(), 2u) << name; // not the columns of tblOldXCalib
        EXPECT_TRUE(columns->Has("NIDFOBHEADER"));
        EXPECT_TRUE(columns->Has("fdatarate"));
        EXPECT_FALSE(columns->Has("nOther"));
    }
    EXPECT_FALSE(TableColumns::Read(*connection_, "tblMissing").has_value());
}

TEST_P(CatalogueQueriesTest, ColumnIsAddedOnceAndTheNewestClassReadsTheOlderTable)
{
    // The calibrations table as it was before the columns of 32000 and 33000.
    FragSizeCalib calibrations(*connection_);
    ASSERT_EQ(calibrations.CreateTable(0, 0), DBERR_SUCCESS);
    calibrations.ClearRow();
    calibrations.SetPrimaryKey(1, 0);
    calibrations.SetfDataRate(2.5f);
    ASSERT_EQ(calibrations.AddNewRow(), DBERR_SUCCESS);
    ASSERT_TRUE(dbtest::RunSql(*connection_, "ALTER TABLE tblFragSizeCalib DROP COLUMN fConfidenceLimit"));

    FragSizeCalib older(*connection_);
    ASSERT_EQ(older.GetAllRows(0), DBERR_QUERY_FAILED);
    std::optional<TableColumns> columns = TableColumns::Read(*connection_, "tblFragSizeCalib");
    ASSERT_TRUE(columns.has_value());
    ExcludeAbsentColumns<FRAGSIZECALIBCOLUMN>(older, *columns);
    ASSERT_EQ(older.GetAllRows(0), DBERR_SUCCESS);
    EXPECT_FLOAT_EQ(older.GetfDataRate(), 2.5f);
    older.EndFetch();

    bool added = false;
    EXPECT_EQ(AddColumnUnlessPresent(*connection_, calibrations, "fConfidenceLimit", DBTYPE_FLOAT, 50, &added),
              DBERR_SUCCESS);
    EXPECT_TRUE(added);
    EXPECT_EQ(AddColumnUnlessPresent(*connection_, calibrations, "FCONFIDENCELIMIT", DBTYPE_FLOAT, 50, &added),
              DBERR_SUCCESS);
    EXPECT_FALSE(added);
    FragSizeCalib newest(*connection_);
    EXPECT_EQ(newest.GetRow(1, 0), DBERR_SUCCESS);

    FragSizeCalib missing(*connection_);
    missing.SetTableName("tblMissing");
    EXPECT_NE(AddColumnUnlessPresent(*connection_, missing, "fConfidenceLimit", DBTYPE_FLOAT, 50), DBERR_SUCCESS);
}

TEST_P(CatalogueQueriesTest, NumberOfAQuery)
{
    EXPECT_EQ(QueryNumber(*connection_, "SELECT 6 * 7"), 42);
    EXPECT_FALSE(QueryNumber(*connection_, "SELECT NULL").has_value());
    EXPECT_FALSE(QueryNumber(*connection_, "SELECT x FROM tblMissing").has_value());
    EXPECT_TRUE(ExecuteStatement(*connection_, "CREATE TABLE tblOne (x INTEGER)"));
    EXPECT_FALSE(ExecuteStatement(*connection_, "CREATE TABLE tblOne (x INTEGER)"));
}

} // namespace
