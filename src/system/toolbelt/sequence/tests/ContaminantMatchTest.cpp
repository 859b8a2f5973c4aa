#include "system/toolbelt/sequence/ContaminantMatch.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/ArchiveException.h"
#include "system/toolbelt/sequence/tests/ArchiveBytes.h"

namespace {

using seqtest::Bytes;
using seqtest::Record;

ContaminantMatch SampleMatch()
{
    ContaminantMatch match;
    match.m_nType = ContaminantMatch::LeftEnd;
    match.m_strSubSeqName = "pUC19";
    match.m_dScore = 42.5;
    match.m_nBegin = 0;
    match.m_nEnd = 19;
    match.m_nSubSeqBegin = 100;
    match.m_nSubSeqEnd = 119;
    match.m_nCutOffset = 5;
    match.m_strSeqLine = "ACGT";
    match.m_strSubSeqLine = "ACGA";
    match.m_strMatchLine = "||| ";
    match.m_bEnabled = true;
    return match;
}

void ExpectSameMatch(const ContaminantMatch& actual, const ContaminantMatch& expected)
{
    EXPECT_EQ(actual.m_nType, expected.m_nType);
    EXPECT_EQ(actual.m_strSubSeqName, expected.m_strSubSeqName);
    EXPECT_EQ(actual.m_dScore, expected.m_dScore);
    EXPECT_EQ(actual.m_nBegin, expected.m_nBegin);
    EXPECT_EQ(actual.m_nEnd, expected.m_nEnd);
    EXPECT_EQ(actual.m_nSubSeqBegin, expected.m_nSubSeqBegin);
    EXPECT_EQ(actual.m_nSubSeqEnd, expected.m_nSubSeqEnd);
    EXPECT_EQ(actual.m_nCutOffset, expected.m_nCutOffset);
    EXPECT_EQ(actual.m_strSeqLine, expected.m_strSeqLine);
    EXPECT_EQ(actual.m_strSubSeqLine, expected.m_strSubSeqLine);
    EXPECT_EQ(actual.m_strMatchLine, expected.m_strMatchLine);
    EXPECT_EQ(actual.m_bEnabled, expected.m_bEnabled);
}

TEST(ContaminantMatchTest, Defaults)
{
    const ContaminantMatch match;
    EXPECT_EQ(match.m_nType, ContaminantMatch::None);
    EXPECT_EQ(match.m_nBegin, -1);
    EXPECT_EQ(match.m_nEnd, -1);
    EXPECT_EQ(match.m_nSubSeqBegin, -1);
    EXPECT_EQ(match.m_nCutOffset, -1);
    EXPECT_TRUE(match.m_bEnabled);
    EXPECT_EQ(ContaminantMatch::GetLatestVersion(), 1);
}

TEST(ContaminantMatchTest, ShiftCases)
{
    struct Case {
        const char* what;
        LONG type, begin, end, cut, delta;
        LONG newType, newBegin, newEnd, newCut;
    };
    const std::vector<Case> cases = {
        {"forward", 1, 2, 9, 4, 3, 1, 5, 12, 4},
        {"partly before the start keeps the cut", 2, 2, 9, 4, -5, 2, 0, 4, 1},
        {"cut raised to 0", 2, 1, 9, 1, -5, 2, 0, 4, 0},
        {"no cut: begin stays where it fell", 1, 2, 9, -1, -5, 1, -3, 4, -1},
        {"wholly before the start", 3, 2, 3, 1, -5, 0, -3, -2, 1},
        {"end exactly at the start", 3, 2, 5, -1, -5, 3, -3, 0, -1},
    };
    for (const Case& c : cases) {
        ContaminantMatch match;
        match.m_nType = c.type;
        match.m_nBegin = c.begin;
        match.m_nEnd = c.end;
        match.m_nCutOffset = c.cut;
        match.Shift(c.delta);
        EXPECT_EQ(match.m_nType, c.newType) << c.what;
        EXPECT_EQ(match.m_nBegin, c.newBegin) << c.what;
        EXPECT_EQ(match.m_nEnd, c.newEnd) << c.what;
        EXPECT_EQ(match.m_nCutOffset, c.newCut) << c.what;
    }
}

TEST(ContaminantMatchTest, LengthAndInSeq)
{
    ContaminantMatch match;
    match.m_nBegin = 3;
    match.m_nEnd = 7;
    EXPECT_EQ(match.Length(), 0); // type none, whatever the range
    match.m_nType = ContaminantMatch::Internal;
    EXPECT_EQ(match.Length(), 5);
    EXPECT_FALSE(match.InSeq(2));
    EXPECT_TRUE(match.InSeq(3));
    EXPECT_TRUE(match.InSeq(7));
    EXPECT_FALSE(match.InSeq(8));
}

TEST(ContaminantMatchTest, RecordIsByteExactAndRoundTrips)
{
    ContaminantMatch match = SampleMatch();
    const Bytes expected = {
        0x01, 0x00,                                     // version 1
        0x01, 0x00,                                     // type
        0x05, 'p', 'U', 'C', '1', '9',                  // subsequence name
        0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x45, 0x40, // score 42.5
        0x00, 0x00, 0x00, 0x00, 0x13, 0x00, 0x00, 0x00, // begin 0, end 19
        0x64, 0x00, 0x00, 0x00, 0x77, 0x00, 0x00, 0x00, // subsequence 100..119
        0x04, 'A', 'C', 'G', 'T',                       // sequence line
        0x04, 'A', 'C', 'G', 'A',                       // subsequence line
        0x04, '|', '|', '|', ' ',                       // match line
        0x01, 0x00,                                     // enabled
        0x05, 0x00, 0x00, 0x00,                         // cut offset
    };
    EXPECT_EQ(seqtest::Store(match), expected);

    ContaminantMatch read;
    EXPECT_EQ(seqtest::Load(read, expected), expected.size());
    ExpectSameMatch(read, match);
}

TEST(ContaminantMatchTest, TypeIsStoredInSixteenBitsAndReadSigned)
{
    ContaminantMatch match;
    match.m_nType = 0x1FFFE;
    ContaminantMatch read;
    seqtest::Load(read, seqtest::Store(match));
    EXPECT_EQ(read.m_nType, -2);
}

Record VersionZeroRecord(std::int16_t enabled)
{
    Record record;
    record.I16(0).I16(3).Text("vec").F64(1.5).I32(4).I32(8).I32(0).I32(4).Text("a").Text("b").Text("c").I16(enabled);
    return record;
}

TEST(ContaminantMatchTest, VersionZeroRecordHasNoCutOffset)
{
    ContaminantMatch match = SampleMatch();
    const Bytes bytes = VersionZeroRecord(7).bytes();
    EXPECT_EQ(seqtest::Load(match, bytes), bytes.size());
    EXPECT_EQ(match.m_nType, ContaminantMatch::Internal);
    EXPECT_EQ(match.m_strSubSeqName, "vec");
    EXPECT_EQ(match.m_nEnd, 8);
    EXPECT_EQ(match.m_strMatchLine, "c");
    EXPECT_TRUE(match.m_bEnabled); // any non-zero value
    EXPECT_EQ(match.m_nCutOffset, -1);

    seqtest::Load(match, VersionZeroRecord(0).bytes());
    EXPECT_FALSE(match.m_bEnabled);
}

TEST(ContaminantMatchTest, NewerVersionEndsTheRecordAfterItsVersion)
{
    ContaminantMatch match = SampleMatch();
    Record record;
    record.I16(2).I16(3).Text("other");
    EXPECT_EQ(seqtest::Load(match, record.bytes()), 2u);
    ExpectSameMatch(match, SampleMatch());
}

TEST(ContaminantMatchTest, RecordCutShortFailsAndLeavesTheMatchAlone)
{
    ContaminantMatch original = SampleMatch();
    const Bytes stored = seqtest::Store(original);
    for (std::size_t length = 0; length < stored.size(); ++length) {
        ContaminantMatch match = SampleMatch();
        const Bytes cut(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_THROW(seqtest::Load(match, cut), platform::ArchiveException) << length;
        ExpectSameMatch(match, original);
    }
    // A text whose length claims more bytes than there are.
    ContaminantMatch match = SampleMatch();
    Record lying;
    lying.I16(1).I16(1).U8(200).Text("short");
    EXPECT_THROW(seqtest::Load(match, lying.bytes()), platform::ArchiveException);
    ExpectSameMatch(match, original);
}

} // namespace
