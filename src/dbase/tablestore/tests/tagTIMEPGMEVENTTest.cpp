// The three enumeration name tables (event kinds, collection states, sample-sequence codes): the
// rows a new database gets, and what the schema upgrade and archives see of them.
#include "dbase/tablestore/tagTIMEPGMEVENT.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "dbase/rowbase/tests/ArchiveBytes.h"
#include "dbase/rowbase/tests/PrivateDatabase.h"
#include "dbase/rowbase/tests/RecordingConnection.h"
#include "dbase/rowbase/tests/RowArchives.h"
#include "dbase/tablestore/SAMPLESEQUENCE.h"
#include "dbase/tablestore/tagCOLLECTIONSTATE.h"

namespace {

using Names = std::vector<std::pair<std::int32_t, std::string>>;

// Every row of the table in code order.
template <typename Table, typename Column, typename Code, typename Name>
Names AllRows(Table& table, Column codeColumn, Code code, Name name)
{
    Names rows;
    table.ClearFilter();
    table.OrderBy(codeColumn);
    for (DBERR result = table.GetSubsetRows(); result == DBERR_SUCCESS; result = table.GetNextRow())
        rows.emplace_back((table.*code)(), (table.*name)());
    return rows;
}

// The rows a new table of the class holds once its seed rows are in, in code order.
template <typename Table, typename Column, typename Code, typename Name>
Names SeededRows(Table& table, Column codeColumn, Code code, Name name)
{
    EXPECT_EQ(table.CreateTable(0, 0), DBERR_SUCCESS);
    EXPECT_EQ(table.InsertSeedRows(), DBERR_SUCCESS);
    return AllRows(table, codeColumn, code, name);
}

using EnumerationNamesTest = dbtest::PrivateDatabaseTest;

TEST_P(EnumerationNamesTest, NewDatabaseHoldsTheNameOfEveryCode)
{
    tagTIMEPGMEVENT events(*connection_);
    EXPECT_EQ(SeededRows(events, TAGTIMEPGMEVENT_nIdEvent, &tagTIMEPGMEVENT::GetnIdEvent,
                         &tagTIMEPGMEVENT::GettagTIMEPGMEVENT),
              (Names{{0, "TPE_NULL"},           {1, "TPE_SEPARATE"},     {2, "TPE_INJECT"},
                     {3, "TPE_SAMPLETEMP"},     {4, "TPE_CAPTEMP"},      {5, "TPE_CAPTEMPWAIT"},
                     {6, "TPE_GALVOALIGN"},     {7, "TPE_GALVOTEMP"},    {8, "TPE_CAPPURGE"},
                     {9, "TPE_MANIFOLDPURGE"},  {10, "TPE_MANIFOLDFILL"}, {11, "TPE_CAPFILL"},
                     {12, "TPE_DETECTOR"},      {13, "TPE_DATASTORAGE"}, {14, "TPE_DATACOLLECTION"},
                     {15, "TPE_PAUSE"},         {16, "TPE_END"},         {17, "TPE_TRAY_MOVE"},
                     {18, "TPE_VOLTAGE"},       {19, "TPE_TRAY_LIFT"},   {20, "TPE_DENATUREFAN"}}));

    tagCOLLECTIONSTATE states(*connection_);
    EXPECT_EQ(SeededRows(states, TAGCOLLECTIONSTATE_EVALUE, &tagCOLLECTIONSTATE::GetEVALUE,
                         &tagCOLLECTIONSTATE::GetCOLLECTIONSTATE),
              (Names{{0, "UNDEFINED"}, {1, "PRE_START"}, {2, "PRE_COLLECTION"}, {3, "DURING_COLLECTION"},
                     {4, "POST_COLLECTION"}, {5, "POST_RUN"}}));

    // Codes 0 and 1 share their name.
    SAMPLESEQUENCE codes(*connection_);
    EXPECT_EQ(SeededRows(codes, SAMPLESEQUENCE_nID_SAMPLE_SEQUENCE, &SAMPLESEQUENCE::GetnID_SAMPLE_SEQUENCE,
                         &SAMPLESEQUENCE::GetstrName),
              (Names{{0, "SAMPLE_START"}, {1, "SAMPLE_START"}, {2, "SAMPLE_REPEAT_SET_START"},
                     {3, "SAMPLE_REPEAT_START"}, {4, "SAMPLE_REPEAT_END"}, {5, "SAMPLE_REPEAT_SET_END"},
                     {6, "SAMPLE_END"}, {7, "SAMPLE_SET_END"}}));
}

TEST_P(EnumerationNamesTest, TheUpgradeCheckFindsTheLastEventKindAndTheNextCodeIs21)
{
    tagTIMEPGMEVENT events(*connection_);
    ASSERT_EQ(events.CreateTable(0, 0), DBERR_SUCCESS);
    ASSERT_EQ(events.InsertSeedRows(), DBERR_SUCCESS);
    ASSERT_EQ(events.GetRow(20), DBERR_SUCCESS);
    EXPECT_STREQ(events.GettagTIMEPGMEVENT(), "TPE_DENATUREFAN");
    // Claiming the next code leaves a row with a blank name behind.
    EXPECT_EQ(events.NcAutonumbernIdEvent(), 21);
    ASSERT_EQ(events.GetRow(21), DBERR_SUCCESS);
    EXPECT_STREQ(events.GettagTIMEPGMEVENT(), "");
}

TEST_P(EnumerationNamesTest, SeedRowsGoInWholeOrNotAtAll)
{
    tagCOLLECTIONSTATE states(*connection_);
    ASSERT_EQ(states.CreateTable(0, 0), DBERR_SUCCESS);
    states.ClearRow();
    states.SetPrimaryKey(3);
    states.SetCOLLECTIONSTATE("taken");
    ASSERT_EQ(states.AddNewRow(), DBERR_SUCCESS);
    reporter_.errors.clear();

    EXPECT_EQ(states.InsertSeedRows(), DBERR_UPDATE_FAILED); // code 3 is taken
    EXPECT_EQ(reporter_.errors.size(), 1u);
    EXPECT_EQ(AllRows(states, TAGCOLLECTIONSTATE_EVALUE, &tagCOLLECTIONSTATE::GetEVALUE,
                      &tagCOLLECTIONSTATE::GetCOLLECTIONSTATE),
              (Names{{3, "taken"}}));
}

ON_EACH_ENGINE(EnumerationNamesTest);

TEST(EnumerationNamesArchiveTest, AnInitialRowIsTheCodeAndTheCountedName)
{
    dbtest::RecordingConnection db;
    tagTIMEPGMEVENT events(db.Connection());
    events.SetPrimaryKey(20);
    events.SettagTIMEPGMEVENT("TPE_DENATUREFAN");
    EXPECT_EQ(dbtest::Serialized(events, 1),
              dbtest::ArchiveBytes().Hex("14 00 00 00 0F").Hex("54 50 45 5F 44 45 4E 41 54 55 52 45 46 41 4E").Bytes());

    // A name longer than the column keeps its first 30 characters, also when read from an archive.
    const std::string name31 = std::string(30, 'N') + "X";
    tagTIMEPGMEVENT loaded(db.Connection());
    dbtest::LoadSerialized(loaded, dbtest::ArchiveBytes().Long(21).Text(name31).Bytes(), 1);
    EXPECT_EQ(loaded.GetnIdEvent(), 21);
    EXPECT_EQ(std::string(loaded.GettagTIMEPGMEVENT()), name31.substr(0, 30));
}

} // namespace
