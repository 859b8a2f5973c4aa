#include "system/toolbelt/output/PrintObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>


#include "ReportObject.h"
#include "platform/print/RecordingPrintDevice.h"
#include "platform/ui/ScriptedDialogs.h"
#include "system/toolbelt/output/ObjectOutputDef.h"
#include "system/toolbelt/output/OutputInfo.h"
#include "system/toolbelt/output/PrintCancelFlag.h"
#include "system/toolbelt/output/PrintHandler.h"

namespace toolbelt_test {
namespace {


CPageFormatDef PlainFormat()
{
    CPageFormatDef format;
    format.m_headerLines[0] = "Report";
    format.m_footerLines[0] = "Page %Page";
    return format;
}

std::vector<std::string> Rows(int count, const char* prefix = "Row ")
{
    std::vector<std::string> rows;
    for (int i = 1; i <= count; ++i) {
        rows.push_back(prefix + std::to_string(i));
    }
    return rows;
}

std::vector<std::string> TextOutsOf(const std::vector<std::string>& calls)
{
    std::vector<std::string> texts;
    for (const std::string& call : calls) {
        if (call.rfind("TextOut", 0) == 0 || call.rfind("StartPage", 0) == 0 || call == "EndPage") {
            texts.push_back(call);
        }
    }
    return texts;
}

class PrintObjectTest : public testing::Test {
protected:
    PrintObjectTest() : printer_(SmallPage()), access_(printer_), scoped_(access_)
    {
        printer_.SetFont({"Arial", 14, 400});
        printer_.ClearCalls();
    }

    platform::RecordingPrintDevice printer_;
    OnePrinter access_;
    ScopedPrinterAccess scoped_;
};

// A block ends with the string for which GetTextOutput answers FALSE; the next block begins with
// the graphics step and goes on with the next string. Body: y 80 to 237, 16 dots a line.
TEST_F(PrintObjectTest, BlocksFollowOneAnotherAndTheLastStringEndsTheOutput)
{
    TextBlock first;
    first.strings = {"a", "b", "c"};
    TextBlock second;
    second.strings = {"d"};
    ReportObject report({first, second});
    CPageFormatDef format = PlainFormat();
    ASSERT_TRUE(report.PrintObject(format, CObjectOutputDef()));
    std::vector<std::string> body;
    for (const std::string& call : printer_.Calls()) {
        if (call.rfind("TextOut 13,", 0) == 0 && call.find("Page") == std::string::npos &&
            call.find("Report") == std::string::npos) {
            body.push_back(call);
        }
    }
    EXPECT_THAT(body, testing::ElementsAre("TextOut 13,80 \"a\"", "TextOut 13,96 \"b\"", "TextOut 13,112 \"c\"",
                                           "TextOut 13,128 \"d\""));
}

// Pages 2 to 3 of a 5-page object: page 1 is laid out without drawing, pages 2 and 3 are drawn and
// the printout stops where page 4 would start, the footer of page 3 printed at the end.
TEST_F(PrintObjectTest, PageRangePrintsOnlyItsPages)
{
    platform::ScriptedDialogs dialogs;
    platform::PrintSetupResult choice;
    choice.printerName = "Recording Printer";
    choice.allPages = false;
    choice.fromPage = 2;
    choice.toPage = 3;
    dialogs.ExpectPrintSetup(choice);
    platform::ScopedStandardDialogs scopedDialogs(dialogs);

    TextBlock rows;
    rows.strings = Rows(45); // 9 lines a page (y 80 to 208): 5 pages
    ReportObject report({rows});
    report.SetPrintFromView(TRUE, nullptr, "Rows");
    CPageFormatDef format = PlainFormat();
    ASSERT_TRUE(report.PrintObject(format, CObjectOutputDef()));

    const std::vector<std::string> drawn = TextOutsOf(printer_.Calls());
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front(), "StartPage 1"); // the device's first page is the object's page 2
    EXPECT_THAT(drawn, testing::Contains("TextOut 13,80 \"Row 10\""));
    EXPECT_THAT(drawn, testing::Contains("TextOut 13,208 \"Row 27\""));
    EXPECT_THAT(drawn, testing::Not(testing::Contains("TextOut 13,80 \"Row 1\"")));
    EXPECT_THAT(drawn, testing::Not(testing::Contains("TextOut 13,80 \"Row 28\"")));
    EXPECT_THAT(drawn, testing::Contains("TextOut 13,253 \"Page 3\""));
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "EndPage"), 2);
    EXPECT_EQ(printer_.Calls().back(), "EndDoc");
    EXPECT_TRUE(dialogs.Problems().empty());
}

