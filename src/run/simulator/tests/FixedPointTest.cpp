#include "run/simulator/FixedPoint.h"

#include <gtest/gtest.h>

TEST(FixedPointTest, FormatsWithTheInstrumentsRounds)
{
    const struct {
        long value;
        long divisor;
        const char* text;
    } cases[] = {{1500, 1000, "1.50"}, {1234, 1000, "1.230"}, {5, 1000, "0.000"},
                 {5000, 1000, "5.0"},  {80, 0, "80.0"},      {10000, 1000, "10.0"}};
    for (const auto& c : cases) {
        EXPECT_EQ(FormatFixedPoint(c.value, c.divisor), c.text) << c.value << "/" << c.divisor;
    }
}

TEST(FixedPointTest, ParsesVoltageTargets)
{
    EXPECT_EQ(ParseFixedPoint("5.0", 1000), 5000);
    EXPECT_EQ(ParseFixedPoint("10.0", 1000), 10000);
    EXPECT_EQ(ParseFixedPoint("12.5", 1000), 12500);
    EXPECT_EQ(ParseFixedPoint("-1.0", 1000), -1000);
    EXPECT_EQ(ParseFixedPoint("7", 1000), 7000);
}
