#include "system/sysmaster/LogFileOutput.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "CTimeLocale.h"
#include "platform/print/RecordingPrintDevice.h"
#include "system/sysmaster/LogFile.h"
#include "system/toolbelt/output/ObjectOutputDef.h"
#include "system/toolbelt/output/OutputInfo.h"
#include "system/toolbelt/output/PageFormatDef.h"
#include "system/toolbelt/output/tests/ReportObject.h"

namespace {

constexpr std::int32_t June9 = 1086817779; // 06/09/04 17:49:39 in New York

void Append(CLogFile& log, WORD number, std::int32_t level, const char* text)
{
    LOGMSG record;
    std::memset(&record, 0, sizeof record);
    record.time = June9;
    record.messageNumber = number;
    record.level = level;
    std::strncpy(record.fieldText, text, sizeof record.fieldText - 1);
    ASSERT_TRUE(log.AppendLogMsg(record));
}

// The printer of toolbelt's print tests: 100 dots an inch, a 6 by 3 inch page.
class LogFileOutputTest : public testing::Test {
protected:
    LogFileOutputTest() : printer_(toolbelt_test::SmallPage()), access_(printer_), scoped_(access_)
    {
        printer_.SetFont({"Arial", 14, 400});
        printer_.ClearCalls();
    }
    std::vector<std::string> Print(CLogFile& log)
    {
        CPageFormatDef format;
        format.m_headerLines[0] = "Header";
        format.m_footerLines[0] = "Page %Page";
        EXPECT_TRUE(log.GetOutputInterface()->PrintObject(format, CObjectOutputDef()));
        return printer_.Calls();
    }

    // What the body of the printout drew: text between the header band and the footer band.
    static std::vector<std::string> Body(const std::vector<std::string>& calls)
    {
        std::vector<std::string> body;
        for (const std::string& call : calls) {
            const bool drawing = call.rfind("TextOut", 0) == 0 || call.rfind("DrawText", 0) == 0 ||
                                 call.rfind("RoundedRectangle", 0) == 0;
            if (drawing && call.find("\"Header\"") == std::string::npos && call.find("\"Page ") == std::string::npos) {
                body.push_back(call);
            }
        }
        return body;
    }

    sysmastertest::CTimeLocale locale_;
    platform::RecordingPrintDevice printer_;
    toolbelt_test::OnePrinter access_;
    ScopedPrinterAccess scoped_;
};

// Body from y 80 (one header line) to 237, 16 dots a line; the time fills the first tab.
TEST_F(LogFileOutputTest, PrintsAHeadingAndOneLinePerMessageOfTheCurrentViewLevel)
{
    CLogFile log;
    Append(log, 3, 0, "disk full");
    Append(log, 11, 1, "plate loaded");
    Append(log, 7, 4, "detail");
    Append(log, 11, 1,
           "the signal of capillary seven fell below the detection threshold near the end of the run and the "
           "plate was stopped");
    log.SetCurrentViewLevel(LOGLEVEL_PLATE);
    log.GetOutputInterface()->SetTitle("Run 12", "Capillary 3");

    const std::vector<std::string> calls = Print(log);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "StartDoc \"Orvane VAZ\"");
    EXPECT_THAT(Body(calls),
                testing::ElementsAre(
                    "RoundedRectangle 13,80-587,140 corner 10x10 pen 1 solid #000000 fill #C0C0C0",
                    "TextOut 33,100 \"Run 12: \"", "TextOut 97,100 \"Capillary 3\"",
                    "TextOut 13,160 \"06/09/04 17:49:39\"", "TextOut 150,160 \"Error: disk full [3,0] \"",
                    "TextOut 13,176 \"06/09/04 17:49:39\"", "TextOut 150,176 \"Information: plate loaded [11,1] \"",
                    "TextOut 13,192 \"06/09/04 17:49:39\"",
                    "TextOut 150,192 \"Information: the signal of capillary seven fell below the\"",
                    // A message that wraps goes on at the indent of 2.25 inches, on the next page
                    // when the body is full.
                    "TextOut 238,208 \"detection threshold near the end of the run and\"",
                    "TextOut 238,80 \"the plate was stopped [11,1]\""));
    EXPECT_THAT(calls, testing::Contains("StartPage 2"));
    EXPECT_EQ(calls.back(), "EndDoc");
}

TEST_F(LogFileOutputTest, WithoutTitleTheHeadingReadsLogMessages)
{
    CLogFile log;
    Append(log, 3, 0, "disk full");
    const std::vector<std::string> body = Body(Print(log));
    ASSERT_GE(body.size(), 2u);
    EXPECT_EQ(body[1], "TextOut 33,100 \"Log Messages: \"");
}

// The print loop ends before it asks for the first string of an empty view level: the document
// has no page.
TEST_F(LogFileOutputTest, AnEmptyViewLevelPrintsNothing)
{
    CLogFile log;
    Append(log, 7, 4, "detail");
    log.SetCurrentViewLevel(LOGLEVEL_CATEGORY2);
    log.GetOutputInterface()->SetTitle("Run 12", nullptr);
    const std::vector<std::string> calls = Print(log);
    EXPECT_THAT(Body(calls), testing::IsEmpty());
    EXPECT_THAT(calls, testing::Not(testing::Contains(testing::StartsWith("StartPage"))));
}

TEST_F(LogFileOutputTest, CountsTitleAndNewPageFollowTheLog)
{
    CLogFile log;
    Append(log, 3, 0, "a");
    Append(log, 3, 2, "b");
    CLogFileOutput* output = log.GetOutputInterface();
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output, log.GetOutputInterface());
    EXPECT_EQ(output->GetNumberOfTextStrings(), 2);
    log.SetCurrentViewLevel(LOGLEVEL_ERROR);
    EXPECT_EQ(output->GetNumberOfTextStrings(), 1);

    BOOL insert = FALSE;
    EXPECT_EQ(output->GetDefaultTitle(insert), "Log File");
    EXPECT_TRUE(insert);
    BOOL newPage = FALSE;
    output->OnStartOutput(nullptr, newPage);
    EXPECT_TRUE(newPage);

    std::string text = "stale";
    EXPECT_FALSE(output->GetTextOutput(nullptr, text));
    EXPECT_EQ(text, "");
    CLogFileOutput orphan(nullptr);
    COutputInfo info(EXPORT_TYPE_NONE);
    EXPECT_FALSE(orphan.GetTextOutput(&info, text));
    EXPECT_EQ(orphan.GetNumberOfTextStrings(), 0);
}

} // namespace
