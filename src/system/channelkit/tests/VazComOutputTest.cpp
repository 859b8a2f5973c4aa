#include "system/channelkit/VazComOutput.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/Time32.h"
#include "platform/print/RecordingPrintDevice.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/ScriptedPrompter.h"
#include "system/toolbelt/output/OutputDeviceDef.h"
#include "system/toolbelt/output/OutputInfo.h"
#include "system/toolbelt/output/PrinterAccess.h"
#include "system/toolbelt/output/tests/ReportObject.h"

namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

const std::string kPrinter = "Recording Printer";

// 100 dots per inch on a 6 by 6 inch printable area. With the three header lines of the page
// header the body runs from y 114 to 537 between x 13 and 587. The 10-point body font is 14 dots
// high with 16-dot lines and 7-dot characters; the first heading (12 points, 20-dot lines) is a
// box from y 114 to 174, so the first text line is at y 194.
platform::RecordingDeviceSetup SquarePage()
{
    platform::RecordingDeviceSetup setup;
    setup.dotsPerInch = {100, 100};
    setup.pageSize = {600, 600};
    setup.printableArea = {0, 0, 600, 600};
    return setup;
}

constexpr int kFirstLineY = 194;
constexpr int kLine = 16;

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The texts of the temporary file's records, each up to its zero byte.
std::vector<std::string> RecordTexts(const VazComOutput& output)
{
    const std::string bytes = ReadBytes(output.GetTempFilePath());
    std::vector<std::string> texts;
    for (std::size_t at = 0; at + VazComOutput::RecordSize <= bytes.size(); at += VazComOutput::RecordSize) {
        texts.emplace_back(bytes.c_str() + at);
    }
    return texts;
}

std::string TextOut(int x, int y, const std::string& text)
{
    return "TextOut " + std::to_string(x) + "," + std::to_string(y) + " \"" + text + "\"";
}

const std::string kBodyFont = "Font \"Arial\" 14 weight 400";

// What is drawn between the header and footer bands, with page starts and ends, and the font
// whenever the font of a drawing differs from that of the drawing before (the body font to begin
// with); the fonts of the header and footer are left out.
std::vector<std::string> Body(const std::vector<std::string>& calls)
{
    std::vector<std::string> body;
    std::string font = kBodyFont;
    std::string drawnFont = kBodyFont;
    for (const std::string& call : calls) {
        if (call.rfind("Font", 0) == 0) {
            font = call;
            continue;
        }
        if (call.rfind("StartPage", 0) == 0 || call == "EndPage") {
            body.push_back(call);
            continue;
        }
        int x = 0;
        int y = 0;
        const bool drawing = std::sscanf(call.c_str(), "TextOut %d,%d", &x, &y) == 2 ||
                             std::sscanf(call.c_str(), "Line %d,%d", &x, &y) == 2 ||
                             std::sscanf(call.c_str(), "RoundedRectangle %d,%d", &x, &y) == 2;
        if (!drawing || y < 114 || y >= 537) {
            continue;
        }
        if (font != drawnFont) {
            body.push_back(font);
            drawnFont = font;
        }
        body.push_back(call);
    }
    return body;
}

class VazComOutputTest : public testing::Test {
protected:
    VazComOutputTest() : printer_(SquarePage()), access_(printer_), scoped_(access_)
    {
        printer_.SetFont({"Arial", 14, 400});
        printer_.ClearCalls();
        output_.SetTitle("Params", "Set 1");
        output_.SetDestination(kPrinter.c_str());
        output_.SetObjectTime(1000000000, 1000086400);
    }

    // The body after the first heading (whose last drawing is the subtitle).
    std::vector<std::string> BodyAfterHeading() const
    {
        std::vector<std::string> body = Body(printer_.Calls());
        const auto subtitle = std::find_if(body.begin(), body.end(), [](const std::string& call) {
            return call.find("\"Set 1\"") != std::string::npos;
        });
        return {subtitle == body.end() ? body.end() : subtitle + 1, body.end()};
    }

    platform::RecordingPrintDevice printer_;
    toolbelt_test::OnePrinter access_;
    ScopedPrinterAccess scoped_;
    VazComOutput output_{0};
};

// ---- Records --------------------------------------------------------------------------------

struct AppendCase {
    const char* name;
    std::string message;
    std::vector<std::string> records;
};

