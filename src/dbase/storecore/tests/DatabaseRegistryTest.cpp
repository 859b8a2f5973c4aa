#include "dbase/storecore/DatabaseRegistry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

std::vector<unsigned char> BytesAt(const DATABASE_REGISTRY& registry, std::size_t offset, std::size_t count)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(&registry);
    return std::vector<unsigned char>(bytes + offset, bytes + offset + count);
}

using Bytes = std::vector<unsigned char>;

TEST(DatabaseRegistryTest, InitialBlockHasTheFixedBytes)
{
    auto registry = std::make_unique<DATABASE_REGISTRY>();
    std::memset(registry.get(), 0xAB, sizeof *registry);
    InitDatabaseRegistry(*registry);

    EXPECT_EQ(BytesAt(*registry, 0, 4), Bytes({0, 0, 0, 0}));
    EXPECT_EQ(BytesAt(*registry, 204, 4), Bytes({2, 0, 0, 0}));   // nSysType
    EXPECT_EQ(BytesAt(*registry, 408, 4), Bytes({2, 0, 0, 0}));   // nDataType
    EXPECT_EQ(BytesAt(*registry, 412, 4), Bytes({0, 0, 0, 0}));   // nEntries
    EXPECT_EQ(BytesAt(*registry, 416, 4), Bytes({0xFF, 0xFF, 0xFF, 0xFF})); // nHighestSlot
    for (std::size_t slot = 0; slot < DatabaseSlotCount; ++slot) {
        EXPECT_EQ(BytesAt(*registry, 420 + 540 * slot, 8), Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0})) << slot;
    }
    EXPECT_EQ(BytesAt(*registry, 54420, 128), Bytes(128, 0));
}

TEST(DatabaseRegistryTest, FieldsLieAtTheirBytePositions)
{
    auto registry = std::make_unique<DATABASE_REGISTRY>();
    InitDatabaseRegistry(*registry);
    registry->anSysDefault[2] = 1002;
    registry->anDataDefault[49] = 0x01020304;
    DATABASE_DEF& slot3 = registry->aEntries[3];
    slot3.nDatabaseId = 2001;
    slot3.nType = 1;
    slot3.nSerial = 2;
    slot3.bIsDsn = 1;
    slot3.nUseCount = 0x0A0B0C0D;
    std::strcpy(slot3.szDsn, "labdata");
    std::strcpy(slot3.szPath, "/x");

    EXPECT_EQ(BytesAt(*registry, 4 + 2 * 4, 4), Bytes({0xEA, 0x03, 0, 0}));
    EXPECT_EQ(BytesAt(*registry, 208 + 49 * 4, 4), Bytes({4, 3, 2, 1}));
    const std::size_t at = 420 + 540 * 3;
    EXPECT_EQ(BytesAt(*registry, at, 20),
              Bytes({0xD1, 0x07, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0x0D, 0x0C, 0x0B, 0x0A}));
    EXPECT_EQ(BytesAt(*registry, at + 20, 8), Bytes({'l', 'a', 'b', 'd', 'a', 't', 'a', 0}));
    EXPECT_EQ(BytesAt(*registry, at + 280, 3), Bytes({'/', 'x', 0}));
}

} // namespace
