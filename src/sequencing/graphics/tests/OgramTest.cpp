#include "sequencing/graphics/Ogram.h"

#include "TestChannelData.h"
#include "sequencing/graphics/PlotWnd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace {

using plottest::ChannelData;
using plottest::CTestView;

TEST(AlignTest, RangesFallOnWholeSteps)
{
    struct Case {
        double from, to, display, native, start, stop;
        LONG points;
    };
    const Case cases[] = {
        {10.04, 20.0, 2.0, 2.0, 10.5, 20.0, 20},
        {5.0, 5.0, 2.0, 2.0, 5.0, 5.0, 0},
        {0.0, 10.0, 0.0, 2.0, 0.0, 10.0, 21},    // no display rate: the native one
        {0.0, 10.0, 0.4, 2.0, 0.0, 7.5, 4},      // stop lowered by the step difference
        {0.0, 10.0, 2.0, 0.0, 0.0, 10.0, 0},     // no native rate
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        const AlignedRange range = AlignToDisplayRate(c.from, c.to, c.display, c.native);
        EXPECT_DOUBLE_EQ(range.start, c.start);
        EXPECT_DOUBLE_EQ(range.stop, c.stop);
        EXPECT_EQ(range.points, c.points);
    }
}

class OgramTest : public testing::Test {
protected:
    void SetUp() override
    {
        window_.CreatePlotWindow(nullptr, nullptr, "", 1);
        window_.UpdateChanList(1);
        window_.AllocMem(0);
    }

    CTestView view_;
    CPlotWnd window_{&view_};
};

TEST_F(OgramTest, ReadsTheRunIntoTheYBufferAndComputesX)
{
    ChannelData data(2.0, 10.0, [](double t) { return static_cast<float>(t * 3); });
    COgram ogram(&window_, "ddali", &data, 0, 0, 0xFF, GRAPHICS_ANALYSIS, 0, 0, 0, 0.0, 0, 0.0f);
    ASSERT_EQ(ogram.InitResult(), 1);
    EXPECT_EQ(ogram.TotalPoints(), 21);
    EXPECT_EQ(ogram.YValues()[4], 6.0f);
    EXPECT_EQ(ogram.XValues()[4], 4.0f) << "seconds: x counts native points";
    EXPECT_EQ(ogram.XMax(), 20.0) << "current type 1 counts the range in native points too";
    EXPECT_EQ(ogram.DGetY(nullptr, 5.0), 7.5f);
    EXPECT_EQ(ogram.DGetY(nullptr, 1e9), 30.0f) << "clamped to the last point";
    EXPECT_EQ(window_.GetUpdateRect().GetXRight(), 10.5);
}

TEST_F(OgramTest, EmptyRunSetsTheWindowsXRangeToFiveAndPlaceholdersReadNothing)
{
    ChannelData empty(2.0, 0.0, [](double) { return 1.0f; });
    window_.SetXOgramMin(3.0);
    COgram ogram(&window_, "ddali", &empty, 0, 0, 0, GRAPHICS_ANALYSIS, 0, 1, 0, 0.0, 0, 0.0f);
    EXPECT_EQ(ogram.InitResult(), 0);
    EXPECT_EQ(window_.GetXOgramMin(), 0.0);
    EXPECT_EQ(window_.GetXOgramMax(), 5.0);

    ChannelData data(2.0, 10.0, [](double) { return 1.0f; });
    window_.GetYBuffer()->ResetData();
    window_.GetXBuffer()->ResetData();
    COgram placeholder(&window_, "ddali", &data, 0, 0, 0, GRAPHICS_ANALYSIS, 0, 1, 0, 0.0, 1, 0.0f);
    EXPECT_EQ(data.m_reads, 0);
    EXPECT_EQ(placeholder.YValues()[3], -9999.0f);
    EXPECT_EQ(placeholder.TotalPoints(), 21);
}

