#include "ObjectTableTestSupport.h"

#include <bit>
#include <cstdio>

#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"

namespace objtest {

RecordingConnection::RecordingConnection() : connection_("DRIVER={No Such Driver};Database=none", 1, -1, &reporter_)
{
}

std::string RecordingConnection::LastStatement() const
{
    return reporter_.errors.empty() ? std::string() : reporter_.errors.back().statement;
}

Bytes& Bytes::Short(std::int16_t value)
{
    const auto bits = static_cast<std::uint16_t>(value);
    bytes_.push_back(BYTE(bits & 0xFF));
    bytes_.push_back(BYTE(bits >> 8));
    return *this;
}

Bytes& Bytes::Long(std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        bytes_.push_back(BYTE((bits >> shift) & 0xFF));
    return *this;
}

Bytes& Bytes::Double(double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (int shift = 0; shift < 64; shift += 8)
        bytes_.push_back(BYTE((bits >> shift) & 0xFF));
    return *this;
}

Bytes& Bytes::Text(std::string_view text)
{
    EXPECT_LT(text.size(), 255u) << "Bytes::Text writes the one-byte length form only";
    bytes_.push_back(BYTE(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
}

Bytes& Bytes::Hex(std::string_view digits)
{
    auto value = [](char digit) {
        return digit <= '9' ? digit - '0' : (digit | 0x20) - 'a' + 10;
    };
    std::string packed;
    for (char digit : digits)
        if (digit != ' ')
            packed += digit;
    EXPECT_EQ(packed.size() % 2, 0u) << digits;
    for (std::size_t at = 0; at + 1 < packed.size(); at += 2)
        bytes_.push_back(BYTE(value(packed[at]) * 16 + value(packed[at + 1])));
    return *this;
}

namespace {

template <typename Write>
std::vector<BYTE> Store(Write write)
{
    platform::MemFile file;
    {
        platform::Archive archive(file, platform::Archive::store);
        write(archive);
    }
    return file.Detach();
}

} // namespace

std::vector<BYTE> Serialized(BaseTable& table, int withKey)
{
    return Store([&](platform::Archive& archive) { table.Serialize(archive, withKey); });
}

std::vector<BYTE> SchemaDescription(BaseTable& table)
{
    return Store([&](platform::Archive& archive) { table.SerializeSchemaDescription(archive); });
}

std::vector<BYTE> SchemaConforming(BaseTable& table)
{
    return Store([&](platform::Archive& archive) { table.SchemaConformingSerialize(archive); });
}

void LoadSerialized(BaseTable& table, const std::vector<BYTE>& bytes, int withKey)
{
    platform::MemFile file(bytes);
    platform::Archive archive(file, platform::Archive::load);
    table.Serialize(archive, withKey);
}

std::string ComparisonReport(BaseTable& table, DbConnection& other)
{
    std::FILE* file = std::tmpfile();
    if (file == nullptr) {
        ADD_FAILURE() << "no temporary file for the report";
        return {};
    }
    table.CompareTable(other, file);
    std::string text;
    std::rewind(file);
    for (int character; (character = std::fgetc(file)) != EOF;)
        text += char(character);
    std::fclose(file);
    return text;
}

OtherDatabase::OtherDatabase(const std::string& engine, DbErrorReporter* reporter)
{
    if (engine == "PostgreSQL") {
        if (auto server = dbtest::PostgresConnectString())
            database_ = tablestoretest::PrivateDatabase::Postgres(*server);
    } else {
        database_ = tablestoretest::PrivateDatabase::Sqlite("other");
    }
    if (database_)
        connection_ = database_->Connect(reporter);
}

} // namespace objtest
