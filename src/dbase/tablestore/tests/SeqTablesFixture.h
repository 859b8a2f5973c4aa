#pragma once
// What the tests of the sample-data and sequence-analysis table classes share besides the table
// framework's test support: rows filled with a value of their own in every column, the records
// the archives of these classes write, and the checks of text widths and restored keys.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "dbase/rowbase/Odbc.h"

#include "dbase/rowbase/BaseTable.h"
#include "dbase/rowbase/DbConnection.h"
#include "dbase/rowbase/tests/ArchiveBytes.h"
#include "dbase/rowbase/tests/PrivateDatabase.h"
#include "dbase/rowbase/tests/RowArchives.h"
#include "dbase/rowbase/tests/StatementProbe.h"
#include "platform/base/WinTypes.h"

namespace seqtest {

// A test on each engine with a database of its own.
class SeqTableEngineTest : public dbtest::PrivateDatabaseTest {
protected:
    // A table object on the connection (the test's own when null) whose table has just been
    // created empty.
    template <class Table>
    std::unique_ptr<dbtest::StatementProbe<Table>> MakeTable(DbConnection* connection = nullptr)
    {
        DbConnection& on = connection != nullptr ? *connection : *connection_;
        auto table = std::make_unique<dbtest::StatementProbe<Table>>(on);
        EXPECT_EQ(table->CreateTable(0, 0), DBERR_SUCCESS) << table->TableName();
        return table;
    }
};

// The column names of a table as the engine of the connection lists them, in their order.
std::vector<std::string> EngineColumns(DbConnection& connection, const std::string& table);

// A row with a value of its own in every column, made from the seed: numbers that need all
// their bits, texts with a single quote, a date-time to the second, and blobs of at least two
// bytes. The key columns get the keys given.
void FillRow(const char* const* names, const DBDATATYPE* types, int columnCount,
             const std::function<void*(int)>& field, const std::vector<std::int32_t>& keys, int seed);

template <class Table>
void FillRow(dbtest::StatementProbe<Table>& table, const std::vector<std::int32_t>& keys, int seed)
{
    FillRow(Table::m_szColumnNames, Table::m_eColumnTypes, Table::ColumnCount,
            [&table](int column) { return table.Field(column); }, keys, seed);
}

// The record of one row in the order `record` names its columns (the key among them when
// withKey), each in the byte form of its type, with the values the row buffer holds.
std::vector<BYTE> ExpectedRecord(const char* const* names, const DBDATATYPE* types, int columnCount,
                                 const std::function<void*(int)>& field, const std::vector<std::string>& record);

template <class Table>
std::vector<BYTE> ExpectedRecord(dbtest::StatementProbe<Table>& table, const std::vector<std::string>& record)
{
    return ExpectedRecord(Table::m_szColumnNames, Table::m_eColumnTypes, Table::ColumnCount,
                          [&table](int column) { return table.Field(column); }, record);
}

// A text column's accessors and width.
template <class Table>
struct TextColumn {
    void (Table::*set)(const char*);
    char* (Table::*get)();
    std::size_t width;
};

// A text of exactly its width is kept whole; one character more, or 300, is cut to the width.
template <class Table>
void ExpectTextsCutToTheirWidths(Table& table, std::initializer_list<TextColumn<Table>> columns)
{
    const std::string text(300, 'w');
    for (const TextColumn<Table>& column : columns)
        for (std::size_t length : {column.width, column.width + 1, text.size()}) {
            (table.*column.set)(text.substr(0, length).c_str());
            EXPECT_EQ(std::string((table.*column.get)()), text.substr(0, column.width))
                << "width " << column.width << ", text of " << length;
        }
}

// What a restore does with a record written without the key: an object whose key was set first
// loads it and keeps that key; everything else reads back as written.
template <class Table, class... Keys>
void ExpectRecordLoadsOntoItsNewKey(DbConnection& connection, const std::vector<BYTE>& record, Keys... keys)
{
    dbtest::StatementProbe<Table> restored(connection);
    restored.SetPrimaryKey(keys...);
    dbtest::LoadSerialized(restored, record, 0);
    EXPECT_EQ(dbtest::Serialized(restored, 0), record);
    dbtest::ArchiveBytes key;
    (key.Long(keys), ...);
    const std::vector<BYTE> withKey = dbtest::Serialized(restored, 1);
    EXPECT_EQ(std::vector<BYTE>(withKey.begin(), withKey.begin() + static_cast<std::ptrdiff_t>(key.Bytes().size())),
              key.Bytes());
}

// The names of the column-table positions given as ranges (first, last), in the order given: a
// record order given as position ranges.
template <class Table>
std::vector<std::string> ColumnNames(std::initializer_list<std::pair<int, int>> ranges)
{
    std::vector<std::string> names;
    for (const auto& [first, last] : ranges)
        for (int column = first; column <= last; ++column)
            names.push_back(Table::m_szColumnNames[column]);
    return names;
}

// The names of the columns that two rows of different layouts share (same name and type) and
// whose values differ. Columns only one layout has are left out.
std::vector<std::string> DifferingSharedColumns(const char* const* firstNames, const DBDATATYPE* firstTypes,
                                                int firstCount, const std::function<void*(int)>& firstField,
                                                const char* const* secondNames, const DBDATATYPE* secondTypes,
                                                int secondCount, const std::function<void*(int)>& secondField);

template <class First, class Second>
std::vector<std::string> DifferingSharedColumns(dbtest::StatementProbe<First>& first,
                                                dbtest::StatementProbe<Second>& second)
{
    return DifferingSharedColumns(First::m_szColumnNames, First::m_eColumnTypes, First::ColumnCount,
                                  [&first](int column) { return first.Field(column); }, Second::m_szColumnNames,
                                  Second::m_eColumnTypes, Second::ColumnCount,
                                  [&second](int column) { return second.Field(column); });
}

// Bytes of a blob with a pattern of their own.
std::vector<BYTE> PatternBytes(std::size_t size, unsigned seed);

} // namespace seqtest
