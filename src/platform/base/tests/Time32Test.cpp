#include "platform/base/Time32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace platform {
namespace {

// The test main pins TZ=America/New_York (EST -5, EDT -4).

TEST(Time32, LocalPartsGoThroughTheTimeZone)
{
    // 2001-07-04 14:25:30 EDT and 2001-01-15 09:05:03 EST.
    EXPECT_EQ(Time32(2001, 7, 4, 14, 25, 30).GetTime(), 994271130);
    EXPECT_EQ(Time32(2001, 1, 15, 9, 5, 3).GetTime(), 979567503);
}

TEST(Time32, DaylightFlagChoosesBetweenRepeatedHours)
{
    // 01:30 happens twice on 28 October 2001: first in EDT (05:30 UTC), then in EST (06:30 UTC).
    const std::int64_t firstPass = 1004247000;
    EXPECT_EQ(Time32(2001, 10, 28, 1, 30, 0, 1).GetTime(), firstPass);
    EXPECT_EQ(Time32(2001, 10, 28, 1, 30, 0, 0).GetTime(), firstPass + 3600);
}

TEST(Time32, CalendarPartsReadBackInLocalTime)
{
    const Time32 time(2001, 3, 5, 14, 25, 30);
    EXPECT_EQ(time.GetYear(), 2001);
    EXPECT_EQ(time.GetMonth(), 3);
    EXPECT_EQ(time.GetDay(), 5);
    EXPECT_EQ(time.GetHour(), 14);
    EXPECT_EQ(time.GetMinute(), 25);
    EXPECT_EQ(time.GetSecond(), 30);
    EXPECT_EQ(time.GetDayOfWeek(), 2); // Monday
    EXPECT_EQ(Time32(2001, 3, 4, 0, 0, 0).GetDayOfWeek(), 1); // Sunday
}

TEST(Time32, OutOfRangePartsAreRefused)
{
    struct Parts {
        int year, month, day, hour, minute, second;
    };
    for (const Parts& parts : {Parts{1899, 1, 1, 0, 0, 0}, Parts{3001, 1, 1, 0, 0, 0}, Parts{2001, 0, 1, 0, 0, 0},
                               Parts{2001, 13, 1, 0, 0, 0}, Parts{2001, 1, 0, 0, 0, 0}, Parts{2001, 1, 32, 0, 0, 0},
                               Parts{2001, 1, 1, 24, 0, 0}, Parts{2001, 1, 1, 0, 60, 0}, Parts{2001, 1, 1, 0, 0, 60},
                               Parts{2001, 1, 1, -1, 0, 0}}) {
        EXPECT_FALSE(Time32::FromLocal(parts.year, parts.month, parts.day, parts.hour, parts.minute, parts.second))
            << parts.year << "-" << parts.month << "-" << parts.day << " " << parts.hour << ":" << parts.minute
            << ":" << parts.second;
        EXPECT_EQ(Time32(parts.year, parts.month, parts.day, parts.hour, parts.minute, parts.second).GetTime(), -1);
    }
}

TEST(Time32, DayPastTheMonthEndRunsIntoTheNextMonth)
{
    const Time32 time(2001, 2, 31, 12, 0, 0);
    EXPECT_EQ(time.GetMonth(), 3);
    EXPECT_EQ(time.GetDay(), 3);
}

TEST(Time32, StoredFormIsSigned32Bits)
{
    EXPECT_EQ(Time32::FromStored32(-1).GetTime(), -1);
    EXPECT_EQ(Time32::FromStored32(std::numeric_limits<std::int32_t>::min()).GetTime(), -2147483648LL);
    EXPECT_EQ(Time32(994271130).ToStored32(), 994271130);
    const Time32 last(std::numeric_limits<std::int32_t>::max());
    EXPECT_TRUE(last.FitsStored32());
    EXPECT_EQ(last.ToStored32(), std::numeric_limits<std::int32_t>::max());
    const Time32 beyond = last + TimeSpan(1);
    EXPECT_FALSE(beyond.FitsStored32());
    EXPECT_THROW(beyond.ToStored32(), std::out_of_range);
    EXPECT_EQ(Time32(2100, 1, 1, 0, 0, 0).GetYear(), 2100); // the held value is not limited to 32 bits
}

TEST(Time32, SpanPartsAndTotals)
{
    const TimeSpan span(1, 2, 3, 4);
    EXPECT_EQ(span.GetTotalSeconds(), 93784);
    EXPECT_EQ(span.GetDays(), 1);
    EXPECT_EQ(span.GetHours(), 2);
    EXPECT_EQ(span.GetMinutes(), 3);
    EXPECT_EQ(span.GetSeconds(), 4);
    EXPECT_EQ(span.GetTotalHours(), 26);
    EXPECT_EQ(span.GetTotalMinutes(), 1563);
    const TimeSpan negative = -span;
    EXPECT_EQ(negative.GetDays(), -1);
    EXPECT_EQ(negative.GetHours(), -2);
    EXPECT_EQ(negative.GetSeconds(), -4);
    EXPECT_EQ(span + negative, TimeSpan());
    EXPECT_LT(negative, span);
}

TEST(Time32, ArithmeticCountsRealSecondsAcrossDaylightSaving)
{
    // 1 April 2001 has 23 hours in New York.
    const Time32 midnight(2001, 4, 1, 0, 0, 0);
    const Time32 nextMidnight(2001, 4, 2, 0, 0, 0);
    EXPECT_EQ(nextMidnight - midnight, TimeSpan(0, 23, 0, 0));
    const Time32 dayLater = midnight + TimeSpan(1, 0, 0, 0);
    EXPECT_EQ(dayLater.GetDay(), 2);
    EXPECT_EQ(dayLater.GetHour(), 1);
    Time32 moved = dayLater;
    moved -= TimeSpan(1, 0, 0, 0);
    EXPECT_EQ(moved, midnight);
    EXPECT_LT(midnight, dayLater);
    EXPECT_GT(dayLater, midnight);
}

TEST(Time32, FormatUsesLocalTimeAndTheOriginalTexts)
{
    EXPECT_EQ(Time32(994271130).Format("%c"), "07/04/01 14:25:30");
    EXPECT_EQ(Time32(979567503).Format("%c"), "01/15/01 09:05:03");
    EXPECT_EQ(Time32(994271130).Format("%#c %Z"), "Wednesday, July 04, 2001 14:25:30 EDT");
    EXPECT_EQ(Time32(994271130).FormatGmt("%c %Z"), "07/04/01 18:25:30 GMT");
    EXPECT_EQ(Time32(994271130).Format(nullptr), "");
}

} // namespace
} // namespace platform
