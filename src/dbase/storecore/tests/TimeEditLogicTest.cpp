// The date edit field's reading, stepping and key filter, in the test time zone
// (America/New_York).
#include "dbase/rowbase/Odbc.h" // first: it orders the ODBC and Windows type names
#include "dbase/storecore/TimeEditLogic.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

using platform::Time32;
using storecore::TimeEditLogic;

Time32 Midnight(int year, int month, int day)
{
    return Time32(year, month, day, 0, 0, 0);
}

// 14 March 2010, mid-afternoon: "today" of the tests.
Time32 FixedNow()
{
    return Time32(2010, 3, 14, 15, 9, 26);
}

TimeEditLogic FieldWith(const std::string& text, int caret = 0)
{
    TimeEditLogic field(&FixedNow);
    field.SetText(text);
    field.SetCaret(caret);
    return field;
}

struct ValidCase {
    const char* text;
    int month, day, year;
    int dayAt, yearAt;
};

TEST(TimeEditLogicTest, ReadsValidDatesAtLocalMidnightWithPartPositions)
{
    const ValidCase cases[] = {
        {"7/4/2003", 7, 4, 2003, 2, 4},
        {"7-4-2003", 7, 4, 2003, 2, 4},
        {"12/31/2003", 12, 31, 2003, 3, 6},
        {"07/04/2003", 7, 4, 2003, 3, 6},
        {"2/29/2004", 2, 29, 2004, 2, 5},
        {"2/29/2000", 2, 29, 2000, 2, 5},
        {"2/28/2001", 2, 28, 2001, 2, 5},
        {"4/30/2004", 4, 30, 2004, 2, 5},
        {"1/1/1972", 1, 1, 1972, 2, 4},
        {"12/31/2036", 12, 31, 2036, 3, 6},
        {"1/1/2040", 1, 1, 2040, 2, 4},   // reading has no upper year limit of its own
        {"7/4/2003 garbage", 7, 4, 2003, 2, 4}, // what follows the year does not count
        {"7/4-2003", 7, 4, 2003, 2, 4},
    };
    for (const ValidCase& c : cases) {
        const TimeEditLogic field = FieldWith(c.text);
        Time32 time(12345);
        int positions[3] = {-9, -9, -9};
        ASSERT_EQ(field.DatePositions(positions, time), 1) << c.text;
        EXPECT_EQ(time, Midnight(c.year, c.month, c.day)) << c.text;
        EXPECT_EQ(positions[0], 0) << c.text;
        EXPECT_EQ(positions[1], c.dayAt) << c.text;
        EXPECT_EQ(positions[2], c.yearAt) << c.text;
        Time32 viaGet(12345);
        EXPECT_EQ(field.GetEditTime(viaGet), 1) << c.text;
        EXPECT_EQ(viaGet, time) << c.text;
    }
}

TEST(TimeEditLogicTest, RefusesWhatIsNoDateAndLeavesTheTimeAlone)
{
    const char* const cases[] = {
        "2/29/2001", "2/30/2004", "4/31/2004", "13/1/2004", "0/1/2004", "1/0/2004", "1/32/2004",
        "1/1/1971", "", "7", "7/", "7/4", "7/4/", "/4/2003", "7//2003", "abc", "7.4.2003", " 7/4/2003",
        "+7/4/2003", "-7/4/2003", "7/-4/2003", "7/4/-2003", "99999999999999999999/1/2000",
        "1/99999999999999999999/2000", "1/1/99999999999999999999", "1/1/5000",
        "\xff\xfe/\x80/\x01",
    };
    for (const char* text : cases) {
        const TimeEditLogic field = FieldWith(text);
        Time32 time(12345);
        int positions[3];
        EXPECT_EQ(field.DatePositions(positions, time), 0) << text;
        EXPECT_EQ(time, Time32(12345)) << text;
        EXPECT_EQ(field.GetEditTime(time), 0) << text;
        EXPECT_EQ(time, Time32(12345)) << text;
    }
}

TEST(TimeEditLogicTest, ANulInTheTextEndsNothingEarly)
{
    // The text is bytes: a NUL after the day is neither a digit nor a separator.
    Time32 time(12345);
    int positions[3];
    EXPECT_EQ(FieldWith(std::string("7/4\0/2003", 9)).DatePositions(positions, time), 0);
    EXPECT_EQ(FieldWith(std::string("7/4/2003\0x", 10)).DatePositions(positions, time), 1);
    EXPECT_EQ(time, Midnight(2003, 7, 4));
}

