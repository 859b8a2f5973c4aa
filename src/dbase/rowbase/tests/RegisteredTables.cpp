#include "RegisteredTables.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <typeinfo>

#include <cxxabi.h>
#include <strings.h>

#include <gtest/gtest.h>

#include "DirectSql.h"
#include "RecordingConnection.h"
#include "RowArchives.h"

namespace dbtest {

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

std::vector<std::string> DeclaredIndexes(DbConnection& connection, const char* schemaName)
{
    auto lower = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        return text;
    };
    std::vector<std::string> tables;
    std::vector<std::string> indexes;
    for (int index : Registered(schemaName)) {
        std::unique_ptr<BaseTable> table = Allocate(index, connection);
        const std::string name = lower(table->TableName());
        if (std::find(tables.begin(), tables.end(), name) != tables.end())
            continue;
        tables.push_back(name);
        for (const TableIndex& declared : table->Indexes()) {
            std::string columns;
            for (int column : declared.columns)
                columns += (columns.empty() ? "" : ", ") + lower(table->IndexColumnName(column));
            indexes.push_back((declared.unique ? "unique " : "") + lower(declared.name) + " on " + name + " (" +
                              columns + ")");
        }
    }
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

void ExpectKeysClaimedPastTheLargest(BaseTable& table, DbConnection& connection,
                                     const std::vector<BYTE>& description, const std::vector<BYTE>& row)
{
    const std::vector<StoredColumn> columns = DescribedColumns(description);
    const std::string keys = ", " + table.KeyNames() + ",";
    for (std::size_t column = 0; column < columns.size(); ++column) {
        const std::string& name = columns[column].name;
        if (columns[column].type != DBTYPE_LONG || keys.find(", " + name + ",") == std::string::npos)
            continue;
        SCOPED_TRACE(name);
        const std::vector<std::string> largest =
            Rows(connection, "SELECT MAX(" + name + ") FROM " + table.TableName());
        ASSERT_EQ(largest.size(), 1u);
        std::unique_ptr<BaseTable> claimer(table.AllocTable());
        LoadSchemaConforming(*claimer, description, row);
        const std::int32_t claimed = claimer->ClaimKey(int(column));
        EXPECT_EQ(claimed, std::stoi(largest.front()) + 1);
        EXPECT_EQ(Rows(connection, "SELECT COUNT(*) FROM " + table.TableName() + " WHERE " + name + " = " +
                                                 std::to_string(claimed)),
                  std::vector<std::string>{"1"});
    }
    // A column that is no long key claims nothing.
    std::unique_ptr<BaseTable> claimer(table.AllocTable());
    for (std::size_t column = 0; column < columns.size(); ++column) {
        if (keys.find(", " + columns[column].name + ",") == std::string::npos)
            EXPECT_EQ(claimer->ClaimKey(int(column)), 0) << columns[column].name;
    }
}

void ExpectAllocationRefusesAMissingConnection(const char* schemaName)
{
    const std::vector<int> classes = Registered(schemaName);
    ASSERT_FALSE(classes.empty()) << "no class registers under " << schemaName;
    DbConnection* none = nullptr;
    for (int index : classes) {
        EXPECT_EQ(BaseTable::AllocFunction(index, nullptr, 0), nullptr) << BaseTable::AllocName(index) << " " << index;
        EXPECT_EQ(BaseTable::AllocFunction(index, &none, 0), nullptr) << BaseTable::AllocName(index) << " " << index;
    }
}

std::string ClassName(BaseTable& table)
{
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(table).name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name != nullptr ? name : typeid(table).name();
    std::free(name);
    return result;
}

std::vector<std::string> SortedIgnoringCase(std::vector<std::string> names)
{
    auto lower = [](std::string text) {
        for (char& character : text)
            character = char(std::tolower(static_cast<unsigned char>(character)));
        return text;
    };
    std::stable_sort(names.begin(), names.end(),
                     [&](const std::string& a, const std::string& b) { return lower(a) < lower(b); });
    return names;
}

std::vector<Registration> Registrations(const std::function<bool(BaseTable&)>& isOfClass)
{
    RecordingConnection closed;
    std::vector<Registration> found;
    for (int index = 0; index < BaseTable::NumAllocFunctions(); ++index) {
        std::unique_ptr<BaseTable> table = Allocate(index, closed.Connection());
        if (table && isOfClass(*table))
            found.push_back({index, BaseTable::AllocName(index)});
    }
    return found;
}

} // namespace dbtest
