#pragma once
// What the tests of the object-store and sample-data table classes share: a connection whose
// statements are recorded instead of run, the archive forms of a row as bytes, the comparison
// report as text, and a second database to compare with.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "PrivateDatabase.h"
#include "dbase/rowbase/BaseTable.h"
#include "dbase/rowbase/DbConnection.h"
#include "dbase/rowbase/tests/DbTestServers.h"
#include "platform/base/WinTypes.h"

namespace objtest {

// A connection that never opens. Every statement a table object runs on it fails, and the error
// report carries the statement as the suite has always written it: with every value written in
// as a literal (the generic dialect), except bound parameters, which show as '?'.
class RecordingConnection {
public:
    RecordingConnection();
    DbConnection& Connection() { return connection_; }
    // The text of the last statement that was run; empty when none was.
    std::string LastStatement() const;
    std::size_t StatementCount() const { return reporter_.errors.size(); }

private:
    dbtest::RecordingReporter reporter_;
    DbConnection connection_;
};

// Bytes written in the order a test lists them, numbers little-endian.
class Bytes {
public:
    Bytes& Short(std::int16_t value);
    Bytes& Long(std::int32_t value);
    Bytes& Double(double value);
    // The archive string form of a text shorter than 255 bytes: its length byte, then the text.
    Bytes& Text(std::string_view text);
    // Hex digits, blanks ignored ("C9 0B 00 00").
    Bytes& Hex(std::string_view digits);
    const std::vector<BYTE>& Get() const { return bytes_; }

private:
    std::vector<BYTE> bytes_;
};

// The archive forms of a table object's current row (and of its schema description).
std::vector<BYTE> Serialized(BaseTable& table, int withKey);
std::vector<BYTE> SchemaDescription(BaseTable& table);
std::vector<BYTE> SchemaConforming(BaseTable& table);
// Reads one row in the Serialize form into the table object's row buffer.
void LoadSerialized(BaseTable& table, const std::vector<BYTE>& bytes, int withKey);

// The comparison report of table against the same table on other.
std::string ComparisonReport(BaseTable& table, DbConnection& other);

// A second database of the test's own on the engine a PrivateDatabaseTest runs on ("SQLite",
// "PostgreSQL"), for the comparison report, which finds its table under the same name there.
class OtherDatabase {
public:
    OtherDatabase(const std::string& engine, DbErrorReporter* reporter);
    DbConnection& Connection() { return *connection_; }
    bool IsOpen() const { return connection_ && connection_->IsOpen(); }

private:
    std::unique_ptr<tablestoretest::PrivateDatabase> database_;
    std::unique_ptr<DbConnection> connection_;
};

} // namespace objtest
