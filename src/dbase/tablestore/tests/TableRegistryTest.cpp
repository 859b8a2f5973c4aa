// Every class the table library registers under "tablestore", whoever wrote its definition:
// a row with a value in every column goes into the table, comes back whole, compares equal with
// the same row on another database, survives the export form of rows, and a new key is claimed
// past the largest.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <strings.h>

#include <gtest/gtest.h>

#include "dbase/rowbase/Odbc.h"

#include "dbase/rowbase/BaseTable.h"
#include "dbase/rowbase/tests/ComparisonReport.h"
#include "dbase/rowbase/tests/PrivateDatabase.h"
#include "dbase/rowbase/tests/RecordingConnection.h"
#include "dbase/rowbase/tests/RegisteredTables.h"
#include "dbase/rowbase/tests/RowArchives.h"

namespace {

using dbtest::Allocate;
using dbtest::ClassName;
using dbtest::Lines;
using dbtest::PrivateDatabase;
using dbtest::Registered;

constexpr const char* schema = "tablestore";

void CreateFresh(BaseTable& table)
{
    // Two classes may make one table (an older layout beside the current one).
    if (table.Exists()) {
        ASSERT_EQ(table.DropTable(), DBERR_SUCCESS);
    }
    ASSERT_EQ(table.CreateTable(0, 0), DBERR_SUCCESS);
}

// A report of two equal rows: the title, the row line, and for each blob column its block.
void ExpectNoDifference(const std::string& report)
{
    const std::vector<std::string> lines = Lines(report);
    ASSERT_GE(lines.size(), 2u) << report;
    EXPECT_EQ(lines[0].rfind("********* ", 0), 0u) << report;
    EXPECT_EQ(lines[1].rfind("Row ", 0), 0u) << report;
    EXPECT_NE(lines[1].find(" --------------------------------"), std::string::npos) << report;
    for (std::size_t index = 2; index < lines.size(); ++index) {
        const std::string& line = lines[index];
        const bool blobSame = line.size() > 12 && line.compare(line.size() - 12, 12, " sizes same.") == 0;
        EXPECT_TRUE(blobSame || line == "Differing bytes (offsets):") << "difference line: " << line;
    }
}

class TableRegistryTest : public dbtest::PrivateDatabaseTest {};

TEST_P(TableRegistryTest, EveryClassStoresReadsComparesAndExportsARowWithEveryColumnSet)
{
    // The other side of every comparison: the same row on a SQLite database.
    auto reference = PrivateDatabase::Sqlite("reference");
    auto other = reference->Connect(&reporter_);
    ASSERT_TRUE(other->IsOpen());

    const std::vector<int> classes = Registered(schema);
    ASSERT_FALSE(classes.empty());
    for (int index : classes) {
        std::unique_ptr<BaseTable> table = Allocate(index, *connection_);
        ASSERT_NE(table, nullptr);
        const std::string className = ClassName(*table);
        SCOPED_TRACE(className);
        std::unique_ptr<BaseTable> theirs = Allocate(index, *other);
        const std::vector<BYTE> description = dbtest::SchemaDescription(*table);
        const std::vector<BYTE> input = dbtest::RowWithEveryColumnSet(dbtest::DescribedColumns(description));
        dbtest::LoadSchemaConforming(*table, description, input);
        dbtest::LoadSchemaConforming(*theirs, description, input);
        // What the class holds after loading: the input cut to the class's text widths.
        const std::vector<BYTE> expected = dbtest::SchemaConforming(*table);

        CreateFresh(*table);
        CreateFresh(*theirs);
        ASSERT_EQ(table->AddNewRow(), DBERR_SUCCESS);
        ASSERT_EQ(theirs->AddNewRow(), DBERR_SUCCESS);

        std::unique_ptr<BaseTable> reader(table->AllocTable());
        ASSERT_EQ(reader->GetAllRows(0), DBERR_SUCCESS);
        EXPECT_EQ(dbtest::SchemaConforming(*reader), expected) << "the row read back differs";
        EXPECT_EQ(reader->GetNextRow(), DBERR_NO_MORE_ROWS);

        ExpectNoDifference(dbtest::ComparisonReport(*reader, *other));

        // The export form of a row, loaded by an object on the other database.
        ASSERT_EQ(reader->GetAllRows(0), DBERR_SUCCESS);
        const std::vector<BYTE> imported = dbtest::ExportedAndImported(*reader, *theirs);
        reader->EndFetch();
        EXPECT_EQ(imported, expected);

        // New keys: past the largest of the whole table, whatever the other keys of the row.
        const std::vector<BYTE> other = dbtest::RowWithEveryColumnSet(dbtest::DescribedColumns(description), 0, 1);
        dbtest::ExpectKeysClaimedPastTheLargest(*table, *connection_, description, other);

        EXPECT_EQ(table->DropTable(), DBERR_SUCCESS);
        EXPECT_EQ(theirs->DropTable(), DBERR_SUCCESS);
    }
    EXPECT_TRUE(reporter_.errors.empty()) << reporter_.errors.front().Text();
}

ON_EACH_ENGINE(TableRegistryTest);

TEST(TableRegistry, ClassesRegisterUnderTheirSchemaInClassNameOrderIgnoringCase)
{
    dbtest::RecordingConnection closed;
    std::vector<std::string> names;
    for (int index = 0; index < BaseTable::NumAllocFunctions(); ++index) {
        const char* schemaName = BaseTable::AllocName(index);
        if (strcasecmp(schemaName, "tablestore") != 0 && strcasecmp(schemaName, "tablestoreV1") != 0)
            continue;
        std::unique_ptr<BaseTable> table = Allocate(index, closed.Connection());
        ASSERT_NE(table, nullptr);
        names.push_back(ClassName(*table));
    }
    for (const char* name : {"COM_type", "DbVersion", "ExchangeMap", "ObHeader", "ObjectLock", "ObjTable",
                             "ObRelationship", "ObRelationshipType"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    EXPECT_EQ(names, dbtest::SortedIgnoringCase(names));
}

TEST(TableRegistry, EveryIndexHasANameOfItsOwnInTheDatabase)
{
    dbtest::RecordingConnection closed;
    std::vector<std::string> names;
    for (const std::string& index : dbtest::DeclaredIndexes(closed.Connection(), schema)) {
        const std::size_t at = index.rfind("unique ", 0) == 0 ? 7 : 0;
        names.push_back(index.substr(at, index.find(' ', at) - at));
    }
    ASSERT_FALSE(names.empty());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

TEST(TableRegistry, TheAllocationFunctionRefusesAMissingConnection)
{
    dbtest::ExpectAllocationRefusesAMissingConnection(schema);
}

} // namespace
