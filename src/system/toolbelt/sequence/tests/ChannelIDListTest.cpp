#include "system/toolbelt/sequence/ChannelIDList.h"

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
using Id = YX_DATACHANNEL_ID;

std::vector<Id> Elements(const CChannelIDList& list)
{
    std::vector<Id> elements;
    for (POSITION position = list.GetHeadPosition(); position != nullptr;) {
        elements.push_back(list.GetNext(position));
    }
    return elements;
}

CChannelIDList ListOf(std::initializer_list<Id> ids)
{
    CChannelIDList list;
    for (const Id& id : ids) {
        list.AddChannel(id);
    }
    return list;
}

TEST(ChannelIDListTest, SequentialIndexConversions)
{
    struct Case {
        int index;
        Id id;
    };
    const std::vector<Case> toId = {
        {93, {8, 5}}, {0, {0, 0}}, {10, {0, 10}}, {11, {1, 0}}, {-1, {0, -1}}, {-12, {-1, -1}},
    };
    for (const Case& c : toId) {
        EXPECT_EQ(SeqToYXChannel(c.index), c.id) << c.index;
    }
    const std::vector<Case> toIndex = {
        {93, {8, 5}}, {32, {2, 10}}, {-1, {0, 11}}, {-1, {3, 99}}, {10, {1, -1}}, {-11, {-1, 0}},
    };
    for (const Case& c : toIndex) {
        EXPECT_EQ(YXToSeq(c.id), c.index) << c.id.nDataSource << "/" << c.id.nChannelType;
        EXPECT_EQ(YXToSeq(c.id.nDataSource, c.id.nChannelType), c.index);
    }
}

TEST(ChannelIDListTest, AddChannelKeepsOrderWithoutDuplicates)
{
    CChannelIDList list = ListOf({{0, 3}, {1, 0}, {0, 1}});
    EXPECT_EQ(Elements(list), (std::vector<Id>{{0, 1}, {0, 3}, {1, 0}}));
    list.AddChannel(0, 3);
    EXPECT_EQ(list.GetCount(), 3);
    list.AddChannel(0, 0);
    list.AddChannel(8, 10);
    list.AddChannel(0, 2);
    EXPECT_EQ(Elements(list), (std::vector<Id>{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {8, 10}}));
    list.RemoveChannel(0, 2);
    list.RemoveChannel(5, 5);
    EXPECT_EQ(Elements(list), (std::vector<Id>{{0, 0}, {0, 1}, {0, 3}, {1, 0}, {8, 10}}));
    EXPECT_TRUE(list.IsChannelPresent(1, 0));
    EXPECT_FALSE(list.IsChannelPresent(0, 2));
    EXPECT_TRUE(list.IsChannelPresent(11));  // (1, 0)
    EXPECT_FALSE(list.IsChannelPresent(12));
}

TEST(ChannelIDListTest, SourcesFollowTheTypeTable)
{
    CChannelIDList list;
    list.AddSource(8);
    EXPECT_EQ(Elements(list), (std::vector<Id>{{8, 5}, {8, 6}, {8, 7}, {8, 8}, {8, 9}, {8, 10}}));
    list.AddSource(9);
    list.AddSource(-1);
    EXPECT_EQ(list.GetCount(), 6);
    list.AddSource(2);
    EXPECT_EQ(list.GetCount(), 17);
    list.RemoveSource(8);
    EXPECT_EQ(list.GetCount(), 11);
    EXPECT_EQ(CChannelIDList::GetTypeList(8), VazSysTypeList);
    EXPECT_EQ(CChannelIDList::GetTypeList(7), VazCapTypeList);
    EXPECT_EQ(CChannelIDList::GetTypeList(9), nullptr);
    EXPECT_EQ(CChannelIDList::GetTypeList(-1), nullptr);
}

TEST(ChannelIDListTest, EqualityWithListsAndBitSets)
{
    const CChannelIDList list = ListOf({{0, 0}, {0, 4}});
    EXPECT_FALSE(list == SetOf({0, 5}));
    EXPECT_TRUE(list == SetOf({0, 4}));
    EXPECT_TRUE(list != SetOf({0, 4, 11}));
    EXPECT_TRUE(list == ListOf({{0, 4}, {0, 0}}));
    EXPECT_TRUE(list != ListOf({{0, 4}}));
    EXPECT_TRUE(list != ListOf({{0, 4}, {1, 0}}));
}

