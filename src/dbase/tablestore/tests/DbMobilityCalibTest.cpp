// The mobility calibration table: the 4 x 4 peak-width and mobility coefficient arrays of one
// calibration and the version of the record.
#include "dbase/tablestore/DbMobilityCalib.h"

#include <cstring>
#include <limits>

#include <gtest/gtest.h>

#include "SeqTablesFixture.h"
#include "dbase/rowbase/tests/ComparisonReport.h"
#include "dbase/rowbase/tests/RecordingConnection.h"
#include "dbase/rowbase/tests/RowArchives.h"
#include "dbase/rowbase/tests/StatementProbe.h"

namespace {

using dbtest::StatementProbe;

const char* const createText =
    "CREATE TABLE tblMobilityCalib (nIdfObHeader INTEGER, FWHMCoeff0_0 DOUBLE, FWHMCoeff0_1 DOUBLE, "
    "FWHMCoeff0_2 DOUBLE, FWHMCoeff0_3 DOUBLE, FWHMCoeff1_0 DOUBLE, FWHMCoeff1_1 DOUBLE, "
    "FWHMCoeff1_2 DOUBLE, FWHMCoeff1_3 DOUBLE, FWHMCoeff2_0 DOUBLE, FWHMCoeff2_1 DOUBLE, "
    "FWHMCoeff2_2 DOUBLE, FWHMCoeff2_3 DOUBLE, FWHMCoeff3_0 DOUBLE, FWHMCoeff3_1 DOUBLE, "
    "FWHMCoeff3_2 DOUBLE, FWHMCoeff3_3 DOUBLE, MobilityCoeff0_0 DOUBLE, MobilityCoeff0_1 DOUBLE, "
    "MobilityCoeff0_2 DOUBLE, MobilityCoeff0_3 DOUBLE, MobilityCoeff1_0 DOUBLE, MobilityCoeff1_1 DOUBLE, "
    "MobilityCoeff1_2 DOUBLE, MobilityCoeff1_3 DOUBLE, MobilityCoeff2_0 DOUBLE, MobilityCoeff2_1 DOUBLE, "
    "MobilityCoeff2_2 DOUBLE, MobilityCoeff2_3 DOUBLE, MobilityCoeff3_0 DOUBLE, MobilityCoeff3_1 DOUBLE, "
    "MobilityCoeff3_2 DOUBLE, MobilityCoeff3_3 DOUBLE, nMobilityCalibVersion INTEGER, "
    " PRIMARY KEY (nIdfObHeader))"
    ;

const char* const clearedInsertText =
    "INSERT INTO tblMobilityCalib (nIdfObHeader, FWHMCoeff0_0, FWHMCoeff0_1, FWHMCoeff0_2, FWHMCoeff0_3, "
    "FWHMCoeff1_0, FWHMCoeff1_1, FWHMCoeff1_2, FWHMCoeff1_3, FWHMCoeff2_0, FWHMCoeff2_1, FWHMCoeff2_2, "
    "FWHMCoeff2_3, FWHMCoeff3_0, FWHMCoeff3_1, FWHMCoeff3_2, FWHMCoeff3_3, MobilityCoeff0_0, "
    "MobilityCoeff0_1, MobilityCoeff0_2, MobilityCoeff0_3, MobilityCoeff1_0, MobilityCoeff1_1, "
    "MobilityCoeff1_2, MobilityCoeff1_3, MobilityCoeff2_0, MobilityCoeff2_1, MobilityCoeff2_2, "
    "MobilityCoeff2_3, MobilityCoeff3_0, MobilityCoeff3_1, MobilityCoeff3_2, MobilityCoeff3_3, "
    "nMobilityCalibVersion) VALUES (17, 0.0000000000000000e+00, 0.0000000000000000e+00, "
    "0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, "
    "0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, "
    "0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, "
    "0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, "
    "0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, "
    "0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, "
    "0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, "
    "0.0000000000000000e+00, 0.0000000000000000e+00, 0)"
    ;

TEST(DbMobilityCalibTest, CreateTableAndInsertRunInColumnOrder)
{
    dbtest::RecordingConnection literal;
    DbMobilityCalib table(literal.Connection());
    EXPECT_EQ(table.CreateTable(0, 0), DBERR_UPDATE_FAILED);
    table.ClearRow();
    table.SetPrimaryKey(17);
    EXPECT_EQ(table.AddNewRow(), DBERR_UPDATE_FAILED);
    EXPECT_EQ(literal.TakeStatements(), (std::vector<std::string>{createText, clearedInsertText}));
}

TEST(DbMobilityCalibTest, TheRecordIsTheArraysRowByRowThenTheVersion)
{
    dbtest::RecordingConnection literal;
    StatementProbe<DbMobilityCalib> table(literal.Connection());
    seqtest::FillRow(table, {42}, 1);
    table.SetFWHMCoeff3_1(2.5);
    table.SetMobilityCoeff2_3(37.0);
    table.SetnMobilityCalibVersion(400);
    const std::vector<BYTE> record = dbtest::Serialized(table, 0);
    ASSERT_EQ(record.size(), 260u);
    EXPECT_EQ(dbtest::Serialized(table, 1).size(), 264u);
    EXPECT_EQ(record, seqtest::ExpectedRecord(table, seqtest::ColumnNames<DbMobilityCalib>({{1, 33}})));
    // FWHMCoeff<i>_<j> lies at position 1 + 4i + j, MobilityCoeff<i>_<j> at 17 + 4i + j.
    auto doubleAt = [&record](int position) {
        double value = 0;
        std::memcpy(&value, record.data() + 8 * (position - 1), sizeof value);
        return value;
    };
    EXPECT_EQ(doubleAt(1 + 4 * 3 + 1), 2.5);
    EXPECT_EQ(doubleAt(17 + 4 * 2 + 3), 37.0);
    std::int32_t version = 0;
    std::memcpy(&version, record.data() + record.size() - 4, sizeof version);
    EXPECT_EQ(version, 400);

    seqtest::ExpectRecordLoadsOntoItsNewKey<DbMobilityCalib>(literal.Connection(), record, 7);
    table.ClearRow();
    EXPECT_EQ(dbtest::Serialized(table, 1), std::vector<BYTE>(264, 0));
}

class DbMobilityCalibEngineTest : public seqtest::SeqTableEngineTest {};

TEST_P(DbMobilityCalibEngineTest, TheComparisonReportListsTheDifferingColumns)
{
    DbMobilityCalib mine(*connection_);
    DbConnection& other = OtherDatabase();
    DbMobilityCalib theirs(other);
    ASSERT_EQ(mine.CreateTable(0, 0), DBERR_SUCCESS);
    ASSERT_EQ(theirs.CreateTable(0, 0), DBERR_SUCCESS);
    EXPECT_EQ(dbtest::ComparisonReport(mine, other),
              "********* DbMobilityCalib *********\n");
    for (DbMobilityCalib* table : {&mine, &theirs}) {
        const bool isMine = table == &mine;
        table->ClearRow();
        table->SetPrimaryKey(2);
        table->SetFWHMCoeff0_0(isMine ? 0.5 : 0.25);
        table->SetMobilityCoeff3_3(isMine ? -1.0 : 1.0);
        table->SetnMobilityCalibVersion(isMine ? 400 : 300);
        ASSERT_EQ(table->AddNewRow(), DBERR_SUCCESS);
    }
    mine.ClearRow();
    mine.SetPrimaryKey(5);
    ASSERT_EQ(mine.AddNewRow(), DBERR_SUCCESS);
    EXPECT_EQ(dbtest::ComparisonReport(mine, other),
              "********* DbMobilityCalib *********\n"
              "Row 2 --------------------------------\n"
              "FWHMCoeff0_0: 0.500000, 0.250000\n"
              "MobilityCoeff3_3: -1.000000, 1.000000\n"
              "nMobilityCalibVersion: 400, 300\n"
              "Row 5 --------------------------------\n"
              "tblMobilityCalib(5) Row Not Exist.\n");
}

TEST_P(DbMobilityCalibEngineTest, EveryCoefficientComesBackExact)
{
    auto table = MakeTable<DbMobilityCalib>();
    seqtest::FillRow(*table, {11002}, 4);
    table->SetMobilityCoeff0_0(1.0 / 3.0);
    table->SetMobilityCoeff1_1(1.7976931348623157e308);
    // What cannot be stored is made storable in the row buffer itself.
    table->SetMobilityCoeff1_2(std::numeric_limits<double>::infinity());
    table->SetMobilityCoeff1_3(4.9406564584124654e-324);
    ASSERT_EQ(table->AddNewRow(), DBERR_SUCCESS);
    EXPECT_EQ(table->GetMobilityCoeff1_2(), 1e37);
    EXPECT_EQ(table->GetMobilityCoeff1_3(), 0.0);

    StatementProbe<DbMobilityCalib> read(*connection_);
    ASSERT_EQ(read.GetRow(11002), DBERR_SUCCESS);
    EXPECT_EQ(dbtest::Serialized(read, 1), dbtest::Serialized(*table, 1));
    EXPECT_EQ(read.GetRow(11003), DBERR_NO_MORE_ROWS);
    EXPECT_EQ(read.GetnMobilityCalibVersion(), 0); // a missing row leaves the row buffer cleared
}

ON_EACH_ENGINE(DbMobilityCalibEngineTest);

} // namespace
