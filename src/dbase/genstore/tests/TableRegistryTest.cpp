// Every class the laboratory table library registers under "genstore": a row with a value in every
// column goes into the table, comes back whole, compares equal with the same row on another
// database (and differs in every column from a row that differs in every column), and survives
// the archives of rows; a new key is claimed past the largest.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dbase/rowbase/Odbc.h"

#include "LabDatabase.h"
#include "dbase/rowbase/BaseTable.h"
#include "dbase/rowbase/tests/ComparisonReport.h"
#include "dbase/rowbase/tests/RecordingConnection.h"
#include "dbase/rowbase/tests/RegisteredTables.h"
#include "dbase/rowbase/tests/RowArchives.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"

namespace {

using dbtest::Allocate;
using dbtest::ClassName;
using dbtest::DescribedColumns;
using dbtest::Lines;
using dbtest::Registered;
using dbtest::RowWithEveryColumnSet;
using dbtest::StoredColumn;

constexpr const char* schema = "genstore";

// What CREATE TABLE says of a class: its columns in row order and its key columns.
struct Created {
    std::vector<std::string> rowOrder;
    std::vector<std::string> keys;
};

std::vector<std::string> SplitNames(const std::string& list)
{
    std::vector<std::string> names;
    std::size_t at = 0;
    while (at <= list.size()) {
        std::size_t end = list.find(", ", at);
        if (end == std::string::npos)
            end = list.size();
        names.push_back(list.substr(at, end - at));
        at = end + 2;
    }
    return names;
}

// The statement as the generic dialect writes it: "CREATE TABLE t (a INTEGER, b CHAR(5),  PRIMARY
// KEY (a))".
Created ReadCreateTable(const std::string& statement)
{
    Created created;
    const std::size_t open = statement.find(" (");
    const std::size_t primary = statement.find(",  PRIMARY KEY (");
    if (open == std::string::npos || primary == std::string::npos)
        return created;
    for (const std::string& declaration : SplitNames(statement.substr(open + 2, primary - open - 2)))
        created.rowOrder.push_back(declaration.substr(0, declaration.find(' ')));
    const std::size_t keysAt = primary + std::string(",  PRIMARY KEY (").size();
    created.keys = SplitNames(statement.substr(keysAt, statement.find(')', keysAt) - keysAt));
    return created;
}

constexpr const char* rowLineEnd = " --------------------------------";

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool StartsWith(const std::string& text, const std::string& start)
{
    return text.rfind(start, 0) == 0;
}

class TableRegistryTest : public labtest::LabDatabaseTest {
protected:
    // The report of this object's rows against a table of equal rows: the title, the row line,
    // and for each blob column its two lines.
    void ExpectNoDifference(const std::string& heading, BaseTable& table)
    {
        const std::vector<std::string> lines = Lines(dbtest::ComparisonReport(table, *other_));
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0], heading);
        EXPECT_TRUE(StartsWith(lines[1], "Row ") && EndsWith(lines[1], rowLineEnd)) << lines[1];
        for (std::size_t index = 2; index < lines.size(); ++index) {
            const std::string& line = lines[index];
            EXPECT_TRUE(EndsWith(line, " sizes same.") || line == "Differing bytes (offsets):")
                << "difference line: " << line;
        }
    }
};

