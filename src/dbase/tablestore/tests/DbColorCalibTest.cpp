// The colour calibration table: the 4 x 4 colour response matrix, its initial matrix, the time
// window and the active dyes of one calibration.
#include "dbase/tablestore/DbColorCalib.h"

#include <cstring>

#include <gtest/gtest.h>

#include "SeqTablesFixture.h"
#include "dbase/rowbase/tests/ComparisonReport.h"
#include "dbase/rowbase/tests/RecordingConnection.h"
#include "dbase/rowbase/tests/RowArchives.h"
#include "dbase/rowbase/tests/StatementProbe.h"

namespace {

using dbtest::StatementProbe;

const char* const createText =
    "CREATE TABLE tblColorCalib (nIdfObHeader INTEGER, ColorValue0_0 DOUBLE, ColorValue0_1 DOUBLE, "
    "ColorValue0_2 DOUBLE, ColorValue0_3 DOUBLE, ColorValue1_0 DOUBLE, ColorValue1_1 DOUBLE, "
    "ColorValue1_2 DOUBLE, ColorValue1_3 DOUBLE, ColorValue2_0 DOUBLE, ColorValue2_1 DOUBLE, "
    "ColorValue2_2 DOUBLE, ColorValue2_3 DOUBLE, ColorValue3_0 DOUBLE, ColorValue3_1 DOUBLE, "
    "ColorValue3_2 DOUBLE, ColorValue3_3 DOUBLE, dStartTime DOUBLE, dStopTime DOUBLE, "
    "InitialColorValue0_0 DOUBLE, InitialColorValue0_1 DOUBLE, InitialColorValue0_2 DOUBLE, "
    "InitialColorValue0_3 DOUBLE, InitialColorValue1_0 DOUBLE, InitialColorValue1_1 DOUBLE, "
    "InitialColorValue1_2 DOUBLE, InitialColorValue1_3 DOUBLE, InitialColorValue2_0 DOUBLE, "
    "InitialColorValue2_1 DOUBLE, InitialColorValue2_2 DOUBLE, InitialColorValue2_3 DOUBLE, "
    "InitialColorValue3_0 DOUBLE, InitialColorValue3_1 DOUBLE, InitialColorValue3_2 DOUBLE, "
    "InitialColorValue3_3 DOUBLE, nActive INTEGER, nActivedyes0 INTEGER, nActivedyes1 INTEGER, "
    "nActivedyes2 INTEGER, nActivedyes3 INTEGER, nColorCalibVersion INTEGER,  PRIMARY KEY (nIdfObHeader))"
    ;

const char* const clearedInsertText =
    "INSERT INTO tblColorCalib (nIdfObHeader, ColorValue0_0, ColorValue0_1, ColorValue0_2, ColorValue0_3, "
    "ColorValue1_0, ColorValue1_1, ColorValue1_2, ColorValue1_3, ColorValue2_0, ColorValue2_1, "
    "ColorValue2_2, ColorValue2_3, ColorValue3_0, ColorValue3_1, ColorValue3_2, ColorValue3_3, dStartTime, "
    "dStopTime, InitialColorValue0_0, InitialColorValue0_1, InitialColorValue0_2, InitialColorValue0_3, "
    "InitialColorValue1_0, InitialColorValue1_1, InitialColorValue1_2, InitialColorValue1_3, "
    "InitialColorValue2_0, InitialColorValue2_1, InitialColorValue2_2, InitialColorValue2_3, "
    "InitialColorValue3_0, InitialColorValue3_1, InitialColorValue3_2, InitialColorValue3_3, nActive, "
    "nActivedyes0, nActivedyes1, nActivedyes2, nActivedyes3, nColorCalibVersion) VALUES (17, "
    "0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, "
    "0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, "
    "0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, "
    "0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, "
    "0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, "
    "0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, "
    "0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, "
    "0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, "
    "0.0000000000000000e+00, 0.0000000000000000e+00, 0, 0, 0, 0, 0, 0)"
    ;

TEST(DbColorCalibTest, CreateTableAndInsertRunInColumnOrder)
{
    dbtest::RecordingConnection literal;
    DbColorCalib table(literal.Connection());
    EXPECT_EQ(table.CreateTable(0, 0), DBERR_UPDATE_FAILED);
    table.ClearRow();
    table.SetPrimaryKey(17);
    EXPECT_EQ(table.AddNewRow(), DBERR_UPDATE_FAILED);
    EXPECT_EQ(literal.TakeStatements(), (std::vector<std::string>{createText, clearedInsertText}));
}

TEST(DbColorCalibTest, TheRecordIsTheMatricesRowByRowThenTheLongs)
{
    dbtest::RecordingConnection literal;
    StatementProbe<DbColorCalib> table(literal.Connection());
    seqtest::FillRow(table, {42}, 1);
    table.SetColorValue2_3(0.125);
    table.SetInitialColorValue1_0(-4.5);
    table.SetnColorCalibVersion(201);
    const std::vector<BYTE> record = dbtest::Serialized(table, 0);
    ASSERT_EQ(record.size(), 296u);
    EXPECT_EQ(dbtest::Serialized(table, 1).size(), 300u);
    EXPECT_EQ(record, seqtest::ExpectedRecord(table, seqtest::ColumnNames<DbColorCalib>({{1, 40}})));
    // Element [i][j] of a matrix lies at its position 1 + 4i + j (initial matrix 19 + 4i + j).
    auto doubleAt = [&record](int position) {
        double value = 0;
        std::memcpy(&value, record.data() + 8 * (position - 1), sizeof value);
        return value;
    };
    EXPECT_EQ(doubleAt(1 + 4 * 2 + 3), 0.125);
    EXPECT_EQ(doubleAt(19 + 4 * 1 + 0), -4.5);
    std::int32_t version = 0;
    std::memcpy(&version, record.data() + record.size() - 4, sizeof version);
    EXPECT_EQ(version, 201);

    seqtest::ExpectRecordLoadsOntoItsNewKey<DbColorCalib>(literal.Connection(), record, 7);
    table.ClearRow();
    EXPECT_EQ(dbtest::Serialized(table, 1), std::vector<BYTE>(300, 0));
}

class DbColorCalibEngineTest : public seqtest::SeqTableEngineTest {};

TEST_P(DbColorCalibEngineTest, TheComparisonReportListsTheDifferingColumns)
{
    DbColorCalib mine(*connection_);
    DbConnection& other = OtherDatabase();
    DbColorCalib theirs(other);
    ASSERT_EQ(mine.CreateTable(0, 0), DBERR_SUCCESS);
    ASSERT_EQ(theirs.CreateTable(0, 0), DBERR_SUCCESS);
    for (DbColorCalib* table : {&mine, &theirs}) {
        const bool isMine = table == &mine;
        table->ClearRow();
        table->SetPrimaryKey(1);
        table->SetnActive(4);
        ASSERT_EQ(table->AddNewRow(), DBERR_SUCCESS);
        table->ClearRow();
        table->SetPrimaryKey(2);
        table->SetColorValue0_0(isMine ? 1.0 : 0.75);
        table->SetdStartTime(100.0); // equal values write no line
        table->SetnActive(isMine ? 4 : 3);
        table->SetnColorCalibVersion(isMine ? 201 : 200);
        ASSERT_EQ(table->AddNewRow(), DBERR_SUCCESS);
    }
    mine.ClearRow();
    mine.SetPrimaryKey(3);
    ASSERT_EQ(mine.AddNewRow(), DBERR_SUCCESS);
    EXPECT_EQ(dbtest::ComparisonReport(mine, other),
              "********* DbColorCalib *********\n"
              "Row 1 --------------------------------\n"
              "Row 2 --------------------------------\n"
              "ColorValue0_0: 1.000000, 0.750000\n"
              "nActive: 4, 3\n"
              "nColorCalibVersion: 201, 200\n"
              "Row 3 --------------------------------\n"
              "tblColorCalib(3) Row Not Exist.\n");
}

// How a calibration is saved: added when its row is missing, updated when it is there.
TEST_P(DbColorCalibEngineTest, ACalibrationIsAddedThenUpdatedWithEveryValueExact)
{
    auto table = MakeTable<DbColorCalib>();
    StatementProbe<DbColorCalib> read(*connection_);
    for (int seed : {1, 2}) {
        const DBERR found = table->GetRow(11001);
        table->SetPrimaryKey(11001);
        seqtest::FillRow(*table, {11001}, seed);
        ASSERT_EQ(found == DBERR_SUCCESS ? table->UpdateRow() : table->AddNewRow(), DBERR_SUCCESS) << seed;
        EXPECT_EQ(found, seed == 1 ? DBERR_NO_MORE_ROWS : DBERR_SUCCESS);
        ASSERT_EQ(read.GetRow(11001), DBERR_SUCCESS);
        EXPECT_EQ(dbtest::Serialized(read, 1), dbtest::Serialized(*table, 1)) << seed;
    }
}

ON_EACH_ENGINE(DbColorCalibEngineTest);

} // namespace
