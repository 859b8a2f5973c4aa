// The older layout of tblSample next to the current one: SampleOld creates the current table,
// writes and reads its own seven columns in it, and reports under the table's own title.
#include "dbase/tablestore/SampleOld.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dbase/rowbase/tests/ArchiveBytes.h"
#include "dbase/rowbase/tests/ComparisonReport.h"
#include "dbase/rowbase/tests/PrivateDatabase.h"
#include "dbase/rowbase/tests/RecordingConnection.h"
#include "dbase/rowbase/tests/RowArchives.h"
#include "dbase/tablestore/Sample.h"

namespace {

const unsigned char Settings[] = {0x10, 0x20, 0x30, 0x40};

template <typename Table>
void SetSample(Table& sample, std::int32_t column, std::int32_t methodSet, const char* name)
{
    sample.ClearRow();
    sample.SetPrimaryKey(column, methodSet);
    sample.SetnIdfAnalysisParameters(1002);
    sample.SetnIdfColorCalib(11001);
    sample.SetnIdfMobilityCalib(11002);
    sample.SetszSampleName(name);
}

using SampleOldDatabaseTest = dbtest::PrivateDatabaseTest;

TEST_P(SampleOldDatabaseTest, CreatesTheCurrentLayoutAndItsRowsReadBackThroughSample)
{
    SampleOld old(*connection_);
    ASSERT_EQ(old.CreateTable(0, 0), DBERR_SUCCESS);
    Sample current(*connection_);

    // The current layout: a row with a subject goes in and comes back.
    SetSample(current, 0, 17, "ladder");
    current.SetstrSubjectID("subject 4");
    ASSERT_EQ(current.SetblobNonKeyData(Settings, sizeof Settings), DBERR_SUCCESS);
    ASSERT_EQ(current.AddNewRow(), DBERR_SUCCESS);

    // A row of an old archive leaves the subject without a value; Sample reads it as empty.
    SetSample(old, 1, 17, "it's sample 1");
    ASSERT_EQ(old.SetblobNonKeyData(Settings, sizeof Settings), DBERR_SUCCESS);
    ASSERT_EQ(old.AddNewRow(), DBERR_SUCCESS);

    ASSERT_EQ(current.GetRow(0, 17), DBERR_SUCCESS);
    EXPECT_STREQ(current.GetstrSubjectID(), "subject 4");
    ASSERT_EQ(current.GetRow(1, 17), DBERR_SUCCESS);
    EXPECT_STREQ(current.GetstrSubjectID(), "");
    EXPECT_STREQ(current.GetszSampleName(), "it's sample 1");
    EXPECT_EQ(current.GetnIdfAnalysisParameters(), 1002);
    EXPECT_EQ(current.GetnIdfColorCalib(), 11001);
    EXPECT_EQ(current.GetnIdfMobilityCalib(), 11002);
    ASSERT_EQ(current.GetblobNonKeyDataLength(), std::int32_t(sizeof Settings));
    std::vector<unsigned char> bytes(sizeof Settings);
    EXPECT_EQ(current.GetblobNonKeyData(bytes.data()), DBERR_SUCCESS);
    EXPECT_EQ(bytes, std::vector<unsigned char>(std::begin(Settings), std::end(Settings)));

    ASSERT_EQ(old.GetRow(0, 17), DBERR_SUCCESS);
    EXPECT_STREQ(old.GetszSampleName(), "ladder");
}

TEST_P(SampleOldDatabaseTest, RefusesToCreateWhileAFetchIsOpen)
{
    SampleOld old(*connection_);
    ASSERT_EQ(old.CreateTable(0, 0), DBERR_SUCCESS);
    for (std::int32_t column : {0, 1}) {
        SetSample(old, column, 17, "s");
        ASSERT_EQ(old.AddNewRow(), DBERR_SUCCESS);
    }
    ASSERT_EQ(old.GetAllRows(0), DBERR_SUCCESS);
    EXPECT_EQ(old.CreateTable(0, 0), DBERR_BUSY);
    EXPECT_EQ(old.EndFetch(), DBERR_SUCCESS);
}

TEST(SampleOldStatementTest, CreateTableWritesTheCurrentLayout)
{
    dbtest::RecordingConnection db;
    SampleOld old(db.Connection());
    EXPECT_EQ(old.CreateTable(0, 0), DBERR_UPDATE_FAILED);
    const std::string created = db.LastStatement();
    Sample current(db.Connection());
    current.CreateTable(0, 0);
    EXPECT_EQ(created, db.LastStatement());
    EXPECT_EQ(created, "CREATE TABLE tblSample (nCol INTEGER, nIdfMethodSet INTEGER, blobNonKeyData INTEGER, "
                       "nIdfAnalysisParameters INTEGER, nIdfColorCalib INTEGER, nIdfMobilityCalib INTEGER, "
                       "strSubjectID CHAR(128), szSampleName CHAR(128),  PRIMARY KEY (nCol, nIdfMethodSet))");

    // Its rows keep to its own seven columns.
    SetSample(old, 2, 17, "s");
    old.AddNewRow();
    EXPECT_EQ(db.LastStatement(), "INSERT INTO tblSample (nCol, nIdfMethodSet, nIdfAnalysisParameters, "
                                  "nIdfColorCalib, nIdfMobilityCalib, szSampleName) VALUES (2, 17, 1002, 11001, "
                                  "11002, 's')");
}

TEST(SampleOldArchiveTest, RecordIsSamplesWithoutTheSubject)
{
    dbtest::RecordingConnection db;
    Sample current(db.Connection());
    SampleOld old(db.Connection());
    SetSample(current, 2, 17, "ladder");
    current.SetstrSubjectID("subject 4");
    SetSample(old, 2, 17, "ladder");

    const std::vector<BYTE> numbers = dbtest::ArchiveBytes().Long(0).Long(1002).Long(11001).Long(11002).Bytes();
    std::vector<BYTE> expected = numbers; // empty blob, then the three ids
    dbtest::ArchiveBytes texts;
    texts.Text("subject 4").Text("ladder");
    expected.insert(expected.end(), texts.Bytes().begin(), texts.Bytes().end());
    EXPECT_EQ(dbtest::Serialized(current, 0), expected);

    expected = numbers;
    const std::vector<BYTE> name = dbtest::ArchiveBytes().Text("ladder").Bytes();
    expected.insert(expected.end(), name.begin(), name.end());
    EXPECT_EQ(dbtest::Serialized(old, 0), expected);

    // Restoring an old archive: SampleOld reads the record under the new key.
    SampleOld restored(db.Connection());
    restored.SetPrimaryKey(5, 40);
    dbtest::LoadSerialized(restored, expected, 0);
    EXPECT_EQ(restored.GetnCol(), 5);
    EXPECT_EQ(restored.GetnIdfMethodSet(), 40);
    EXPECT_EQ(restored.GetnIdfMobilityCalib(), 11002);
    EXPECT_STREQ(restored.GetszSampleName(), "ladder");
}

TEST_P(SampleOldDatabaseTest, ReportCarriesTheTitleOfTheTablesCurrentClass)
{
    DbConnection& other = OtherDatabase();
    ASSERT_TRUE(other.IsOpen());
    DbConnection* mine = connection_.get();
    DbConnection* theirs = &other;
    SampleOld myRows(*mine);
    SampleOld theirRows(*theirs);
    ASSERT_EQ(myRows.CreateTable(0, 0), DBERR_SUCCESS);
    ASSERT_EQ(theirRows.CreateTable(0, 0), DBERR_SUCCESS);
    const unsigned char otherSettings[] = {0x10, 0x21, 0x30};
    SetSample(myRows, 0, 17, "ladder");
    ASSERT_EQ(myRows.SetblobNonKeyData(Settings, sizeof Settings), DBERR_SUCCESS);
    ASSERT_EQ(myRows.AddNewRow(), DBERR_SUCCESS);
    SetSample(myRows, 1, 17, "only here");
    ASSERT_EQ(myRows.AddNewRow(), DBERR_SUCCESS);
    SetSample(theirRows, 0, 17, "ladder 2");
    theirRows.SetnIdfColorCalib(0);
    ASSERT_EQ(theirRows.SetblobNonKeyData(otherSettings, sizeof otherSettings), DBERR_SUCCESS);
    ASSERT_EQ(theirRows.AddNewRow(), DBERR_SUCCESS);

    Sample myCurrent(*mine);
    const std::string expectedStart = "********* Sample *********\n";
    EXPECT_EQ(dbtest::ComparisonReport(myRows, *theirs),
              expectedStart +
                  "Row 0, 17 --------------------------------\n"
                  "blobNonKeyData sizes differ 4, 3.\n"
                  "Differing bytes (offsets):1 \n"
                  "nIdfColorCalib: 11001, 0\n"
                  "szSampleName: ladder, ladder 2\n"
                  "Row 1, 17 --------------------------------\n"
                  "tblSample(1, 17) Row Not Exist.\n");
    EXPECT_TRUE(dbtest::ComparisonReport(myCurrent, *theirs).starts_with(expectedStart));
    EXPECT_TRUE(reporter_.errors.empty());
}

ON_EACH_ENGINE(SampleOldDatabaseTest);

} // namespace
