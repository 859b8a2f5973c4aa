#include "platform/print/RecordingPrintDevice.h"

#include "SamplePrintJob.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace platform {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

TEST(RecordingPrintDeviceTest, RecordsTheSampleJobCallByCall)
{
    RecordingPrintDevice device;
    ASSERT_TRUE(testing_support::PrintSampleJob(device)) << device.LastError();
    EXPECT_THAT(device.Calls(), ElementsAreArray(testing_support::SampleJobCalls()));
    EXPECT_EQ(device.PageNumber(), 2);
    EXPECT_FALSE(device.InDocument());
}

TEST(RecordingPrintDeviceTest, FixedPitchMetricsFollowTheCharacterHeight)
{
    RecordingPrintDevice device;
    device.SetFont({"Courier New", 83, 700, true, false});
    EXPECT_EQ(device.GetTextMetrics(), (TextMetrics{99, 79, 20, 16, 8, 41, 83}));
    // One character per code point: "Größe" is five characters in seven bytes.
    EXPECT_EQ(device.GetTextExtent("Gr\xC3\xB6\xC3\x9F" "e"), (PrintSize{205, 99}));
    EXPECT_EQ(device.GetTextExtent("A\tB"), (PrintSize{123, 99}));
    // A font without height is 10 points at the device's resolution.
    device.SetFont({"Arial", 0});
    EXPECT_EQ(device.GetTextMetrics().maxCharWidth, 83);
    EXPECT_THAT(device.Calls(), ElementsAre("Font \"Courier New\" 83 weight 700 italic", "Font \"Arial\" 83 weight 400"));
}

TEST(RecordingPrintDeviceTest, RecordsShapesTextBoxesAndPictures)
{
    RecordingPrintDevice device;
    device.StartDoc("Shapes", "/tmp/out.prn");
    device.StartPage();
    const Pen dotted{2, PenStyle::Dot, {0xFF, 0x00, 0x80}};
    const RgbColor grey{0xC0, 0xC0, 0xC0};
    EXPECT_TRUE(device.DrawRectangle({10, 20, 110, 220}, &dotted, nullptr));
    EXPECT_TRUE(device.DrawRoundedRectangle({10, 20, 110, 220}, {10, 10}, nullptr, &grey));
    EXPECT_TRUE(device.DrawText({300, 40, 900, 140}, "Value", {HorizontalAlign::Right, TextBox::Vertical::Top, true}));
    EXPECT_TRUE(device.DrawImage({0, 0, 128, 128}, RgbImage{2, 1, {1, 2, 3, 4, 5, 6}}));
    device.SetTextColor({0, 0, 0xFF});
    EXPECT_TRUE(device.TextOut(5, 6, "say \"hi\"\tnow"));
    EXPECT_THAT(device.Calls(),
                ElementsAre("StartDoc \"Shapes\" to \"/tmp/out.prn\"", "StartPage 1",
                            "Rectangle 10,20-110,220 pen 2 dot #FF0080 no fill",
                            "RoundedRectangle 10,20-110,220 corner 10x10 no pen fill #C0C0C0",
                            "DrawText 300,40-900,140 right top clip \"Value\"", "Image 0,0-128,128 from 2x1",
                            "TextColor #0000FF", "TextOut 5,6 \"say \\\"hi\\\"\\tnow\""));
}

TEST(RecordingPrintDeviceTest, RefusesCallsOutOfSequence)
{
    RecordingPrintDevice device;
    EXPECT_FALSE(device.StartPage());
    EXPECT_EQ(device.LastError(), "StartPage outside a document");
    EXPECT_FALSE(device.EndDoc());
    EXPECT_EQ(device.LastError(), "EndDoc outside a document");
    ASSERT_TRUE(device.StartDoc("Job"));
    EXPECT_FALSE(device.TextOut(0, 0, "early"));
    EXPECT_EQ(device.LastError(), "TextOut outside a page");
    EXPECT_FALSE(device.StartDoc("Again"));
    EXPECT_EQ(device.LastError(), "StartDoc while a document is open");
    ASSERT_TRUE(device.StartPage());
    EXPECT_FALSE(device.EndDoc());
    EXPECT_EQ(device.LastError(), "EndDoc while a page is open");
    EXPECT_FALSE(device.DrawImage({0, 0, 10, 10}, RgbImage{2, 2, {1, 2, 3}}));
    EXPECT_EQ(device.LastError(), "DrawImage with an image whose pixels do not match its size");
    EXPECT_TRUE(device.AbortDoc());
    EXPECT_FALSE(device.InDocument());
    EXPECT_THAT(device.Calls(), ElementsAre("StartDoc \"Job\"", "StartPage 1", "AbortDoc"));
}

TEST(RecordingPrintDeviceTest, InjectedFailuresFailOnceAndAreRecorded)
{
    RecordingPrintDevice device;
    device.FailNext(PrintStep::EndPage);
    ASSERT_TRUE(device.StartDoc("Job"));
    ASSERT_TRUE(device.StartPage());
    EXPECT_FALSE(device.EndPage());
    EXPECT_EQ(device.LastError(), "EndPage failed on Recording Printer");
    // The failed page is over; the next one works.
    EXPECT_TRUE(device.StartPage());
    EXPECT_TRUE(device.EndPage());
    device.FailNext(PrintStep::StartDoc);
    EXPECT_TRUE(device.EndDoc());
    EXPECT_FALSE(device.StartDoc("Next"));
    EXPECT_FALSE(device.InDocument());
    EXPECT_THAT(device.Calls(), ElementsAre("StartDoc \"Job\"", "StartPage 1", "EndPage FAILED", "StartPage 2",
                                            "EndPage", "EndDoc", "StartDoc \"Next\" FAILED"));
}

TEST(RecordingPrintDeviceTest, FontHeightFromPointsRounds)
{
    EXPECT_EQ(FontHeightFromPoints(10, 600), 83);
    EXPECT_EQ(FontHeightFromPoints(12, 600), 100);
    EXPECT_EQ(FontHeightFromPoints(9, 300), 38);
    EXPECT_EQ(FontHeightFromPoints(10, 96), 13);
}

} // namespace
} // namespace platform
