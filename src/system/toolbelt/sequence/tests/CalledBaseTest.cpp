#include "system/toolbelt/sequence/CalledBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/base/ArchiveException.h"
#include "system/toolbelt/sequence/tests/ArchiveBytes.h"

namespace {

using seqtest::Bytes;
using seqtest::Record;

CCalledBase SampleBase()
{
    CCalledBase base;
    base.m_bInserted = FALSE;
    base.m_bEdited = TRUE;
    base.m_nBaseNumber = 7;
    base.m_Code = 'G';
    base.m_fCallScore = 0.5f;
    base.m_fScores[0] = 1.0f;
    base.m_fScores[1] = 2.0f;
    base.m_fScores[2] = 3.0f;
    base.m_fScores[3] = 4.0f;
    base.m_fPeak[0] = 10.5f;
    base.m_fPeak[1] = 2.0f;
    base.m_fFirstPeak[0] = 10.0f;
    base.m_fFirstPeak[1] = 0.0f;
    base.m_fMigrationTime = 60.0f;
    base.m_fValues[0] = -1.0f;
    base.m_fValues[1] = 0.25f;
    base.m_bValid = TRUE;
    base.m_fQualityValue = 20.0f;
    base.m_fErrorProbability = 0.125f;
    base.m_nDataPoint = 10;
    return base;
}

void ExpectSameBase(const CCalledBase& actual, const CCalledBase& expected)
{
    EXPECT_EQ(actual.m_bInserted, expected.m_bInserted);
    EXPECT_EQ(actual.m_bEdited, expected.m_bEdited);
    EXPECT_EQ(actual.m_nBaseNumber, expected.m_nBaseNumber);
    EXPECT_EQ(actual.m_Code, expected.m_Code);
    EXPECT_EQ(actual.m_fCallScore, expected.m_fCallScore);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(actual.m_fScores[i], expected.m_fScores[i]) << i;
    }
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(actual.m_fPeak[i], expected.m_fPeak[i]) << i;
        EXPECT_EQ(actual.m_fFirstPeak[i], expected.m_fFirstPeak[i]) << i;
        EXPECT_EQ(actual.m_fValues[i], expected.m_fValues[i]) << i;
    }
    EXPECT_EQ(actual.m_fMigrationTime, expected.m_fMigrationTime);
    EXPECT_EQ(actual.m_bValid, expected.m_bValid);
    EXPECT_EQ(actual.m_fQualityValue, expected.m_fQualityValue);
    EXPECT_EQ(actual.m_fErrorProbability, expected.m_fErrorProbability);
    EXPECT_EQ(actual.m_nDataPoint, expected.m_nDataPoint);
}

TEST(CalledBaseTest, DefaultsAreThoseOfAnInsertedValidBase)
{
    const CCalledBase base;
    EXPECT_EQ(base.m_bInserted, TRUE);
    EXPECT_EQ(base.m_bEdited, FALSE);
    EXPECT_EQ(base.m_nBaseNumber, 0);
    EXPECT_EQ(base.m_Code, IUBCODE());
    EXPECT_EQ(base.m_bValid, TRUE);
    EXPECT_EQ(base.m_fQualityValue, 0.0f);
    EXPECT_EQ(base.m_nDataPoint, 0);
    CCalledBase changed = SampleBase();
    changed.SetDefaultValues();
    ExpectSameBase(changed, base);
}

TEST(CalledBaseTest, RecordOfVersion8300IsByteExact)
{
    CCalledBase base = SampleBase();
    const Bytes expected = {
        0x6C, 0x20, 0x00, 0x00,                         // version 8300
        0x00, 0x00, 0x00, 0x00,                         // inserted
        0x01, 0x00, 0x00, 0x00,                         // edited
        0x07, 0x00, 0x00, 0x00,                         // base number
        'G',                                            // code
        0x00, 0x00, 0x00, 0x3F,                         // call score 0.5
        0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40, // scores A 1, C 2
        0x00, 0x00, 0x40, 0x40, 0x00, 0x00, 0x80, 0x40, // scores G 3, T 4
        0x00, 0x00, 0x28, 0x41, 0x00, 0x00, 0x00, 0x40, // peak 10.5, 2
        0x00, 0x00, 0x20, 0x41, 0x00, 0x00, 0x00, 0x00, // first-called peak 10, 0
        0x00, 0x00, 0x70, 0x42,                         // migration time 60
        0x00, 0x00, 0x80, 0xBF, 0x00, 0x00, 0x80, 0x3E, // further values -1, 0.25
        0x01, 0x00, 0x00, 0x00,                         // valid
        0x00, 0x00, 0xA0, 0x41,                         // quality value 20
        0x00, 0x00, 0x00, 0x3E,                         // error probability 0.125
        0x0A, 0x00, 0x00, 0x00,                         // data point
    };
    const Bytes stored = seqtest::Store(base);
    EXPECT_EQ(stored.size(), 81u);
    EXPECT_EQ(stored, expected);

    CCalledBase read;
    EXPECT_EQ(seqtest::Load(read, stored), 81u);
    ExpectSameBase(read, base);
}

