#include "platform/base/OleDate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>

namespace platform {
namespace {

struct DateParts {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    bool operator==(const DateParts&) const = default;
};

std::ostream& operator<<(std::ostream& out, const DateParts& parts)
{
    return out << parts.year << "-" << parts.month << "-" << parts.day << " " << parts.hour << ":" << parts.minute
               << ":" << parts.second;
}

OleDate FromParts(const DateParts& parts)
{
    return OleDate::FromParts(parts.year, parts.month, parts.day, parts.hour, parts.minute, parts.second);
}

std::optional<DateParts> PartsOf(const OleDate& date)
{
    DateParts parts;
    if (!date.ToParts(parts.year, parts.month, parts.day, parts.hour, parts.minute, parts.second)) {
        return std::nullopt;
    }
    return parts;
}

struct GoldenCase {
    DateParts parts;
    double value;
};

class OleDateGolden : public testing::TestWithParam<GoldenCase> {};

TEST_P(OleDateGolden, PartsAndValueMatchBothWays)
{
    const GoldenCase& golden = GetParam();
    const OleDate date = FromParts(golden.parts);
    ASSERT_TRUE(date.IsValid()) << golden.parts;
    EXPECT_DOUBLE_EQ(date.Value(), golden.value) << golden.parts;
    EXPECT_EQ(PartsOf(OleDate::FromValue(golden.value)), golden.parts);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OleDateGolden,
    testing::Values(GoldenCase{{1899, 12, 30, 0, 0, 0}, 0.0}, GoldenCase{{1900, 1, 1, 0, 0, 0}, 2.0},
                    GoldenCase{{1899, 12, 30, 6, 0, 0}, 0.25},
                    GoldenCase{{2001, 3, 5, 14, 25, 30}, 36955.0 + 51930.0 / 86400.0},
                    // Before 1899-12-30 the fraction still counts forward within the day.
                    GoldenCase{{1899, 12, 29, 6, 0, 0}, -1.25}, GoldenCase{{1899, 12, 29, 18, 0, 0}, -1.75},
                    GoldenCase{{1850, 6, 15, 18, 0, 0}, -18095.75}, GoldenCase{{100, 1, 1, 0, 0, 0}, -657434.0},
                    GoldenCase{{9999, 12, 31, 23, 59, 59}, 2958465.0 + 86399.0 / 86400.0}));

TEST(OleDate, ImpossiblePartsGiveAnInvalidDate)
{
    for (const DateParts& parts : {DateParts{99, 12, 31, 0, 0, 0}, DateParts{10000, 1, 1, 0, 0, 0},
                                   DateParts{2001, 13, 1, 0, 0, 0}, DateParts{2001, 0, 1, 0, 0, 0},
                                   DateParts{2001, 2, 29, 0, 0, 0}, DateParts{1900, 2, 29, 0, 0, 0},
                                   DateParts{2001, 4, 31, 0, 0, 0}, DateParts{2001, 1, 1, 24, 0, 0},
                                   DateParts{2001, 1, 1, 0, 60, 0}, DateParts{2001, 1, 1, 0, 0, 60},
                                   DateParts{2001, 1, 1, 0, -1, 0}}) {
        const OleDate date = FromParts(parts);
        EXPECT_EQ(date.GetStatus(), OleDate::Status::Invalid) << parts;
        EXPECT_FALSE(PartsOf(date)) << parts;
        EXPECT_EQ(date.Format("%c"), "Invalid DateTime");
    }
    EXPECT_TRUE(FromParts({2000, 2, 29, 0, 0, 0}).IsValid());
}

TEST(OleDate, ValuesOutsideTheCalendarAreInvalid)
{
    EXPECT_FALSE(OleDate::FromValue(std::nan("")).IsValid());
    EXPECT_FALSE(OleDate::FromValue(std::numeric_limits<double>::infinity()).IsValid());
    EXPECT_FALSE(OleDate::FromValue(2958466.0).IsValid());
    EXPECT_FALSE(OleDate::FromValue(-657435.0).IsValid());
    EXPECT_TRUE(OleDate::FromValue(-657434.5).IsValid());
}

TEST(OleDate, PartsAreRoundedToTheNearestSecond)
{
    const double second = 1.0 / 86400.0;
    const double base = FromParts({2001, 3, 5, 14, 25, 29}).Value();
    EXPECT_EQ(PartsOf(OleDate::FromValue(base + 0.6 * second)), (DateParts{2001, 3, 5, 14, 25, 30}));
    EXPECT_EQ(PartsOf(OleDate::FromValue(base + 0.4 * second)), (DateParts{2001, 3, 5, 14, 25, 29}));
    const double lastSecond = FromParts({2001, 12, 31, 23, 59, 59}).Value();
    EXPECT_EQ(PartsOf(OleDate::FromValue(lastSecond + 0.7 * second)), (DateParts{2002, 1, 1, 0, 0, 0}));
}

TEST(OleDate, NullDateHasNoTextAndNoParts)
{
    const OleDate date = OleDate::Null();
    EXPECT_EQ(static_cast<int>(date.GetStatus()), 2);
    EXPECT_FALSE(date.IsValid());
    EXPECT_EQ(date.Format("%c"), "");
    EXPECT_FALSE(PartsOf(date));
    EXPECT_FALSE(date.ToTime32());
}

TEST(OleDate, FormatUsesTheOriginalTexts)
{
    const OleDate date = FromParts({2001, 3, 5, 14, 25, 30});
    EXPECT_EQ(date.Format("%c"), "03/05/01 14:25:30");
    EXPECT_EQ(date.Format("%m/%d/%Y %H:%M:%S"), "03/05/2001 14:25:30");
    EXPECT_EQ(date.Format("%#x"), "Monday, March 05, 2001");
    EXPECT_EQ(date.Format("%j %a"), "064 Mon");
    EXPECT_EQ(FromParts({1850, 6, 15, 18, 0, 0}).Format("%Y-%m-%d %H:%M %a %j"), "1850-06-15 18:00 Sat 166");
    EXPECT_EQ(FromParts({1899, 12, 29, 6, 0, 0}).Format("%c %A"), "12/29/99 06:00:00 Friday");
}

TEST(OleDate, ArithmeticFollowsTheTimeLineAcrossTheEpoch)
{
    const OleDate morning = OleDate::FromValue(-1.25); // 1899-12-29 06:00
    const OleDate evening = morning + 0.5;
    EXPECT_DOUBLE_EQ(evening.Value(), -1.75);
    EXPECT_EQ(PartsOf(evening + 0.25), (DateParts{1899, 12, 30, 0, 0, 0}));
    EXPECT_EQ(PartsOf(evening + 0.5), (DateParts{1899, 12, 30, 6, 0, 0}));
    EXPECT_DOUBLE_EQ(OleDate::FromValue(0.25) - evening, 0.5);
    EXPECT_DOUBLE_EQ((OleDate::FromValue(0.25) - 0.5).Value(), -1.75);
    EXPECT_LT(morning, evening);
    EXPECT_GT(OleDate::FromValue(0.0), evening);

    OleDate date = FromParts({2001, 3, 5, 14, 25, 30});
    date += 30.0;
    EXPECT_EQ(PartsOf(date), (DateParts{2001, 4, 4, 14, 25, 30}));
    date -= 1.0 / 24.0;
    EXPECT_EQ(PartsOf(date), (DateParts{2001, 4, 4, 13, 25, 30}));
}

TEST(OleDate, ArithmeticKeepsANonValidStatus)
{
    EXPECT_EQ((OleDate::Null() + 1.0).GetStatus(), OleDate::Status::Null);
    const OleDate invalid = OleDate::FromValue(1e9);
    EXPECT_EQ((invalid - 1.0).GetStatus(), OleDate::Status::Invalid);
    EXPECT_TRUE(std::isnan(invalid - OleDate()));
    EXPECT_FALSE((OleDate::FromValue(2958465.5) + 1.0).IsValid());
}

struct ParseCase {
    const char* text;
    std::optional<DateParts> expected;
};

class OleDateParse : public testing::TestWithParam<ParseCase> {};

TEST_P(OleDateParse, ReadsTheFormsTheSuiteWrites)
{
    const std::optional<OleDate> date = OleDate::Parse(GetParam().text);
    if (!GetParam().expected) {
        EXPECT_FALSE(date) << GetParam().text;
        return;
    }
    ASSERT_TRUE(date) << GetParam().text;
    EXPECT_EQ(PartsOf(*date), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, OleDateParse,
    testing::Values(ParseCase{"03/05/2001 14:25:30", DateParts{2001, 3, 5, 14, 25, 30}},
                    ParseCase{"3/5/2001 4:05", DateParts{2001, 3, 5, 4, 5, 0}},
                    ParseCase{"03/05/01", DateParts{2001, 3, 5, 0, 0, 0}},
                    ParseCase{"12/31/29", DateParts{2029, 12, 31, 0, 0, 0}},
                    ParseCase{"01/01/30", DateParts{1930, 1, 1, 0, 0, 0}},
                    ParseCase{"  03/05/01 14:25:30  ", DateParts{2001, 3, 5, 14, 25, 30}},
                    ParseCase{"2001-03-05 14:25:30", DateParts{2001, 3, 5, 14, 25, 30}},
                    ParseCase{"2001-03-05T14:25:30", DateParts{2001, 3, 5, 14, 25, 30}},
                    ParseCase{"2001-03-05 14:25:29.75", DateParts{2001, 3, 5, 14, 25, 30}},
                    ParseCase{"1850-06-15 18:00:00", DateParts{1850, 6, 15, 18, 0, 0}},
                    ParseCase{"2001-03-05", DateParts{2001, 3, 5, 0, 0, 0}},
                    ParseCase{"", std::nullopt}, ParseCase{"   ", std::nullopt},
                    ParseCase{"02/30/2001", std::nullopt}, ParseCase{"13/01/2001", std::nullopt},
                    ParseCase{"03/05/201", std::nullopt}, ParseCase{"03/05/20011", std::nullopt},
                    ParseCase{"2001-03-05 25:00:00", std::nullopt}, ParseCase{"2001-03-05 14:2", std::nullopt},
                    ParseCase{"2001-03-05T", std::nullopt}, ParseCase{"03/05/01T14:25", std::nullopt},
                    ParseCase{"03/05/01 14:25:30 x", std::nullopt}, ParseCase{"March 5, 2001", std::nullopt},
                    ParseCase{"2001/03/05", std::nullopt}, ParseCase{"-2001-03-05", std::nullopt}));

TEST(OleDate, ConvertsToAndFromTime32AsLocalTime)
{
    // 2001-07-04 14:25:30 EDT and 2001-01-15 09:05:03 EST (TZ=America/New_York in tests).
    EXPECT_EQ(PartsOf(OleDate::FromTime32(Time32(994271130))), (DateParts{2001, 7, 4, 14, 25, 30}));
    EXPECT_EQ(PartsOf(OleDate::FromTime32(Time32(979567503))), (DateParts{2001, 1, 15, 9, 5, 3}));
    EXPECT_EQ(FromParts({2001, 7, 4, 14, 25, 30}).ToTime32(), Time32(994271130));
    EXPECT_EQ(FromParts({2001, 1, 15, 9, 5, 3}).ToTime32(), Time32(979567503));
    EXPECT_FALSE(FromParts({1850, 1, 1, 0, 0, 0}).ToTime32());
}

} // namespace
} // namespace platform