TEST(ChannelIDListTest, SourceAndTypeQueries)
{
    const CChannelIDList list = ListOf({{0, 0}, {0, 1}, {3, 2}});
    EXPECT_EQ(list.GetNumberOfSources(), 2);
    EXPECT_TRUE(list.IsSourcePresent(3));
    EXPECT_FALSE(list.IsSourcePresent(1));
    EXPECT_FALSE(list.IsSourcePresent(-1));

    POSITION position = list.GetHeadPosition();
    EXPECT_EQ(list.GetNextDataSource(position), 0);
    EXPECT_EQ(list.GetNextDataSource(position), 3);
    EXPECT_EQ(position, nullptr);
    EXPECT_EQ(list.GetNextDataSource(position), -1);

    position = list.GetHeadPosition();
    EXPECT_EQ(list.GetNextChannelForSource(position, 5), (Id{-1, -1}));
    EXPECT_EQ(position, nullptr);
    position = list.GetHeadPosition();
    EXPECT_EQ(list.GetNextChannelForSource(position, 0), (Id{0, 0}));
    EXPECT_NE(position, nullptr);
    EXPECT_EQ(list.GetNextChannelForSource(position, 0), (Id{0, 1}));
    EXPECT_EQ(position, nullptr);
    position = list.GetHeadPosition();
    EXPECT_EQ(list.GetNextChannelForSource(position, 3), (Id{3, 2}));
    EXPECT_EQ(position, nullptr);

    CBitVector set = SetOf({99});
    list.GetSourceVector(set);
    EXPECT_EQ(Members(set), (std::vector<int>{0, 3}));
    list.GetTypeVector(set);
    EXPECT_EQ(Members(set), (std::vector<int>{0, 1, 2}));
    list.GetTypeVector(0, set);
    EXPECT_EQ(Members(set), (std::vector<int>{0, 1}));
    EXPECT_EQ(list.GetNumberOfTypes(3), 1);
    EXPECT_EQ(list.GetNumberOfTypes(-1), 3);
    list.GetBitVector(set);
    EXPECT_EQ(Members(set), (std::vector<int>{0, 1, 35}));

    std::vector<int> walked;
    position = list.GetHeadPosition();
    while (position != nullptr) {
        walked.push_back(list.GetNextSeqChannel(position));
    }
    EXPECT_EQ(walked, (std::vector<int>{0, 1, 35}));
    EXPECT_EQ(list.GetNextSeqChannel(position), -1);
}

TEST(ChannelIDListTest, AssignmentsAndSetOperators)
{
    CChannelIDList list = ListOf({{5, 5}});
    list = SetOf({93, 0, 12});
    EXPECT_EQ(Elements(list), (std::vector<Id>{{0, 0}, {1, 1}, {8, 5}}));

    CChannelIDList other = ListOf({{0, 0}, {2, 2}});
    list += other;
    EXPECT_EQ(Elements(list), (std::vector<Id>{{0, 0}, {1, 1}, {2, 2}, {8, 5}}));
    list - ListOf({{1, 1}, {7, 7}});
    EXPECT_EQ(Elements(list), (std::vector<Id>{{0, 0}, {2, 2}, {8, 5}}));
    list + ListOf({{0, 9}});
    EXPECT_EQ(list.GetCount(), 4);
    list -= list;
    EXPECT_EQ(list.GetCount(), 0);

    const CChannelIDList copy(other);
    EXPECT_EQ(Elements(copy), Elements(other));
    other = other;
    EXPECT_EQ(other.GetCount(), 2);
    list = other;
    EXPECT_EQ(Elements(list), Elements(other));
}

TEST(ChannelIDListTest, RecordIsByteExactAndLoadingAppends)
{
    CChannelIDList list = ListOf({{8, 5}, {0, 1}});
    const Bytes expected = {
        0x02, 0x00,                                     // count
        0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, // (0, 1)
        0x08, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, // (8, 5)
    };
    EXPECT_EQ(seqtest::Store(list), expected);

    CChannelIDList read = ListOf({{9, 9}});
    EXPECT_EQ(seqtest::Load(read, expected), expected.size());
    EXPECT_EQ(Elements(read), (std::vector<Id>{{9, 9}, {0, 1}, {8, 5}}));

    // Stored order is kept as it is.
    Record unordered;
    unordered.I16(2).I32(3).I32(0).I32(1).I32(0);
    CChannelIDList asStored;
    seqtest::Load(asStored, unordered.bytes());
    EXPECT_EQ(Elements(asStored), (std::vector<Id>{{3, 0}, {1, 0}}));
}

TEST(ChannelIDListTest, CutOrLyingRecordsAppendNothing)
{
    CChannelIDList source = ListOf({{8, 5}, {0, 1}});
    const Bytes stored = seqtest::Store(source);
    std::vector<Bytes> bad;
    for (std::size_t length = 0; length < stored.size(); ++length) {
        bad.emplace_back(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(length));
    }
    Record huge;
    huge.U8(0xFF).U8(0xFF).U32(0xFFFFFFFFu).I32(1).I32(1);
    bad.push_back(huge.bytes());
    for (const Bytes& bytes : bad) {
        CChannelIDList list = ListOf({{9, 9}});
        try {
            seqtest::Load(list, bytes);
            ADD_FAILURE() << "accepted " << bytes.size() << " bytes";
        } catch (const platform::ArchiveException& error) {
            EXPECT_EQ(error.GetCause(), platform::ArchiveException::endOfFile);
        }
        EXPECT_EQ(Elements(list), (std::vector<Id>{{9, 9}}));
    }
}

} // namespace
