#include "RowArchives.h"

#include <cstdint>
#include <memory>
#include <string_view>

#include <gtest/gtest.h>

namespace dbtest {

std::vector<BYTE> Serialized(BaseTable& table, int withKey)
{
    return Archived([&](platform::Archive& archive) { table.Serialize(archive, withKey); });
}

void LoadSerialized(BaseTable& table, const std::vector<BYTE>& bytes, int withKey)
{
    platform::MemFile file(bytes);
    platform::Archive archive(file, platform::Archive::load);
    table.Serialize(archive, withKey);
}

std::vector<BYTE> SchemaDescription(BaseTable& table)
{
    return Archived([&](platform::Archive& archive) { table.SerializeSchemaDescription(archive); });
}

std::vector<BYTE> SchemaConforming(BaseTable& table)
{
    return Archived([&](platform::Archive& archive) { table.SchemaConformingSerialize(archive); });
}

void LoadSchemaConforming(BaseTable& table, const std::vector<BYTE>& description, const std::vector<BYTE>& row)
{
    std::vector<BYTE> bytes = description;
    bytes.insert(bytes.end(), row.begin(), row.end());
    platform::MemFile file(bytes);
    platform::Archive archive(file, platform::Archive::load);
    ASSERT_TRUE(table.SerializeSchemaDescription(archive));
    ASSERT_EQ(table.SchemaConformingSerialize(archive), DBERR_SUCCESS);
}

std::vector<BYTE> ExportedAndImported(BaseTable& from, BaseTable& into)
{
    std::unique_ptr<BaseTable> importer(into.AllocTable());
    LoadSchemaConforming(*importer, SchemaDescription(from), SchemaConforming(from));
    return SchemaConforming(*importer);
}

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

std::vector<BYTE> RowWithEveryColumnSet(const std::vector<StoredColumn>& columns, std::size_t keyCount, int variant)
{
    return Archived([&](platform::Archive& archive) {
        for (std::size_t index = 0; index < columns.size(); ++index) {
            const int n = int(index);
            const bool other = variant != 0 && index >= keyCount;
            switch (columns[index].type) {
            case DBTYPE_SHORT: archive << std::int16_t((n % 2 ? -(300 + n) : 300 + n) + (other ? 1000 : 0)); break;
            case DBTYPE_LONG: archive << std::int32_t((other ? 90001 : 70001) + 13 * n); break;
            case DBTYPE_FLOAT: archive << float(0.1f * float(n + 1) + (other ? 50.0f : 0.0f)); break;
            case DBTYPE_DOUBLE: archive << ((other ? 2.0 : 1.0) / 3.0 + n); break;
            case DBTYPE_TEXT: {
                const std::string stem = other ? "Zo\xC3\xAB's_" : "O'Brien_\xC3\xA9t\xC3\xA9_";
                archive << std::string_view(stem + std::to_string(n));
                break;
            }
            case DBTYPE_DATETIME:
                archive << std::int16_t(other ? 2011 : 1999) << WORD(other ? 3 : 8) << WORD(1 + n % 28)
                        << WORD(other ? 21 : 10) << WORD(34) << WORD(57) << DWORD(0);
                break;
            case DBTYPE_BLOB: {
                std::vector<BYTE> bytes = {0x00, 0x01, 0xFF, BYTE(n), 0x00, 0x7F, BYTE(3 * n)};
                if (other) {
                    for (BYTE& byte : bytes)
                        byte = BYTE(~byte);
                    bytes.push_back(0x00);
                    bytes.push_back(0x42);
                }
                archive << std::int32_t(bytes.size());
                archive.Write(bytes.data(), bytes.size());
                break;
            }
            }
        }
    });
}

} // namespace dbtest
