// The time-program event table: its statements, archive record, schema description and
// comparison report, byte for byte and character for character.
#include "dbase/tablestore/TimePgmEvent.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dbase/rowbase/tests/ArchiveBytes.h"
#include "dbase/rowbase/tests/ComparisonReport.h"
#include "dbase/rowbase/tests/PrivateDatabase.h"
#include "dbase/rowbase/tests/RecordingConnection.h"
#include "dbase/rowbase/tests/RowArchives.h"

namespace {

constexpr const char* SeparationSettings = "2 m_dValue=15.000000 m_bCollectData=1";

// A separation event of method 3017, second in its time program, that starts data collection.
void SetSeparation(TimePgmEvent& event)
{
    event.SetPrimaryKey(3017, 10);
    event.SetbSampleTblEntry(1);
    event.SetBufferLocation(3);
    event.SetbValid(1);
    event.SetCollectionState(3);
    event.SetdAbsoluteStart(12.5);
    event.SetdAbsoluteStop(1812.5);
    event.SetDuration_m_Unit(2);
    event.SetDuration_m_Value(1800.0);
    event.SetEvent(1);
    event.SetInjectionLocation(5);
    event.SetPurgeLocation(6);
    event.SetRampTime_m_Unit(2);
    event.SetRampTime_m_Value(0.5);
    event.SetstrSubclassData(SeparationSettings);
    event.SetszComment("it's a run");
    event.SetTime_m_bStartTime(1);
    event.SetTime_m_Type(0);
    event.SetTime_m_Unit(2);
    event.SetTime_m_Value(12.5);
}

// The separation event as an archive record without its key.
const std::vector<BYTE> SeparationRecord = dbtest::ArchiveBytes()
    .Hex("01 00")                    // bSampleTblEntry
    .Hex("03 00 00 00")              // BufferLocation
    .Hex("01 00")                    // bValid
    .Hex("03 00 00 00")              // CollectionState
    .Hex("00 00 00 00 00 00 29 40")  // dAbsoluteStart 12.5
    .Hex("00 00 00 00 00 52 9C 40")  // dAbsoluteStop 1812.5
    .Hex("02 00")                    // Duration_m_Unit
    .Hex("00 00 00 00 00 20 9C 40")  // Duration_m_Value 1800
    .Hex("01 00 00 00")              // Event
    .Hex("05 00 00 00")              // InjectionLocation
    .Hex("06 00 00 00")              // PurgeLocation
    .Hex("02 00")                    // RampTime_m_Unit
    .Hex("00 00 00 00 00 00 E0 3F")  // RampTime_m_Value 0.5
    .Hex("25 32 20 6D 5F 64 56 61 6C 75 65 3D 31 35 2E 30 30 30 30 30 30 20 6D 5F 62 43 6F 6C 6C 65 63 74"
         "44 61 74 61 3D 31")        // strSubclassData, 37 characters
    .Hex("0A 69 74 27 73 20 61 20 72 75 6E") // szComment "it's a run"
    .Hex("01 00")                    // Time_m_bStartTime
    .Hex("00 00")                    // Time_m_Type
    .Hex("02 00")                    // Time_m_Unit
    .Hex("00 00 00 00 00 00 29 40")  // Time_m_Value 12.5
    .Bytes();

const char* const ColumnList =
    "nIdfMethod, nListOrder, bSampleTblEntry, BufferLocation, bValid, CollectionState, dAbsoluteStart, "
    "dAbsoluteStop, Duration_m_Unit, Duration_m_Value, Event, InjectionLocation, PurgeLocation, RampTime_m_Unit, "
    "RampTime_m_Value, strSubclassData, szComment, Time_m_bStartTime, Time_m_Type, Time_m_Unit, Time_m_Value";

// ---------------------------------------------------------------------------------------------
// Statements, as the literal text the suite has always written.

class TimePgmEventStatementTest : public ::testing::Test {
protected:
    dbtest::RecordingConnection db_;
    TimePgmEvent event_{db_.Connection()};
};

TEST_F(TimePgmEventStatementTest, CreateTableDeclaresEveryColumnAndTheKeyPair)
{
    EXPECT_EQ(event_.CreateTable(0, 0), DBERR_UPDATE_FAILED);
    EXPECT_EQ(db_.LastStatement(),
              "CREATE TABLE tblTimePgmEvent (nIdfMethod INTEGER, nListOrder INTEGER, bSampleTblEntry SMALLINT, "
              "BufferLocation INTEGER, bValid SMALLINT, CollectionState INTEGER, dAbsoluteStart DOUBLE, "
              "dAbsoluteStop DOUBLE, Duration_m_Unit SMALLINT, Duration_m_Value DOUBLE, Event INTEGER, "
              "InjectionLocation INTEGER, PurgeLocation INTEGER, RampTime_m_Unit SMALLINT, RampTime_m_Value DOUBLE, "
              "strSubclassData CHAR(255), szComment CHAR(50), Time_m_bStartTime SMALLINT, Time_m_Type SMALLINT, "
              "Time_m_Unit SMALLINT, Time_m_Value DOUBLE,  PRIMARY KEY (nIdfMethod, nListOrder))");

    event_.CreateTable(1024, 1024);
    EXPECT_TRUE(db_.LastStatement().ends_with(
        "Time_m_Value DOUBLE,  PRIMARY KEY (nIdfMethod, nListOrder)) STORAGE(INITIAL 1024K NEXT 1024K PCTINCREASE 0)"));
}

TEST_F(TimePgmEventStatementTest, NewRowWritesTheColumnsInColumnOrder)
{
    SetSeparation(event_);
    EXPECT_EQ(event_.AddNewRow(), DBERR_UPDATE_FAILED);
    EXPECT_EQ(db_.LastStatement(),
              std::string("INSERT INTO tblTimePgmEvent (") + ColumnList +
                  ") VALUES (3017, 10, 1, 3, 1, 3, 1.2500000000000000e+01, 1.8125000000000000e+03, 2, "
                  "1.8000000000000000e+03, 1, 5, 6, 2, 5.0000000000000000e-01, "
                  "'2 m_dValue=15.000000 m_bCollectData=1', 'it''s a run', 1, 0, 2, 1.2500000000000000e+01)");
}

TEST_F(TimePgmEventStatementTest, UpdateSetsEveryOtherColumnOfTheRowWithTheKeyPair)
{
    SetSeparation(event_);
    event_.UpdateRow();
    EXPECT_EQ(db_.LastStatement(),
              "UPDATE tblTimePgmEvent SET bSampleTblEntry = 1, BufferLocation = 3, bValid = 1, CollectionState = 3, "
              "dAbsoluteStart = 1.2500000000000000e+01, dAbsoluteStop = 1.8125000000000000e+03, Duration_m_Unit = 2, "
              "Duration_m_Value = 1.8000000000000000e+03, Event = 1, InjectionLocation = 5, PurgeLocation = 6, "
              "RampTime_m_Unit = 2, RampTime_m_Value = 5.0000000000000000e-01, "
              "strSubclassData = '2 m_dValue=15.000000 m_bCollectData=1', szComment = 'it''s a run', "
              "Time_m_bStartTime = 1, Time_m_Type = 0, Time_m_Unit = 2, Time_m_Value = 1.2500000000000000e+01 "
              "WHERE nIdfMethod = 3017 AND nListOrder = 10");

    event_.DeleteRow();
    EXPECT_EQ(db_.LastStatement(), "DELETE FROM tblTimePgmEvent WHERE nIdfMethod = 3017 AND nListOrder = 10");
}

TEST_F(TimePgmEventStatementTest, SubsetStatementsUseTheColumnsWhoseFiltersAreSet)
{
    // Deleting a method's time program: the rows of one method.
    event_.ClearFilter();
    event_.SetnIdfMethod(3017);
    event_.DeleteSubsetRows();
    EXPECT_EQ(db_.LastStatement(), "DELETE FROM tblTimePgmEvent WHERE nIdfMethod = 3017");

    // A double filters with six decimals, a text with its quotes doubled.
    event_.SetdAbsoluteStart(12.5);
    event_.SetszComment("it's");
    event_.DeleteSubsetRows();
    EXPECT_EQ(db_.LastStatement(), "DELETE FROM tblTimePgmEvent WHERE nIdfMethod = 3017 AND "
                                   "dAbsoluteStart = 12.500000 AND szComment = 'it''s'");

    // Moving the rows of method 3017 to method 3020: the key column takes part once its filter
    // flag is set, and only the flagged columns are set.
    TimePgmEvent values(db_.Connection());
    values.ClearFilter();
    values.SetnIdfMethod(3020);
    values.SetbValid(0);
    TimePgmEvent rows(db_.Connection());
    rows.ClearFilter();
    rows.SetnIdfMethod(3017);
    values.UpdateSubsetRows(rows);
    EXPECT_EQ(db_.LastStatement(), "UPDATE tblTimePgmEvent SET nIdfMethod = 3020, bValid = 0 WHERE nIdfMethod = 3017");
}

TEST_F(TimePgmEventStatementTest, DoublesThatCannotBeStoredAreMadeStorableInTheRowBufferToo)
{
    SetSeparation(event_);
    event_.SetdAbsoluteStart(std::numeric_limits<double>::quiet_NaN());
    event_.SetdAbsoluteStop(std::numeric_limits<double>::infinity());
    event_.SetDuration_m_Value(-std::numeric_limits<double>::infinity());
    event_.SetRampTime_m_Value(std::numeric_limits<double>::denorm_min());
    event_.SetTime_m_Value(-0.0);
    event_.AddNewRow();
    // 1e37 has no exact double; "%.16e" writes the nearest one.
    EXPECT_NE(db_.LastStatement().find("VALUES (3017, 10, 1, 3, 1, 3, 0.0000000000000000e+00, "
                                       "9.9999999999999995e+36, 2, -9.9999999999999995e+36, 1, 5, 6, 2, "
                                       "0.0000000000000000e+00, "),
              std::string::npos)
        << db_.LastStatement();
    EXPECT_TRUE(db_.LastStatement().ends_with(", 1, 0, 2, 0.0000000000000000e+00)")) << db_.LastStatement();
    EXPECT_EQ(event_.GetdAbsoluteStart(), 0.0);
    EXPECT_EQ(event_.GetdAbsoluteStop(), 1e37);
    EXPECT_EQ(event_.GetDuration_m_Value(), -1e37);
    EXPECT_EQ(event_.GetRampTime_m_Value(), 0.0);
    EXPECT_FALSE(std::signbit(event_.GetTime_m_Value()));
}

// ---------------------------------------------------------------------------------------------
// Archives.

TEST(TimePgmEventArchiveTest, RecordHoldsTheKeyPairOnlyWhenAskedFor)
{
    dbtest::RecordingConnection db;
    TimePgmEvent event(db.Connection());
    SetSeparation(event);

    EXPECT_EQ(dbtest::Serialized(event, 0), SeparationRecord);
    std::vector<BYTE> withKey = dbtest::ArchiveBytes().Hex("C9 0B 00 00 0A 00 00 00").Bytes();
    withKey.insert(withKey.end(), SeparationRecord.begin(), SeparationRecord.end());
    EXPECT_EQ(dbtest::Serialized(event, 1), withKey);
}

TEST(TimePgmEventArchiveTest, LoadedNumbersGoToTheRowAndTextsThroughTheirSetters)
{
    dbtest::RecordingConnection db;
    const std::string settings256(256, 's');
    const std::string comment51 = std::string(50, 'c') + "X";
    // The separation record under key (3017, 20), with both texts too long: the numbers before
    // them take 60 bytes, and the 256 characters need the 3-byte length form.
    std::vector<BYTE> record = dbtest::ArchiveBytes().Long(3017).Long(20).Bytes();
    record.insert(record.end(), SeparationRecord.begin(), SeparationRecord.begin() + 60);
    record.insert(record.end(), {0xFF, 0x00, 0x01});
    record.insert(record.end(), settings256.begin(), settings256.end());
    const std::vector<BYTE> tail = dbtest::ArchiveBytes().Text(comment51).Short(1).Short(0).Short(2).Double(12.5).Bytes();
    record.insert(record.end(), tail.begin(), tail.end());

    TimePgmEvent loaded(db.Connection());
    loaded.ClearFilter();
    dbtest::LoadSerialized(loaded, record, 1);
    EXPECT_EQ(loaded.GetnIdfMethod(), 3017);
    EXPECT_EQ(loaded.GetnListOrder(), 20);
    EXPECT_EQ(loaded.GetdAbsoluteStop(), 1812.5);
    EXPECT_EQ(loaded.GetPurgeLocation(), 6);
    EXPECT_EQ(loaded.GetTime_m_Unit(), 2);
    EXPECT_EQ(std::string(loaded.GetstrSubclassData()), settings256.substr(0, 255));
    EXPECT_EQ(std::string(loaded.GetszComment()), comment51.substr(0, 50));

    // Only the texts came through setters, so only they filter.
    loaded.DeleteSubsetRows();
    EXPECT_EQ(db.LastStatement(), "DELETE FROM tblTimePgmEvent WHERE strSubclassData = '" + settings256.substr(0, 255) +
                                      "' AND szComment = '" + comment51.substr(0, 50) + "'");
}

TEST(TimePgmEventArchiveTest, SchemaDescriptionNamesTheTableAndItsColumnsWithTheirTypes)
{
    dbtest::RecordingConnection db;
    TimePgmEvent event(db.Connection());
    dbtest::ArchiveBytes expected;
    expected.Text("tblTimePgmEvent").Long(21);
    const std::pair<const char*, int> columns[] = {
        {"nIdfMethod", 1}, {"nListOrder", 1}, {"bSampleTblEntry", 0}, {"BufferLocation", 1}, {"bValid", 0},
        {"CollectionState", 1}, {"dAbsoluteStart", 3}, {"dAbsoluteStop", 3}, {"Duration_m_Unit", 0},
        {"Duration_m_Value", 3}, {"Event", 1}, {"InjectionLocation", 1}, {"PurgeLocation", 1},
        {"RampTime_m_Unit", 0}, {"RampTime_m_Value", 3}, {"strSubclassData", 4}, {"szComment", 4},
        {"Time_m_bStartTime", 0}, {"Time_m_Type", 0}, {"Time_m_Unit", 0}, {"Time_m_Value", 3}};
    for (const auto& [name, type] : columns)
        expected.Text(name).Long(type);
    EXPECT_EQ(dbtest::SchemaDescription(event), expected.Bytes());
}

// ---------------------------------------------------------------------------------------------
// On a database.

using TimePgmEventDatabaseTest = dbtest::PrivateDatabaseTest;

TEST_P(TimePgmEventDatabaseTest, AMethodsProgramLoadsInListOrderAndRowsNeedBothKeys)
{
    TimePgmEvent event(*connection_);
    ASSERT_EQ(event.CreateTable(0, 0), DBERR_SUCCESS);
    for (auto [method, order] : {std::pair{3017, 20}, {3017, 0}, {3018, 5}, {3017, 10}}) {
        event.ClearRow();
        SetSeparation(event);
        event.SetPrimaryKey(method, order);
        ASSERT_EQ(event.AddNewRow(), DBERR_SUCCESS);
    }

    TimePgmEvent program(*connection_);
    program.ClearFilter();
    program.SetnIdfMethod(3017);
    program.OrderBy(TIMEPGMEVENT_nListOrder);
    std::vector<std::int32_t> orders;
    for (DBERR result = program.GetSubsetRows(); result == DBERR_SUCCESS; result = program.GetNextRow())
        orders.push_back(program.GetnListOrder());
    EXPECT_EQ(orders, (std::vector<std::int32_t>{0, 10, 20}));

    EXPECT_EQ(program.GetRow(3017, 5), DBERR_NO_MORE_ROWS); // method 3017 exists, the pair does not
    ASSERT_EQ(program.GetRow(3017, 10), DBERR_SUCCESS);
    EXPECT_STREQ(program.GetstrSubclassData(), SeparationSettings);
    EXPECT_STREQ(program.GetszComment(), "it's a run");
    EXPECT_EQ(program.GetDuration_m_Value(), 1800.0);
}

TEST_P(TimePgmEventDatabaseTest, RowsAreNamedByBothKeysAndEachDifferingColumnIsListed)
{
    DbConnection& other = OtherDatabase();
    ASSERT_TRUE(other.IsOpen());
    DbConnection* mine = connection_.get();
    DbConnection* theirs = &other;
    TimePgmEvent mineEvents(*mine);
    TimePgmEvent theirEvents(*theirs);
    ASSERT_EQ(mineEvents.CreateTable(0, 0), DBERR_SUCCESS);
    ASSERT_EQ(theirEvents.CreateTable(0, 0), DBERR_SUCCESS);
    for (std::int32_t order : {0, 10, 20}) {
        SetSeparation(mineEvents);
        mineEvents.SetnListOrder(order);
        ASSERT_EQ(mineEvents.AddNewRow(), DBERR_SUCCESS);
    }
    // Theirs: the same first row, a second one that differs in two columns, and list order 20
    // only under another method.
    for (auto [method, order] : {std::pair{3017, 0}, {3017, 10}, {3018, 20}}) {
        SetSeparation(theirEvents);
        theirEvents.SetPrimaryKey(method, order);
        if (order == 10) {
            theirEvents.SetdAbsoluteStart(15.0);
            theirEvents.SetszComment("changed");
        }
        ASSERT_EQ(theirEvents.AddNewRow(), DBERR_SUCCESS);
    }

    EXPECT_EQ(dbtest::ComparisonReport(mineEvents, *theirs),
              "********* TimePgmEvent *********\n"
              "Row 3017, 0 --------------------------------\n"
              "Row 3017, 10 --------------------------------\n"
              "dAbsoluteStart: 12.500000, 15.000000\n"
              "szComment: it's a run, changed\n"
              "Row 3017, 20 --------------------------------\n"
              "tblTimePgmEvent(3017, 20) Row Not Exist.\n");
    EXPECT_TRUE(reporter_.errors.empty());
}

ON_EACH_ENGINE(TimePgmEventDatabaseTest);

} // namespace
