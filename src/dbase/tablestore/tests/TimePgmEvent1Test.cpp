// The time program each collected sample ran: one row per event under the sample's key and its
// list order, and the reserved row that holds the sample's dye spectra.
#include "dbase/tablestore/TimePgmEvent1.h"

#include <gtest/gtest.h>

#include "SeqTablesFixture.h"
#include "dbase/rowbase/tests/ComparisonReport.h"
#include "dbase/rowbase/tests/RecordingConnection.h"
#include "dbase/rowbase/tests/RowArchives.h"
#include "dbase/rowbase/tests/StatementProbe.h"

namespace {

using dbtest::StatementProbe;

// The list order of the row that holds a sample's dye-spectra matrix (0x31415926).
constexpr std::int32_t dyeSpectraRow = 826366246;

const char* const createText =
    "CREATE TABLE tblTimePgmEvent1 (nIdfSampleData INTEGER, nListOrder INTEGER, bSampleTblEntry SMALLINT, "
    "BufferLocation INTEGER, bValid SMALLINT, CollectionState INTEGER, dAbsoluteStart DOUBLE, "
    "dAbsoluteStop DOUBLE, Duration_m_Unit SMALLINT, Duration_m_Value DOUBLE, Event INTEGER, "
    "InjectionLocation INTEGER, PurgeLocation INTEGER, RampTime_m_Unit SMALLINT, RampTime_m_Value DOUBLE, "
    "strSubclassData CHAR(255), szComment CHAR(50), Time_m_bStartTime SMALLINT, Time_m_Type SMALLINT, "
    "Time_m_Unit SMALLINT, Time_m_Value DOUBLE,  PRIMARY KEY (nIdfSampleData, nListOrder))"
    ;

const char* const clearedInsertText =
    "INSERT INTO tblTimePgmEvent1 (nIdfSampleData, nListOrder, bSampleTblEntry, BufferLocation, bValid, "
    "CollectionState, dAbsoluteStart, dAbsoluteStop, Duration_m_Unit, Duration_m_Value, Event, "
    "InjectionLocation, PurgeLocation, RampTime_m_Unit, RampTime_m_Value, strSubclassData, szComment, "
    "Time_m_bStartTime, Time_m_Type, Time_m_Unit, Time_m_Value) VALUES (17, 20, 0, 0, 0, 0, "
    "0.0000000000000000e+00, 0.0000000000000000e+00, 0, 0.0000000000000000e+00, 0, 0, 0, 0, "
    "0.0000000000000000e+00, ' ', ' ', 0, 0, 0, 0.0000000000000000e+00)"
    ;

const char* const clearedUpdateText =
    "UPDATE tblTimePgmEvent1 SET bSampleTblEntry = 0, BufferLocation = 0, bValid = 0, CollectionState = 0, "
    "dAbsoluteStart = 0.0000000000000000e+00, dAbsoluteStop = 0.0000000000000000e+00, Duration_m_Unit = 0, "
    "Duration_m_Value = 0.0000000000000000e+00, Event = 0, InjectionLocation = 0, PurgeLocation = 0, "
    "RampTime_m_Unit = 0, RampTime_m_Value = 0.0000000000000000e+00, strSubclassData = ' ', szComment = ' ', "
    "Time_m_bStartTime = 0, Time_m_Type = 0, Time_m_Unit = 0, "
    "Time_m_Value = 0.0000000000000000e+00 WHERE nIdfSampleData = 17 AND nListOrder = 20"
    ;

TEST(TimePgmEvent1Test, CreateTableKeysOnTheSampleAndTheListOrder)
{
    dbtest::RecordingConnection literal;
    TimePgmEvent1 table(literal.Connection());
    EXPECT_EQ(table.CreateTable(0, 0), DBERR_UPDATE_FAILED);
    EXPECT_EQ(table.CreateTable(-1, 5), DBERR_UPDATE_FAILED); // no storage clause below 1
    EXPECT_EQ(literal.TakeStatements(), (std::vector<std::string>{createText, createText}));
}

TEST(TimePgmEvent1Test, AnInsertListsBothKeysAndAFullUpdateNeither)
{
    dbtest::RecordingConnection literal;
    StatementProbe<TimePgmEvent1> table(literal.Connection());
    table.ClearRow();
    table.SetPrimaryKey(17, 20);
    EXPECT_EQ(table.WherePrimaryKeyText(), " WHERE nIdfSampleData = 17 AND nListOrder = 20");
    EXPECT_EQ(table.AddNewRow(), DBERR_UPDATE_FAILED);
    EXPECT_EQ(table.UpdateRow(), DBERR_UPDATE_FAILED);
    EXPECT_EQ(literal.TakeStatements(), (std::vector<std::string>{clearedInsertText, clearedUpdateText}));
}

TEST(TimePgmEvent1Test, TextsAreCutToTheirWidths)
{
    dbtest::RecordingConnection literal;
    TimePgmEvent1 table(literal.Connection());
    table.SetszComment(std::string(60, 'c').c_str());
    EXPECT_EQ(std::string(table.GetszComment()), std::string(50, 'c'));
    table.SetstrSubclassData(std::string(300, 's').c_str());
    EXPECT_EQ(std::string(table.GetstrSubclassData()), std::string(255, 's'));
    const std::string spectra = "3F8000003E99999A" + std::string(112, '0');
    table.SetstrSubclassData(spectra.c_str());
    EXPECT_EQ(std::string(table.GetstrSubclassData()), spectra);
}

TEST(TimePgmEvent1Test, TheRecordIsTheEventColumnsInColumnOrder)
{
    dbtest::RecordingConnection literal;
    StatementProbe<TimePgmEvent1> table(literal.Connection());
    seqtest::FillRow(table, {5, 10}, 1);
    EXPECT_EQ(dbtest::Serialized(table, 0), seqtest::ExpectedRecord(table, seqtest::ColumnNames<TimePgmEvent1>({{2, 20}})));
    EXPECT_EQ(dbtest::Serialized(table, 1), seqtest::ExpectedRecord(table, seqtest::ColumnNames<TimePgmEvent1>({{0, 20}})));

    // Restoring reads the record onto the keys set before.
    seqtest::ExpectRecordLoadsOntoItsNewKey<TimePgmEvent1>(literal.Connection(), dbtest::Serialized(table, 0), 8, 30);
}

class TimePgmEvent1EngineTest : public seqtest::SeqTableEngineTest {
protected:
    void AddRow(TimePgmEvent1& table, std::int32_t sample, std::int32_t order, std::int32_t event, const char* data)
    {
        table.ClearRow();
        table.SetPrimaryKey(sample, order);
        table.SetEvent(event);
        table.SetstrSubclassData(data);
        ASSERT_EQ(table.AddNewRow(), DBERR_SUCCESS);
    }
};

TEST_P(TimePgmEvent1EngineTest, TheComparisonReportNamesBothKeys)
{
    TimePgmEvent1 mine(*connection_);
    DbConnection& other = OtherDatabase();
    TimePgmEvent1 theirs(other);
    ASSERT_EQ(mine.CreateTable(0, 0), DBERR_SUCCESS);
    ASSERT_EQ(theirs.CreateTable(0, 0), DBERR_SUCCESS);
    EXPECT_EQ(dbtest::ComparisonReport(mine, other),
              "********* TimePgmEvent1 *********\n");

    for (TimePgmEvent1* table : {&mine, &theirs}) {
        const bool isMine = table == &mine;
        table->ClearRow();
        table->SetPrimaryKey(5, 0);
        table->SetEvent(2);
        ASSERT_EQ(table->AddNewRow(), DBERR_SUCCESS);
        table->ClearRow();
        table->SetPrimaryKey(5, 10);
        table->SetbValid(isMine ? 1 : 0);
        table->SetEvent(isMine ? 1 : 14);
        table->SetdAbsoluteStart(isMine ? 1.5 : 2.0);
        table->SetszComment(isMine ? "inject" : "run");
        table->SetTime_m_Value(60.0); // equal values write no line
        ASSERT_EQ(table->AddNewRow(), DBERR_SUCCESS);
    }
    mine.ClearRow();
    mine.SetPrimaryKey(5, 20);
    ASSERT_EQ(mine.AddNewRow(), DBERR_SUCCESS);

    EXPECT_EQ(dbtest::ComparisonReport(mine, other),
              "********* TimePgmEvent1 *********\n"
              "Row 5, 0 --------------------------------\n"
              "Row 5, 10 --------------------------------\n"
              "bValid: 1, 0\n"
              "dAbsoluteStart: 1.500000, 2.000000\n"
              "Event: 1, 14\n"
              "szComment: inject, run\n"
              "Row 5, 20 --------------------------------\n"
              "tblTimePgmEvent1(5, 20) Row Not Exist.\n");
}

// How the sample data library saves and loads a time program: the sample's rows go, the events
// come in list order, the dye-spectra row is read by its key.
TEST_P(TimePgmEvent1EngineTest, ASamplesTimeProgramIsReplacedAndReadInListOrder)
{
    auto table = MakeTable<TimePgmEvent1>();
    const std::string spectra = "3F8000003E99999A3DCCCCCD00000000" + std::string(96, 'F');
    AddRow(*table, 5, 0, 8, "old purge");
    AddRow(*table, 6, 0, 1, "other sample");

    table->ClearFilter();
    table->SetnIdfSampleData(5);
    ASSERT_EQ(table->DeleteSubsetRows(), DBERR_SUCCESS);
    AddRow(*table, 5, 20, 16, "");
    AddRow(*table, 5, dyeSpectraRow, 0, spectra.c_str());
    AddRow(*table, 5, 0, 2, "it's 10 kV");
    AddRow(*table, 5, 10, 1, "");

    table->ClearFilter();
    table->SetnIdfSampleData(5);
    table->OrderBy(TIMEPGMEVENT1_nListOrder);
    std::vector<std::int32_t> orders;
    std::vector<std::int32_t> events;
    for (DBERR read = table->GetSubsetRows(); read == DBERR_SUCCESS; read = table->GetNextRow()) {
        orders.push_back(table->GetnListOrder());
        events.push_back(table->GetEvent());
    }
    EXPECT_EQ(orders, (std::vector<std::int32_t>{0, 10, 20, dyeSpectraRow}));
    EXPECT_EQ(events, (std::vector<std::int32_t>{2, 1, 16, 0}));

    ASSERT_EQ(table->GetRow(5, dyeSpectraRow), DBERR_SUCCESS);
    EXPECT_EQ(std::string(table->GetstrSubclassData()), spectra);
    ASSERT_EQ(table->GetRow(5, 0), DBERR_SUCCESS);
    EXPECT_STREQ(table->GetstrSubclassData(), "it's 10 kV");
    EXPECT_STREQ(table->GetszComment(), ""); // the cleared blank, trimmed
    EXPECT_EQ(table->GetRow(5, 15), DBERR_NO_MORE_ROWS);
    EXPECT_EQ(table->GetRow(6, 10), DBERR_NO_MORE_ROWS);
    ASSERT_EQ(table->GetRow(6, 0), DBERR_SUCCESS);
    EXPECT_STREQ(table->GetstrSubclassData(), "other sample");
}

TEST_P(TimePgmEvent1EngineTest, NumberingTakesTheLargestValueOfTheWholeTable)
{
    auto table = MakeTable<TimePgmEvent1>();
    AddRow(*table, 4, 10, 1, "");
    AddRow(*table, 9, dyeSpectraRow, 0, "");

    EXPECT_EQ(table->NcAutonumbernListOrder(4), dyeSpectraRow + 1);
    EXPECT_EQ(table->NcAutonumbernIdfSampleData(30), 10);
    EXPECT_EQ(table->GetRow(4, dyeSpectraRow + 1), DBERR_SUCCESS);
    EXPECT_EQ(table->GetEvent(), 0); // a row of cleared values under the new key
    EXPECT_EQ(table->GetRow(10, 30), DBERR_SUCCESS);
}

ON_EACH_ENGINE(TimePgmEvent1EngineTest);

} // namespace
