#include "system/toolbelt/tools/BitVector.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/Archive.h"
#include "platform/base/ArchiveException.h"
#include "platform/base/MemFile.h"

namespace {

using Bytes = std::vector<BYTE>;

CBitVector SetOf(std::initializer_list<int> members)
{
    CBitVector set;
    for (int n : members) {
        set += n;
    }
    return set;
}

std::vector<int> CursorMembers(CBitVector& set)
{
    std::vector<int> members;
    for (int n = set.GetFirstSet(); n >= 0; n = set.GetNextSet()) {
        members.push_back(n);
    }
    return members;
}

std::vector<int> PositionMembers(const CBitVector& set)
{
    std::vector<int> members;
    for (POSITION p = set.GetFirstPosition(); p != nullptr;) {
        members.push_back(static_cast<int>(set.GetNext(p)));
    }
    return members;
}

TEST(CBitVectorTest, BothIterationsVisitMembersInOrder)
{
    CBitVector set = SetOf({127, 3, 64});
    EXPECT_EQ(set.GetFirstSet(), 3);
    EXPECT_EQ(set.GetNextSet(), 64);
    EXPECT_EQ(set.GetNextSet(), 127);
    EXPECT_EQ(set.GetNextSet(), -1);
    EXPECT_EQ(set.GetNextSet(), 3) << "after the end the cursor is -1 and starts over";
    EXPECT_EQ(PositionMembers(set), (std::vector<int>{3, 64, 127}));

    POSITION p = nullptr;
    EXPECT_EQ(set.GetNext(p), 0u);
    EXPECT_EQ(set.GetNext(p), 3u);

    CBitVector empty;
    EXPECT_EQ(empty.GetFirstPosition(), nullptr);
    EXPECT_EQ(empty.GetFirstSet(), -1);
}

TEST(CBitVectorTest, MembershipAddAndRemove)
{
    CBitVector set;
    EXPECT_EQ(set += 5, 1);
    EXPECT_TRUE(set[5]);
    EXPECT_TRUE(set == 5);
    EXPECT_TRUE(set != 6);
    EXPECT_EQ(set -= 5, 0);
    EXPECT_FALSE(set[5]);
    // Outside 0..127 there is no bit: nothing is added and nothing is a member.
    EXPECT_EQ(set += 128, 0);
    EXPECT_EQ(set += -1, 0);
    EXPECT_FALSE(set[128]);
    EXPECT_FALSE(set[-1]);
    EXPECT_EQ(set.GetNumberOfMembers(), 0);
}

TEST(CBitVectorTest, SetAllAndRemoveAll)
{
    CBitVector set;
    set.SetAll(1);
    EXPECT_EQ(set.GetNumberOfMembers(), 128);
    set.SetAll(0);
    EXPECT_EQ(set.GetNumberOfMembers(), 0);
    set += 9;
    set.RemoveAll();
    EXPECT_EQ(set.GetNumberOfMembers(), 0);
    EXPECT_EQ(set.GetCount(), 128);
}

TEST(CBitVectorTest, ComparisonsAndDifference)
{
    CBitVector small = SetOf({1, 2});
    CBitVector large = SetOf({1, 2, 5});
    EXPECT_TRUE(small <= large);
    EXPECT_FALSE(large <= small);
    EXPECT_TRUE(large >= small);
    EXPECT_FALSE(small >= large);
    const CBitVector difference = large - small;
    EXPECT_EQ(PositionMembers(difference), (std::vector<int>{5}));
    EXPECT_EQ(difference.GetCount(), 128);

    // Equality looks at the members and count, not at the cursors.
    CBitVector a = SetOf({1, 2});
    CBitVector b = SetOf({2, 1});
    EXPECT_TRUE(a == b);
    b += 3;
    EXPECT_TRUE(a != b);
}

TEST(CBitVectorTest, ExchangeFormIsByteExact)
{
    CBitVector set = SetOf({0, 9, 127});
    Bytes bytes{0xAA}; // replaced, not appended to
    set >> bytes;
    const Bytes expected = {0x10, 0x00, 0x00, 0x00,                                      // table length
                            0x01, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // bits 0, 9
                            0x00, 0x00, 0x00, 0x00, 0x00, 0x80,                          // bit 127
                            0x7F, 0x00, 0x00, 0x00};                                     // cursor 127
    EXPECT_EQ(bytes, expected);

    platform::MemFile file;
    {
        platform::Archive archive(file, platform::Archive::store);
        set.Serialize(archive);
    }
    Bytes archived = {0x18, 0x00, 0x00, 0x00};
    archived.insert(archived.end(), expected.begin(), expected.end());
    EXPECT_EQ(file.Detach(), archived);
}

TEST(CBitVectorTest, StoredAndLoadedKeepsMembersAndCursor)
{
    CBitVector set = SetOf({4, 77, 100});
    set -= 77;
    platform::MemFile file;
    {
        platform::Archive archive(file, platform::Archive::store);
        set.Serialize(archive);
    }
    file.Seek(0, platform::FileBase::begin);
    CBitVector loaded = SetOf({1});
    {
        platform::Archive archive(file, platform::Archive::load);
        loaded.Serialize(archive);
    }
    EXPECT_TRUE(loaded == set);
    Bytes a;
    Bytes b;
    EXPECT_EQ(loaded >> a, set >> b) << "the cursor comes back too";
}

TEST(CBitVectorTest, ShorterTableShrinksTheCount)
{
    CBitVector set = SetOf({2, 40});
    const Bytes shortForm = {0x04, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00};
    set << shortForm;
    EXPECT_EQ(set.GetCount(), 32);
    EXPECT_EQ(CursorMembers(set), (std::vector<int>{0, 2, 31}));
    EXPECT_EQ(PositionMembers(set), (std::vector<int>{0, 2, 31}));
    EXPECT_TRUE(set[40]) << "bits beyond the loaded table stay, but are not visited";
    EXPECT_EQ(set.GetNumberOfMembers(), 3);
}

TEST(CBitVectorTest, MalformedExchangeFormIsRefused)
{
    const std::vector<Bytes> malformed = {
        {},
        {0x10, 0x00, 0x00, 0x00, 0x01},                   // cut short
        {0x11, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, // table longer than 16
        {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00}, // negative length
    };
    for (const Bytes& bytes : malformed) {
        CBitVector set = SetOf({3});
        EXPECT_THROW(set << bytes, platform::ArchiveException);
        EXPECT_EQ(PositionMembers(set), (std::vector<int>{3}));
        EXPECT_EQ(set.GetCount(), 128);
    }
}

TEST(CBitVectorTest, ArchiveWithOversizedLengthIsRefused)
{
    platform::MemFile file(Bytes{0x00, 0x01, 0x00, 0x00, 0x10});
    platform::Archive archive(file, platform::Archive::load);
    CBitVector set;
    EXPECT_THROW(set.Serialize(archive), platform::ArchiveException);
}

TEST(CBitVectorTest, BitTableCopiesInAndOut)
{
    CBitVector set = SetOf({8, 15});
    BYTE table[2] = {};
    set.GetBitTable(2, table);
    EXPECT_EQ(table[0], 0x00);
    EXPECT_EQ(table[1], 0x81);
    const BYTE in[1] = {0x06};
    set.SetBitTable(1, in);
    EXPECT_EQ(PositionMembers(set), (std::vector<int>{1, 2, 8, 15}));
}

} // namespace
