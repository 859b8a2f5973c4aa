#include "system/toolbelt/output/PrintHandler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ReportObject.h"
#include "platform/print/RecordingPrintDevice.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ScriptedPrompter.h"
#include "system/toolbelt/output/ObjectOutputDef.h"
#include "system/toolbelt/output/OutputInfo.h"

namespace toolbelt_test {
namespace {


CPageFormatDef ReportFormat()
{
    CPageFormatDef format;
    format.m_device.m_printerName = "Recording Printer";
    format.m_headerLines[0] = "Left\tCentre\tRight";
    format.m_headerLines[1] = "Run 7";
    format.m_footerLines[0] = "Printed\t\tPage: %Page";
    return format;
}

std::vector<TextBlock> ThreePageReport()
{
    TextBlock results;
    results.heading = Heading{1, "Run", "Capillary 7"};
    results.tabStops = {1.0, -3.0};
    results.strings = {"Dye\tFAM", "Peaks\t96", "Size\t1200"};
    TextBlock note;
    note.heading = Heading{0, "Note", "Check the signal"};
    note.leftMargin = 0.25;
    note.indent = 0.5;
    note.strings = {"The signal of capillary seven fell below the detection threshold near the end of the run",
                    "Peak\t\t12", "Last row"};
    return {results, note};
}

std::vector<std::string> Header()
{
    return {
        "Font \"Arial\" 14 weight 700",
        "TextOut 13,26 \"Left\"",
        "TextAlign center top",
        "TextOut 290,26 \"Centre\"",
        "TextAlign right top",
        "TextOut 567,26 \"Right\"",
        "TextAlign left top",
        "TextOut 13,50 \"Run 7\"",
        "Line -7,13-586,13 pen 1 solid #C0C0C0",
        "Line -7,13--7,79 pen 1 solid #C0C0C0",
        "Line -7,79-586,79 pen 1 solid #000000",
        "Line 586,13-586,79 pen 1 solid #000000",
        "Line -6,14-585,14 pen 1 solid #000000",
        "Line -6,14--6,78 pen 1 solid #000000",
        "Line -6,78-585,78 pen 1 solid #C0C0C0",
        "Line 585,14-585,78 pen 1 solid #C0C0C0",
        "Font \"Arial\" 14 weight 400",
    };
}

std::vector<std::string> Footer(int page)
{
    return {
        "Font \"Arial\" 14 weight 700",
        "TextOut 13,253 \"Printed\"",
        "TextAlign right top",
        "TextOut 587,253 \"Page: " + std::to_string(page) + "\"",
        "Line 13,237-587,237 pen 3 solid #000000",
        "Font \"Arial\" 14 weight 400",
        "TextAlign left top",
    };
}

std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

class PrintHandlerTest : public testing::Test {
protected:
    PrintHandlerTest() : printer_(SmallPage()), access_(printer_), scoped_(access_)
    {
        // The device starts in body text, so only real changes of the text state are recorded.
        printer_.SetFont({"Arial", 14, 400});
        printer_.ClearCalls();
    }

