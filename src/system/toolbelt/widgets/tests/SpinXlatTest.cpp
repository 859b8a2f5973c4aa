#include "system/toolbelt/widgets/SpinXlat.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(SpinXlatTest, ANewTranslatorRunsFromZeroToAHundredInSteps)
{
    YxSpinXlat xlat;
    EXPECT_EQ(xlat.GetMin(), 0.0);
    EXPECT_EQ(xlat.GetMax(), 100.0);
    EXPECT_EQ(xlat.GetIncrement(), 1.0);
    EXPECT_EQ(xlat.GetIncrementCount(), 100);
    EXPECT_EQ(xlat.GetSpan(), 100.0);
    EXPECT_EQ(xlat.GetDecimalPlaces(), 0);
}

TEST(SpinXlatTest, SnappingExtendsTheMaximumToTheGridAtTheNextSetRange)
{
    YxSpinXlat plain;
    plain.SetRange(0, 10, 3);
    EXPECT_EQ(plain.GetIncrementCount(), 3);
    EXPECT_EQ(plain.GetMax(), 10.0);

    YxSpinXlat snapping;
    snapping.SetOptions(YxSpinXlat::SNAP_TO_INCREMENTS, TRUE).SetRange(0, 10, 3);
    EXPECT_EQ(snapping.GetIncrementCount(), 4);
    EXPECT_EQ(snapping.GetMax(), 12.0);
    EXPECT_EQ(snapping.GetSpan(), 12.0);

    // The option alone changes nothing until the range is set again.
    plain.SetOptions(YxSpinXlat::SNAP_TO_INCREMENTS, TRUE);
    EXPECT_EQ(plain.GetMax(), 10.0);
    plain.SetRange(0, 10, 3);
    EXPECT_EQ(plain.GetMax(), 12.0);
}

TEST(SpinXlatTest, RefusedAndSingleValueRanges)
{
    YxSpinXlat xlat;
    xlat.SetRange(2, 1, 1);
    xlat.SetRange(0, 50, 0);
    EXPECT_EQ(xlat.GetMax(), 100.0);
    EXPECT_EQ(xlat.GetIncrement(), 1.0);

    // A range of one value keeps the positions of the previous range.
    xlat.SetRange(0, 20, 2);
    xlat.SetRange(5, 5, 1);
    EXPECT_EQ(xlat.GetMin(), 5.0);
    EXPECT_EQ(xlat.GetIncrementCount(), 10);
    EXPECT_EQ(xlat.GetSpan(), 20.0);
}

TEST(SpinXlatTest, NearestGridPointsAndPositions)
{
    YxSpinXlat xlat;
    xlat.SetRange(1, 11, 2);
    struct Case {
        double value;
        double nearest;
        int position;
    } cases[] = {{-4, 1, 0}, {1.9, 1, 0}, {2.0, 3, 1}, {3.9, 3, 1}, {4.0, 5, 2}, {10.5, 11, 5}, {40, 11, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(xlat.GetNearestIncrementPoint(c.value), c.nearest);
        EXPECT_EQ(xlat.XlatValueToPos(c.value), c.position);
    }
    EXPECT_EQ(xlat.XlatPosToValue(-1), 1.0);
    EXPECT_EQ(xlat.XlatPosToValue(3), 7.0);
    EXPECT_EQ(xlat.XlatPosToValue(9), 11.0);
    EXPECT_EQ(xlat.XlatPosToText(9), "11");
    EXPECT_EQ(xlat.XlatPosToText(-2), "1");
}

TEST(SpinXlatTest, TextsShowTheDecimalPlaces)
{
    struct Case {
        int places;
        bool snap;
        double value;
        const char* text;
    } cases[] = {
        {0, false, 2.7, "2"},   {0, true, 2.7, "3"},     {1, false, 2.34, "2.3"}, {2, false, 2.5, "2.50"},
        {0, false, -5, "0"},    {0, false, 250, "100"},  {3, false, 99.9996, "100.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        YxSpinXlat xlat;
        xlat.SetOptions(YxSpinXlat::SNAP_TO_INCREMENTS, c.snap ? TRUE : FALSE).SetDecimalPlaces(c.places);
        EXPECT_EQ(xlat.XlatValueToText(c.value), c.text);
    }
}

TEST(SpinXlatTest, TheTextLengthFollowsTheMaximumsText)
{
    YxSpinXlat xlat;
    xlat.SetRange(-5, 250, 0.5).SetDecimalPlaces(2);
    EXPECT_EQ(xlat.GetTextLength(), 6); // "250.00"
}

struct SeenError {
    std::intptr_t userValue = 0;
    int error = 0;
    int count = 0;
};

void RecordError(std::intptr_t userValue, YxSpinXlat::ERANGE_ERROR error, YxSpinXlat& xlat)
{
    (void)xlat;
    auto* seen = reinterpret_cast<SeenError*>(userValue);
    seen->userValue = userValue;
    seen->error = error;
    ++seen->count;
}

TEST(SpinXlatTest, ReadingTextsBringsThemIntoTheRangeAndReportsBadOnes)
{
    struct Case {
        const char* text;
        bool snap;
        double expected;
        bool reported;
    } cases[] = {
        {"7", false, 7.0, false},     {"  6.5 volts", false, 6.5, false}, {"abc", false, 4.0, true},
        {"-3", false, 0.0, true},     {"12", false, 10.0, true},          {"3.1", true, 4.0, false},
        {"", false, 4.0, true},       {"inf", false, 4.0, true},          {"nan", false, 4.0, true},
        {"abc", true, 4.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SeenError seen;
        YxSpinXlat xlat;
        xlat.SetOptions(YxSpinXlat::SNAP_TO_INCREMENTS, c.snap ? TRUE : FALSE)
            .SetRange(0, 10, 2)
            .SetXlatErrorCallback(&RecordError, reinterpret_cast<std::intptr_t>(&seen));
        EXPECT_EQ(xlat.XlatTextToValue(c.text, 4.0), c.expected);
        EXPECT_EQ(seen.count, c.reported ? 1 : 0);
        if (c.reported) {
            EXPECT_EQ(seen.error, YxSpinXlat::ERANGE_BAD_VALUE);
        }
    }
    YxSpinXlat silent;
    EXPECT_EQ(silent.XlatTextToValue(nullptr, 3.0), 3.0);
}

TEST(SpinXlatTest, CopiesKeepEverySettingAndTheCallback)
{
    SeenError seen;
    YxSpinXlat original;
    original.SetRange(-1, 1, 0.25).SetDecimalPlaces(2).SetXlatErrorCallback(&RecordError,
                                                                              reinterpret_cast<std::intptr_t>(&seen));
    YxSpinXlat copy(original);
    EXPECT_EQ(copy.GetIncrementCount(), 8);
    EXPECT_EQ(copy.GetTextLength(), 4);
    EXPECT_EQ(copy.XlatValueToText(0.3), "0.30");
    copy.XlatTextToValue("x", 0);
    EXPECT_EQ(seen.count, 1);

    const std::unique_ptr<YxSpinXlat> clone = original.Clone();
    EXPECT_EQ(clone->GetIncrementCount(), 8);
    clone->XlatTextToValue("x", 0);
    EXPECT_EQ(seen.count, 2);
}

} // namespace
