// Every class the table library registers under "tablestore", whoever wrote its definition:
// a row with a value in every column goes into the table, comes back whole, compares equal with
// the same row on another database, and survives the export form of rows.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <cxxabi.h>
#include <strings.h>

#include <gtest/gtest.h>

#include "dbase/rowbase/Odbc.h"

#include "ObjectTableTestSupport.h"
#include "PrivateDatabase.h"
#include "dbase/rowbase/BaseTable.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"

namespace {

using tablestoretest::PrivateDatabase;

constexpr const char* schema = "tablestore";

std::string ClassName(BaseTable& table)
{
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(table).name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name != nullptr ? name : typeid(table).name();
    std::free(name);
    return result;
}

// The registry indexes of a schema's classes, in registration order.
std::vector<int> Registered(const char* schemaName)
{
    std::vector<int> indexes;
    for (int index = 0; index < BaseTable::NumAllocFunctions(); ++index)
        if (const char* name = BaseTable::AllocName(index); name != nullptr && strcasecmp(name, schemaName) == 0)
            indexes.push_back(index);
    return indexes;
}

std::unique_ptr<BaseTable> Allocate(int index, DbConnection& connection)
{
    DbConnection* argument = &connection;
    return std::unique_ptr<BaseTable>(BaseTable::AllocFunction(index, &argument, 0));
}

struct StoredColumn {
    std::string name;
    DBDATATYPE type;
};

// The columns a stored schema description lists.
std::vector<StoredColumn> DescribedColumns(const std::vector<BYTE>& description)
{
    platform::MemFile file(description);
    platform::Archive archive(file, platform::Archive::load);
    std::string table;
    std::int32_t count = 0;
    archive >> table >> count;
    std::vector<StoredColumn> columns;
    for (std::int32_t index = 0; index < count; ++index) {
        std::string name;
        std::int32_t type = 0;
        archive >> name >> type;
        columns.push_back({name, DBDATATYPE(type)});
    }
    return columns;
}

// A schema-conforming row with a value of its own in every column: numbers that need all their
// bits, a text with a quote and two-byte characters and no blank (a text cut by the class to its
// column width must not end in a blank, which reading trims), a
// date-time to the second and blob bytes with zeros among them.
std::vector<BYTE> RowWithEveryColumnSet(const std::vector<StoredColumn>& columns)
{
    platform::MemFile file;
    {
        platform::Archive archive(file, platform::Archive::store);
        for (std::size_t index = 0; index < columns.size(); ++index) {
            const int n = int(index);
            switch (columns[index].type) {
            case DBTYPE_SHORT: archive << std::int16_t(n % 2 ? -(300 + n) : 300 + n); break;
            case DBTYPE_LONG: archive << std::int32_t(70001 + 13 * n); break;
            case DBTYPE_FLOAT: archive << float(0.1f * float(n + 1)); break;
            case DBTYPE_DOUBLE: archive << (1.0 / 3.0 + n); break;
            case DBTYPE_TEXT: archive << std::string_view("O'Brien_\xC3\xA9t\xC3\xA9_" + std::to_string(n)); break;
            case DBTYPE_DATETIME:
                archive << std::int16_t(1999) << WORD(8) << WORD(1 + n % 28) << WORD(10) << WORD(34) << WORD(57)
                        << DWORD(0);
                break;
            case DBTYPE_BLOB: {
                const std::vector<BYTE> bytes = {0x00, 0x01, 0xFF, BYTE(n), 0x00, 0x7F, BYTE(3 * n)};
                archive << std::int32_t(bytes.size());
                archive.Write(bytes.data(), bytes.size());
                break;
            }
            }
        }
    }
    return file.Detach();
}

void LoadExport(BaseTable& table, const std::vector<BYTE>& description, const std::vector<BYTE>& row)
{
    std::vector<BYTE> bytes = description;
    bytes.insert(bytes.end(), row.begin(), row.end());
    platform::MemFile file(bytes);
    platform::Archive archive(file, platform::Archive::load);
    ASSERT_TRUE(table.SerializeSchemaDescription(archive));
    ASSERT_EQ(table.SchemaConformingSerialize(archive), DBERR_SUCCESS);
}

void CreateFresh(BaseTable& table)
{
    // Two classes may make one table (an older layout beside the current one).
    if (table.Exists()) {
        ASSERT_EQ(table.DropTable(), DBERR_SUCCESS);
    }
    ASSERT_EQ(table.CreateTable(0, 0), DBERR_SUCCESS);
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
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

class TableRegistryTest : public tablestoretest::PrivateDatabaseTest {};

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
        const std::vector<BYTE> description = objtest::SchemaDescription(*table);
        const std::vector<BYTE> input = RowWithEveryColumnSet(DescribedColumns(description));
        LoadExport(*table, description, input);
        LoadExport(*theirs, description, input);
        // What the class holds after loading: the input cut to the class's text widths.
        const std::vector<BYTE> expected = objtest::SchemaConforming(*table);

        CreateFresh(*table);
        CreateFresh(*theirs);
        ASSERT_EQ(table->AddNewRow(), DBERR_SUCCESS);
        ASSERT_EQ(theirs->AddNewRow(), DBERR_SUCCESS);

        std::unique_ptr<BaseTable> reader(table->AllocTable());
        ASSERT_EQ(reader->GetAllRows(0), DBERR_SUCCESS);
        EXPECT_EQ(objtest::SchemaConforming(*reader), expected) << "the row read back differs";
        EXPECT_EQ(reader->GetNextRow(), DBERR_NO_MORE_ROWS);

        ExpectNoDifference(objtest::ComparisonReport(*reader, *other));

        // The export form of a row, loaded by an object on the other database.
        std::unique_ptr<BaseTable> importer(theirs->AllocTable());
        ASSERT_EQ(reader->GetAllRows(0), DBERR_SUCCESS);
        LoadExport(*importer, objtest::SchemaDescription(*reader), objtest::SchemaConforming(*reader));
        reader->EndFetch();
        EXPECT_EQ(objtest::SchemaConforming(*importer), expected);

        EXPECT_EQ(table->DropTable(), DBERR_SUCCESS);
        EXPECT_EQ(theirs->DropTable(), DBERR_SUCCESS);
    }
    EXPECT_TRUE(reporter_.errors.empty()) << reporter_.errors.front().Text();
}

ON_EACH_PRIVATE_DATABASE(TableRegistryTest);

std::string Lower(std::string text)
{
    for (char& character : text)
        character = char(std::tolower(static_cast<unsigned char>(character)));
    return text;
}

TEST(TableRegistry, ClassesRegisterUnderTheirSchemaInClassNameOrderIgnoringCase)
{
    objtest::RecordingConnection closed;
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
    std::vector<std::string> sorted = names;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const std::string& a, const std::string& b) { return Lower(a) < Lower(b); });
    EXPECT_EQ(names, sorted);
}

TEST(TableRegistry, TheAllocationFunctionRefusesAMissingConnection)
{
    const std::vector<int> classes = Registered(schema);
    ASSERT_FALSE(classes.empty());
    DbConnection* none = nullptr;
    for (int index : classes) {
        EXPECT_EQ(BaseTable::AllocFunction(index, nullptr, 0), nullptr);
        EXPECT_EQ(BaseTable::AllocFunction(index, &none, 0), nullptr);
    }
}

} // namespace
