#include "system/toolbelt/sequence/ChannelDef.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/ArchiveException.h"
#include "system/toolbelt/sequence/tests/ArchiveBytes.h"
#include "system/toolbelt/sequence/tests/ChannelSets.h"

namespace {

using seqtest::Bytes;
using seqtest::Members;
using seqtest::Record;
using seqtest::SetOf;

std::vector<int> PhysicalOf(const CChannelDef& definition, int channels)
{
    std::vector<int> physical;
    for (int channel = 0; channel < channels; ++channel) {
        physical.push_back(definition.GetPhysChannel(channel));
    }
    return physical;
}

const auto Layout = static_cast<SEQCHANNEL_TYPE>(3);

TEST(ChannelDefTest, ConstructionAndInit)
{
    CChannelDef definition;
    EXPECT_EQ(definition.GetDevice(), -1);
    EXPECT_EQ(definition.GetComponentCount(), 0);
    EXPECT_EQ(definition.GetChannels().GetNumberOfMembers(), 0);
    EXPECT_EQ(definition.GetLayoutType(), SEQCHANNEL_TYPE_DEFAULT);

    definition.Init(Layout, 0);
    EXPECT_EQ(definition.GetLayoutType(), Layout);
    EXPECT_EQ(definition.GetComponentCount(), 1);
    EXPECT_EQ(definition.GetPhysChannel(0), 0);
    EXPECT_EQ(Members(definition.GetChannels()), (std::vector<int>{0}));

    struct Case {
        int count;
        int clamped;
    };
    for (const Case& c : std::vector<Case>{{300, 129}, {129, 129}, {130, 129}, {-5, 0}, {7, 7}}) {
        const CChannelDef clamped(Layout, SetOf({1, 2}), c.count, 8003);
        EXPECT_EQ(clamped.GetComponentCount(), c.clamped) << c.count;
        EXPECT_EQ(clamped.GetDevice(), 8003);
        EXPECT_EQ(PhysicalOf(clamped, 3), (std::vector<int>{-1, -1, -1}));
    }

    int table[CChannelDef::TableSize];
    for (int i = 0; i < CChannelDef::TableSize; ++i) {
        table[i] = 128 - i;
    }
    const CChannelDef withTable(Layout, SetOf({1, 2}), 3, table, 8003);
    EXPECT_EQ(PhysicalOf(withTable, 4), (std::vector<int>{-1, 127, 126, -1}));
}

TEST(ChannelDefTest, DefaultInstrumentDefinition)
{
    CChannelDef definition(Layout, SetOf({50}), 2, 7);
    EXPECT_EQ(&CreateDefaultVAZChannelDef(definition), &definition);
    EXPECT_EQ(definition.GetDevice(), 8010);
    EXPECT_EQ(definition.GetComponentCount(), 11);
    EXPECT_EQ(definition.GetLayoutType(), SEQCHANNEL_TYPE_DEFAULT);
    EXPECT_EQ(Members(definition.GetChannels()), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(PhysicalOf(definition, 12), (std::vector<int>{3, 2, 1, 0, 4, 5, 6, 7, 8, 9, 10, -1}));
    EXPECT_EQ(definition.GetChannel(3), 0);
    EXPECT_EQ(definition.GetChannel(11), -1);
    EXPECT_TRUE(definition.IsPhysChannelPresent(10));
    EXPECT_FALSE(definition.IsPhysChannelPresent(11));
}

TEST(ChannelDefTest, ChannelEdits)
{
    CChannelDef definition;
    definition.AddChannel(5, 9);
    definition.AddChannel(6, 129); // no such physical channel
    definition.AddChannel(7, -1);
    definition.AddChannel(200, 1); // no such channel
    definition.AddChannel(-1, 1);
    EXPECT_EQ(Members(definition.GetChannels()), (std::vector<int>{5}));
    EXPECT_EQ(definition.SetPhysComponent(5, 4), 9);
    EXPECT_EQ(definition.GetPhysChannel(5), 4);
    EXPECT_EQ(definition.SetPhysComponent(8, 2), -1);
    EXPECT_EQ(definition.SetPhysComponent(500, 2), -1);
    EXPECT_TRUE(definition.IsChannelPresent(8));
    definition.RemoveChannel(5);
    definition.RemoveChannel(1000);
    EXPECT_FALSE(definition.IsChannelPresent(5));
    EXPECT_EQ(definition.GetPhysChannel(5), -1);
    EXPECT_EQ(definition.GetPhysChannel(-3), -1);
    EXPECT_EQ(definition.GetChannel(2), 8);
}

TEST(ChannelDefTest, EqualityComparesLayoutSetAndMappedEntries)
{
    CChannelDef a(Layout, SetOf({}), 0, 8010);
    a.AddChannel(1, 4);
    CChannelDef b(Layout, SetOf({}), 50, 8003); // device and count do not count
    b.AddChannel(1, 4);
    b.AddChannel(2, 6);
    b.RemoveChannel(2);
    EXPECT_TRUE(a == b);
    b.AddChannel(3, 5);
    b.RemoveChannel(3);
    b.SetPhysComponent(9, 1);
    EXPECT_TRUE(a != b);
    CChannelDef c(static_cast<SEQCHANNEL_TYPE>(4), SetOf({}), 0, 8010);
    c.AddChannel(1, 4);
    EXPECT_TRUE(a != c);
}

TEST(ChannelDefTest, MergingCompatibleDevicesFillsFreeEntries)
{
    CChannelDef a(Layout, SetOf({}), 2, 8010);
    a.AddChannel(0, 3);
    int table[CChannelDef::TableSize];
    std::fill(std::begin(table), std::end(table), -1);
    table[0] = 9;
    table[1] = 7;
    table[2] = 8;
    const CChannelDef b(Layout, SetOf({1, 2}), 3, table, -1);
    a += b;
    EXPECT_EQ(a.GetDevice(), 8010);
    EXPECT_EQ(a.GetComponentCount(), 3);
    EXPECT_EQ(Members(a.GetChannels()), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(PhysicalOf(a, 3), (std::vector<int>{3, 7, 8}));

    const CChannelDef otherLayout(static_cast<SEQCHANNEL_TYPE>(9), SetOf({40}), 100, 8010);
    a += otherLayout;
    EXPECT_EQ(a.GetComponentCount(), 3);
    EXPECT_FALSE(a.IsChannelPresent(40));
}

TEST(ChannelDefTest, MergingDifferentDevicesAppendsTheOthersComponents)
{
    int first[CChannelDef::TableSize];
    int second[CChannelDef::TableSize];
    std::fill(std::begin(first), std::end(first), -1);
    std::fill(std::begin(second), std::end(second), -1);
    first[0] = 3;
    first[1] = 2;
    second[0] = 0;
    second[1] = 1;
    second[2] = 4;
    CChannelDef a(Layout, SetOf({0, 1}), 2, first, 8010);
    const CChannelDef b(Layout, SetOf({12, 13, 14}), 3, second, 8003);
    a += b;
    EXPECT_EQ(a.GetDevice(), -1);
    EXPECT_EQ(a.GetComponentCount(), 5);
    EXPECT_EQ(Members(a.GetChannels()), (std::vector<int>{0, 1, 12, 13, 14}));
    // The other's components follow this one's: table entries 2..4 take its entries 0..2. Those
    // entries belong to channels that are not in the set, so only the component array shows them.
    EXPECT_EQ(PhysicalOf(a, 3), (std::vector<int>{3, 2, -1}));
    int merged[CChannelDef::TableSize];
    a.GetComponentArray(merged);
    EXPECT_EQ((std::vector<int>(merged, merged + 6)), (std::vector<int>{2, 3, 1, 0, 4, -1}));

    // Counts add up to at most 129 and entries beyond 128 are dropped.
    CChannelDef big(Layout, SetOf({}), 100, first, 8010);
    const CChannelDef other(Layout, SetOf({}), 100, second, 8003);
    big += other;
    EXPECT_EQ(big.GetComponentCount(), 129);
    int components[CChannelDef::TableSize];
    big.GetComponentArray(components);
    EXPECT_EQ(components[4], 102); // entry 100 + 2 holds the other's entry 2
}

TEST(ChannelDefTest, RemovingAnotherDefinitionsChannelsKeepsTheTable)
{
    CChannelDef a(Layout, SetOf({}), 3, 8010);
    a.AddChannel(0, 5);
    a.AddChannel(1, 6);
    const CChannelDef b(Layout, SetOf({1}), 0, 8010);
    a -= b;
    EXPECT_EQ(Members(a.GetChannels()), (std::vector<int>{0}));
    int components[CChannelDef::TableSize];
    a.GetComponentArray(components);
    EXPECT_EQ(components[6], 1); // the table still maps channel 1
    const CChannelDef otherLayout(static_cast<SEQCHANNEL_TYPE>(9), SetOf({0}), 0, 8010);
    a -= otherLayout;
    EXPECT_TRUE(a.IsChannelPresent(0));
    a -= a;
    EXPECT_EQ(a.GetChannels().GetNumberOfMembers(), 0);
}

TEST(ChannelDefTest, ComponentArrays)
{
    CChannelDef definition;
    CreateDefaultVAZChannelDef(definition);
    int components[CChannelDef::TableSize];
    definition.GetComponentArray(components);
    EXPECT_EQ((std::vector<int>(components, components + 12)), (std::vector<int>{3, 2, 1, 0, 4, 5, 6, 7, 8, 9, 10, -1}));
    EXPECT_EQ(components[128], -1);

    int wanted[CChannelDef::TableSize];
    std::fill(std::begin(wanted), std::end(wanted), -1);
    wanted[0] = 10;
    wanted[1] = 200; // ignored
    wanted[2] = 0;
    CChannelDef target(Layout, SetOf({0, 10}), 3, 8010);
    target.SetComponentArray(wanted);
    EXPECT_EQ(target.GetPhysChannel(10), 0);
    EXPECT_EQ(target.GetPhysChannel(0), 2);
    target.SetDefaultComponentArray();
    EXPECT_EQ(target.GetPhysChannel(10), -1);
}

Bytes DefaultRecord()
{
    Record record;
    record.U32(14001).I32(0);
    record.U32(24).U32(16).U8(0xFF).U8(0x07);
    for (int i = 2; i < 16; ++i) {
        record.U8(0);
    }
    record.I32(10);                // the set's cursor: the last channel added
    record.I32(8010).I32(11);      // device, count
    for (int physical : {3, 2, 1, 0, 4, 5, 6, 7, 8, 9, 10}) {
        record.I32(physical);
    }
    for (int i = 11; i < 128; ++i) {
        record.I32(-1);
    }
    return record.bytes();
}

TEST(ChannelDefTest, RecordIsByteExactAndRoundTrips)
{
    CChannelDef definition;
    CreateDefaultVAZChannelDef(definition);
    const Bytes stored = seqtest::Store(definition);
    EXPECT_EQ(stored.size(), 556u);
    EXPECT_EQ(stored, DefaultRecord());

    CChannelDef read;
    EXPECT_EQ(seqtest::Load(read, stored), 556u);
    EXPECT_TRUE(read == definition);
    EXPECT_EQ(read.GetDevice(), 8010);
    EXPECT_EQ(read.GetComponentCount(), 11);

    // Any version is read; entry 128 is not stored and keeps its value.
    CChannelDef keeps(Layout, SetOf({}), 300, 1);
    keeps.AddChannel(128, 5);
    Bytes full = stored;
    full[0] = 0x01;
    full[1] = 0x00;
    full[40] = 129; // component count (offset 4 + 4 + 28 + 4)
    seqtest::Load(keeps, full);
    EXPECT_EQ(keeps.GetComponentCount(), 129);
    int components[CChannelDef::TableSize];
    keeps.GetComponentArray(components);
    EXPECT_EQ(components[5], 128);
}

TEST(ChannelDefTest, CutOrLyingRecordsFailAndChangeNothing)
{
    const Bytes stored = DefaultRecord();
    std::vector<Bytes> bad;
    for (std::size_t length = 0; length < stored.size(); length += 3) {
        bad.emplace_back(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(length));
    }
    for (std::int32_t count : {130, -1, 0x7FFFFFFF}) {
        Bytes lying = stored;
        for (int i = 0; i < 4; ++i) {
            lying[40 + static_cast<std::size_t>(i)] = static_cast<BYTE>(static_cast<std::uint32_t>(count) >> (8 * i));
        }
        bad.push_back(lying);
    }
    Bytes longTable = stored;
    longTable[12] = 17; // a bit table longer than 16 bytes
    bad.push_back(longTable);

    for (const Bytes& bytes : bad) {
        CChannelDef definition(Layout, SetOf({4}), 2, 77);
        definition.AddChannel(4, 9);
        const CChannelDef before(definition);
        EXPECT_THROW(seqtest::Load(definition, bytes), platform::ArchiveException) << bytes.size();
        EXPECT_TRUE(definition == before);
        EXPECT_EQ(definition.GetDevice(), 77);
        EXPECT_EQ(definition.GetComponentCount(), 2);
    }
}

} // namespace