TEST(TimeEditLogicTest, PositionsStopWhereTheTextStops)
{
    int positions[3];
    Time32 time;
    EXPECT_EQ(FieldWith("12").DatePositions(positions, time), 0);
    EXPECT_EQ(positions[0], 0);
    EXPECT_EQ(positions[1], -1);
    EXPECT_EQ(positions[2], -1);
    EXPECT_EQ(FieldWith("12/5").DatePositions(positions, time), 0);
    EXPECT_EQ(positions[1], 3);
    EXPECT_EQ(positions[2], -1);
}

TEST(TimeEditLogicTest, TimestampHoldsTheDateAtMidnightOrStaysUnchanged)
{
    TIMESTAMP_STRUCT stamp{};
    ASSERT_EQ(FieldWith("7/4/2003").GetEditTime(stamp), 1);
    EXPECT_EQ(stamp.year, 2003);
    EXPECT_EQ(stamp.month, 7);
    EXPECT_EQ(stamp.day, 4);
    EXPECT_EQ(stamp.hour, 0);
    EXPECT_EQ(stamp.minute, 0);
    EXPECT_EQ(stamp.second, 0);
    EXPECT_EQ(stamp.fraction, 0u);

    TIMESTAMP_STRUCT untouched{1999, 1, 2, 3, 4, 5, 6};
    EXPECT_EQ(FieldWith("2/29/2001").GetEditTime(untouched), 0);
    EXPECT_EQ(untouched.year, 1999);
    EXPECT_EQ(untouched.second, 5);
    EXPECT_EQ(untouched.fraction, 6u);
}

struct StepCase {
    const char* text;
    int caret;
    LONG delta;
    const char* stepped;
    int caretAfter;
};

TEST(TimeEditLogicTest, StepsThePartUnderTheCaretAndPutsTheCaretAtItsStart)
{
    const StepCase cases[] = {
        // days carry into months and years
        {"12/31/2003", 3, 1, "1/1/2004", 2},
        {"12/31/2003", 5, 1, "1/1/2004", 2},
        {"1/1/2004", 2, -1, "12/31/2003", 3},
        {"3/1/2004", 2, -1, "2/29/2004", 2},
        {"3/1/2003", 2, -1, "2/28/2003", 2},
        {"2/28/2004", 2, 1, "2/29/2004", 2},
        {"2/28/2003", 2, 1, "3/1/2003", 2},
        // months carry into years; a day the new month lacks runs into the next month
        {"1/31/2004", 0, 1, "3/2/2004", 0},
        {"1/31/2003", 1, 1, "3/3/2003", 0},
        {"3/31/2004", 0, 1, "5/1/2004", 0},
        {"1/15/2004", 0, -1, "12/15/2003", 0},
        {"12/15/2003", 2, 1, "1/15/2004", 0},
        // years, kept within 1972..2036
        {"2/29/2004", 5, 1, "3/1/2005", 4},
        {"7/4/2003", 4, 1, "7/4/2004", 4},
        {"7/4/2003", 100, -1, "7/4/2002", 4},
        {"1/1/1972", 4, -1, "1/1/1972", 4},
        {"6/15/2036", 5, 1, "6/15/2036", 5},
        {"12/31/2036", 3, 1, "1/1/2036", 2},
        {"1/1/2040", 4, -1, "1/1/2036", 4},
        // a dash-separated text is rewritten with slashes
        {"7-4-2003", 0, 1, "8/4/2003", 0},
        {"7-4-2003", 2, 1, "7/5/2003", 2},
        // the caret before the first separator is in the month
        {"10/20/2003", 2, 1, "11/20/2003", 0},
        {"10/20/2003", -5, 1, "11/20/2003", 0},
    };
    for (const StepCase& c : cases) {
        TimeEditLogic field = FieldWith(c.text, c.caret);
        field.AdjustEditTime(c.delta);
        EXPECT_EQ(field.GetText(), c.stepped) << c.text << " caret " << c.caret << " delta " << c.delta;
        EXPECT_EQ(field.GetCaret(), c.caretAfter) << c.text << " caret " << c.caret;
    }
}

TEST(TimeEditLogicTest, ArrowKeysStepDownUpAndLeaveOtherKeys)
{
    TimeEditLogic field = FieldWith("12/31/2003", 3);
    EXPECT_TRUE(field.OnKeyDown(TimeEditLogic::KeyDown));
    EXPECT_EQ(field.GetText(), "1/1/2004");
    EXPECT_TRUE(field.OnKeyDown(TimeEditLogic::KeyUp));
    EXPECT_EQ(field.GetText(), "12/31/2003");
    EXPECT_EQ(field.GetCaret(), 3);

    const UINT leftArrow = 0x25;
    EXPECT_FALSE(field.OnKeyDown(leftArrow));
    EXPECT_EQ(field.GetText(), "12/31/2003");
    EXPECT_EQ(field.GetCaret(), 3);
}

