// A new database made through the table registry: every registered table exists and the seed
// rows of the object-type, exchange-map, relationship-type and version tables are in it.
#include "dbase/rowbase/SchemaTables.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <strings.h>

#include <gtest/gtest.h>

#include "dbase/rowbase/tests/PrivateDatabase.h"
#include "dbase/rowbase/tests/RowCount.h"
#include "dbase/tablestore/COM_type.h"
#include "dbase/tablestore/DbVersion.h"
#include "dbase/tablestore/ExchangeMap.h"
#include "dbase/tablestore/ObRelationshipType.h"

namespace {

using dbtest::CountRows;

std::string Note(DbVersion& version)
{
    std::vector<unsigned char> bytes(std::size_t(version.GetstrNoteLength()));
    if (bytes.empty() || version.GetstrNote(bytes.data()) != DBERR_SUCCESS)
        return {};
    return std::string(bytes.begin(), bytes.end());
}

bool SameTime(const tagTIMESTAMP_STRUCT& time, int year, int month, int day, int hour, int minute, int second)
{
    return time.year == year && time.month == month && time.day == day && time.hour == hour &&
           time.minute == minute && time.second == second;
}

class SchemaTablesTest : public dbtest::PrivateDatabaseTest {};

TEST_P(SchemaTablesTest, ANewDatabaseHasEveryRegisteredTable)
{
    ASSERT_EQ(CreateSchemaTables(*connection_, "TableStore"), DBERR_SUCCESS);
    DbConnection* argument = connection_.get();
    int checked = 0;
    for (int index = 0; index < BaseTable::NumAllocFunctions(); ++index) {
        if (strcasecmp(BaseTable::AllocName(index), "tablestore") != 0)
            continue;
        std::unique_ptr<BaseTable> table(BaseTable::AllocFunction(index, &argument, 0));
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->Exists(), 1) << table->TableName();
        ++checked;
    }
    EXPECT_GE(checked, 8);
    EXPECT_TRUE(reporter_.errors.empty()) << reporter_.errors.front().Text();
}

TEST_P(SchemaTablesTest, ANewDatabaseHoldsTheSeedRows)
{
    ASSERT_EQ(CreateSchemaTables(*connection_, "tablestore"), DBERR_SUCCESS);

    COM_type types(*connection_);
    EXPECT_EQ(CountRows(types), 18);
    ASSERT_EQ(types.GetRow(1002), DBERR_SUCCESS);
    EXPECT_EQ(types.GetdSchemaVersion(), 1);
    EXPECT_STREQ(types.GetstrCommonName(), "OBJTYPE_SEQANALPARAMS");
    ASSERT_EQ(types.GetRow(12001), DBERR_SUCCESS);
    EXPECT_EQ(types.GetdSchemaVersion(), 2);
    EXPECT_STREQ(types.GetstrCommonName(), "OBJTYPE_LOCUS_TAG");
    // The three types of later versions come with the schema upgrade, not with a new database.
    EXPECT_EQ(types.GetRow(11006), DBERR_NO_MORE_ROWS);

    ObRelationshipType relationships(*connection_);
    EXPECT_EQ(CountRows(relationships), 3);
    ASSERT_EQ(relationships.GetRow(3), DBERR_SUCCESS);
    EXPECT_STREQ(relationships.GetstrRelationshipName(), "EREL_SOURCEDATA");
    EXPECT_STREQ(relationships.GetstrRules(), "No enforcement, used for lookup only.");

    ExchangeMap maps(*connection_);
    EXPECT_EQ(CountRows(maps), 16);
    ASSERT_EQ(maps.GetRow("map_CSampleTableRecord"), DBERR_SUCCESS);
    EXPECT_EQ(maps.GetbIsQuery(), 1);
    EXPECT_STREQ(maps.GetstrGetSQL(), "qrySample_byKEY");
    EXPECT_STREQ(maps.GetstrPrimaryKey(), "nIdfMethodSet");
    EXPECT_STREQ(maps.GetstrSetSQL(), "qrySample");

    // The version of a new database, read the way the schema upgrade reads it.
    DbVersion versions(*connection_);
    EXPECT_EQ(CountRows(versions), 19);
    DbVersion current(*connection_);
    current.Exclude(DBVERSION_strNote);
    current.OrderBy(DBVERSION_nVersion);
    ASSERT_EQ(current.GetSubsetRows(), DBERR_SUCCESS);
    EXPECT_EQ(current.GetnVersion(), 19000);
    current.EndFetch();

    ASSERT_EQ(versions.GetRow(1000), DBERR_SUCCESS);
    EXPECT_TRUE(SameTime(versions.GetdateRelease(), 1997, 9, 18, 0, 0, 0));
    EXPECT_EQ(versions.GetdShipVersion(), 0.5);
    EXPECT_EQ(Note(versions), "Version support added -- Version 0.1");
    ASSERT_EQ(versions.GetRow(9000), DBERR_SUCCESS);
    EXPECT_EQ(versions.GetdShipVersion(), 0.5);
    ASSERT_EQ(versions.GetRow(10000), DBERR_SUCCESS);
    EXPECT_EQ(versions.GetdShipVersion(), 1.0);
    ASSERT_EQ(versions.GetRow(19000), DBERR_SUCCESS);
    EXPECT_TRUE(SameTime(versions.GetdateRelease(), 1999, 8, 11, 10, 34, 57));
    EXPECT_EQ(Note(versions),
              "change fraganalysispeak and create fraganalysisresult, put another default method in there.");
    EXPECT_TRUE(reporter_.errors.empty()) << reporter_.errors.front().Text();
}

TEST_P(SchemaTablesTest, StopsAtTheFirstTableThatCannotBeCreated)
{
    COM_type types(*connection_);
    ASSERT_EQ(types.CreateTable(0, 0), DBERR_SUCCESS);
    EXPECT_EQ(CreateSchemaTables(*connection_, "tablestore"), DBERR_UPDATE_FAILED);
    EXPECT_FALSE(reporter_.errors.empty());
    // The table that was there keeps its rows: none.
    EXPECT_EQ(CountRows(types), 0);
}

TEST_P(SchemaTablesTest, AnUnknownSchemaCreatesNothing)
{
    EXPECT_EQ(CreateSchemaTables(*connection_, "genstore-of-nobody"), DBERR_SUCCESS);
    DbVersion versions(*connection_);
    EXPECT_EQ(versions.Exists(), 0);
}

ON_EACH_ENGINE(SchemaTablesTest);

} // namespace
