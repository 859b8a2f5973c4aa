#include "system/toolbelt/sequence/ContaminantMatchArray.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/ArchiveException.h"
#include "system/toolbelt/sequence/tests/ArchiveBytes.h"

namespace {

using seqtest::Bytes;
using seqtest::Record;

ContaminantMatch Scored(const std::string& name, double score, LONG type = ContaminantMatch::Internal, LONG begin = 0,
                        LONG cut = -1)
{
    ContaminantMatch match;
    match.m_strSubSeqName = name;
    match.m_dScore = score;
    match.m_nType = type;
    match.m_nBegin = begin;
    match.m_nEnd = begin + 3;
    match.m_nCutOffset = cut;
    return match;
}

std::vector<std::string> Names(const ContaminantMatchArray& array)
{
    std::vector<std::string> names;
    for (LONG i = 0; i < array.GetSize(); ++i) {
        names.push_back(array[i]->m_strSubSeqName);
    }
    return names;
}

TEST(ContaminantMatchArrayTest, InsertKeepsTheBestScoresInDescendingOrder)
{
    struct Case {
        const char* what;
        LONG capacity;
        std::vector<ContaminantMatch> inserts;
        std::vector<std::string> expected;
        double lowest;
    };
    const std::vector<Case> cases = {
        {"best two of three", 2, {Scored("a", 10), Scored("b", 30), Scored("c", 20)}, {"b", "c"}, 20},
        {"a lower score changes nothing when full", 2,
         {Scored("a", 10), Scored("b", 30), Scored("c", 20), Scored("d", 5)}, {"b", "c"}, 20},
        {"equal score goes before the stored one", 3, {Scored("a", 10), Scored("b", 10)}, {"b", "a"}, 10},
        {"below the lowest is appended while there is room", 3, {Scored("a", 10), Scored("b", 4)}, {"a", "b"}, 4},
        {"capacity 0 keeps nothing", 0, {Scored("a", 10), Scored("b", -1), Scored("c", 0)}, {}, 0},
        {"negative capacity keeps nothing", -3, {Scored("a", 10), Scored("b", -1)}, {}, 0},
        {"a better score pushes out the last", 2, {Scored("a", 10), Scored("b", 8), Scored("c", 9)}, {"a", "c"}, 9},
    };
    for (const Case& c : cases) {
        ContaminantMatchArray array(c.capacity);
        for (const ContaminantMatch& match : c.inserts) {
            array.Insert(match);
        }
        EXPECT_EQ(Names(array), c.expected) << c.what;
        EXPECT_EQ(array.GetLowestScore(), c.lowest) << c.what;
    }
}

TEST(ContaminantMatchArrayTest, InsertStoresACopy)
{
    ContaminantMatchArray array;
    ContaminantMatch match = Scored("a", 1);
    array.Insert(match);
    match.m_strSubSeqName = "changed";
    EXPECT_EQ(array[0]->m_strSubSeqName, "a");
    EXPECT_EQ(array.GetCapacity(), 2);
}

TEST(ContaminantMatchArrayTest, IndexOutsideTheArrayIsRefused)
{
    ContaminantMatchArray array;
    array.Insert(Scored("a", 1));
    EXPECT_NE(array.At(0), nullptr);
    EXPECT_THROW(array.At(1), std::out_of_range);
    EXPECT_THROW(array[-1], std::out_of_range);
}

TEST(ContaminantMatchArrayTest, ResetCopyAndCopiesAreDeep)
{
    ContaminantMatchArray source(3);
    source.Insert(Scored("a", 5));
    source.Insert(Scored("b", 3));
    source.SetApplied(true);

    ContaminantMatchArray copy(source);
    EXPECT_EQ(Names(copy), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(copy.GetCapacity(), 3);
    EXPECT_EQ(copy.GetLowestScore(), 3);
    EXPECT_TRUE(copy.IsApplied());
    EXPECT_NE(copy[0], source[0]);

    ContaminantMatchArray assigned;
    assigned = source;
    assigned[0]->m_strSubSeqName = "x";
    EXPECT_EQ(source[0]->m_strSubSeqName, "a");
    assigned = assigned;
    EXPECT_EQ(assigned.GetSize(), 2);

    assigned.Reset(4);
    EXPECT_EQ(assigned.GetSize(), 0);
    EXPECT_EQ(assigned.GetCapacity(), 4);
    EXPECT_EQ(assigned.GetLowestScore(), 0);
    EXPECT_FALSE(assigned.IsApplied());
}

TEST(ContaminantMatchArrayTest, ApplyOrder)
{
    ContaminantMatchArray array(10);
    // Inserted in descending score, so equal keys must keep this order.
    array.Insert(Scored("left 5", 100, ContaminantMatch::LeftEnd, 5));
    array.Insert(Scored("none 0", 90, ContaminantMatch::None, 0));
    array.Insert(Scored("right 8 cut 4", 80, ContaminantMatch::RightEnd, 8, 4)); // applies from 12
    array.Insert(Scored("internal 9", 70, ContaminantMatch::Internal, 9));
    array.Insert(Scored("right 10 cut 0", 60, ContaminantMatch::RightEnd, 10, 0)); // from 10
    array.Insert(Scored("left 2", 50, ContaminantMatch::LeftEnd, 2));
    array.Insert(Scored("internal 1", 40, ContaminantMatch::Internal, 1));
    array.Insert(Scored("left 5 again", 30, ContaminantMatch::LeftEnd, 5));
    array.Insert(Scored("internal 1 again", 20, ContaminantMatch::Internal, 1));
    array.SortForApply();
    EXPECT_EQ(Names(array), (std::vector<std::string>{"internal 1", "internal 1 again", "internal 9",
                                                      "right 10 cut 0", "right 8 cut 4", "left 2", "left 5",
                                                      "left 5 again", "none 0"}));
}

TEST(ContaminantMatchArrayTest, BeginOrder)
{
    ContaminantMatchArray array(10);
    array.Insert(Scored("b", 50, ContaminantMatch::Internal, 7));
    array.Insert(Scored("Zeta", 40, ContaminantMatch::LeftEnd, 3));
    array.Insert(Scored("alpha", 40, ContaminantMatch::LeftEnd, 3));
    array.Insert(Scored("\xC3\xA9t\xC3\xA9", 40, ContaminantMatch::LeftEnd, 3));
    array.Insert(Scored("same", 30, ContaminantMatch::Internal, 3));
    array.Insert(Scored("same", 30, ContaminantMatch::RightEnd, 3));
    array.Insert(Scored("first", 1, ContaminantMatch::Internal, 0));
    array.SortByBegin();
    std::vector<LONG> types;
    for (LONG i = 0; i < array.GetSize(); ++i) {
        types.push_back(array[i]->m_nType);
    }
    // Byte order of names: upper case before lower case before bytes above 0x7F.
    EXPECT_EQ(Names(array), (std::vector<std::string>{"first", "Zeta", "alpha", "\xC3\xA9t\xC3\xA9", "same",
                                                      "same", "b"}));
    // The two equal "same" matches keep their order (the later one was inserted first).
    EXPECT_EQ(types[4], ContaminantMatch::RightEnd);
    EXPECT_EQ(types[5], ContaminantMatch::Internal);
}

TEST(ContaminantMatchArrayTest, SortsStayOrderedWithNanScores)
{
    ContaminantMatchArray array(4);
    ContaminantMatch odd = Scored("nan", std::numeric_limits<double>::quiet_NaN(), ContaminantMatch::Internal, 1);
    array.Insert(Scored("one", 1, ContaminantMatch::Internal, 1));
    array.Insert(odd);
    array.Insert(Scored("two", 2, ContaminantMatch::Internal, 1));
    array.SortByBegin();
    EXPECT_EQ(Names(array), (std::vector<std::string>{"two", "one", "nan"}));
}

Bytes ArrayWithOneMatch()
{
    ContaminantMatchArray array(3);
    ContaminantMatch match;
    match.m_nType = ContaminantMatch::RightEnd;
    match.m_dScore = 2.0;
    match.m_nBegin = 1;
    match.m_nEnd = 2;
    array.Insert(match);
    array.SetApplied(true);
    return seqtest::Store(array);
}

TEST(ContaminantMatchArrayTest, RecordIsByteExactAndRoundTrips)
{
    const Bytes expected = {
        0x01, 0x00,                                     // version 1
        0x03, 0x00, 0x00, 0x00,                         // capacity
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, // lowest score 2.0
        0x01, 0x00,                                     // count
        0x01, 0x00, 0x02, 0x00, 0x00,                   // match: version, type, empty name
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, //   score 2.0
        0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, //   begin, end
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, //   subsequence range -1, -1
        0x00, 0x00, 0x00,                               //   three empty lines
        0x01, 0x00,                                     //   enabled
        0xFF, 0xFF, 0xFF, 0xFF,                         //   cut offset -1
        0x01, 0x00,                                     // applied
    };
    EXPECT_EQ(ArrayWithOneMatch(), expected);

    ContaminantMatchArray source(5);
    source.Insert(Scored("first", 9, ContaminantMatch::LeftEnd, 0, 3));
    source.Insert(Scored("second", 4, ContaminantMatch::Internal, 20));
    ContaminantMatchArray read;
    read.Insert(Scored("old", 1));
    const Bytes stored = seqtest::Store(source);
    EXPECT_EQ(seqtest::Load(read, stored), stored.size());
    EXPECT_EQ(Names(read), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(read.GetCapacity(), 5);
    EXPECT_EQ(read.GetLowestScore(), 4);
    EXPECT_FALSE(read.IsApplied());
    EXPECT_EQ(read[0]->m_nCutOffset, 3);
    EXPECT_EQ(read[1]->m_nBegin, 20);
}

TEST(ContaminantMatchArrayTest, VersionZeroRecordHasNoAppliedFlag)
{
    Record record;
    record.I16(0).I32(2).F64(0.0).I16(0);
    ContaminantMatchArray array;
    array.SetApplied(true);
    array.Insert(Scored("old", 1));
    EXPECT_EQ(seqtest::Load(array, record.bytes()), record.bytes().size());
    EXPECT_EQ(array.GetSize(), 0);
    EXPECT_FALSE(array.IsApplied());
}

TEST(ContaminantMatchArrayTest, UnknownVersionLeavesTheArrayUnchanged)
{
    for (std::int16_t version : {std::int16_t{2}, std::int16_t{-1}}) {
        Record record;
        record.I16(version).I32(9).F64(1.0).I16(0).I16(1);
        ContaminantMatchArray array;
        array.Insert(Scored("kept", 1));
        EXPECT_EQ(seqtest::Load(array, record.bytes()), 2u) << version;
        EXPECT_EQ(Names(array), (std::vector<std::string>{"kept"})) << version;
        EXPECT_EQ(array.GetCapacity(), 2) << version;
    }
}

TEST(ContaminantMatchArrayTest, CutOrLyingRecordsFailAndChangeNothing)
{
    const Bytes stored = ArrayWithOneMatch();
    std::vector<Bytes> bad;
    for (std::size_t length = 2; length < stored.size(); ++length) { // past the version
        bad.emplace_back(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(length));
    }
    Bytes moreThanStored = stored;
    moreThanStored[14] = 0x05; // count 5, one record present
    bad.push_back(moreThanStored);
    Bytes negative = stored;
    negative[15] = 0x80; // count -32767
    bad.push_back(negative);

    for (const Bytes& bytes : bad) {
        ContaminantMatchArray array(7);
        array.Insert(Scored("kept", 1));
        EXPECT_THROW(seqtest::Load(array, bytes), platform::ArchiveException) << bytes.size();
        EXPECT_EQ(Names(array), (std::vector<std::string>{"kept"}));
        EXPECT_EQ(array.GetCapacity(), 7);
        EXPECT_FALSE(array.IsApplied());
    }
}

TEST(ContaminantMatchArrayTest, NoCapacityKeepsMoreMatchesThanSixteenBitsCount)
{
    ContaminantMatchArray array(40000);
    for (int i = 0; i < 32768; ++i) {
        array.Insert(Scored("m", 40000.0 - i)); // each below the lowest: appended while there is room
    }
    array.Insert(Scored("best", 1e9)); // goes first and pushes out the last
    EXPECT_EQ(array.GetSize(), 32767);
    EXPECT_EQ(array[0]->m_strSubSeqName, "best");
    EXPECT_EQ(array.GetLowestScore(), 40000.0 - 32765);
    const Bytes stored = seqtest::Store(array);
    EXPECT_EQ(stored[14], 0xFF);
    EXPECT_EQ(stored[15], 0x7F);
}

} // namespace
