#include "platform/com/Guid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <vector>

namespace platform {
namespace {

constexpr Guid kFactory = Guid::FromLiteral("{B109A270-1848-11D3-B66E-080009C16B5C}");

TEST(GuidTest, ParsesAnyCaseWithOrWithoutBracesAndFormatsUpperCase)
{
    for (const char* text : {"{b109a270-1848-11d3-b66e-080009c16b5c}", "B109A270-1848-11D3-B66E-080009C16B5C",
                             "{B109a270-1848-11D3-b66E-080009C16B5C}"}) {
        const std::optional<Guid> parsed = Guid::Parse(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(*parsed, kFactory) << text;
        EXPECT_EQ(parsed->ToString(), "{B109A270-1848-11D3-B66E-080009C16B5C}");
    }
    EXPECT_EQ(kFactory.Data1, 0xB109A270u);
    EXPECT_EQ(kFactory.Data2, 0x1848u);
    EXPECT_EQ(kFactory.Data3, 0x11D3u);
    EXPECT_EQ(kFactory.Data4[0], 0xB6);
    EXPECT_EQ(kFactory.Data4[7], 0x5C);
}

TEST(GuidTest, RejectsMalformedTexts)
{
    for (const char* text : {"", "{}", "{B109A270-1848-11D3-B66E-080009C16B5C", "B109A270-1848-11D3-B66E-080009C16B5C}",
                             "{B109A270-1848-11D3-B66E-080009C16B5G}", "{B109A270+1848-11D3-B66E-080009C16B5C}",
                             "{B109A270-1848-11D3-B66E-080009C16B5C0}", "B109A27018481-1D3-B66E-080009C16B5C"}) {
        EXPECT_FALSE(Guid::Parse(text).has_value()) << text;
    }
}

TEST(GuidTest, BytesAreTheWindowsMemoryLayout)
{
    // Golden bytes: the first three fields little-endian, Data4 as written.
    const std::array<std::uint8_t, 16> expected = {0x70, 0xA2, 0x09, 0xB1, 0x48, 0x18, 0xD3, 0x11,
                                                   0xB6, 0x6E, 0x08, 0x00, 0x09, 0xC1, 0x6B, 0x5C};
    EXPECT_EQ(kFactory.ToBytes(), expected);
    EXPECT_EQ(Guid::FromBytes(expected), kFactory);
    if constexpr (std::endian::native == std::endian::little) {
        EXPECT_EQ(std::memcmp(&kFactory, expected.data(), 16), 0);
    }
}

TEST(GuidTest, ByteOrderDiffersFromNumericOrderOfData1)
{
    constexpr Guid two = Guid::FromLiteral("{00000002-0000-0000-0000-000000000000}");
    constexpr Guid big = Guid::FromLiteral("{01000000-0000-0000-0000-000000000000}");
    EXPECT_LT(two.Data1, big.Data1);          // numerically first
    EXPECT_GT(CompareGuidBytes(two, big), 0); // but its first byte in memory is 02, the other's 00
    EXPECT_LT(CompareGuidBytes(big, two), 0);
    EXPECT_EQ(CompareGuidBytes(two, two), 0);
    if constexpr (std::endian::native == std::endian::little) {
        EXPECT_GT(std::memcmp(&two, &big, 16), 0);
    }

    // The editor routing table of the accessory factory, sorted by this order.
    std::vector<Guid> table = {
        Guid::FromLiteral("{69BCE17E-D74B-11D2-877E-00A0C9B6CD6C}"),
        Guid::FromLiteral("{FE94A2E1-2F8D-11D3-9478-00A0C9975D2C}"),
        Guid::FromLiteral("{035E3B40-F6B1-11D2-8789-00A0C9B6CD6C}"),
        Guid::FromLiteral("{0305FDA5-0D08-11D3-A1FB-00A0C9975D2C}"),
        Guid::FromLiteral("{C9716841-1DDD-11D3-879E-00A0C9B6CD6C}"),
    };
    std::sort(table.begin(), table.end(), GuidByteOrderLess{});
    const std::vector<std::string> expected = {
        "{035E3B40-F6B1-11D2-8789-00A0C9B6CD6C}", "{C9716841-1DDD-11D3-879E-00A0C9B6CD6C}",
        "{69BCE17E-D74B-11D2-877E-00A0C9B6CD6C}", "{0305FDA5-0D08-11D3-A1FB-00A0C9975D2C}",
        "{FE94A2E1-2F8D-11D3-9478-00A0C9975D2C}"};
    std::vector<std::string> sorted;
    for (const Guid& guid : table) {
        sorted.push_back(guid.ToString());
    }
    EXPECT_EQ(sorted, expected);
}

TEST(GuidTest, HashesEqualGuidsAlikeAndSeparatesOthers)
{
    std::unordered_set<Guid> set = {kFactory, GUID_NULL};
    EXPECT_EQ(set.count(*Guid::Parse("b109a270-1848-11d3-b66e-080009c16b5c")), 1u);
    EXPECT_EQ(set.size(), 2u);
    EXPECT_TRUE(GUID_NULL.IsNull());
    EXPECT_FALSE(kFactory.IsNull());
}

} // namespace
} // namespace platform
