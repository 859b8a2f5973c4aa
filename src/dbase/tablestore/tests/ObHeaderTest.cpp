// The object header table: its statements, its two archive layouts with the old-archive flag,
// and the road of a new header through a database.
#include "dbase/tablestore/ObHeader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dbase/rowbase/tests/ArchiveBytes.h"
#include "dbase/rowbase/tests/PrivateDatabase.h"
#include "dbase/rowbase/tests/RecordingConnection.h"
#include "dbase/rowbase/tests/RowArchives.h"
#include "dbase/rowbase/tests/StatementProbe.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"

namespace {

using dbtest::ArchiveBytes;
using Probe = dbtest::StatementProbe<ObHeader>;

const tagTIMESTAMP_STRUCT lastEdit = {1999, 8, 11, 10, 34, 57, 0};
const std::vector<BYTE> headerData = {0x01, 0x00, 0xFE};

void FillHeader(ObHeader& header)
{
    header.SetnIdObHeader(12);
    header.SetbIsArchived(1);
    header.SetdateLastEdit(lastEdit, 0);
    header.SetnIdfCOM_Type(3001);
    header.SetnIdfProjectCreated(1);
    header.SetnIdfProjectLastEdit(2);
    header.SetObAttrFlags(8);
    header.SetstrBarcode("BC-7");
    header.SetstrObName("O'Neil");
    header.SetstrSubclassData("0");
    header.SetstrSubjectID("S1");
    ASSERT_EQ(header.SetblobNonKeyData(headerData.data(), std::int32_t(headerData.size())), DBERR_SUCCESS);
}

std::string Blob(ObHeader& header)
{
    std::vector<unsigned char> bytes(std::size_t(header.GetblobNonKeyDataLength()));
    if (bytes.empty() || header.GetblobNonKeyData(bytes.data()) != DBERR_SUCCESS)
        return {};
    return std::string(bytes.begin(), bytes.end());
}

bool SameTime(const tagTIMESTAMP_STRUCT& a, const tagTIMESTAMP_STRUCT& b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
           a.second == b.second && a.fraction == b.fraction;
}

TEST(ObHeaderStatementsTest, RowValuesKeyAndSetItemsInColumnOrder)
{
    dbtest::RecordingConnection db;
    Probe header(db.Connection());
    FillHeader(header);
    EXPECT_EQ(header.RowValuesText(),
              "(12, 1, {ts '8-11-1999 10:34:57'}, 3001, 1, 2, 8, 'BC-7', 'O''Neil', '0', 'S1')");
    EXPECT_EQ(header.WherePrimaryKeyText(), " WHERE nIdObHeader = 12");
    EXPECT_EQ(header.UpdateClauseText(0),
              "bIsArchived = 1, dateLastEdit = {ts '8-11-1999 10:34:57'}, nIdfCOM_Type = 3001, "
              "nIdfProjectCreated = 1, nIdfProjectLastEdit = 2, ObAttrFlags = 8, strBarcode = 'BC-7', "
              "strObName = 'O''Neil', strSubclassData = '0', strSubjectID = 'S1'");
    EXPECT_EQ(header.ColumnsText(),
              "nIdObHeader, bIsArchived, dateLastEdit, nIdfCOM_Type, nIdfProjectCreated, nIdfProjectLastEdit, "
              "ObAttrFlags, strBarcode, strObName, strSubclassData, strSubjectID");
}

TEST(ObHeaderStatementsTest, CreateTableListsTheColumnsInRowOrder)
{
    dbtest::RecordingConnection db;
    ObHeader header(db.Connection());
    header.CreateTable(0, 0);
    EXPECT_EQ(db.LastStatement(),
              "CREATE TABLE tblObHeader (nIdObHeader INTEGER, bIsArchived SMALLINT, blobNonKeyData INTEGER, "
              "dateLastEdit DATETIME, nIdfCOM_Type INTEGER, nIdfProjectCreated INTEGER, nIdfProjectLastEdit INTEGER, "
              "ObAttrFlags INTEGER, strBarcode CHAR(128), strObName CHAR(128), strSubclassData CHAR(255), "
              "strSubjectID CHAR(128),  PRIMARY KEY (nIdObHeader))");
    header.CreateTable(1024, 1024);
    EXPECT_NE(db.LastStatement().find("PRIMARY KEY (nIdObHeader)) STORAGE(INITIAL 1024K NEXT 1024K PCTINCREASE 0)"),
              std::string::npos);
}

TEST(ObHeaderStatementsTest, AFilterOnTheEditTimeSelectsAValueOrARange)
{
    dbtest::RecordingConnection db;
    Probe header(db.Connection());
    header.SetdateLastEdit(lastEdit, 0);
    EXPECT_EQ(header.WhereSubsetText(),
              " WHERE dateLastEdit >= {ts '8-11-1999 10:34:57'} AND dateLastEdit <= {ts '8-11-1999 10:34:57'}");
    header.ClearFilter();
    header.SetdateLastEdit({1999, 1, 2, 3, 4, 5, 0}, 0);
    header.SetdateLastEdit(lastEdit, 1);
    header.SetnIdfCOM_Type(3001);
    EXPECT_EQ(header.WhereSubsetText(),
              " WHERE dateLastEdit >= {ts '1-2-1999  3:04:05'} AND dateLastEdit <= {ts '8-11-1999 10:34:57'}"
              " AND nIdfCOM_Type = 3001");
    EXPECT_TRUE(SameTime(header.GetdateLastEdit(), lastEdit));
}

TEST(ObHeaderStatementsTest, TextSettersKeepTheColumnWidth)
{
    dbtest::RecordingConnection db;
    ObHeader header(db.Connection());
    header.SetstrSubclassData(std::string(256, 's').c_str());
    EXPECT_EQ(std::string(header.GetstrSubclassData()), std::string(255, 's'));
    header.SetstrObName(std::string(129, 'n').c_str());
    EXPECT_EQ(std::string(header.GetstrObName()), std::string(128, 'n'));
    header.SetstrBarcode(std::string(128, 'b').c_str());
    EXPECT_EQ(std::string(header.GetstrBarcode()), std::string(128, 'b'));
}

// The current layout, as Serialize writes it.
ArchiveBytes CurrentLayout(bool withKey)
{
    ArchiveBytes bytes;
    if (withKey)
        bytes.Long(12);
    bytes.Short(1).Long(3).Hex("01 00 FE");
    bytes.Time(lastEdit);
    bytes.Long(3001).Long(1).Long(2).Long(8).Text("BC-7").Text("O'Neil").Text("0").Text("S1");
    return bytes;
}

// The older layout: no bar code, no subject ID.
ArchiveBytes OlderLayout(bool withKey, std::int16_t archived)
{
    ArchiveBytes bytes;
    if (withKey)
        bytes.Long(44);
    bytes.Short(archived).Long(0);
    bytes.Time(lastEdit);
    bytes.Long(1007).Long(1).Long(3).Long(4).Text("Template A").Text("sub");
    return bytes;
}

TEST(ObHeaderArchiveTest, SerializeWritesTheCurrentLayoutInRowOrder)
{
    dbtest::RecordingConnection db;
    ObHeader header(db.Connection());
    FillHeader(header);
    EXPECT_EQ(dbtest::Serialized(header, 1), CurrentLayout(true).Bytes());
    EXPECT_EQ(dbtest::Serialized(header, 0), CurrentLayout(false).Bytes());
}

TEST(ObHeaderArchiveTest, SerializeReadsTheOlderLayoutAndKeepsBarcodeAndSubject)
{
    dbtest::RecordingConnection db;
    ObHeader header(db.Connection());
    header.SetstrBarcode("kept");
    dbtest::LoadSerialized(header, OlderLayout(true, 1).Bytes(), 1);
    EXPECT_EQ(header.GetnIdObHeader(), 44);
    EXPECT_EQ(header.GetbIsArchived(), 1);
    EXPECT_EQ(header.GetblobNonKeyDataLength(), 0);
    EXPECT_TRUE(SameTime(header.GetdateLastEdit(), lastEdit));
    EXPECT_EQ(header.GetnIdfCOM_Type(), 1007);
    EXPECT_EQ(header.GetnIdfProjectCreated(), 1);
    EXPECT_EQ(header.GetnIdfProjectLastEdit(), 3);
    EXPECT_EQ(header.GetObAttrFlags(), 4);
    EXPECT_STREQ(header.GetstrObName(), "Template A");
    EXPECT_STREQ(header.GetstrSubclassData(), "sub");
    EXPECT_STREQ(header.GetstrBarcode(), "kept");
    EXPECT_STREQ(header.GetstrSubjectID(), " ");
}

TEST(ObHeaderArchiveTest, TheSchemaDescriptionNamesTheTwelveColumnsInColumnOrder)
{
    dbtest::RecordingConnection db;
    ObHeader header(db.Connection());
    ArchiveBytes expected;
    expected.Text("tblObHeader").Long(12);
    expected.Text("nIdObHeader").Long(1).Text("bIsArchived").Long(0).Text("dateLastEdit").Long(5);
    expected.Text("nIdfCOM_Type").Long(1).Text("nIdfProjectCreated").Long(1).Text("nIdfProjectLastEdit").Long(1);
    expected.Text("ObAttrFlags").Long(1).Text("strBarcode").Long(4).Text("strObName").Long(4);
    expected.Text("strSubclassData").Long(4).Text("strSubjectID").Long(4).Text("blobNonKeyData").Long(6);
    const std::vector<BYTE> description = dbtest::SchemaDescription(header);
    EXPECT_EQ(description, expected.Bytes());
    // Read as a 16-bit value, its first two bytes are neither 0 nor 1.
    ASSERT_GE(description.size(), 2u);
    EXPECT_EQ(description[0] | description[1] << 8, 29707);
}

// Loads description-or-row and then a schema-conforming row from one archive; the last four
// bytes of the archive tell what the loading left unread.
struct Loaded {
    bool described = false;
    DBERR conforming = DBERR_UPDATE_FAILED;
    std::int32_t next = 0;
};

Loaded Load(ObHeader& header, const std::vector<BYTE>& first, const std::vector<BYTE>& second)
{
    std::vector<BYTE> bytes = first;
    bytes.insert(bytes.end(), second.begin(), second.end());
    const std::vector<BYTE> sentinel = ArchiveBytes().Long(0x5A5A5A5A).Bytes();
    bytes.insert(bytes.end(), sentinel.begin(), sentinel.end());
    platform::MemFile file(bytes);
    platform::Archive archive(file, platform::Archive::load);
    Loaded loaded;
    loaded.described = header.SerializeSchemaDescription(archive);
    loaded.conforming = header.SchemaConformingSerialize(archive);
    archive >> loaded.next;
    return loaded;
}

class ObHeaderOlderRowTest : public ::testing::TestWithParam<std::int16_t> {};

TEST_P(ObHeaderOlderRowTest, ABareOlderRowLoadsInPlaceOfADescription)
{
    dbtest::RecordingConnection db;
    ObHeader header(db.Connection());
    const Loaded loaded = Load(header, OlderLayout(false, GetParam()).Bytes(), {});
    EXPECT_TRUE(loaded.described);
    EXPECT_EQ(loaded.conforming, DBERR_SUCCESS);
    EXPECT_EQ(loaded.next, 0x5A5A5A5A) << "the schema-conforming read must read nothing";
    EXPECT_EQ(header.GetbIsArchived(), GetParam());
    EXPECT_EQ(header.GetnIdfCOM_Type(), 1007);
    EXPECT_STREQ(header.GetstrObName(), "Template A");
    EXPECT_STREQ(header.GetstrSubclassData(), "sub");
}

INSTANTIATE_TEST_SUITE_P(ArchivedFlag, ObHeaderOlderRowTest, ::testing::Values(std::int16_t(0), std::int16_t(1)));

TEST(ObHeaderArchiveTest, ADescribedRowLoadsThroughTheDescriptionAgainAfterAnOlderRow)
{
    dbtest::RecordingConnection db;
    ObHeader source(db.Connection());
    FillHeader(source);
    const std::vector<BYTE> description = dbtest::SchemaDescription(source);
    const std::vector<BYTE> row = dbtest::SchemaConforming(source);

    ObHeader header(db.Connection());
    Load(header, OlderLayout(false, 0).Bytes(), {});
    const Loaded loaded = Load(header, description, row);
    EXPECT_TRUE(loaded.described);
    EXPECT_EQ(loaded.conforming, DBERR_SUCCESS);
    EXPECT_EQ(loaded.next, 0x5A5A5A5A);
    EXPECT_EQ(dbtest::SchemaConforming(header), row);
    EXPECT_EQ(Blob(header), std::string("\x01\x00\xFE", 3));
    EXPECT_STREQ(header.GetstrBarcode(), "BC-7");
    EXPECT_STREQ(header.GetstrSubjectID(), "S1");
}

TEST(ObHeaderArchiveTest, ADescriptionOfAnotherTableIsRefused)
{
    dbtest::RecordingConnection db;
    ObHeader header(db.Connection());
    const Loaded loaded = Load(header, ArchiveBytes().Text("tblObjTable").Long(2).Bytes(), {});
    EXPECT_FALSE(loaded.described);
}

class ObHeaderDatabaseTest : public dbtest::PrivateDatabaseTest {};

TEST_P(ObHeaderDatabaseTest, ANewHeaderIsClaimedFilledAndReadBack)
{
    ObHeader header(*connection_);
    ASSERT_EQ(header.CreateTable(0, 0), DBERR_SUCCESS);
    const std::int32_t id = header.NcAutonumbernIdObHeader();
    ASSERT_EQ(id, 1);
    FillHeader(header);
    header.SetnIdObHeader(id);
    ASSERT_EQ(header.UpdateRow(), DBERR_SUCCESS);
    EXPECT_EQ(header.NcAutonumbernIdObHeader(), 2);

    ObHeader reader(*connection_);
    ASSERT_EQ(reader.GetRow(id), DBERR_SUCCESS);
    ObHeader expected(*connection_);
    FillHeader(expected);
    expected.SetnIdObHeader(id);
    EXPECT_EQ(dbtest::SchemaConforming(reader), dbtest::SchemaConforming(expected));
    EXPECT_EQ(reader.GetRow(99), DBERR_NO_MORE_ROWS);

    // Only the included columns are read, and an excluded blob is not.
    ObHeader list(*connection_);
    list.ExcludeAll();
    list.Include(OBHEADER_nIdObHeader);
    list.Include(OBHEADER_strObName);
    list.SetnIdfCOM_Type(3001);
    ASSERT_EQ(list.GetSubsetRows(), DBERR_SUCCESS);
    EXPECT_EQ(list.GetnIdObHeader(), id);
    EXPECT_STREQ(list.GetstrObName(), "O'Neil");
    EXPECT_EQ(list.GetnIdfCOM_Type(), 0);
    EXPECT_EQ(list.GetblobNonKeyDataLength(), 0);
    EXPECT_EQ(list.GetNextRow(), DBERR_NO_MORE_ROWS);
    EXPECT_TRUE(reporter_.errors.empty()) << reporter_.errors.front().Text();
}

ON_EACH_ENGINE(ObHeaderDatabaseTest);

} // namespace