// A string longer than a page goes on at the indent on the next page; the counter goes up once.
TEST_F(PrintObjectTest, LongStringContinuesOnTheNextPageAtTheIndent)
{
    std::string longText;
    for (int i = 1; i <= 12; ++i) {
        longText += "Line " + std::to_string(i) + (i < 12 ? "\r" : "");
    }
    TextBlock block;
    block.indent = 0.5;
    block.strings = {longText, "after"};
    ReportObject report({block});
    CPageFormatDef format = PlainFormat();
    ASSERT_TRUE(report.PrintObject(format, CObjectOutputDef()));
    const std::vector<std::string> drawn = TextOutsOf(printer_.Calls());
    EXPECT_THAT(drawn, testing::Contains("TextOut 13,80 \"Line 1\""));
    EXPECT_THAT(drawn, testing::Contains("TextOut 63,96 \"Line 2\""));
    EXPECT_THAT(drawn, testing::Contains("TextOut 63,208 \"Line 9\""));
    EXPECT_THAT(drawn, testing::Contains("TextOut 63,80 \"Line 10\""));
    EXPECT_THAT(drawn, testing::Contains("TextOut 13,128 \"after\""));
}

// A stop asked for while a string is handed out ends the output after that whole string.
class StoppingReport : public ReportObject {
public:
    using ReportObject::ReportObject;
    BOOL GetTextOutput(COutputInfo* info, std::string& text) override
    {
        const BOOL more = ReportObject::GetTextOutput(info, text);
        if (info->m_textStringCounter == 1) {
            info->m_stop = TRUE;
        }
        return more;
    }
};

TEST_F(PrintObjectTest, StopTakesEffectAfterTheWholeString)
{
    TextBlock block;
    block.strings = {"first", "second\rsecond, line 2", "third"};
    StoppingReport report({block});
    CPageFormatDef format = PlainFormat();
    ASSERT_TRUE(report.PrintObject(format, CObjectOutputDef()));
    const std::vector<std::string> drawn = TextOutsOf(printer_.Calls());
    EXPECT_THAT(drawn, testing::Contains("TextOut 13,112 \"second, line 2\""));
    EXPECT_THAT(drawn, testing::Not(testing::Contains(testing::HasSubstr("third"))));
}

TEST_F(PrintObjectTest, CancelEndsThePrintoutWithFalse)
{
    class CancellingReport : public ReportObject {
    public:
        using ReportObject::ReportObject;
        BOOL GetTextOutput(COutputInfo* info, std::string& text) override
        {
            if (info->m_textStringCounter == 2) {
                *info->m_cancelFlag = 1;
            }
            return ReportObject::GetTextOutput(info, text);
        }
    };
    TextBlock block;
    block.strings = Rows(30);
    CancellingReport report({block});
    CPageFormatDef format = PlainFormat();
    EXPECT_FALSE(report.PrintObject(format, CObjectOutputDef()));
    EXPECT_EQ(*PrintCancelFlagOfThread(), 0); // the run's info is gone, the flag is reset
    // The open page is ended without its footer, and the job is ended.
    EXPECT_THAT(printer_.Calls(), testing::Not(testing::Contains(testing::HasSubstr("TextOut 13,253"))));
    EXPECT_THAT(printer_.Calls(), testing::Contains("TextOut 13,96 \"Row 2\""));
    EXPECT_THAT(printer_.Calls(), testing::Not(testing::Contains(testing::HasSubstr("Row 3"))));
    EXPECT_EQ(printer_.Calls().back(), "EndDoc");
}

} // namespace
} // namespace toolbelt_test