    platform::RecordingPrintDevice printer_;
    OnePrinter access_;
    ScopedPrinterAccess scoped_;
};

// Header band of two lines (1/2 inch + 1/6 inch), footer band, a tab stop at 1 inch and a
// right-aligned one at 3 inches, an underlined heading, a boxed heading that does not fit at the
// bottom of page 1 and moves to page 2, a quarter-inch margin, a wrapped string whose second line
// starts at the half-inch indent, consecutive tabs on default stops, and a string that moves to
// page 3 whole.
TEST_F(PrintHandlerTest, ThreePageReportIsLaidOutAsComputed)
{
    ReportObject report(ThreePageReport());
    CPageFormatDef format = ReportFormat();
    ASSERT_TRUE(report.PrintObject(format, CObjectOutputDef()));

    const std::vector<std::string> expected = Joined({
        {"StartDoc \"Orvane VAZ\"", "StartPage 1"},
        Header(),
        {
            "Font \"Arial\" 17 weight 700 underline",
            "TextOut 13,97 \"Run: Capillary 7\"",
            "Font \"Arial\" 14 weight 400",
            "TextOut 13,117 \"Dye\"",
            "DrawText 100,117-300,133 right top clip \"FAM\"",
            "TextOut 13,133 \"Peaks\"",
            "DrawText 100,133-300,149 right top clip \"96\"",
            "TextOut 13,149 \"Size\"",
            "DrawText 100,149-300,165 right top clip \"1200\"",
            // The boxed heading needs 60 + 40 + 20 dots from y 165: more than the body has left.
            "Font \"Arial\" 17 weight 700",
            "Font \"Arial\" 14 weight 400",
        },
        Footer(1),
        {"EndPage", "StartPage 2"},
        Header(),
        {
            // At the top of the body the box has no space above it.
            "Font \"Arial\" 17 weight 700",
            "RoundedRectangle 13,97-587,157 corner 10x10 pen 1 solid #000000 fill #C0C0C0",
            "TextOut 33,117 \"Note: \"",
            "TextOut 81,117 \"Check the signal\"",
            "Font \"Arial\" 14 weight 400",
            "TextOut 38,177 \"The signal of capillary seven fell below the detection threshold near the end\"",
            "TextOut 88,193 \"of the run\"",
            "TextOut 38,209 \"Peak\"",
            "TextOut 150,209 \"12\"",
        },
        Footer(2),
        {"EndPage", "StartPage 3"},
        Header(),
        {"TextOut 38,97 \"Last row\""},
        Footer(3),
        {"EndPage", "EndDoc"},
    });
    EXPECT_THAT(printer_.Calls(), testing::ElementsAreArray(expected));
    EXPECT_THAT(report.topOfPage, testing::ElementsAre(1u, 2u, 3u));
    EXPECT_EQ(access_.opened, 1);
}

// The page rectangle, output rectangle and body range of a page, as the page set-up computes them.
TEST_F(PrintHandlerTest, PageGeometryFollowsHeaderAndFooterLines)
{
    struct Case {
        std::vector<std::string> header;
        std::vector<std::string> footer;
        platform::PrintRect output;
        int bodyTop;
    };
    const Case cases[] = {
        {{"H"}, {"F"}, {13, 63, 587, 237}, 80},              // 1/2 inch bands, body 1/6 inch below
        {{"H", "", "H3"}, {"F", "F2"}, {13, 80, 587, 220}, 97}, // one extra line each side
        {{"H", "H2", "H3"}, {"F", "F2", "F3"}, {13, 97, 587, 203}, 114},
    };
    for (const Case& c : cases) {
        CPageFormatDef format;
        format.m_device.m_printerName = "Recording Printer";
        for (int i = 0; i < 3; ++i) {
            format.m_headerLines[i] = i < static_cast<int>(c.header.size()) ? c.header[i] : "";
            format.m_footerLines[i] = i < static_cast<int>(c.footer.size()) ? c.footer[i] : "";
        }
        CPrintHandler handler;
        ASSERT_TRUE(handler.PreparePrintDocument(format, FALSE));
        ASSERT_TRUE(handler.StartPrintDocument());
        ASSERT_TRUE(handler.StartPrintPage());
        const COutputInfo& info = *handler.GetOutputInfo();
        EXPECT_EQ(info.m_pageRect, (platform::PrintRect{13, 13, 587, 287}));
        EXPECT_EQ(info.m_outputRect, c.output) << c.header.size() << " header lines";
        EXPECT_EQ(info.m_bodyTop, c.bodyTop);
        EXPECT_EQ(info.m_bodyBottom, c.output.bottom);
        EXPECT_EQ(handler.GetDefaultTab(), 50.0);
        EXPECT_TRUE(handler.EndPrintDocument(FALSE));
        handler.ReleasePrintDocument();
    }
}

// Splitting and fitting of header and footer lines into the output width (574 dots).
TEST_F(PrintHandlerTest, HeaderLinesAreSplitAndFitted)
{
    CPageFormatDef format = ReportFormat();
    CPrintHandler handler;
    ASSERT_TRUE(handler.PreparePrintDocument(format, FALSE));
    ASSERT_TRUE(handler.StartPrintDocument());
    ASSERT_TRUE(handler.StartPrintPage());
    const struct {
        std::string line;
        std::string expected;
    } cases[] = {
        {"Left\tCentre\tRight", "LeftCentreRight"},
        {"\t\tRight", "Right"},
        {"Only left", "Only left"},
        {"Page %Page of the run", "Page 1 of the run"},
        // A centre wider than the width leaves no room at its sides.
        {"L\t" + std::string(90, 'c') + "\tR", std::string(90, 'c')},
        // Without a centre, a right part that does not fit keeps its end room and the left gives way.
        {std::string(50, 'a') + "\t\t" + std::string(50, 'b'),
         std::string(27, 'a') + "..." + std::string(50, 'b')},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(handler.GetFormattedString(c.line), c.expected) << c.line;
    }
    EXPECT_TRUE(handler.EndPrintDocument(FALSE));
    handler.ReleasePrintDocument();
}

// Tab positions: explicit stops (negative ones right-aligned) first, then the default stops.
TEST_F(PrintHandlerTest, TabStopsAndIndentFromText)
{
    CPageFormatDef format = ReportFormat();
    CPrintHandler handler;
    ASSERT_TRUE(handler.PreparePrintDocument(format, FALSE));
    ASSERT_TRUE(handler.StartPrintDocument());
    ASSERT_TRUE(handler.StartPrintPage());
    COutputInfo& info = *handler.GetOutputInfo();

    // Continuation lines start at the first default stop after the label.
    handler.SetIndent("Label:\t"); // "Label:" ends at 55, the next stop is 100
    EXPECT_EQ(info.m_indent, 87);
    handler.SetIndent("12345678901234\t"); // ends at 111 -> 150
    EXPECT_EQ(info.m_indent, 137);
    // A segment ending exactly on a default stop moves to the next one.
    handler.SetLeftMargin(2);
    handler.SetIndent("12345\t"); // 15 + 35 = 50 -> 100
    EXPECT_EQ(info.m_indent, 85);
    handler.SetIndent(static_cast<const char*>(nullptr));
    EXPECT_EQ(info.m_indent, 0);

    handler.SetLeftMargin(-1);
    EXPECT_EQ(info.m_leftMargin, 2);
    handler.SetLeftMargin(25);
    handler.SetLeftMargin(-1);
    EXPECT_EQ(info.m_leftMargin, 25);
    handler.SetLeftMargin(-1.0);
    EXPECT_EQ(info.m_leftMargin, 0);

    const double stops[] = {1.0, -3.0};
    handler.SetTabStops(stops, 2);
    EXPECT_THAT(handler.GetTabStops(), testing::ElementsAre(100, -300));
    EXPECT_TRUE(handler.EndPrintDocument(FALSE));
    handler.ReleasePrintDocument();
}

// Lines of a string: carriage returns end lines, line feeds vanish, long words are cut.
TEST_F(PrintHandlerTest, TextIsTakenOffLineByLine)
{
    CPageFormatDef format = ReportFormat();
    CPrintHandler handler;
    ASSERT_TRUE(handler.PreparePrintDocument(format, FALSE));
    ASSERT_TRUE(handler.StartPrintDocument());
    ASSERT_TRUE(handler.StartPrintPage());
    const int left = 13;

    std::string text = "A\r\nB";
    EXPECT_EQ(handler.ExtractLineToFitPage(left, text), "A");
    EXPECT_EQ(text, "B");

    text = "\rC";
    EXPECT_EQ(handler.ExtractLineToFitPage(left, text), "");
    EXPECT_EQ(text, "C");

    // 574 dots hold 82 characters: a word of 100 is cut one character at a time.
    text = std::string(100, 'w');
    EXPECT_EQ(handler.ExtractLineToFitPage(left, text), std::string(82, 'w'));
    EXPECT_EQ(text, std::string(18, 'w'));

    // A shortened line keeps the rest of its line apart from the next line.
    text = std::string(80, 'x') + " tail\rnext";
    EXPECT_EQ(handler.ExtractLineToFitPage(left, text), std::string(80, 'x'));
    EXPECT_EQ(text, "tail\rnext");
    EXPECT_EQ(handler.ExtractLineToFitPage(left, text), "tail");
    EXPECT_EQ(text, "next");
    EXPECT_TRUE(handler.EndPrintDocument(FALSE));
    handler.ReleasePrintDocument();
}

TEST_F(PrintHandlerTest, UnknownPrinterIsReportedAndNothingIsPrinted)
{
    platform::ScriptedPrompter prompter;
    prompter.ExpectMessageBox("OpenPrinter FAILED\nInvalid printer Nowhere", IDOK);
    platform::ScopedPrompter scopedPrompter(prompter);
    CPageFormatDef format = ReportFormat();
    format.m_device.m_printerName = "Nowhere";
    ReportObject report(ThreePageReport());
    EXPECT_FALSE(report.PrintObject(format, CObjectOutputDef()));
    EXPECT_TRUE(printer_.Calls().empty());
    EXPECT_TRUE(prompter.Problems().empty());
}

} // namespace
} // namespace toolbelt_test
