#include "system/toolbelt/output/PrintObject.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "PdfPrinter.h"
#include "ReportObject.h"
#include "platform/print/QtPrintDevice.h"
#include "system/toolbelt/output/ObjectOutputDef.h"
#include "system/toolbelt/output/OutputInfo.h"
#include "system/toolbelt/output/PrintHandler.h"

namespace toolbelt_test {
namespace {

std::vector<std::string> Rows(int count, const char* prefix)
{
    std::vector<std::string> rows;
    for (int i = 1; i <= count; ++i) {
        rows.push_back(prefix + std::to_string(i));
    }
    return rows;
}

// Printing into a PDF through the Qt backend: the job the engine lays out becomes a PDF with as
// many pages as the engine started.
class PrintObjectPdfTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "toolbelt_tests";
        static char* argv[] = {name, nullptr};
        if (!QGuiApplication::instance()) {
            application_ = new QGuiApplication(argc, argv);
        }
    }
    static void TearDownTestSuite()
    {
        delete application_;
        application_ = nullptr;
    }

    static QGuiApplication* application_;
};

QGuiApplication* PrintObjectPdfTest::application_ = nullptr;

int CountPdfPages(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string pdf{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    static const std::regex pageObject(R"(/Type\s*/Page[^s])");
    return static_cast<int>(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), pageObject),
                                          std::sregex_iterator()));
}

TEST_F(PrintObjectPdfTest, ReportBecomesAPdfWithTheEnginesPages)
{
    const std::filesystem::path path = std::filesystem::path(std::getenv("VAZ_HOME")) / "report.pdf";
    PdfPrinter printer(path.string());
    ScopedPrinterAccess scoped(printer);

    TextBlock results;
    results.heading = Heading{1, "Run", "Capillary 7"};
    results.tabStops = {1.0, -3.0};
    results.strings = {"Dye\tFAM", "Peaks\t96"};
    TextBlock note;
    note.heading = Heading{0, "Note", "Check the signal"};
    note.indent = 0.5;
    note.strings = Rows(120, "Sample row ");
    TextBlock last;
    last.newPage = true;
    last.strings = {"Last page"};
    ReportObject report({results, note, last});
    CPageFormatDef format;
    format.m_device.m_printerName = "PDF";
    format.m_headerLines[0] = "Run report\tCapillary 7\tPage %Page";
    format.m_footerLines[0] = "Printed\t\tPage: %Page";
    ASSERT_TRUE(report.PrintObject(format, CObjectOutputDef()));

    ASSERT_TRUE(std::filesystem::exists(path));
    ASSERT_GE(report.topOfPage.size(), 3u); // 120 rows of 10 points fill two Letter pages
    EXPECT_EQ(CountPdfPages(path), static_cast<int>(report.topOfPage.size()));
}

} // namespace
} // namespace toolbelt_test
