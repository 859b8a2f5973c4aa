// The exchange map table, whose key is text, and the object type table's width.
#include "dbase/tablestore/COM_type.h"
#include "dbase/tablestore/ExchangeMap.h"

#include <string>

#include <gtest/gtest.h>

#include "dbase/rowbase/tests/ArchiveBytes.h"
#include "dbase/rowbase/tests/ComparisonReport.h"
#include "dbase/rowbase/tests/PrivateDatabase.h"
#include "dbase/rowbase/tests/RecordingConnection.h"
#include "dbase/rowbase/tests/RowArchives.h"
#include "dbase/rowbase/tests/StatementProbe.h"

namespace {

using dbtest::ArchiveBytes;

TEST(ExchangeMapStatementsTest, TheTextKeyIsQuotedAndCutToItsWidth)
{
    dbtest::RecordingConnection db;
    dbtest::StatementProbe<ExchangeMap> maps(db.Connection());
    maps.SetPrimaryKey("map_O'Brien");
    EXPECT_EQ(maps.WherePrimaryKeyText(), " WHERE strMapName = 'map_O''Brien'");
    maps.SetPrimaryKey(std::string(60, 'm').c_str());
    EXPECT_EQ(maps.WherePrimaryKeyText(), " WHERE strMapName = '" + std::string(50, 'm') + "'");
    maps.ClearRow();
    EXPECT_EQ(maps.RowValuesText(), "(' ', 0, ' ', ' ', ' ')");
    maps.CreateTable(0, 0);
    EXPECT_EQ(db.LastStatement(), "CREATE TABLE tblExchangeMap (strMapName CHAR(50), bIsQuery SMALLINT, strGetSQL "
                                  "CHAR(50), strPrimaryKey CHAR(50), strSetSQL CHAR(50),  PRIMARY KEY (strMapName))");
}

TEST(ExchangeMapArchiveTest, SerializeWritesNameFlagAndTheThreeTexts)
{
    dbtest::RecordingConnection db;
    ExchangeMap maps(db.Connection());
    maps.SetstrMapName("map_X");
    maps.SetbIsQuery(1);
    maps.SetstrGetSQL("qryX_byKEY");
    maps.SetstrPrimaryKey("nIdfObHeader");
    maps.SetstrSetSQL("qryX");
    const ArchiveBytes body = ArchiveBytes().Short(1).Text("qryX_byKEY").Text("nIdfObHeader").Text("qryX");
    EXPECT_EQ(dbtest::Serialized(maps, 0), body.Bytes());
    std::vector<BYTE> withKey = ArchiveBytes().Text("map_X").Bytes();
    withKey.insert(withKey.end(), body.Bytes().begin(), body.Bytes().end());
    EXPECT_EQ(dbtest::Serialized(maps, 1), withKey);
}

TEST(COM_typeStatementsTest, TheCommonNameKeepsFortyCharacters)
{
    dbtest::RecordingConnection db;
    COM_type types(db.Connection());
    types.SetstrCommonName(std::string(41, 'c').c_str());
    EXPECT_EQ(std::string(types.GetstrCommonName()), std::string(40, 'c'));
    types.ClearRow();
    EXPECT_EQ(types.GetnIdCOM_Type(), 0);
    EXPECT_EQ(types.GetdSchemaVersion(), 0);
    EXPECT_STREQ(types.GetstrCommonName(), " ");
}

class ExchangeMapDatabaseTest : public dbtest::PrivateDatabaseTest {};

TEST_P(ExchangeMapDatabaseTest, MapsAreFoundByTheirQuotedOrCutName)
{
    ExchangeMap maps(*connection_);
    ASSERT_EQ(maps.CreateTable(0, 0), DBERR_SUCCESS);
    for (const std::string& name : {std::string("map_O'Brien"), std::string(50, 'm')}) {
        maps.ClearRow();
        maps.SetstrMapName(name.c_str());
        maps.SetbIsQuery(1);
        ASSERT_EQ(maps.AddNewRow(), DBERR_SUCCESS);
    }
    ExchangeMap reader(*connection_);
    ASSERT_EQ(reader.GetRow("map_O'Brien"), DBERR_SUCCESS);
    EXPECT_EQ(reader.GetbIsQuery(), 1);
    ASSERT_EQ(reader.GetRow(std::string(60, 'm').c_str()), DBERR_SUCCESS);
    EXPECT_EQ(std::string(reader.GetstrMapName()), std::string(50, 'm'));
    EXPECT_EQ(reader.GetRow("map_none"), DBERR_NO_MORE_ROWS);

    reader.SetPrimaryKey(std::string(50, 'm').c_str());
    ASSERT_EQ(reader.DeleteRow(), DBERR_SUCCESS);

    auto other = dbtest::PrivateDatabase::Sqlite("maps-other");
    auto otherConnection = other->Connect(nullptr);
    ExchangeMap theirs(*otherConnection);
    ASSERT_EQ(theirs.CreateTable(0, 0), DBERR_SUCCESS);
    EXPECT_EQ(dbtest::ComparisonReport(reader, *otherConnection),
              "********* ExchangeMap *********\n"
              "Row 'map_O'Brien' --------------------------------\n"
              "tblExchangeMap('map_O'Brien') Row Not Exist.\n");
}

ON_EACH_ENGINE(ExchangeMapDatabaseTest);

} // namespace
