// The exchange map table, whose key is text, and the object type table's width.
#include "dbase/tablestore/COM_type.h"
#include "dbase/tablestore/ExchangeMap.h"

#include <string>

#include <gtest/gtest.h>

#include "ObjectTableTestSupport.h"
#include "PrivateDatabase.h"
#include "StatementProbe.h"

namespace {

using objtest::Bytes;

TEST(ExchangeMapStatementsTest, TheTextKeyIsQuotedAndCutToItsWidth)
{
    objtest::RecordingConnection db;
    tablestoretest::StatementProbe<ExchangeMap> maps(db.Connection());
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
    objtest::RecordingConnection db;
    ExchangeMap maps(db.Connection());
    maps.SetstrMapName("map_X");
    maps.SetbIsQuery(1);
    maps.SetstrGetSQL("qryX_byKEY");
    maps.SetstrPrimaryKey("nIdfObHeader");
    maps.SetstrSetSQL("qryX");
    const Bytes body = Bytes().Short(1).Text("qryX_byKEY").Text("nIdfObHeader").Text("qryX");
    EXPECT_EQ(objtest::Serialized(maps, 0), body.Get());
    std::vector<BYTE> withKey = Bytes().Text("map_X").Get();
    withKey.insert(withKey.end(), body.Get().begin(), body.Get().end());
    EXPECT_EQ(objtest::Serialized(maps, 1), withKey);
}

TEST(COM_typeStatementsTest, TheCommonNameKeepsFortyCharacters)
{
    objtest::RecordingConnection db;
    COM_type types(db.Connection());
    types.SetstrCommonName(std::string(41, 'c').c_str());
    EXPECT_EQ(std::string(types.GetstrCommonName()), std::string(40, 'c'));
    types.ClearRow();
    EXPECT_EQ(types.GetnIdCOM_Type(), 0);
    EXPECT_EQ(types.GetdSchemaVersion(), 0);
    EXPECT_STREQ(types.GetstrCommonName(), " ");
}

class ExchangeMapDatabaseTest : public tablestoretest::PrivateDatabaseTest {};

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

    auto other = tablestoretest::PrivateDatabase::Sqlite("maps-other");
    auto otherConnection = other->Connect(nullptr);
    ExchangeMap theirs(*otherConnection);
    ASSERT_EQ(theirs.CreateTable(0, 0), DBERR_SUCCESS);
    EXPECT_EQ(objtest::ComparisonReport(reader, *otherConnection),
              "********* ExchangeMap *********\n"
              "Row 'map_O'Brien' --------------------------------\n"
              "tblExchangeMap('map_O'Brien') Row Not Exist.\n");
}

ON_EACH_PRIVATE_DATABASE(ExchangeMapDatabaseTest);

} // namespace
