#include "system/sysmaster/widgets/WindowImagePrint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/print/RecordingPrintDevice.h"

namespace {

platform::RgbImage Image(int width, int height)
{
    platform::RgbImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<std::size_t>(width * height * 3), 0x80);
    return image;
}

TEST(WindowImagePrintTest, PrintsTheTitleAndTheImageAsWideAsThePage)
{
    platform::RecordingPrintDevice printer;
    ASSERT_TRUE(PrintWindowImage(printer, Image(200, 100), "Archivist AppWindow"));
    // 12-point title at 600 dots per inch, then the image half a line below, 24 times its size.
    EXPECT_EQ(printer.Calls(), (std::vector<std::string>{
                                   "StartDoc \"Archivist AppWindow\"",
                                   "StartPage 1",
                                   "Font \"Arial\" 100 weight 700",
                                   "TextOut 150,150 \"Archivist AppWindow\"",
                                   "Image 150,330-4950,2730 from 200x100",
                                   "EndPage",
                                   "EndDoc",
                               }));
}

TEST(WindowImagePrintTest, ATallImageIsFittedToThePagesHeight)
{
    platform::RecordingPrintDevice printer;
    ASSERT_TRUE(PrintWindowImage(printer, Image(100, 1000), "Runpilot Desktop_0"));
    EXPECT_EQ(printer.Calls()[4], "Image 150,330-762,6450 from 100x1000");
}

TEST(WindowImagePrintTest, APrinterThatFailsDropsTheDocument)
{
    platform::RecordingPrintDevice printer;
    printer.FailNext(platform::PrintStep::StartPage);
    EXPECT_FALSE(PrintWindowImage(printer, Image(10, 10), "VazExit MainWindow"));
    EXPECT_EQ(printer.Calls().back(), "AbortDoc");
    EXPECT_FALSE(printer.InDocument());
}

TEST(WindowImagePrintTest, AnEmptyImagePrintsNothing)
{
    platform::RecordingPrintDevice printer;
    EXPECT_FALSE(PrintWindowImage(printer, platform::RgbImage{}, "Peakdesk MainWindow"));
    EXPECT_TRUE(printer.Calls().empty());
}

} // namespace
