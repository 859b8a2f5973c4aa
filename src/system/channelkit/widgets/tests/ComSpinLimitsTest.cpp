#include "system/channelkit/widgets/ComSpinLimits.h"

#include <gtest/gtest.h>

namespace {

using Error = ComSpinLimits::Error;

ComSpinLimits Percent()
{
    ComSpinLimits limits;
    limits.SetRange(75, 99.9, 0.5);
    limits.SetDecimalPlace(1);
    return limits;
}

TEST(ComSpinLimitsTest, StartsWithTheFieldsDefaults)
{
    const ComSpinLimits limits;
    EXPECT_EQ(limits.Minimum(), 0);
    EXPECT_EQ(limits.Maximum(), 10000);
    EXPECT_EQ(limits.Increment(), 1);
    EXPECT_EQ(limits.Decimals(), 0);
    // Without a number format every value shows as an empty text.
    EXPECT_EQ(limits.FormatValue(12.5), "");
}

TEST(ComSpinLimitsTest, BuildsTheNumberFormatFromTheDecimals)
{
    ComSpinLimits limits;
    limits.SetDecimalPlace(2);
    EXPECT_EQ(limits.NumberFormat(), "%.2lf");
    EXPECT_EQ(limits.FormatValue(3.14159), "3.14");
    limits.SetDecimalPlace(0);
    EXPECT_EQ(limits.FormatValue(5.7), "6");
}

TEST(ComSpinLimitsTest, ChecksAValueAgainstItsLimits)
{
    const ComSpinLimits limits = Percent();
    struct Case {
        double value;
        Error error;
        double after;
    } const cases[] = {
        {120, Error::OverLimit, 99.9}, {99.9, Error::None, 99.9}, {75, Error::None, 75},
        {80.2, Error::None, 80.2},     {74.9, Error::UnderLimit, 75}, {-3, Error::UnderLimit, 75},
    };
    for (const Case& c : cases) {
        double value = c.value;
        EXPECT_EQ(limits.CheckValue(value), c.error) << c.value;
        EXPECT_DOUBLE_EQ(value, c.after) << c.value;
    }
}

TEST(ComSpinLimitsTest, CorrectsATextToTheLimitItPassed)
{
    const ComSpinLimits limits = Percent();
    struct Case {
        const char* text;
        bool inRange;
        const char* shown;
        bool changed;
        Error error;
    } const cases[] = {
        {"120", false, "99.9", true, Error::OverLimit},
        {"99.9", true, "99.9", false, Error::None},
        {"80", true, "80.0", true, Error::None},
        {"80.25", true, "80.2", true, Error::None},
        {"10", false, "75.0", true, Error::UnderLimit},
        {"abc", false, "75.0", true, Error::UnderLimit}, // reads as 0
    };
    for (const Case& c : cases) {
        const ComSpinLimits::TextCheck check = limits.CheckText(c.text);
        EXPECT_EQ(check.inRange, c.inRange) << c.text;
        EXPECT_EQ(check.text, c.shown) << c.text;
        EXPECT_EQ(check.changed, c.changed) << c.text;
        EXPECT_EQ(check.error, c.error) << c.text;
    }
}

TEST(ComSpinLimitsTest, WithoutDecimalsRoundsAndCutsTheLimits)
{
    ComSpinLimits limits;
    limits.SetRange(1, 1000, 1);
    limits.SetDecimalPlace(0);
    EXPECT_EQ(limits.CheckText("5.7").text, "6");
    EXPECT_TRUE(limits.CheckText("5.7").inRange);
    EXPECT_EQ(limits.CheckText("1000.4").text, "1000");
    EXPECT_EQ(limits.CheckText("0.2").text, "1");

    // A limit with a fraction shows cut before its point when there are no decimals.
    limits.SetRange(0.5, 10.75, 1);
    EXPECT_EQ(limits.CheckText("11").text, "11"); // "%.0lf" of 10.75 rounds; nothing to cut
    EXPECT_EQ(limits.CheckText("0").text, "0");
}

TEST(ComSpinLimitsTest, PlacesTheSpinButtonAtTheNearestIncrement)
{
    const ComSpinLimits limits = Percent();
    EXPECT_DOUBLE_EQ(limits.NearestIncrementPoint(80.2), 80.0);
    EXPECT_DOUBLE_EQ(limits.NearestIncrementPoint(80.3), 80.5);
    EXPECT_EQ(limits.SpinPosition(80.2), 10);
    EXPECT_EQ(limits.SpinPosition(80.3), 11);
    EXPECT_EQ(limits.SpinPosition(40), 0);    // below the range: the minimum
    EXPECT_EQ(limits.SpinPosition(150), 49);  // above: the maximum, (99.9 - 75) / 0.5 cut
}

TEST(ComSpinLimitsTest, AZeroIncrementNeitherDividesNorMoves)
{
    ComSpinLimits limits;
    limits.SetRange(0, 10, 0);
    EXPECT_EQ(limits.SpinPosition(5), 0);
    EXPECT_DOUBLE_EQ(limits.NearestIncrementPoint(5), 5);
}

TEST(ComSpinLimitsTest, ErrorTextsCarryTheFormattedLimitsWhenAFormatIsSet)
{
    const ComSpinLimits limits = Percent();
    EXPECT_EQ(limits.ErrorText(Error::OverLimit, ""), "New value exceeds limit");
    EXPECT_EQ(limits.ErrorText(Error::UnderLimit, ""), "New value is below limit");
    EXPECT_EQ(limits.ErrorText(Error::OverLimit, "Enter %.1f to %.1f"), "New value exceeds limit\nEnter 75.0 to 99.9");
    EXPECT_EQ(limits.ErrorText(Error::None, "Enter %.1f to %.1f"), "");
    // A format that does not fit its arguments shows the mistake, never crashes.
    EXPECT_EQ(limits.ErrorText(Error::UnderLimit, "%s").rfind("New value is below limit\n%!s", 0), 0u);
}

} // namespace