TEST_F(OgramTest, UpdatesAppendNewPointsAndFlagLargeOnes)
{
    struct Case {
        double grownTo;
        BOOL resend;
    };
    // 250 new points leave the flag, 251 set it.
    const Case cases[] = {{10.0 + 125.0, 0}, {10.0 + 125.5, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grownTo);
        window_.GetYBuffer()->ResetData();
        window_.GetXBuffer()->ResetData();
        ChannelData data(2.0, 10.0, [](double t) { return static_cast<float>(t); });
        COgram ogram(&window_, "ddali", &data, 0, 0, 0, GRAPHICS_LIVE, 0, 1, 0, 0.0, 0, 0.0f);
        window_.SetResendFlag(0);
        data.SetEndTime(c.grownTo);
        double start = 0, stop = 0;
        EXPECT_EQ(ogram.UpdateOgramData(start, stop), UPDATE_IOGRAM_APPENDED);
        EXPECT_EQ(window_.GetResendFlag(), c.resend);
        EXPECT_EQ(ogram.TotalPoints(), 21 + (c.resend ? 251 : 250));
        EXPECT_EQ(ogram.YValues()[ogram.TotalPoints() - 1], static_cast<float>(c.grownTo));
        EXPECT_FLOAT_EQ(ogram.XValues()[21], 10.5f / 60.0f);
        EXPECT_EQ(ogram.UpdateOgramData(start, stop), UPDATE_IOGRAM_NOTHING_NEW) << "nothing new";
    }
}

TEST_F(OgramTest, AnotherThreadReadsNoValuesWhenTheBufferWouldGrow)
{
    // 2,001 points need more than the 4,800 bytes a row starts with.
    ChannelData data(200.0, 10.0, [](double) { return 1.0f; });
    int result = -1;
    std::thread([&] {
        COgram ogram(&window_, "ddali", &data, 0, 0, 0, GRAPHICS_ANALYSIS, 0, 1, 0, 0.0, 0, 0.0f);
        result = ogram.InitResult();
    }).join();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(data.m_reads, 0);
    EXPECT_EQ(window_.GetYBuffer()->GetTotalUsage(), 0) << "nothing reserved";
}

TEST_F(OgramTest, FailedReadsGiveTheirResults)
{
    ChannelData data(2.0, 10.0, [](double) { return 1.0f; });
    data.FailReads(true);
    COgram failed(&window_, "ddali", &data, 0, 0, 0, GRAPHICS_LIVE, 0, 1, 0, 0.0, 0, 0.0f);
    EXPECT_EQ(failed.InitResult(), 0);
    double start = 0, stop = 0;
    EXPECT_EQ(failed.UpdateOgramData(start, stop), UPDATE_IOGRAM_NOTHING_NEW) << "initialisation failed";
    data.FailReads(false);
    EXPECT_EQ(failed.UpdateOgramData(start, stop), UPDATE_IOGRAM_INITIALIZED);
    data.SetEndTime(20.0);
    data.FailReads(true);
    EXPECT_EQ(failed.UpdateOgramData(start, stop), UPDATE_IOGRAM_DATA_FAILED);
}

TEST_F(OgramTest, LabelsFollowUnitsAndBufferSizes)
{
    ChannelData data(2.0, 10.0, [](double) { return 1.0f; });
    COgram seconds(&window_, "ddali", &data, 0, 0, 0, GRAPHICS_ANALYSIS, 0, 0, 0, 0.0, 0, 0.0f);
    char label[100];
    std::strcpy(label, "untouched");
    seconds.GetYAxisLabel(label, 81);
    EXPECT_STREQ(label, "untouched") << "size 81 writes nothing";
    seconds.GetYAxisLabel(label, 80);
    EXPECT_STREQ(label, "Signal (cnts)");
    seconds.GetYAxisLabel(label, 5);
    EXPECT_STREQ(label, "Sign");
    seconds.GetXAxisLabel(label, 80);
    EXPECT_STREQ(label, "Time (Minutes)") << "the data object's unit";
    data.SetUnits(" ", " ");
    seconds.GetXAxisLabel(label, 80);
    EXPECT_STREQ(label, "Time");
    seconds.GetYAxisLabel(label, 80);
    EXPECT_STREQ(label, "Signal") << "a unit beginning with a blank is left out";
    COgram minutes(&window_, "ddali", &data, 0, 1, 0, GRAPHICS_ANALYSIS, 0, 1, 0, 0.0, 0, 0.0f);
    minutes.GetXAxisLabel(label, 80);
    EXPECT_STREQ(label, "Time (Minutes)");
    char title[40], subtitle[40];
    std::strcpy(title, "x");
    minutes.GetPlotTitle(title, subtitle, 31);
    EXPECT_STREQ(title, "x") << "titles take at most 30";
    minutes.GetPlotTitle(title, subtitle, 30);
    EXPECT_STREQ(title, "Sample Data");
    EXPECT_STREQ(subtitle, "Raw");
}

} // namespace
