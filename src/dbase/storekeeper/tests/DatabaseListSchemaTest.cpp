#include "dbase/storekeeper/DatabaseList.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <strings.h>

#include <gtest/gtest.h>

#include "dbase/rowbase/Odbc.h"

#include "dbase/rowbase/BaseTable.h"
#include "dbase/rowbase/tests/DirectSql.h"
#include "dbase/rowbase/tests/PrivateDatabase.h"
#include "dbase/rowbase/tests/RegisteredTables.h"
#include "dbase/rowbase/tests/RowCount.h"
#include "dbase/tablestore/COM_type.h"
#include "dbase/tablestore/DbVersion.h"
#include "dbase/tablestore/Project.h"
#include "dbase/tablestore/SampleData.h"
#include "dbase/tablestore/SampleDataV2.h"
#include "inc/MainSchemaVersion.h"

namespace {

using dbtest::CountRows;
using dbtest::PrivateDatabaseTest;
using dbtest::RunSql;

// The names of the tables the classes of a schema make, one per table.
std::vector<std::string> SchemaTableNames(DbConnection& connection, const char* schema)
{
    DbConnection* argument = &connection;
    std::vector<std::string> names;
    for (int index = 0; index < BaseTable::NumAllocFunctions(); ++index) {
        if (strcasecmp(BaseTable::AllocName(index), schema) != 0)
            continue;
        std::unique_ptr<BaseTable> table(BaseTable::AllocFunction(index, &argument, 0));
        bool seen = false;
        for (const std::string& name : names)
            seen = seen || strcasecmp(name.c_str(), table->TableName().c_str()) == 0;
        if (!seen)
            names.push_back(table->TableName());
    }
    return names;
}

bool TableExists(DbConnection& connection, const std::string& name)
{
    COM_type probe(connection);
    probe.SetTableName(name.c_str());
    return probe.Exists() != 0;
}

std::vector<std::int32_t> Versions(DbConnection& connection)
{
    DbVersion version(connection);
    version.Exclude(DBVERSION_strNote);
    version.OrderBy(DBVERSION_nVersion);
    std::vector<std::int32_t> versions;
    for (DBERR read = version.GetSubsetRows(); read == DBERR_SUCCESS; read = version.GetNextRow())
        versions.push_back(version.GetnVersion());
    return versions;
}

// The rows each table class of the schema reads, class by class in registration order.
std::vector<int> SchemaRowCounts(DbConnection& connection, const char* schema)
{
    DbConnection* argument = &connection;
    std::vector<int> counts;
    for (int index = 0; index < BaseTable::NumAllocFunctions(); ++index) {
        if (strcasecmp(BaseTable::AllocName(index), schema) != 0)
            continue;
        std::unique_ptr<BaseTable> table(BaseTable::AllocFunction(index, &argument, 0));
        counts.push_back(CountRows(*table));
    }
    return counts;
}

// A schema with the creation that makes it and a row a user could have stored in it.
struct SchemaCase {
    const char* schema;
    bool (DATABASELIST::*create)(bool, SchemaOverwrite);
    const char* storeUserRow;
    const char* readUserRow;
};

const SchemaCase schemaCases[] = {
    {"tablestore", &DATABASELIST::CreateSchema, "INSERT INTO tblProject (nIdProject, strProjectName) VALUES (77, 'Kept')",
     "SELECT strProjectName FROM tblProject WHERE nIdProject = 77"},
    {"genstore", &DATABASELIST::CreateLaboratorySchema,
     "INSERT INTO People (PersonID, LastName) VALUES ('ZZ', 'Kept')", "SELECT LastName FROM People WHERE PersonID = 'ZZ'"},
};

class DatabaseListSchemaTest : public PrivateDatabaseTest {
protected:
    DATABASELIST* Entry()
    {
        DATABASELIST* entry = list_.Add("New", database_->ConnectString().c_str(), true);
        EXPECT_NE(entry, nullptr);
        EXPECT_NE(entry->pConnection, nullptr);
        return entry;
    }

