#include "sequencing/verifyread/ImpConfirmSequenceOutputObject.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/ipc/ChildProcess.h"
#include "platform/print/RecordingPrintDevice.h"
#include "platform/testing/PeerRequirement.h"
#include "sequencing/verifyread/VerifyreadModule.h"
#include "sequencing/verifyread/tests/FixedResult.h"
#include "system/toolbelt/output/tests/PdfPrinter.h"
#include "system/toolbelt/output/tests/ReportObject.h"

namespace {

// The report printed through the Qt print device into a PDF file, read back by poppler's
// pdftotext, an independent reader.
class ConfirmReportPdfTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "verifyread_tests";
        static char* argv[] = {name, nullptr};
        if (!QGuiApplication::instance())
            application_ = new QGuiApplication(argc, argv);
    }
    static void TearDownTestSuite()
    {
        delete application_;
        application_ = nullptr;
    }

    static TComSmartPtr<CImpConfirmSequenceOutputObject> FixedReport()
    {
        auto* report = new TConfirmComObject<CImpConfirmSequenceOutputObject>();
        report->Init();
        TComSmartPtr<CImpConfirmSequenceOutputObject> held(report);
        verifyread_test::FillFixedResult(*report, 2);
        return held;
    }

    static QGuiApplication* application_;
};

QGuiApplication* ConfirmReportPdfTest::application_ = nullptr;

TEST_F(ConfirmReportPdfTest, TheReportBecomesAPdfWithTheReportsPages)
{
    TComSmartPtr<CImpConfirmSequenceOutputObject> report = FixedReport();
    CPageFormatDef format;
    report->GetDefaultPageFormat(format);

    // The pages the layout makes on a device of the same page (Letter at 600 dots per inch with
    // a quarter-inch margin).
    int expectedPages = 0;
    {
        platform::RecordingPrintDevice recorder;
        toolbelt_test::OnePrinter access(recorder);
        ScopedPrinterAccess scoped(access);
        ASSERT_TRUE(report->PrintReport(format, CConfirmSeqResultReportDef()));
        expectedPages = static_cast<int>(std::count_if(recorder.Calls().begin(), recorder.Calls().end(), [](const std::string& call) {
            return call.rfind("StartPage", 0) == 0;
        }));
    }
    ASSERT_EQ(expectedPages, 3);

    const std::filesystem::path folder = std::getenv("VAZ_HOME");
    const std::filesystem::path pdf = folder / "confirmation.pdf";
    {
        toolbelt_test::PdfPrinter printer(pdf.string());
        ScopedPrinterAccess scoped(printer);
        format.m_device.m_printerName = "PDF";
        ASSERT_TRUE(report->PrintReport(format, CConfirmSeqResultReportDef()));
    }
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_GT(std::filesystem::file_size(pdf), 1000u);

    constexpr const char* reader = "/usr/bin/pdftotext";
    SKIP_OR_FAIL_WITHOUT(std::filesystem::exists(reader), "poppler's pdftotext is not installed");
    const std::filesystem::path text = folder / "confirmation.txt";
    std::optional<platform::ChildProcess> child = platform::Spawn(reader, {"-layout", pdf.string(), text.string()});
    ASSERT_TRUE(child.has_value());
    ASSERT_EQ(child->WaitForExit(60000), 0u);
    std::ifstream in(text, std::ios::binary);
    const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // pdftotext ends every page with a form feed.
    EXPECT_EQ(std::count(content.begin(), content.end(), '\f'), expectedPages);
    for (const char* expected : {"Reference : pUC19 MCS", "Statistics Before Editing", "Number of Manual Edit Bases: 112",
                                 "Consensus AA Translation:", "Known Base Mutations:", "A12G C40T", "edited base 40"})
        EXPECT_NE(content.find(expected), std::string::npos) << expected;
}

} // namespace