class VazComOutputRecordTest : public testing::TestWithParam<AppendCase> {};

TEST_P(VazComOutputRecordTest, MessageBecomesRecords)
{
    VazComOutput output(0);
    ASSERT_TRUE(output.AppendOutputMsg(GetParam().message));
    EXPECT_EQ(RecordTexts(output), GetParam().records);
    EXPECT_EQ(output.GetMsgCount(), static_cast<LONG>(GetParam().records.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Messages, VazComOutputRecordTest,
    testing::Values(AppendCase{"Plain", "Text", {"Text"}},
                    AppendCase{"LineFeedsAround", "\nText\n\n", {" ", "Text", " ", " "}},
                    AppendCase{"LineFeedsOnly", "\n\n", {" ", " ", "", " ", " "}},
                    AppendCase{"Empty", "", {""}},
                    AppendCase{"InnerLineFeedKept", "a\nb", {"a\nb"}},
                    AppendCase{"LongCutTo255", std::string(300, 'a'), {std::string(255, 'a')}},
                    // "é" would straddle the cut: the whole character goes.
                    AppendCase{"CutKeepsWholeCharacters", std::string(254, 'a') + "\xC3\xA9" + "b",
                               {std::string(254, 'a')}}),
    [](const testing::TestParamInfo<AppendCase>& info) { return info.param.name; });

TEST(VazComOutputRecords, RecordsAreFixed256ByteBlocks)
{
    VazComOutput output(0);
    ASSERT_TRUE(output.AppendOutputMsg("\nText"));
    const std::string bytes = ReadBytes(output.GetTempFilePath());
    ASSERT_EQ(bytes.size(), 2 * VazComOutput::RecordSize);
    EXPECT_EQ(bytes.substr(0, 2), std::string(" \0", 2));
    EXPECT_EQ(bytes.substr(256, 5), std::string("Text\0", 5));
}

TEST(VazComOutputRecords, ControlRecordsAreAppendedInTheirFixedForm)
{
    VazComOutput output(0);
    EXPECT_TRUE(output.SetSubTitle("Left", "Right"));
    EXPECT_TRUE(output.SetSubTitle(nullptr, nullptr));
    EXPECT_TRUE(output.SetNewTab(1.5));
    EXPECT_TRUE(output.SetNewPage());
    EXPECT_THAT(RecordTexts(output), ElementsAre("\x19Left\tRight", "\x19\t", "\v1.5", "\x1A"));
    EXPECT_EQ(output.GetMsgCount(), 4);
}

// The records wait in a file of this user alone, outside the working folder.
TEST(VazComOutputRecords, TemporaryFileIsPrivate)
{
    VazComOutput first(0);
    VazComOutput second(0);
    EXPECT_EQ(first.GetTempFilePath(), "");
    ASSERT_TRUE(first.AppendOutputMsg("one"));
    ASSERT_TRUE(second.AppendOutputMsg("two"));
    const std::filesystem::path path = first.GetTempFilePath();
    EXPECT_NE(path, second.GetTempFilePath());
    EXPECT_EQ(path.filename().string().rfind("ComTempOut", 0), 0u) << path;
    EXPECT_NE(path.parent_path(), std::filesystem::current_path());
    EXPECT_EQ(std::filesystem::status(path).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(VazComOutputRecords, DestructionRemovesAnUnprintedFile)
{
    std::string path;
    {
        VazComOutput output(0);
        ASSERT_TRUE(output.AppendOutputMsg("never printed"));
        path = output.GetTempFilePath();
        ASSERT_TRUE(std::filesystem::exists(path));
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

// ---- Reading records back -------------------------------------------------------------------

// A run of control records: one request reads ten records at most and leaves the counter on the
// last one read, so that the print loop's step goes on after it.
TEST(VazComOutputReading, TenControlRecordsGiveOneEmptyLine)
{
    VazComOutput output(0);
    ASSERT_TRUE(output.AppendOutputMsg("before"));
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(output.SetNewTab(1.0));
    }
    ASSERT_TRUE(output.AppendOutputMsg("after"));

    COutputInfo info(EXPORT_TYPE_NONE);
    std::string text = "stale";
    info.m_textStringCounter = 1;
    EXPECT_TRUE(output.GetTextOutput(&info, text));
    EXPECT_EQ(text, "");
    EXPECT_EQ(info.m_textStringCounter, 10);
    ++info.m_textStringCounter;
    EXPECT_TRUE(output.GetTextOutput(&info, text));
    EXPECT_EQ(text, "after");
    EXPECT_EQ(info.m_textStringCounter, 11);
}

TEST(VazComOutputReading, NineControlRecordsAreSkippedInOneRequest)
{
    VazComOutput output(0);
    for (int i = 0; i < 9; ++i) {
        ASSERT_TRUE(output.SetNewTab(1.0));
    }
    ASSERT_TRUE(output.AppendOutputMsg("found"));
    COutputInfo info(EXPORT_TYPE_NONE);
    info.m_textStringCounter = 1; // past the first heading, which needs a printout
    std::string text;
    // Record 0 is not read: the request starts at record 1 with eight control records left.
    EXPECT_TRUE(output.GetTextOutput(&info, text));
    EXPECT_EQ(text, "found");
    EXPECT_EQ(info.m_textStringCounter, 9);
}

TEST(VazComOutputReading, NothingToReadWithoutFileOrInfo)
{
    VazComOutput output(0);
    COutputInfo info(EXPORT_TYPE_NONE);
    std::string text = "stale";
    EXPECT_FALSE(output.GetTextOutput(&info, text));
    EXPECT_EQ(text, "");
    EXPECT_EQ(output.GetNumberOfTextStrings(), 0);
    ASSERT_TRUE(output.AppendOutputMsg("x"));
    EXPECT_FALSE(output.GetTextOutput(nullptr, text));
    EXPECT_EQ(output.GetNumberOfTextStrings(), 1);
}

// ---- Printing -------------------------------------------------------------------------------

TEST_F(VazComOutputTest, PrintsPageHeaderTitleAndTabbedLines)
{
    output_.SetSystemInfo("project=Alleles,system=Bench 3,operator=Kim,database=Lab");
    output_.SetTabSize(1.0);
    ASSERT_TRUE(output_.AppendOutputMsg("Name\tValue"));
    ASSERT_TRUE(output_.AppendOutputMsg("Second"));
    EXPECT_EQ(output_.DoPrinting(), 1);

    const std::vector<std::string>& calls = printer_.Calls();
    EXPECT_EQ(calls.front(), "StartDoc \"Orvane VAZ\"");
    EXPECT_EQ(calls.back(), "EndDoc");
    EXPECT_THAT(calls, Contains(HasSubstr("\"Project : Alleles\"")));
    EXPECT_THAT(calls, Contains(HasSubstr("\"System : Bench 3\"")));
    EXPECT_THAT(calls, Contains(HasSubstr("\"Operator : Kim\"")));
    EXPECT_THAT(calls, Contains(HasSubstr("\"Database : Lab\"")));
    // New York time of the two object times.
    EXPECT_THAT(calls, Contains(HasSubstr("\"Created: 09/08/01 21:46:40\"")));
    EXPECT_THAT(calls, Contains(HasSubstr("\"Modified: 09/09/01 21:46:40\"")));

    const std::vector<std::string> body = Body(calls);
    EXPECT_THAT(body, Contains("RoundedRectangle 13,114-587,174 corner 10x10 pen 1 solid #000000 fill #C0C0C0"));
    EXPECT_THAT(body, Contains(TextOut(33, 134, "Params: ")));
    EXPECT_THAT(body, Contains(AllOf(HasSubstr(",134 "), HasSubstr("\"Set 1\""))));
    // Tab stops every inch from the page's edge.
    EXPECT_THAT(BodyAfterHeading(),
                ElementsAre(kBodyFont, TextOut(13, kFirstLineY, "Name"), TextOut(100, kFirstLineY, "Value"),
                            TextOut(13, kFirstLineY + kLine, "Second"), "EndPage"));
}

TEST_F(VazComOutputTest, EmptyTitleHeadsThePrintoutWithDefaultHeader)
{
    output_.SetTitle(nullptr, nullptr);
    ASSERT_TRUE(output_.AppendOutputMsg("Line"));
    output_.DoPrinting();
    EXPECT_THAT(printer_.Calls(), Contains(TextOut(33, 134, "Default Header: ")));
}

// Sub-heading, rule, a change of the default tab and a font change, with the positions the
// print handler and the rule compute: a heading below text keeps two lines of its own height
// (40) above its box; a rule is drawn 10 below the current position, which then moves 10 more.
TEST_F(VazComOutputTest, ControlRecordsLayOutThePage)
{
    output_.SetTabSize(1.0);
    ASSERT_TRUE(output_.AppendOutputMsg("Line one"));               // y 194
    ASSERT_TRUE(output_.SetSubTitle("Left", "Right"));               // box 250 to 310, y 330
    ASSERT_TRUE(output_.AppendOutputMsg(std::string(1, '\b')));     // rule at 340, y 350
    ASSERT_TRUE(output_.AppendOutputMsg("after rule"));              // y 350
    ASSERT_TRUE(output_.SetNewTab(0.5));                             // from the next record on
    ASSERT_TRUE(output_.AppendOutputMsg("x\ty"));                    // y 366
    ASSERT_TRUE(output_.AppendOutputMsg("\x0C" "2\x1B" "Big"));      // y 382, 22-dot line
    ASSERT_TRUE(output_.AppendOutputMsg("normal"));                  // y 404
    output_.DoPrinting();

    EXPECT_THAT(BodyAfterHeading(),
                ElementsAre(kBodyFont, TextOut(13, 194, "Line one"), "Font \"Arial\" 17 weight 700",
                            "RoundedRectangle 13,250-587,310 corner 10x10 pen 1 solid #000000 fill #C0C0C0",
                            TextOut(33, 270, "Left: "), TextOut(81, 270, "Right"), kBodyFont,
                            "Line 13,340-587,340 pen 3 solid #000000",
                            TextOut(13, 350, "after rule"), TextOut(13, 366, "x"), TextOut(50, 366, "y"),
                            "Font \"Arial\" 19 weight 700 italic", TextOut(13, 382, "Big"),
                            kBodyFont, TextOut(13, 404, "normal"), "EndPage"));
}

struct SubHeadingCase {
    const char* name;
    std::string record;
    std::string label; // the heading's title with ": "
    std::string text;
};

class VazComOutputSubHeadingTest : public VazComOutputTest, public testing::WithParamInterface<SubHeadingCase> {};

TEST_P(VazComOutputSubHeadingTest, RecordSplitsIntoHeadingTexts)
{
    ASSERT_TRUE(output_.AppendOutputMsg("Line one"));
    ASSERT_TRUE(output_.AppendOutputMsg(GetParam().record));
    ASSERT_TRUE(output_.AppendOutputMsg("Line two"));
    output_.DoPrinting();
    const std::vector<std::string> body = BodyAfterHeading();
    const int labelWidth = static_cast<int>(GetParam().label.size()) * 8;
    EXPECT_THAT(body, Contains(TextOut(33, 270, GetParam().label)));
    EXPECT_THAT(body, Contains(TextOut(33 + labelWidth, 270, GetParam().text)));
    EXPECT_THAT(body, Contains(TextOut(13, 330, "Line two"))); // no text line of its own
}

INSTANTIATE_TEST_SUITE_P(Records, VazComOutputSubHeadingTest,
                         testing::Values(SubHeadingCase{"LeftAndRight", "\x19Left\tRight", "Left: ", "Right"},
                                         SubHeadingCase{"OlderMark", "\x07Left\tRight", "Left: ", "Right"},
                                         SubHeadingCase{"NoTab", "\x19Whole text", " : ", "Whole text"},
                                         SubHeadingCase{"EmptyRight", "\x19Left\t", "Left: ", " "}),
                         [](const testing::TestParamInfo<SubHeadingCase>& info) { return info.param.name; });

struct FontCase {
    const char* name;
    std::string record;
    std::string font; // the font call before the word, empty when the body font stays
    std::string word;
    int lineHeight; // of the record's font
};

class VazComOutputFontTest : public VazComOutputTest, public testing::WithParamInterface<FontCase> {};

TEST_P(VazComOutputFontTest, FontRecordPrintsOneLineInItsFont)
{
    ASSERT_TRUE(output_.AppendOutputMsg("first"));
    ASSERT_TRUE(output_.AppendOutputMsg(GetParam().record));
    ASSERT_TRUE(output_.AppendOutputMsg("next"));
    output_.DoPrinting();
    const std::vector<std::string> body = BodyAfterHeading();
    constexpr int y = kFirstLineY + kLine;
    if (GetParam().font.empty()) {
        EXPECT_THAT(body, ElementsAre(kBodyFont, TextOut(13, kFirstLineY, "first"), TextOut(13, y, GetParam().word),
                                      TextOut(13, y + kLine, "next"), "EndPage"));
        return;
    }
    // The next line is one line of the record's font further down, in the body font again.
    EXPECT_THAT(body, ElementsAre(kBodyFont, TextOut(13, kFirstLineY, "first"), GetParam().font,
                                  TextOut(13, y, GetParam().word), kBodyFont,
                                  TextOut(13, y + GetParam().lineHeight, "next"), "EndPage"));
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, VazComOutputFontTest,
    testing::Values(FontCase{"Zero", "\x0C" "0\x1B" "Mono", "Font \"Courier New\" 17 weight 700", "Mono", 20},
                    FontCase{"EmptyNumberIsZero", "\x0C\x1B" "Mono", "Font \"Courier New\" 17 weight 700", "Mono", 20},
                    FontCase{"One", "\x0C" "1\x1B" "Bold", "Font \"Arial\" 17 weight 700", "Bold", 20},
                    FontCase{"Two", "\x0C" "2\x1B" "Big", "Font \"Arial\" 19 weight 700 italic", "Big", 22},
                    FontCase{"Three", "\x0C" "3\x1B" "Bigger", "Font \"Arial\" 22 weight 700 underline", "Bigger", 26},
                    FontCase{"FourKeepsBodyFont", "\x0C" "4\x1B" "Plain", "", "Plain", kLine}),
    [](const testing::TestParamInfo<FontCase>& info) { return info.param.name; });

TEST_F(VazComOutputTest, FontRecordWithoutEscapePrintsNothing)
{
    ASSERT_TRUE(output_.AppendOutputMsg("\x0C" "2 Big"));
    ASSERT_TRUE(output_.AppendOutputMsg("next"));
    output_.DoPrinting();
    EXPECT_THAT(BodyAfterHeading(), ElementsAre(kBodyFont, TextOut(13, kFirstLineY, "next"), "EndPage"));
}

TEST_F(VazComOutputTest, PageBreakPutsTheNextLineOnANewPage)
{
    ASSERT_TRUE(output_.AppendOutputMsg("one"));
    ASSERT_TRUE(output_.SetNewPage());
    ASSERT_TRUE(output_.AppendOutputMsg("two"));
    EXPECT_EQ(output_.GetMsgCount(), 3);
    output_.DoPrinting();
    EXPECT_THAT(BodyAfterHeading(),
                ElementsAre(kBodyFont, TextOut(13, kFirstLineY, "one"), "EndPage", "StartPage 2", TextOut(13, 114, "two"),
                            "EndPage"));
}

TEST_F(VazComOutputTest, RuleAfterPageBreakIsDrawnOnTheNewPage)
{
    ASSERT_TRUE(output_.AppendOutputMsg("one"));
    ASSERT_TRUE(output_.SetNewPage());
    ASSERT_TRUE(output_.AppendOutputMsg("\b"));
    ASSERT_TRUE(output_.AppendOutputMsg("two"));
    output_.DoPrinting();
    EXPECT_THAT(BodyAfterHeading(), ElementsAre(kBodyFont, TextOut(13, kFirstLineY, "one"), "EndPage", "StartPage 2",
                                                "Line 13,124-587,124 pen 3 solid #000000", TextOut(13, 134, "two"),
                                                "EndPage"));
}

// 21 lines fit below the first heading (y 194 to 514), 26 on a page without it.
TEST_F(VazComOutputTest, LongPrintoutRunsOverPages)
{
    for (int i = 1; i <= 50; ++i) {
        ASSERT_TRUE(output_.AppendOutputMsg("Line " + std::to_string(i)));
    }
    output_.DoPrinting();
    const std::vector<std::string> body = BodyAfterHeading();
    EXPECT_THAT(body, Contains(TextOut(13, 194 + 20 * kLine, "Line 21")));
    EXPECT_THAT(body, Contains(TextOut(13, 114, "Line 22")));
    EXPECT_THAT(body, Contains(TextOut(13, 114 + 25 * kLine, "Line 47")));
    EXPECT_THAT(body, Contains(TextOut(13, 114, "Line 48")));
    EXPECT_EQ(std::count(body.begin(), body.end(), "EndPage"), 3);
    EXPECT_THAT(printer_.Calls(), Contains(HasSubstr("\"Page: 3\"")));
    EXPECT_EQ(printer_.Calls().back(), "EndDoc");
}

TEST_F(VazComOutputTest, ObjectTimeBelowOneIsNow)
{
    const platform::Time32 before = platform::Time32::GetCurrentTime();
    output_.SetObjectTime(0, 0);
    const platform::Time32 after = platform::Time32::GetCurrentTime();
    EXPECT_GE(output_.GetCreatedTime(), before.GetTime());
    EXPECT_LE(output_.GetCreatedTime(), after.GetTime());
    EXPECT_GE(output_.GetModifiedTime(), before.GetTime());
    EXPECT_LE(output_.GetModifiedTime(), after.GetTime());
    ASSERT_TRUE(output_.AppendOutputMsg("Line"));
    output_.DoPrinting();
    const std::string created = platform::Time32(output_.GetCreatedTime()).Format("%m/%d/%y %H:%M:%S");
    EXPECT_THAT(printer_.Calls(), Contains(HasSubstr("\"Created: " + created + "\"")));
}

// ---- End of printing ------------------------------------------------------------------------

TEST_F(VazComOutputTest, PrintingRemovesTheFileAndEndsTheObject)
{
    ASSERT_TRUE(output_.AppendOutputMsg("Line"));
    const std::string path = output_.GetTempFilePath();
    ASSERT_TRUE(std::filesystem::exists(path));
    output_.DoPrinting();
    EXPECT_THAT(printer_.Calls(), Contains(HasSubstr("\"Line\"")));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(output_.GetNumberOfTextStrings(), 0);
    // An object prints once.
    EXPECT_FALSE(output_.AppendOutputMsg("late"));
    printer_.ClearCalls();
    output_.DoPrinting();
    EXPECT_THAT(printer_.Calls(), Not(Contains(HasSubstr("late"))));
}

TEST_F(VazComOutputTest, FailedPrintRemovesTheFile)
{
    ASSERT_TRUE(output_.AppendOutputMsg("Line"));
    const std::string path = output_.GetTempFilePath();
    printer_.FailNext(platform::PrintStep::StartDoc);
    platform::ScriptedPrompter prompter;
    prompter.ExpectMessageBox("Printing could not be started.", IDOK);
    platform::ScopedPrompter scopedPrompter(prompter);
    EXPECT_EQ(output_.DoPrinting(), 1);
    EXPECT_TRUE(prompter.Problems().empty()) << testing::PrintToString(prompter.Problems());
    EXPECT_THAT(printer_.Calls(), Not(Contains(HasSubstr("\"Line\""))));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(VazComOutputTest, UnknownPrinterRemovesTheFile)
{
    platform::ScriptedPrompter prompter;
    prompter.ExpectMessageBox("OpenPrinter FAILED\nInvalid printer No Such Printer", IDOK);
    platform::ScopedPrompter scopedPrompter(prompter);
    output_.SetDestination("No Such Printer");
    ASSERT_TRUE(output_.AppendOutputMsg("Line"));
    const std::string path = output_.GetTempFilePath();
    output_.DoPrinting();
    EXPECT_THAT(printer_.Calls(), Not(Contains(HasSubstr("StartDoc"))));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(prompter.Problems().empty()) << testing::PrintToString(prompter.Problems());
}

TEST_F(VazComOutputTest, CancelledDialogPrintsNothingAndKeepsTheRecords)
{
    platform::ScriptedDialogs dialogs;
    dialogs.ExpectPrintSetup(std::nullopt);
    platform::ScopedStandardDialogs scopedDialogs(dialogs);
    output_.SetAllowUI(1);
    ASSERT_TRUE(output_.AppendOutputMsg("Line"));
    EXPECT_EQ(output_.DoPrinting(), 1);
    EXPECT_TRUE(printer_.Calls().empty());
    EXPECT_TRUE(std::filesystem::exists(output_.GetTempFilePath()));
    EXPECT_EQ(output_.GetNumberOfTextStrings(), 1);
    EXPECT_TRUE(dialogs.Problems().empty());
}

// ---- Printer choice -------------------------------------------------------------------------

TEST(VazComOutputPrinter, WithoutDialogsDestinationAndOrientationAreTaken)
{
    VazComOutput output(0);
    COutputDeviceDef device;
    device.m_printerName = "Old";
    EXPECT_TRUE(output.SetPrintOptions(device));
    EXPECT_EQ(device.m_printerName, "Old"); // no destination keeps the device's printer
    EXPECT_EQ(device.m_orientation, 1);
    output.SetDestination("Plotter");
    output.SetLandscape(1);
    EXPECT_TRUE(output.SetPrintOptions(device));
    EXPECT_EQ(device.m_printerName, "Plotter");
    EXPECT_EQ(device.m_orientation, 2);
}

TEST(VazComOutputPrinter, DialogChoiceNamesThePrinter)
{
    platform::ScriptedDialogs dialogs;
    platform::PrintSetupResult choice;
    choice.printerName = "Chosen";
    dialogs.ExpectPrintSetup(choice);
    platform::ScopedStandardDialogs scopedDialogs(dialogs);
    VazComOutput output(static_cast<CWnd*>(nullptr));
    EXPECT_EQ(output.GetAllowUI(), 0); // no parent window: no dialogs
    output.SetAllowUI(1);
    output.SetDestination("Ignored with a dialog");
    COutputDeviceDef device;
    device.m_driverName = "old driver";
    EXPECT_TRUE(output.SetPrintOptions(device));
    EXPECT_EQ(device.m_printerName, "Chosen");
    EXPECT_EQ(device.m_driverName, "");
    EXPECT_TRUE(dialogs.Problems().empty());
}

TEST_F(VazComOutputTest, StartPrintingByNameHasNoPageHeader)
{
    ASSERT_TRUE(output_.AppendOutputMsg("Line"));
    output_.StartPrinting("Report");
    EXPECT_THAT(printer_.Calls(), Contains(HasSubstr("\"Line\"")));
    EXPECT_THAT(printer_.Calls(), Not(Contains(HasSubstr("Project :"))));
    EXPECT_THAT(printer_.Calls(), Not(Contains(HasSubstr("Created:"))));
}

// ---- Page-header facts ----------------------------------------------------------------------

struct SystemInfoCase {
    const char* name;
    const char* list;
    std::vector<std::string> facts; // project, system, operator, database
};

class VazComOutputSystemInfoTest : public testing::TestWithParam<SystemInfoCase> {};

TEST_P(VazComOutputSystemInfoTest, ItemsSetTheFacts)
{
    VazComOutput output(0);
    output.SetProjectName("p0");
    output.SetSystemName("s0");
    output.SetOperatorName("o0");
    output.SetDBaseName("d0");
    output.SetSystemInfo(GetParam().list);
    EXPECT_THAT((std::vector<std::string>{output.GetProjectName(), output.GetSystemName(), output.GetOperatorName(),
                                          output.GetDBaseName()}),
                testing::ElementsAreArray(GetParam().facts));
}

INSTANTIATE_TEST_SUITE_P(
    Lists, VazComOutputSystemInfoTest,
    testing::Values(SystemInfoCase{"All", "Project=P,System=S,Operator=O,Database=D", {"P", "S", "O", "D"}},
                    SystemInfoCase{"AnyCase", "PROJECT=P,database=D", {"P", "s0", "o0", "D"}},
                    SystemInfoCase{"TrailingComma", "system=S,", {"p0", "S", "o0", "d0"}},
                    SystemInfoCase{"OtherKeysIgnored", "color=red,operator=O", {"p0", "s0", "O", "d0"}},
                    SystemInfoCase{"KeysNotTrimmed", " project=P,system =S", {"p0", "s0", "o0", "d0"}},
                    SystemInfoCase{"NoKeyOrNoEquals", "=P,project", {"p0", "s0", "o0", "d0"}},
                    // A comma first is not an item separator: the rest is one item.
                    SystemInfoCase{"LeadingComma", ",project=P", {"p0", "s0", "o0", "d0"}},
                    SystemInfoCase{"ValueKeepsEquals", "database=a=b", {"p0", "s0", "o0", "a=b"}},
                    SystemInfoCase{"Null", nullptr, {"p0", "s0", "o0", "d0"}}),
    [](const testing::TestParamInfo<SystemInfoCase>& info) { return info.param.name; });

} // namespace
