// The field and value text: its exact written form, how a text is read back into an object, and
// what a text that does not parse does.
#include "dbase/storecore/Strexch.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dbase/storecore/DbCore.h"
#include "inc/ErrorReport.h"

namespace {

// The sample-data subclass record.
struct SampleRecord {
    int m_nInjectionNumb = 0;
    int m_nVialNumb = 0;
};

const CStrDbField sampleFields[] = {
    {offsetof(SampleRecord, m_nInjectionNumb), CStrDbField::ChooseType(SampleRecord{}.m_nInjectionNumb),
     "m_nInjectionNumb"},
    {offsetof(SampleRecord, m_nVialNumb), CStrDbField::ChooseType(SampleRecord{}.m_nVialNumb), "m_nVialNumb"},
    {0, EFMT_INT, nullptr},
};

// A time-program event's parameters.
struct CapTempRecord {
    double m_dCapTemperature = 0;
    double m_dWaitTime = 0;
    int m_bApplyTemp = 0;
};

const CStrDbField capTempFields[] = {
    {offsetof(CapTempRecord, m_dCapTemperature), EFMT_DOUBLE, "m_dCapTemperature"},
    {offsetof(CapTempRecord, m_dWaitTime), EFMT_DOUBLE, "m_dWaitTime"},
    {offsetof(CapTempRecord, m_bApplyTemp), EFMT_INT, "m_bApplyTemp"},
    {0, EFMT_INT, nullptr},
};

// One member of every kind.
struct MixedRecord {
    int m_nCount = 0;
    unsigned int m_uFlags = 0;
    float m_fGain = 0;
    double m_dScale = 0;
    std::string m_strLabel;
    char m_szCode[6] = {};
};

const CStrDbField mixedFields[] = {
    {offsetof(MixedRecord, m_nCount), CStrDbField::ChooseType(MixedRecord{}.m_nCount), "m_nCount"},
    {offsetof(MixedRecord, m_uFlags), CStrDbField::ChooseType(MixedRecord{}.m_uFlags), "m_uFlags"},
    {offsetof(MixedRecord, m_fGain), CStrDbField::ChooseType(MixedRecord{}.m_fGain), "m_fGain"},
    {offsetof(MixedRecord, m_dScale), CStrDbField::ChooseType(MixedRecord{}.m_dScale), "m_dScale"},
    {offsetof(MixedRecord, m_strLabel), CStrDbField::ChooseType(MixedRecord{}.m_strLabel), "m_strLabel"},
    {offsetof(MixedRecord, m_szCode), CStrDbField::ChooseType(MixedRecord{}.m_szCode), "m_szCode",
     sizeof(MixedRecord::m_szCode)},
    {0, EFMT_INT, nullptr},
};

static_assert(CStrDbField::ChooseType(MixedRecord{}.m_nCount) == EFMT_INT);
static_assert(CStrDbField::ChooseType(MixedRecord{}.m_uFlags) == EFMT_INT);
static_assert(CStrDbField::ChooseType(MixedRecord{}.m_fGain) == EFMT_FLOAT);
static_assert(CStrDbField::ChooseType(MixedRecord{}.m_dScale) == EFMT_DOUBLE);
static_assert(CStrDbField::ChooseType(MixedRecord{}.m_szCode) == EFMT_CHARPTR);

const CStrDbMap sampleMap(sampleFields, "SampleRecord", 1);
const CStrDbMap capTempMap(capTempFields, "CapTempRecord", 2);
const CStrDbMap mixedMap(mixedFields, "MixedRecord", 3);

class StrexchTest : public ::testing::Test {
protected:
    void SetUp() override { YxErr.Flush(); }
    void TearDown() override { YxErr.Flush(); }
};

TEST_F(StrexchTest, WritesTheCountThenEachPairInTableOrder)
{
    const SampleRecord zero;
    EXPECT_EQ(sampleMap.MakeCString(&zero), "2 m_nInjectionNumb=0 m_nVialNumb=0");

    CapTempRecord capTemp{35, 600, 1};
    EXPECT_EQ(capTempMap.MakeCString(&capTemp), "3 m_dCapTemperature=35.000000 m_dWaitTime=600.000000 m_bApplyTemp=1");

    MixedRecord mixed;
    mixed.m_nCount = -3;
    mixed.m_uFlags = 0xFFFFFFFE; // written as the signed number it reads back as
    mixed.m_fGain = 2.5F;
    mixed.m_dScale = -0.125;
    mixed.m_strLabel = "A B";
    std::memcpy(mixed.m_szCode, "ABCDEF", 6); // fills the array without a terminator
    EXPECT_EQ(mixedMap.MakeCString(&mixed), "6 m_nCount=-3 m_uFlags=-2 m_fGain=2.500000 m_dScale=-0.125000 "
                                            "m_strLabel=\"A B\" m_szCode=\"ABCDEF\"");
}

TEST_F(StrexchTest, EmptyTableAndNullObject)
{
    static const CStrDbField none[] = {{0, EFMT_INT, nullptr}};
    static const CStrDbMap emptyMap(none, "Empty", 0);
    SampleRecord record{4, 5};
    EXPECT_EQ(emptyMap.MakeCString(&record), "0");
    emptyMap.UpdateObj("0", &record);
    sampleMap.UpdateObj("0", &record);
    EXPECT_EQ(record.m_nInjectionNumb, 4);
    EXPECT_EQ(record.m_nVialNumb, 5);

    EXPECT_EQ(sampleMap.MakeCString(nullptr), "");
    EXPECT_NO_THROW(sampleMap.UpdateObj("2 m_nInjectionNumb=1 m_nVialNumb=2", nullptr));
    EXPECT_NO_THROW(sampleMap.UpdateObj(static_cast<const char*>(nullptr), &record));
}

struct ReadCase {
    const char* text;
    int injection;
    int vial;
};

TEST_F(StrexchTest, ReadsTheCountedPairsByName)
{
    const ReadCase cases[] = {
        {"2 m_nVialNumb=7 m_nInjectionNumb=1", 1, 7},        // any order
        {"1 m_nVialNumb=7 m_nInjectionNumb=1", -1, 7},       // pairs beyond the count are not read
        {"2 m_nVialNumb=7", -1, 7},                          // the second step finds no token
        {"2  m_nVialNumb=7 m_nInjectionNumb=1", -1, 7},      // an empty token uses up a step
        {"3 m_nOther=4 m_nVialNumb=7 m_nInjectionNumb=1", 1, 7}, // unknown names are skipped
        {"2\tm_nVialNumb=7\r\nm_nInjectionNumb=1", -1, 7},   // CR LF leave an empty token too
        {"2\tm_nVialNumb=7\nm_nInjectionNumb=1", 1, 7},
        {"2 m_nVialNumb=7=9 m_nInjectionNumb=+12abc", 12, 7}, // value up to the second "="; scanf's number
        {"x2 m_nVialNumb=7", -1, -1},                        // no leading count: nothing
        {" 2 m_nVialNumb=7", -1, -1},                        // the first token is empty
        {"", -1, -1},
        {"-1 m_nVialNumb=7", -1, -1},
        {"2 M_NVIALNUMB=7", -1, -1},                         // names count case
    };
    for (const ReadCase& c : cases) {
        SampleRecord record{-1, -1};
        sampleMap.UpdateObj(c.text, &record);
        EXPECT_EQ(record.m_nInjectionNumb, c.injection) << c.text;
        EXPECT_EQ(record.m_nVialNumb, c.vial) << c.text;
    }
}

TEST_F(StrexchTest, ReadsEveryKindAndRoundTrips)
{
    MixedRecord written;
    written.m_nCount = -2147483647 - 1;
    written.m_uFlags = 0xFFFFFFFF;
    written.m_fGain = 2.5F;
    written.m_dScale = 35;
    written.m_strLabel = "run_7";
    std::strcpy(written.m_szCode, "A1");
    const std::string text = mixedMap.MakeCString(&written);

    MixedRecord read;
    mixedMap.UpdateObj(text, &read);
    EXPECT_EQ(read.m_nCount, written.m_nCount);
    EXPECT_EQ(read.m_uFlags, written.m_uFlags);
    EXPECT_EQ(read.m_fGain, 2.5F);
    EXPECT_EQ(read.m_dScale, 35.0);
    EXPECT_EQ(read.m_strLabel, "run_7");
    EXPECT_STREQ(read.m_szCode, "A1");
    EXPECT_EQ(mixedMap.MakeCString(&read), text);
}

TEST_F(StrexchTest, TextValuesLoseTheirFirstAndLastCharacter)
{
    MixedRecord record;
    record.m_strLabel = "old";
    std::strcpy(record.m_szCode, "old");

    mixedMap.UpdateObj("2 m_strLabel=\"A m_szCode=\"too-long-for-six\"", &record);
    EXPECT_EQ(record.m_strLabel, ""); // "A B" came apart at the blank: only "A was left
    EXPECT_STREQ(record.m_szCode, "too-l"); // cut to the array, terminator included

    mixedMap.UpdateObj("2 m_strLabel='x' m_szCode", &record); // quotes are not checked; no "=" empties
    EXPECT_EQ(record.m_strLabel, "x");
    EXPECT_STREQ(record.m_szCode, "");

    MixedRecord blank;
    blank.m_strLabel = "A B";
    MixedRecord read;
    mixedMap.UpdateObj(mixedMap.MakeCString(&blank), &read);
    EXPECT_NE(read.m_strLabel, "A B");
}

struct BadNumberCase {
    const char* text;
    const char* message;
};

TEST_F(StrexchTest, NumberThatDoesNotParseRaisesAndStopsThere)
{
    const BadNumberCase cases[] = {
        {"3 m_nCount=5 m_uFlags=abc m_fGain=1.5", "Error reading field m_uFlags"},
        {"3 m_nCount=5 m_fGain=x m_dScale=1", "Error reading field m_fGain"},
        {"3 m_nCount=5 m_dScale=+-1 m_fGain=1.5", "Error reading field 'm_dScale'"},
        {"3 m_nCount=5 m_uFlags m_fGain=1.5", "Error reading field m_uFlags"}, // no "=": empty value
    };
    for (const BadNumberCase& c : cases) {
        YxErr.Flush();
        MixedRecord record;
        record.m_uFlags = 9;
        record.m_fGain = 9;
        record.m_dScale = 9;
        try {
            mixedMap.UpdateObj(c.text, &record);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const YxeException& error) {
            EXPECT_EQ(error.GetErrorMessage(), c.message);
        }
        EXPECT_EQ(record.m_nCount, 5) << "the field before the bad one keeps its new value: " << c.text;
        // The bad field and those behind it are untouched.
        EXPECT_EQ(record.m_uFlags, 9U) << c.text;
        EXPECT_EQ(record.m_fGain, 9.0F) << c.text;
        EXPECT_EQ(record.m_dScale, 9.0) << c.text;
    }
}

TEST_F(StrexchTest, FirstOfTwoFieldsWithOneNameCounts)
{
    struct Twice {
        int first = 0;
        int second = 0;
    };
    static const CStrDbField fields[] = {
        {offsetof(Twice, first), EFMT_INT, "m_n"},
        {offsetof(Twice, second), EFMT_INT, "m_n"},
        {0, EFMT_INT, nullptr},
    };
    static const CStrDbMap map(fields, "Twice", 0);
    Twice record;
    map.UpdateObj("1 m_n=4", &record);
    EXPECT_EQ(record.first, 4);
    EXPECT_EQ(record.second, 0);
}

TEST_F(StrexchTest, MapsRecordThemselvesInTheCoreWhileThereIsRoom)
{
    static const CStrDbField none[] = {{0, EFMT_INT, nullptr}};
    const unsigned before = CDbCore::GetStrMapCount();
    static const CStrDbMap map(none, "Recorded", 7);
    if (before < CDbCore::MaxStrMaps) {
        ASSERT_EQ(CDbCore::GetStrMapCount(), before + 1);
        EXPECT_EQ(CDbCore::GetStrMap(before), &map);
    } else {
        EXPECT_EQ(CDbCore::GetStrMapCount(), CDbCore::MaxStrMaps);
    }
    const CStrDbMap copy(map);
    EXPECT_EQ(CDbCore::GetStrMapCount(), std::min(before + 1, CDbCore::MaxStrMaps)) << "copies are not recorded";
    EXPECT_STREQ(copy.GetName(), "Recorded");
    EXPECT_EQ(copy.GetNumber(), 7);
    EXPECT_EQ(copy.GetFields(), none);
}

TEST_F(StrexchTest, VariantFormsCarryTheSameText)
{
    const SampleRecord written{3, 11};
    const platform::Variant text = sampleMap.MakeString(&written);
    ASSERT_EQ(text.Type(), platform::VT_BSTR);
    EXPECT_EQ(text.Bstr(), "2 m_nInjectionNumb=3 m_nVialNumb=11");

    SampleRecord read;
    sampleMap.UpdateObj(text, &read);
    EXPECT_EQ(read.m_nInjectionNumb, 3);
    EXPECT_EQ(read.m_nVialNumb, 11);

    // A number turns into its text: a count with no pairs behind it.
    sampleMap.UpdateObj(platform::Variant(std::int32_t(5)), &read);
    EXPECT_EQ(read.m_nVialNumb, 11);
}

} // namespace