// A record of an older version, built field by field.
Bytes OldRecord(DWORD version, float peak)
{
    Record record;
    record.U32(version).I32(0).I32(0).I32(3).U8('c').F32(0.75f);
    for (float score : {5.0f, 6.0f, 7.0f, 8.0f}) {
        record.F32(score);
    }
    record.F32(peak).F32(1.0f).F32(peak).F32(1.0f).F32(30.0f).F32(0.0f).F32(0.0f).I32(1);
    if (version == 8100 || version >= 8200) {
        record.F32(33.0f);
    }
    if (version >= 8200) {
        record.F32(0.5f).I32(77);
    }
    if (version <= 8200) {
        record.I32(-1).I32(-1); // the skipped eight bytes
    }
    return record.bytes();
}

TEST(CalledBaseTest, OlderVersionsReadTheirOwnFields)
{
    struct Case {
        DWORD version;
        std::uint64_t size;
        float quality;
        float errorProbability;
        LONG dataPoint;
    };
    const float peak = 12.9995f; // + 0.001 truncates to 13
    const std::vector<Case> cases = {
        {8000, 77, 0.0f, 0.0f, 13},      {8100, 81, 33.0f, 0.0f, 13},   {8199, 77, 0.0f, 0.0f, 13},
        {8200, 89, 33.0f, 0.5f, 77},     {8250, 81, 33.0f, 0.5f, 77},   {8300, 81, 33.0f, 0.5f, 77},
        {9000, 81, 33.0f, 0.5f, 77},     {0x80000000u, 81, 33.0f, 0.5f, 77}, // unsigned: above 8300
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Bytes bytes = OldRecord(c.version, peak);
        ASSERT_EQ(bytes.size(), c.size);
        bytes.push_back(0xEE); // whatever follows the record is not read
        CCalledBase base;
        EXPECT_EQ(seqtest::Load(base, bytes), c.size);
        EXPECT_EQ(base.m_nBaseNumber, 3);
        EXPECT_EQ(base.m_Code, 'c');
        EXPECT_EQ(base.m_fScores[3], 8.0f);
        EXPECT_EQ(base.m_fMigrationTime, 30.0f);
        EXPECT_EQ(base.m_fQualityValue, c.quality);
        EXPECT_EQ(base.m_fErrorProbability, c.errorProbability);
        EXPECT_EQ(base.m_nDataPoint, c.dataPoint);
    }
}

TEST(CalledBaseTest, RecordCutShortFailsAndLeavesTheBaseAlone)
{
    CCalledBase original = SampleBase();
    const Bytes stored = seqtest::Store(original);
    const Bytes old = OldRecord(8200, 4.0f);
    for (const Bytes* record : {&stored, &old}) {
        for (std::size_t length = 0; length < record->size(); ++length) {
            SCOPED_TRACE(length);
            CCalledBase base = SampleBase();
            const Bytes cut(record->begin(), record->begin() + static_cast<std::ptrdiff_t>(length));
            try {
                seqtest::Load(base, cut);
                ADD_FAILURE() << "a cut record was accepted";
            } catch (const platform::ArchiveException& error) {
                EXPECT_EQ(error.GetCause(), platform::ArchiveException::endOfFile);
            }
            ExpectSameBase(base, original);
        }
    }
}

TEST(CalledBaseTest, MaxQualityIndex)
{
    struct Case {
        char letter;
        float scores[4];
        int expected;
    };
    const std::vector<Case> cases = {
        {'C', {9, 1, 1, 1}, 1},  // A, C, G, T answer their own index
        {'t', {9, 1, 1, 1}, 3},
        {'N', {1, 5, 5, 2}, 1},  // the first of equal scores
        {'R', {0, 0, 0, 3}, 3},
        {'N', {0, 0, 0, 0}, 0},
        {'\0', {-4, -1, -2, -3}, 0}, // no score above 0
        {'-', {0, 0, 2, 0}, 2},
    };
    for (const Case& c : cases) {
        CCalledBase base;
        base.m_Code = c.letter;
        for (int i = 0; i < 4; ++i) {
            base.m_fScores[i] = c.scores[i];
        }
        EXPECT_EQ(base.GetMaxQualityIndex(), c.expected) << c.letter;
    }
}

TEST(CalledBaseTest, DataPointTruncationIsDefinedForEveryValue)
{
    EXPECT_EQ(CCalledBase::TruncateToDataPoint(13.9), 13);
    EXPECT_EQ(CCalledBase::TruncateToDataPoint(-2.7), -2);
    EXPECT_EQ(CCalledBase::TruncateToDataPoint(std::nan("")), 0);
    EXPECT_EQ(CCalledBase::TruncateToDataPoint(1e20), std::numeric_limits<LONG>::max());
    EXPECT_EQ(CCalledBase::TruncateToDataPoint(-1e20), std::numeric_limits<LONG>::min());
}

} // namespace