TEST_P(TableRegistryTest, EveryClassStoresReadsComparesAndArchivesARowWithEveryColumnSet)
{
    dbtest::RecordingConnection recording;
    const std::vector<int> classes = Registered(schema);
    ASSERT_EQ(classes.size(), 48u);
    for (int index : classes) {
        std::unique_ptr<BaseTable> table = Allocate(index, *connection_);
        ASSERT_NE(table, nullptr);
        const std::string className = ClassName(*table);
        SCOPED_TRACE(className);
        const std::string heading = "********* " + className + " *********";
        std::unique_ptr<BaseTable> theirs = Allocate(index, *other_);

        std::unique_ptr<BaseTable> recorded = Allocate(index, recording.Connection());
        recorded->CreateTable(0, 0);
        const Created created = ReadCreateTable(recording.LastStatement());
        const std::vector<BYTE> description = dbtest::SchemaDescription(*table);
        const std::vector<StoredColumn> columns = DescribedColumns(description);
        ASSERT_FALSE(created.keys.empty()) << recording.LastStatement();
        ASSERT_EQ(created.rowOrder.size(), columns.size());
        for (std::size_t key = 0; key < created.keys.size(); ++key)
            ASSERT_EQ(columns[key].name, created.keys[key]) << "the key columns come first, in key order";

        const std::vector<BYTE> input = RowWithEveryColumnSet(columns, created.keys.size(), 0);
        dbtest::LoadSchemaConforming(*table, description, input);
        dbtest::LoadSchemaConforming(*theirs, description, input);
        // What the class holds after loading: the input cut to the class's text widths.
        const std::vector<BYTE> expected = dbtest::SchemaConforming(*table);

        ASSERT_EQ(table->CreateTable(0, 0), DBERR_SUCCESS);
        ASSERT_EQ(table->AddNewRow(), DBERR_SUCCESS);
        std::unique_ptr<BaseTable> reader(table->AllocTable());
        ASSERT_EQ(reader->GetAllRows(0), DBERR_SUCCESS);
        EXPECT_EQ(dbtest::SchemaConforming(*reader), expected) << "the row read back differs";
        EXPECT_EQ(reader->GetNextRow(), DBERR_NO_MORE_ROWS);

        // The other database has no such table yet: the row is missing there.
        {
            const std::vector<std::string> lines = Lines(dbtest::ComparisonReport(*reader, *other_));
            ASSERT_EQ(lines.size(), 3u);
            EXPECT_EQ(lines[0], heading);
            EXPECT_TRUE(StartsWith(lines[2], table->TableName() + "(") && EndsWith(lines[2], ") Row Not Exist."))
                << lines[2];
            EXPECT_EQ("Row " + lines[2].substr(table->TableName().size() + 1,
                                               lines[2].size() - table->TableName().size() - 17) +
                          rowLineEnd,
                      lines[1])
                << "the row line and the missing line name the same key";
        }

        ASSERT_EQ(theirs->CreateTable(0, 0), DBERR_SUCCESS);
        ASSERT_EQ(theirs->AddNewRow(), DBERR_SUCCESS);
        ExpectNoDifference(heading, *reader);

        // A row that differs in every column but the key: one difference for each, in row order.
        dbtest::LoadSchemaConforming(*theirs, description, RowWithEveryColumnSet(columns, created.keys.size(), 1));
        ASSERT_EQ(theirs->UpdateRow(), DBERR_SUCCESS);
        {
            std::vector<std::string> wanted = {heading};
            for (std::size_t at = created.keys.size(); at < created.rowOrder.size(); ++at) {
                const std::string& name = created.rowOrder[at];
                const auto column = std::find_if(columns.begin(), columns.end(),
                                                 [&](const StoredColumn& c) { return c.name == name; });
                ASSERT_NE(column, columns.end()) << name;
                if (column->type == DBTYPE_BLOB) {
                    wanted.push_back(name + " sizes differ 7, 9.");
                    wanted.push_back("Differing bytes (offsets):0 1 2 3 4 5 6 ");
                } else if (column->type == DBTYPE_DATETIME) {
                    wanted.push_back(name + ": times differ.");
                } else {
                    wanted.push_back(name + ": ");
                }
            }
            std::vector<std::string> lines = Lines(dbtest::ComparisonReport(*reader, *other_));
            ASSERT_EQ(lines.size(), wanted.size() + 1);
            lines.erase(lines.begin() + 1); // the row line
            for (std::size_t line = 0; line < wanted.size(); ++line)
                EXPECT_TRUE(EndsWith(wanted[line], ": ") ? StartsWith(lines[line], wanted[line])
                                                         : lines[line] == wanted[line])
                    << "line " << line << ": " << lines[line] << ", wanted " << wanted[line];
        }

        // The rows of the table as an archive, loaded into the table on the other database.
        const std::vector<BYTE> allRows = dbtest::Archived([&](platform::Archive& archive) {
            EXPECT_EQ(table->SerializeAllRows(archive), DBERR_SUCCESS);
        });
        {
            platform::MemFile file(allRows);
            platform::Archive archive(file, platform::Archive::load);
            ASSERT_EQ(theirs->SerializeAllRows(archive), DBERR_SUCCESS);
        }
        ExpectNoDifference(heading, *reader);

        // One row with its key and without: the key's fields stand first.
        ASSERT_EQ(reader->GetAllRows(0), DBERR_SUCCESS);
        const std::vector<BYTE> withKey = dbtest::Serialized(*reader, 1);
        const std::vector<BYTE> withoutKey = dbtest::Serialized(*reader, 0);
        std::unique_ptr<BaseTable> loaded(theirs->AllocTable());
        dbtest::LoadSerialized(*loaded, withKey, 1);
        EXPECT_EQ(dbtest::Serialized(*loaded, 1), withKey);
        EXPECT_TRUE(withKey.size() > withoutKey.size() &&
                    std::equal(withoutKey.begin(), withoutKey.end(), withKey.end() - std::ptrdiff_t(withoutKey.size())))
            << "the row without its key is the row with it, less the key's fields";

        // The export form of a row, loaded by an object on the other database.
        const std::vector<BYTE> imported = dbtest::ExportedAndImported(*reader, *theirs);
        reader->EndFetch();
        EXPECT_EQ(imported, expected);

        // New keys: past the largest of the whole table, whatever the other keys of the row.
        dbtest::ExpectKeysClaimedPastTheLargest(*table, *connection_, description, RowWithEveryColumnSet(columns, 0, 1));

        EXPECT_EQ(table->DropTable(), DBERR_SUCCESS);
        EXPECT_EQ(theirs->DropTable(), DBERR_SUCCESS);
    }
    EXPECT_TRUE(reporter_.errors.empty()) << reporter_.errors.front().Text();
}

ON_EACH_ENGINE(TableRegistryTest);

TEST(TableRegistry, ClassesRegisterUnderTheLaboratorySchemaInClassNameOrderIgnoringCase)
{
    dbtest::RecordingConnection closed;
    std::vector<std::string> names;
    for (int index : Registered(schema)) {
        std::unique_ptr<BaseTable> table = Allocate(index, closed.Connection());
        ASSERT_NE(table, nullptr);
        names.push_back(ClassName(*table));
    }
    for (const char* name : {"dNTPs", "Experiment", "PrecipitationCleanupMethodTable", "AlignmentResults",
                             "ExperNoKeyLookup", "AnalysisResultsBlobs", "People", "Instruments"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    EXPECT_EQ(names, dbtest::SortedIgnoringCase(names));
}

TEST(TableRegistry, TheAllocationFunctionRefusesAMissingConnection)
{
    dbtest::ExpectAllocationRefusesAMissingConnection(schema);
}

} // namespace
