#pragma once
// What the tests of the sample-data and sequence-analysis table classes share besides the
// tablestore tests' private databases and statement probe: a connection of the engines of old
// that runs nothing but reports every statement in its literal form, rows filled with a value of
// its own in every column, and the byte forms of the archives these classes write.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "dbase/rowbase/Odbc.h"

#include "dbase/rowbase/BaseTable.h"
#include "dbase/rowbase/DbConnection.h"
#include "PrivateDatabase.h"
#include "StatementProbe.h"
#include "dbase/rowbase/tests/DbTestServers.h"

namespace seqtest {

// A generated class with its statement pieces and its row buffer's fields open to tests.
template <class Table>
class Probe : public tablestoretest::StatementProbe<Table> {
public:
    explicit Probe(DbConnection& connection) : tablestoretest::StatementProbe<Table>(connection) {}

    // The field of column `column` in the row buffer (a BlobColumn for a blob).
    void* Field(int column) { return this->m_columnPointers[column]; }
    bool HasOpenStatement() const { return this->m_hstmt != SQL_NULL_HSTMT; }
};

// A connection of the generic kind that is not open: every statement fails, and the failure
// report carries the statement in the literal form of the engines of old.
class LiteralConnection {
public:
    LiteralConnection() : connection_("DRIVER={No Such Driver};Database=none", 1, -1, &reporter_) {}

    DbConnection& Connection() { return connection_; }
    // The statements reported since the last call, oldest first.
    std::vector<std::string> TakeStatements();

private:
    dbtest::RecordingReporter reporter_;
    DbConnection connection_;
};

// Where the table registry holds a class: each entry (its index and schema name) whose
// allocation function makes an object of that class.
struct Registration {
    int index;
    std::string schema;
};

std::vector<Registration> Registrations(const std::function<bool(BaseTable&)>& isOfClass);

template <class Table>
std::vector<Registration> RegistrationsOf()
{
    return Registrations([](BaseTable& table) { return dynamic_cast<Table*>(&table) != nullptr; });
}

// A test on each engine with a database of its own (PrivateDatabase.h).
class SeqTableEngineTest : public tablestoretest::PrivateDatabaseTest {
protected:
    // A table object on the connection (the test's own when null) whose table has just been
    // created empty.
    template <class Table>
    std::unique_ptr<Probe<Table>> MakeTable(DbConnection* connection = nullptr)
    {
        auto table = std::make_unique<Probe<Table>>(connection != nullptr ? *connection : *connection_);
        EXPECT_EQ(table->CreateTable(0, 0), DBERR_SUCCESS) << table->TableName();
        return table;
    }

    // A connection to a second database of the test's own on the same engine.
    DbConnection& OtherDatabase();

private:
    std::vector<std::unique_ptr<tablestoretest::PrivateDatabase>> otherDatabases_;
    std::vector<std::unique_ptr<DbConnection>> otherConnections_;
};

// The column names of a table as the engine of the connection lists them, in their order.
std::vector<std::string> EngineColumns(DbConnection& connection, const std::string& table);

// What a function writes to a FILE.
std::string WrittenText(const std::function<void(std::FILE*)>& write);

// A row with a value of its own in every column, made from the seed: numbers that need all
// their bits, texts with a single quote, a date-time to the second, and blobs of at least two
// bytes. The key columns get the keys given.
void FillRow(const char* const* names, const DBDATATYPE* types, int columnCount,
             const std::function<void*(int)>& field, const std::vector<std::int32_t>& keys, int seed);

template <class Table>
void FillRow(Probe<Table>& table, const std::vector<std::int32_t>& keys, int seed)
{
    FillRow(Table::m_szColumnNames, Table::m_eColumnTypes, Table::ColumnCount,
            [&table](int column) { return table.Field(column); }, keys, seed);
}

// The archive bytes Serialize writes, and loading them back.
std::vector<BYTE> Stored(BaseTable& table, int withKey);
void Load(BaseTable& table, const std::vector<BYTE>& bytes, int withKey);

// The byte form of an archive built value by value, as the archive members write it.
class ArchiveBytes {
public:
    ArchiveBytes& Short(std::int16_t value);
    ArchiveBytes& Long(std::int32_t value);
    ArchiveBytes& Double(double value);
    ArchiveBytes& Text(std::string_view text);
    ArchiveBytes& Time(const tagTIMESTAMP_STRUCT& value);
    ArchiveBytes& Blob(const std::vector<BYTE>& bytes);

    const std::vector<BYTE>& Bytes() const { return bytes_; }

private:
    void Put(const void* data, std::size_t size);
    std::vector<BYTE> bytes_;
};

// The record of one row in the order `record` names its columns (the key among them when
// withKey), each in the byte form of its type, with the values the row buffer holds.
std::vector<BYTE> ExpectedRecord(const char* const* names, const DBDATATYPE* types, int columnCount,
                                 const std::function<void*(int)>& field, const std::vector<std::string>& record);

template <class Table>
std::vector<BYTE> ExpectedRecord(Probe<Table>& table, const std::vector<std::string>& record)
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
    Probe<Table> restored(connection);
    restored.SetPrimaryKey(keys...);
    Load(restored, record, 0);
    EXPECT_EQ(Stored(restored, 0), record);
    ArchiveBytes key;
    (key.Long(keys), ...);
    const std::vector<BYTE> withKey = Stored(restored, 1);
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
std::vector<std::string> DifferingSharedColumns(Probe<First>& first, Probe<Second>& second)
{
    return DifferingSharedColumns(First::m_szColumnNames, First::m_eColumnTypes, First::ColumnCount,
                                  [&first](int column) { return first.Field(column); }, Second::m_szColumnNames,
                                  Second::m_eColumnTypes, Second::ColumnCount,
                                  [&second](int column) { return second.Field(column); });
}

// Bytes of a blob with a pattern of their own.
std::vector<BYTE> PatternBytes(std::size_t size, unsigned seed);

tagTIMESTAMP_STRUCT Time(int year, int month, int day, int hour, int minute, int second);

} // namespace seqtest