TEST(TimeEditLogicTest, InvalidTextBecomesTodayWithTheCaretAtTheDay)
{
    for (const char* text : {"", "13/1/2004", "abc", "2/29/2001", "7/4"}) {
        for (UINT key : {TimeEditLogic::KeyDown, TimeEditLogic::KeyUp}) {
            TimeEditLogic field = FieldWith(text, 1);
            EXPECT_TRUE(field.OnKeyDown(key));
            EXPECT_EQ(field.GetText(), "3/14/2010") << text;
            EXPECT_EQ(field.GetCaret(), 2) << text;
        }
    }
}

TEST(TimeEditLogicTest, TodayComesFromTheClock)
{
    TimeEditLogic field(&FixedNow);
    EXPECT_EQ(field.GetCurrentDate(), "3/14/2010");
    field.SetText("1/1/2000");
    field.SetCurrentDate();
    EXPECT_EQ(field.GetText(), "3/14/2010");
    // Late in the evening local time is still the local date.
    TimeEditLogic evening([] { return Time32(2003, 7, 4, 23, 59, 59); });
    EXPECT_EQ(evening.GetCurrentDate(), "7/4/2003");
}

struct DeltaCase {
    Time32 from;
    EDITDATE part;
    LONG delta;
    Time32 to;
};

TEST(TimeEditLogicTest, CalcNewDeltaTimeCarriesAndClampsForAnyDelta)
{
    const DeltaCase cases[] = {
        {Midnight(2004, 1, 15), EDITDATE_MONTH, 120, Midnight(2014, 1, 15)},
        {Midnight(2004, 1, 15), EDITDATE_MONTH, -13, Midnight(2002, 12, 15)},
        {Midnight(2004, 1, 15), EDITDATE_MONTH, -12, Midnight(2003, 1, 15)},
        {Midnight(2004, 1, 15), EDITDATE_MONTH, -1000, Midnight(1972, 9, 15)},
        {Midnight(2004, 1, 15), EDITDATE_MONTH, LONG{INT_MIN}, Midnight(1972, 5, 15)},
        {Midnight(2004, 3, 1), EDITDATE_DAY, 1461, Midnight(2008, 3, 1)},
        {Midnight(2004, 1, 1), EDITDATE_DAY, 366, Midnight(2005, 1, 1)},
        {Midnight(2005, 1, 1), EDITDATE_DAY, -365, Midnight(2004, 1, 2)},
        {Midnight(2004, 1, 1), EDITDATE_DAY, 1461 * 3 + 59, Midnight(2016, 2, 29)},
        {Midnight(2004, 1, 1), EDITDATE_DAY, LONG{INT_MAX}, Midnight(2036, 10, 17)},
        {Midnight(2004, 1, 1), EDITDATE_YEAR, LONG{INT_MIN}, Midnight(1972, 1, 1)},
        // any time of day comes back as midnight
        {Time32(2003, 7, 4, 13, 30, 0), EDITDATE_YEAR, 0, Midnight(2003, 7, 4)},
        // another part value only keeps the year within the limits
        {Time32(1960, 5, 6, 7, 8, 9), static_cast<EDITDATE>(7), 5, Midnight(1972, 5, 6)},
        {Midnight(2040, 2, 29), static_cast<EDITDATE>(-1), 5, Midnight(2036, 2, 29)},
    };
    for (const DeltaCase& c : cases) {
        const Time32 result = TimeEditLogic::CalcNewDeltaTime(c.from, c.part, c.delta);
        EXPECT_EQ(result, c.to) << c.from.Format("%m/%d/%Y") << " part " << c.part << " delta " << c.delta
                                << " gave " << result.Format("%m/%d/%Y %H:%M:%S");
    }
}

TEST(TimeEditLogicTest, TakesOnlyDigitsSeparatorsAndBackspace)
{
    for (UINT c : {UINT{'0'}, UINT{'5'}, UINT{'9'}, UINT{'/'}, UINT{'-'}, TimeEditLogic::Backspace})
        EXPECT_TRUE(TimeEditLogic::AcceptsChar(c)) << c;
    for (UINT c : {UINT{'a'}, UINT{' '}, UINT{'.'}, UINT{'+'}, UINT{':'}, UINT{0x7F}, UINT{0}, UINT{0x0660}, UINT{0x130}})
        EXPECT_FALSE(TimeEditLogic::AcceptsChar(c)) << c;
}

} // namespace
