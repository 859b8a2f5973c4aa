#include "system/toolbelt/sequence/DataScaleInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct Outputs {
    LONG l = 7;
    float f = 7.0f;
    double d = 7.0;
    WORD w = 7;
};

Outputs Scale(const CDataScaleInfo& scale, EDATAVALUETYPE type, double value)
{
    Outputs out;
    EXPECT_EQ(scale.ScalePoint(type, value, out.l, out.f, out.d, out.w), 0);
    return out;
}

CDataScaleInfo ScaleOf(LONG type, float factor, float low, float high, float offset)
{
    CDataScaleInfo scale;
    scale.m_scaleType = type;
    scale.m_factor = factor;
    scale.m_low = low;
    scale.m_high = high;
    scale.m_offset = offset;
    return scale;
}

TEST(CDataScaleInfoTest, DefaultsAndCopies)
{
    CDataScaleInfo scale;
    EXPECT_EQ(scale.m_scaleType, 0);
    EXPECT_EQ(scale.m_factor, 2000000.0f);
    EXPECT_EQ(scale.m_low, 0.0f);
    EXPECT_EQ(scale.m_high, 1.0f);
    EXPECT_EQ(scale.m_offset, 0.0f);

    const CDataScaleInfo source = ScaleOf(5, 3.0f, -1.0f, 2.0f, 0.25f);
    CDataScaleInfo copy(source);
    CDataScaleInfo assigned;
    assigned = source;
    for (const CDataScaleInfo* other : {&copy, &assigned}) {
        EXPECT_EQ(other->m_scaleType, 5);
        EXPECT_EQ(other->m_factor, 3.0f);
        EXPECT_EQ(other->m_low, -1.0f);
        EXPECT_EQ(other->m_high, 2.0f);
        EXPECT_EQ(other->m_offset, 0.25f);
    }
    assigned.SetDefaultValues();
    EXPECT_EQ(assigned.m_scaleType, 0);
    EXPECT_EQ(assigned.m_factor, 2000000.0f);
    EXPECT_EQ(assigned.m_high, 1.0f);
    EXPECT_EQ(assigned.m_offset, 0.0f);
}

TEST(CDataScaleInfoTest, ScalesByType)
{
    struct Case {
        LONG type;
        double value;
        double expected;
    };
    // factor 100, low 0, high 10, offset 5 throughout.
    const Case cases[] = {
        {0, 2.5, 2.5},   {3, -4.0, -4.0},   {9, 12.0, 12.0},  // no scaling
        {1, 2.5, 30.0},  {1, -3.0, 5.0},    {1, 12.0, 105.0}, // limited map
        {1, 0.0, 5.0},   {1, 10.0, 105.0},                    // the limits themselves
        {2, 12.0, 125.0}, {2, -3.0, -25.0},                   // map without limits
        {4, 2.5, 255.0}, {4, -1.0, -95.0},                    // linear
        {5, 2.5, 255.0}, {5, -3.0, 5.0},    {5, 12.0, 1005.0}, // limited linear
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " value " << c.value);
        const Outputs out = Scale(ScaleOf(c.type, 100.0f, 0.0f, 10.0f, 5.0f), DATAVALUE_DOUBLE, c.value);
        EXPECT_DOUBLE_EQ(out.d, c.expected);
    }
}

TEST(CDataScaleInfoTest, TheHighLimitIsTestedFirst)
{
    // low above high: 5 is both not above low and not below high.
    const Outputs out = Scale(ScaleOf(1, 100.0f, 10.0f, 0.0f, 5.0f), DATAVALUE_DOUBLE, 5.0);
    EXPECT_DOUBLE_EQ(out.d, 105.0);
}

TEST(CDataScaleInfoTest, OnlyTheRequestedOutputGetsTheValue)
{
    const CDataScaleInfo scale = ScaleOf(4, 2.0f, 0.0f, 1.0f, 0.0f);

    Outputs out = Scale(scale, DATAVALUE_LONG, -3.75); // -7.5
    EXPECT_EQ(out.l, -7);
    EXPECT_EQ(out.f, -1.0f);
    EXPECT_EQ(out.d, -1.0);
    EXPECT_EQ(out.w, 7); // untouched

    out = Scale(scale, DATAVALUE_FLOAT, 1.25);
    EXPECT_EQ(out.l, -1);
    EXPECT_EQ(out.f, 2.5f);
    EXPECT_EQ(out.d, -1.0);
    EXPECT_EQ(out.w, 7);

    out = Scale(scale, DATAVALUE_WORD, 40000.4); // 80000.8 -> 80000, low 16 bits 14464
    EXPECT_EQ(out.l, -1);
    EXPECT_EQ(out.f, -1.0f);
    EXPECT_EQ(out.d, -1.0);
    EXPECT_EQ(out.w, 14464);

    out = Scale(scale, DATAVALUE_WORD, -0.5); // -1 -> 0xFFFF
    EXPECT_EQ(out.w, 0xFFFF);

    for (const EDATAVALUETYPE type : {DATAVALUE_RECORD, static_cast<EDATAVALUETYPE>(0), static_cast<EDATAVALUETYPE>(17)}) {
        out = Scale(scale, type, 3.0);
        EXPECT_EQ(out.l, -1);
        EXPECT_EQ(out.f, -1.0f);
        EXPECT_EQ(out.d, -1.0);
        EXPECT_EQ(out.w, 7);
    }
}

TEST(CDataScaleInfoTest, ValuesWithoutIntegerTruncateToTheIndefiniteInteger)
{
    // An empty range (low = high) divides by zero in the unlimited map.
    const CDataScaleInfo scale = ScaleOf(2, 100.0f, 1.0f, 1.0f, 0.0f);
    Outputs out = Scale(scale, DATAVALUE_LONG, 2.0);
    EXPECT_EQ(out.l, std::numeric_limits<LONG>::min());
    out = Scale(scale, DATAVALUE_LONG, 1.0); // 0 / 0
    EXPECT_EQ(out.l, std::numeric_limits<LONG>::min());
    out = Scale(scale, DATAVALUE_WORD, 2.0);
    EXPECT_EQ(out.w, 0);
    out = Scale(scale, DATAVALUE_DOUBLE, 2.0);
    EXPECT_TRUE(std::isinf(out.d));

    EXPECT_EQ(TruncateToLong(3e9), std::numeric_limits<LONG>::min());
    EXPECT_EQ(TruncateToLong(2147483647.9), 2147483647);
    EXPECT_EQ(TruncateToLong(-2147483648.9), std::numeric_limits<LONG>::min());
    EXPECT_EQ(TruncateToLong(-2.9), -2);
}

} // namespace
