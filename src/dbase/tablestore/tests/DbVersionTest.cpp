// The version table: the one class that orders descending, its note blob in the comparison
// report and in its archive, and its real column through ValidizeTheReal.
#include "dbase/tablestore/DbVersion.h"

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dbase/rowbase/tests/ArchiveBytes.h"
#include "dbase/rowbase/tests/ComparisonReport.h"
#include "dbase/rowbase/tests/PrivateDatabase.h"
#include "dbase/rowbase/tests/RecordingConnection.h"
#include "dbase/rowbase/tests/RowArchives.h"
#include "dbase/rowbase/tests/StatementProbe.h"

namespace {

using dbtest::ArchiveBytes;
using Probe = dbtest::StatementProbe<DbVersion>;

const tagTIMESTAMP_STRUCT released = {1997, 9, 18, 0, 0, 0, 0};

DBERR AddVersion(DbVersion& versions, std::int32_t number, double ship, const std::string& note,
                 const tagTIMESTAMP_STRUCT& date = released)
{
    versions.ClearRow();
    versions.SetnVersion(number);
    versions.SetdateRelease(date, 0);
    versions.SetdShipVersion(ship);
    versions.SetstrNote(reinterpret_cast<const unsigned char*>(note.data()), std::int32_t(note.size()));
    return versions.AddNewRow();
}

TEST(DbVersionStatementsTest, OrderByWritesDescAfterEveryColumn)
{
    dbtest::RecordingConnection db;
    Probe versions(db.Connection());
    EXPECT_EQ(versions.OrderByText(), "");
    versions.OrderBy(DBVERSION_nVersion);
    EXPECT_EQ(versions.OrderByText(), " ORDER BY nVersion DESC");
    versions.OrderBy(DBVERSION_dShipVersion);
    EXPECT_EQ(versions.OrderByText(), " ORDER BY nVersion DESC, dShipVersion DESC");
    // A queue of capacity 3 keeps two entries: the oldest goes.
    versions.OrderBy(DBVERSION_dateRelease);
    EXPECT_EQ(versions.OrderByText(), " ORDER BY dShipVersion DESC, dateRelease DESC");
    versions.ClearFilter();
    EXPECT_EQ(versions.OrderByText(), "");
}

TEST(DbVersionStatementsTest, TheNoteTravelsOnlyThroughItsBlobMembers)
{
    dbtest::RecordingConnection db;
    Probe versions(db.Connection());
    versions.SetnVersion(19000);
    versions.SetdateRelease({1999, 8, 11, 10, 34, 57, 0}, 0);
    versions.SetdShipVersion(1.0);
    EXPECT_EQ(versions.ColumnsText(), "nVersion, dateRelease, dShipVersion");
    EXPECT_EQ(versions.RowValuesText(), "(19000, {ts '8-11-1999 10:34:57'}, 1.0000000000000000e+00)");
    EXPECT_EQ(versions.UpdateClauseText(0),
              "dateRelease = {ts '8-11-1999 10:34:57'}, dShipVersion = 1.0000000000000000e+00");
    versions.CreateTable(0, 0);
    EXPECT_EQ(db.LastStatement(), "CREATE TABLE tblVersion (nVersion INTEGER, dateRelease DATETIME, "
                                  "dShipVersion DOUBLE, strNote INTEGER,  PRIMARY KEY (nVersion))");
}

TEST(DbVersionStatementsTest, AShipVersionThatIsNoNumberIsWrittenAsZeroAndAnInfiniteOneAsTheLimit)
{
    dbtest::RecordingConnection db;
    Probe versions(db.Connection());
    versions.SetnVersion(1000);
    versions.SetdateRelease(released, 0);
    versions.SetdShipVersion(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(versions.RowValuesText(), "(1000, {ts '9-18-1997  0:00:00'}, 0.0000000000000000e+00)");
    // -1e37 is not exact in binary: "%.16e" shows the nearest double.
    versions.SetdShipVersion(-std::numeric_limits<double>::infinity());
    EXPECT_EQ(versions.UpdateClauseText(0),
              "dateRelease = {ts '9-18-1997  0:00:00'}, dShipVersion = -9.9999999999999995e+36");
}

TEST(DbVersionArchiveTest, SerializeWritesVersionDateShipVersionAndNote)
{
    dbtest::RecordingConnection db;
    DbVersion versions(db.Connection());
    versions.SetnVersion(1000);
    versions.SetdateRelease({1997, 9, 18, 13, 14, 15, 0}, 0);
    versions.SetdShipVersion(0.5);
    const std::string note = "Version support added -- Version 0.1";
    versions.SetstrNote(reinterpret_cast<const unsigned char*>(note.data()), std::int32_t(note.size()));
    ArchiveBytes expected;
    expected.Long(1000).Short(1997).Short(9).Short(18).Short(13).Short(14).Short(15).Long(0);
    expected.Double(0.5).Long(std::int32_t(note.size()));
    std::vector<BYTE> bytes = expected.Bytes();
    bytes.insert(bytes.end(), note.begin(), note.end());
    EXPECT_EQ(dbtest::Serialized(versions, 1), bytes);

    DbVersion loaded(db.Connection());
    dbtest::LoadSerialized(loaded, bytes, 1);
    EXPECT_EQ(dbtest::Serialized(loaded, 1), bytes);
    // Without the key the row starts with the date.
    EXPECT_EQ(std::vector<BYTE>(bytes.begin() + 4, bytes.end()), dbtest::Serialized(versions, 0));
}

TEST(DbVersionArchiveTest, AnEmptyNoteHasLengthZeroAndIsNotCopied)
{
    dbtest::RecordingConnection db;
    DbVersion versions(db.Connection());
    ASSERT_EQ(versions.SetstrNote(nullptr, 0), DBERR_SUCCESS);
    EXPECT_EQ(versions.GetstrNoteLength(), 0);
    unsigned char buffer[4] = {7, 7, 7, 7};
    EXPECT_EQ(versions.GetstrNote(buffer), DBERR_NO_MORE_ROWS);
    EXPECT_EQ(buffer[0], 7);
}

class DbVersionDatabaseTest : public dbtest::PrivateDatabaseTest {};

TEST_P(DbVersionDatabaseTest, OrderByVersionListsTheNewestFirst)
{
    DbVersion versions(*connection_);
    ASSERT_EQ(versions.CreateTable(0, 0), DBERR_SUCCESS);
    for (std::int32_t number : {3000, 1000, 5000})
        ASSERT_EQ(AddVersion(versions, number, 0.5, "note " + std::to_string(number)), DBERR_SUCCESS);

    DbVersion newest(*connection_);
    newest.OrderBy(DBVERSION_nVersion);
    std::vector<std::int32_t> order;
    for (DBERR read = newest.GetSubsetRows(); read == DBERR_SUCCESS; read = newest.GetNextRow())
        order.push_back(newest.GetnVersion());
    EXPECT_EQ(order, (std::vector<std::int32_t>{5000, 3000, 1000}));

    // The key order of GetAllRows stays ascending.
    order.clear();
    for (DBERR read = newest.GetAllRows(1); read == DBERR_SUCCESS; read = newest.GetNextRow())
        order.push_back(newest.GetnVersion());
    EXPECT_EQ(order, (std::vector<std::int32_t>{1000, 3000, 5000}));
}

TEST_P(DbVersionDatabaseTest, AnEmptyTableEndsTheFirstFetch)
{
    DbVersion versions(*connection_);
    ASSERT_EQ(versions.CreateTable(0, 0), DBERR_SUCCESS);
    versions.Exclude(DBVERSION_strNote);
    versions.OrderBy(DBVERSION_nVersion);
    EXPECT_EQ(versions.GetSubsetRows(), DBERR_NO_MORE_ROWS);
}

ON_EACH_ENGINE(DbVersionDatabaseTest);

TEST(DbVersionCompareTest, TheReportListsDatesShipVersionsNotesAndMissingRows)
{
    auto mine = dbtest::PrivateDatabase::Sqlite("versions-mine");
    auto theirs = dbtest::PrivateDatabase::Sqlite("versions-theirs");
    auto myConnection = mine->Connect(nullptr);
    auto theirConnection = theirs->Connect(nullptr);
    DbVersion myVersions(*myConnection);
    DbVersion theirVersions(*theirConnection);
    ASSERT_EQ(myVersions.CreateTable(0, 0), DBERR_SUCCESS);
    ASSERT_EQ(theirVersions.CreateTable(0, 0), DBERR_SUCCESS);
    ASSERT_EQ(AddVersion(myVersions, 1000, 0.5, "0123456789"), DBERR_SUCCESS);
    ASSERT_EQ(AddVersion(theirVersions, 1000, 1.0, "012x45678901", {1997, 9, 19, 0, 0, 0, 0}), DBERR_SUCCESS);
    ASSERT_EQ(AddVersion(myVersions, 2000, 0.5, "same"), DBERR_SUCCESS);
    ASSERT_EQ(AddVersion(myVersions, 3000, 0.5, "same"), DBERR_SUCCESS);
    ASSERT_EQ(AddVersion(theirVersions, 3000, 0.5, "same"), DBERR_SUCCESS);

    EXPECT_EQ(dbtest::ComparisonReport(myVersions, *theirConnection),
              "********* DbVersion *********\n"
              "Row 1000 --------------------------------\n"
              "dateRelease: times differ.\n"
              "dShipVersion: 0.500000, 1.000000\n"
              "strNote sizes differ 10, 12.\n"
              "Differing bytes (offsets):3 \n"
              "Row 2000 --------------------------------\n"
              "tblVersion(2000) Row Not Exist.\n"
              "Row 3000 --------------------------------\n"
              "strNote sizes same.\n"
              "Differing bytes (offsets):\n");
}

} // namespace