    DATABASELIST list_;
};
ON_EACH_ENGINE(DatabaseListSchemaTest);

TEST_P(DatabaseListSchemaTest, NewDatabasesHaveTheIndexesTheirClassesDeclare)
{
    DATABASELIST* entry = Entry();
    ASSERT_TRUE(entry->CreateSchema(false));
    const std::vector<std::string> declared = dbtest::DeclaredIndexes(*connection_, "tablestore");
    EXPECT_NE(std::find(declared.begin(), declared.end(), "ixobheadername on tblobheader (strobname, nidfcom_type)"),
              declared.end());
    EXPECT_EQ(dbtest::SecondaryIndexes(*connection_), declared);
}

TEST_P(DatabaseListSchemaTest, NewDatabaseHasEveryTableItsSeedRowsAndTheNewestVersion)
{
    DATABASELIST* entry = Entry();
    ASSERT_TRUE(entry->CreateSchema(false));

    const std::vector<std::string> tables = SchemaTableNames(*connection_, "tablestore");
    ASSERT_GT(tables.size(), 40u);
    for (const std::string& table : tables)
        EXPECT_TRUE(TableExists(*connection_, table)) << table;

    COM_type types(*connection_);
    EXPECT_EQ(CountRows(types), 18);
    Project project(*connection_);
    ASSERT_EQ(project.GetRow(1), DBERR_SUCCESS);
    EXPECT_STREQ(project.GetstrProjectName(), "Default");

    // Seed rows 1000 to 19000, then the rows of every upgrade step, newest first.
    std::vector<std::int32_t> expected;
    for (std::int32_t version = NewestMainSchemaVersion; version >= 1000; version -= 1000) {
        if (version <= 19000 || FindMainSchemaVersionRow(version) != nullptr)
            expected.push_back(version);
    }
    EXPECT_EQ(Versions(*connection_), expected);

    DbVersion newest(*connection_);
    ASSERT_EQ(newest.GetRow(33000), DBERR_SUCCESS);
    std::string note(static_cast<std::size_t>(newest.GetstrNoteLength()), '\0');
    ASSERT_EQ(newest.GetstrNote(reinterpret_cast<unsigned char*>(note.data())), DBERR_SUCCESS);
    EXPECT_EQ(note, FindMainSchemaVersionRow(33000)->note);
    EXPECT_DOUBLE_EQ(newest.GetdShipVersion(), 4.3);
    EXPECT_EQ(newest.GetdateRelease().year, 2001);
    EXPECT_EQ(newest.GetdateRelease().minute, 30);
}

TEST_P(DatabaseListSchemaTest, NewLaboratoryDatabaseHasEveryTableOfItsOwnSchemaOnly)
{
    DATABASELIST* entry = Entry();
    ASSERT_TRUE(entry->CreateLaboratorySchema(false));

    const std::vector<std::string> tables = SchemaTableNames(*connection_, "genstore");
    ASSERT_GT(tables.size(), 40u);
    for (const std::string& table : tables)
        EXPECT_TRUE(TableExists(*connection_, table)) << table;
    EXPECT_FALSE(TableExists(*connection_, "tblVersion"));
    EXPECT_FALSE(TableExists(*connection_, "tblObHeader"));
}

TEST_P(DatabaseListSchemaTest, ExistingSchemaIsRefusedWithoutTouchingARow)
{
    DATABASELIST* entry = Entry();
    for (const SchemaCase& schema : schemaCases) {
        SCOPED_TRACE(schema.schema);
        ASSERT_TRUE((entry->*schema.create)(false, SchemaOverwrite::Refuse));
        ASSERT_TRUE(RunSql(*connection_, schema.storeUserRow));
        const std::vector<int> before = SchemaRowCounts(*connection_, schema.schema);

        EXPECT_FALSE((entry->*schema.create)(false, SchemaOverwrite::Refuse));
        EXPECT_FALSE((entry->*schema.create)(true, SchemaOverwrite::Refuse));

        EXPECT_EQ(SchemaRowCounts(*connection_, schema.schema), before);
        EXPECT_EQ(dbtest::Rows(*connection_, schema.readUserRow), std::vector<std::string>{"Kept"});
    }
}

TEST_P(DatabaseListSchemaTest, ReplacingAnExistingSchemaLeavesOnlyItsSeedRows)
{
    DATABASELIST* entry = Entry();
    for (const SchemaCase& schema : schemaCases) {
        SCOPED_TRACE(schema.schema);
        ASSERT_TRUE((entry->*schema.create)(false, SchemaOverwrite::Refuse));
        const std::vector<int> seeded = SchemaRowCounts(*connection_, schema.schema);
        ASSERT_TRUE(RunSql(*connection_, schema.storeUserRow));

        EXPECT_TRUE((entry->*schema.create)(false, SchemaOverwrite::Replace));

        EXPECT_EQ(SchemaRowCounts(*connection_, schema.schema), seeded);
        EXPECT_TRUE(dbtest::Rows(*connection_, schema.readUserRow).empty());
    }
    EXPECT_EQ(Versions(*connection_).front(), NewestMainSchemaVersion);
}

TEST_P(DatabaseListSchemaTest, ExistingTablesAreMadeAnewWithOnlyTheirSeedRows)
{
    DATABASELIST* entry = Entry();
    // An older layout of tblSampleData with a row, and an extra object type.
    SampleDataV2 oldLayout(*connection_);
    ASSERT_EQ(oldLayout.CreateTable(0, 0), DBERR_SUCCESS);
    oldLayout.SetPrimaryKey(7);
    ASSERT_EQ(oldLayout.AddNewRow(), DBERR_SUCCESS);
    COM_type types(*connection_);
    ASSERT_EQ(types.CreateTable(0, 0), DBERR_SUCCESS);
    types.SetPrimaryKey(99999);
    types.SetstrCommonName("OBJTYPE_USER");
    ASSERT_EQ(types.AddNewRow(), DBERR_SUCCESS);

    ASSERT_TRUE(entry->CreateSchema(false));

    EXPECT_EQ(CountRows(types), 18);
    EXPECT_NE(types.GetRow(99999), DBERR_SUCCESS);
    SampleData newest(*connection_);
    EXPECT_EQ(CountRows(newest), 0); // its newest layout reads, so dateDataCollected is there
    EXPECT_NE(newest.GetAllRows(0), DBERR_QUERY_FAILED);
}

TEST_P(DatabaseListSchemaTest, FailedCreationLeavesTheDatabaseAsItWas)
{
    DATABASELIST* entry = Entry();
    COM_type types(*connection_);
    ASSERT_EQ(types.CreateTable(0, 0), DBERR_SUCCESS);
    types.SetPrimaryKey(99999);
    types.SetstrCommonName("OBJTYPE_USER");
    ASSERT_EQ(types.AddNewRow(), DBERR_SUCCESS);
    // A view in the way of the version table: it is no table to drop, and the table cannot be made.
    ASSERT_TRUE(RunSql(*connection_, "CREATE VIEW tblVersion AS SELECT 1 AS nVersion"));

    EXPECT_FALSE(entry->CreateSchema(false));

    EXPECT_EQ(CountRows(types), 1);
    EXPECT_EQ(types.GetRow(99999), DBERR_SUCCESS);
    EXPECT_FALSE(TableExists(*connection_, "tblObHeader"));
    EXPECT_FALSE(TableExists(*connection_, "tblProject"));
}

TEST_P(DatabaseListSchemaTest, EntryWithoutConnectionCreatesNothing)
{
    DATABASELIST* entry = list_.Add("Closed", "DRIVER={No Such Driver};Database=x", true);
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->CreateSchema(false));
    EXPECT_FALSE(list_.CreateSchema(false)); // the head holds no connection either
    EXPECT_FALSE(TableExists(*connection_, "tblVersion"));
}

// Only the engine of old with storage clauses gets them; these two make the same tables.
TEST_P(DatabaseListSchemaTest, StorageSizesChangeNothingOnTheseEngines)
{
    DATABASELIST* entry = Entry();
    ASSERT_TRUE(entry->CreateSchema(true));
    EXPECT_EQ(Versions(*connection_).front(), NewestMainSchemaVersion);
}

} // namespace
