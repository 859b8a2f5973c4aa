// The printout and the tab-delimited export of a parameter set.
#include "sequencing/vozivivo/AnalParamsOutputObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "inc/ApplicationProfile.h"
#include "platform/base/TempFile.h"
#include "platform/print/RecordingPrintDevice.h"
#include "sequencing/vozivivo/StoredParameterObject.h"
#include "system/toolbelt/output/ObjectOutputDef.h"
#include "system/toolbelt/output/OutputInfo.h"
#include "system/toolbelt/output/PageFormatDef.h"
#include "system/toolbelt/output/tests/ReportObject.h"
#include "system/toolbelt/output/PrinterAccess.h"

namespace {

TComSmartPtr<CComAnalysisParameters> Set(std::vector<std::string> vectorFiles)
{
    auto set = NewStoredParameterObject<CComAnalysisParameters>("Long reads", 0);
    set->m_value.details.vectorFiles = std::move(vectorFiles);
    set->m_value.details.bQualityTrimming = 1;
    return set;
}

// Every line the object hands out in the mode, up to the first that ends the output.
std::vector<std::string> Lines(CAnalParamsOutputObject& output, EEXPORT_TYPE mode)
{
    COutputInfo info(mode);
    std::vector<std::string> lines;
    for (int index = 0;; ++index) {
        info.m_textStringCounter = index;
        std::string text;
        if (!output.GetTextOutput(&info, text))
            return lines;
        lines.push_back(text);
    }
}

TEST(AnalParamsOutputObject, PrintLinesOfASetWithoutVectorFiles)
{
    auto set = Set({});
    CAnalParamsOutputObject& output = *set->GetOutputInterface();
    EXPECT_EQ(set->GetOutputInterface(), &output); // made once and kept
    const std::vector<std::string> lines = Lines(output, EXPORT_TYPE_PRINTER);
    ASSERT_EQ(lines.size(), 52U);
    EXPECT_EQ(output.GetNumberOfTextStrings(), 52);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[2], "N Threshold:\t0.60");
    EXPECT_EQ(lines[3], "Analysis Start Time:\t0.00 minutes");
    EXPECT_EQ(lines[5], "PCR Product:\tNo");
    EXPECT_EQ(lines[9], "Color Calibration:\tDefaultColorCalibration");
    EXPECT_EQ(lines[11], "Delay:\t0.75 minutes");
    EXPECT_EQ(lines[17], "Average Peak Spacing:\t70 %");
    EXPECT_EQ(lines[20], "Heterozygote Detection Base Range:\tFrom 50 to 550 (or to 10 nt before last called base)");
    // Quality trimming on with neither end: "Left".
    EXPECT_EQ(lines[23], "Trimmed ends:\tLeft");
    EXPECT_EQ(lines[24], "Trimming Stringency:\tMedium");
    const auto internal = std::find(lines.begin(), lines.end(), "Enable internal matches:\tNo");
    ASSERT_NE(internal, lines.end());
    EXPECT_EQ(*(internal + 1), "");
    EXPECT_EQ(*(internal + 2), "Alignment Parameters:");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Reference Name:\tpuc18dG"), lines.end());
    // Open -10 and extension -30 add up before the conversion.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Insert Start:\t-4.0"), lines.end());
    EXPECT_EQ(lines.back(), "Min. Substring Length:\t30");
}

TEST(AnalParamsOutputObject, VectorFilesRepeatTheirLine)
{
    auto set = Set({"a.seq", "b.seq", "c.seq"});
    const std::vector<std::string> print = Lines(*set->GetOutputInterface(), EXPORT_TYPE_PRINTER);
    ASSERT_EQ(print.size(), 55U);
    const auto first = std::find(print.begin(), print.end(), "Vector/Other Sequence files:\ta.seq");
    ASSERT_NE(first, print.end());
    EXPECT_EQ(*(first + 1), "\tb.seq");
    EXPECT_EQ(*(first + 2), "\tc.seq");

    const std::vector<std::string> tabbed = Lines(*set->GetOutputInterface(), EEXPORT_TEXT);
    ASSERT_EQ(tabbed.size(), 57U);
    EXPECT_EQ(std::count_if(tabbed.begin(), tabbed.end(),
                            [](const std::string& line) { return line.rfind("Vector/Other Sequence files\t", 0) == 0; }),
              3);
    EXPECT_EQ(tabbed[21], "Heterozygote Detection Base Range High\t550");
    EXPECT_EQ(tabbed[22], "Heterozygote Detection Base Range N Before End\t10");
}

TEST(AnalParamsOutputObject, TabbedExportWritesTheNonEmptyLines)
{
    platform::TempFolder folder("params-export-");
    ApplicationProfile::SetPath(folder.PathOf("program.ini"));
    auto set = Set({});
    const std::string path = folder.PathOf("set.txt");
    ASSERT_TRUE(set->GetOutputInterface()->ExportAnalParams(EEXPORT_TEXT, path.c_str()));
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    const std::string bytes = content.str();
    EXPECT_EQ(bytes.rfind("Analysis Parameters\tFormat=4\r\nGeneral Parameters:\r\nN Threshold\t0.60\r\n", 0), 0U);
    EXPECT_EQ(bytes.find("\r\n\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\nPCR Product\tNo\r\n"), std::string::npos);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 49);

    EXPECT_FALSE(set->GetOutputInterface()->ExportAnalParams(static_cast<EEXPORT_TYPE>(99), path.c_str()));
}

class AnalParamsPrintoutTest : public testing::Test {
protected:
    AnalParamsPrintoutTest() : printer_(toolbelt_test::SmallPage()), access_(printer_), scoped_(access_)
    {
        printer_.ClearCalls();
    }

    bool Drew(const std::string& text) const
    {
        return std::any_of(printer_.Calls().begin(), printer_.Calls().end(), [&](const std::string& call) {
            return call.rfind("TextOut", 0) == 0 && call.find(text) != std::string::npos;
        });
    }

    platform::RecordingPrintDevice printer_;
    toolbelt_test::OnePrinter access_;
    ScopedPrinterAccess scoped_;
};

TEST_F(AnalParamsPrintoutTest, PrintsHeadingAndLines)
{
    auto set = Set({});
    CAnalParamsOutputObject& output = *set->GetOutputInterface();
    CPageFormatDef format;
    output.GetDefaultPageFormat(format);
    format.m_headerLines[2] = "left over";
    CObjectOutputDef definition;
    output.DoPrintSetup(format, definition);
    EXPECT_EQ(format.m_headerLines[0].rfind("Project: ", 0), 0U);
    EXPECT_NE(format.m_headerLines[0].find("\t\tSystem: "), std::string::npos);
    EXPECT_EQ(format.m_headerLines[2], "");
    ASSERT_TRUE(output.PrintObject(format, definition));
    EXPECT_TRUE(Drew("Analysis Parameters"));
    EXPECT_TRUE(Drew("Long reads"));
    EXPECT_TRUE(Drew("General Parameters:"));
    EXPECT_TRUE(Drew("Right Edge Free:"));
}

} // namespace
