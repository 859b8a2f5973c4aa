#include "platform/print/QtPrintDevice.h"

#include "SamplePrintJob.h"
#include "platform/testing/FileSizeLimit.h"

#include <QGuiApplication>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <algorithm>

namespace platform {
namespace {

// Fonts need a QGuiApplication; it is destroyed after the last test, while Qt's globals exist.
class GuiApplicationEnvironment : public testing::Environment {
public:
    void SetUp() override { application_ = std::make_unique<QGuiApplication>(argc_, argv_); }
    void TearDown() override { application_.reset(); }

private:
    int argc_ = 1;
    char name_[24] = "platform_print_qt_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> application_;
};

testing::Environment* const environment = testing::AddGlobalTestEnvironment(new GuiApplicationEnvironment);

class QtPrintDeviceTest : public testing::Test {
protected:

    std::filesystem::path PdfPath(const char* name) const
    {
        return std::filesystem::path(std::getenv("VAZ_HOME")) / name;
    }

    static std::string ReadFile(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

int CountPages(const std::string& pdf)
{
    static const std::regex pageObject(R"(/Type\s*/Page[^s])");
    return static_cast<int>(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), pageObject),
                                          std::sregex_iterator()));
}

TEST_F(QtPrintDeviceTest, SampleJobBecomesATwoPageLetterPdf)
{
    const std::filesystem::path path = PdfPath("sample.pdf");
    std::string error;
    auto device = QtPrintDevice::ForPdfFile(path.string(), 600, &error);
    ASSERT_NE(device, nullptr) << error;
    EXPECT_EQ(device->DotsPerInch(), (PrintSize{600, 600}));
    EXPECT_EQ(device->PageSize(), (PrintSize{5100, 6600}));
    EXPECT_EQ(device->PrintableArea(), (PrintRect{150, 150, 4950, 6450}));

    ASSERT_TRUE(testing_support::PrintSampleJob(*device)) << device->LastError();
    const std::string pdf = ReadFile(path);
    EXPECT_EQ(pdf.substr(0, 4), "%PDF");
    EXPECT_EQ(CountPages(pdf), 2);
    // Every page is a Letter sheet: 8.5 by 11 inches of 72 points.
    static const std::regex letter(R"(/MediaBox \[0 0 612(\.0+)? 792(\.0+)?\])");
    EXPECT_EQ(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), letter), std::sregex_iterator()), 2);
    // The header's bold face and the body's regular face were both drawn.
    static const std::regex baseFont(R"(/BaseFont /([A-Za-z0-9+-]+))");
    std::set<std::string> faces;
    for (auto font = std::sregex_iterator(pdf.begin(), pdf.end(), baseFont); font != std::sregex_iterator(); ++font) {
        faces.insert((*font)[1]);
    }
    EXPECT_EQ(faces.size(), 2u);
    EXPECT_EQ(std::count_if(faces.begin(), faces.end(),
                            [](const std::string& face) { return face.find("Bold") != std::string::npos; }),
              1);
}

TEST_F(QtPrintDeviceTest, FontsAreSizedInDeviceUnits)
{
    auto device = QtPrintDevice::ForPdfFile(PdfPath("metrics.pdf").string(), 600);
    ASSERT_NE(device, nullptr);
    device->SetFont({"Arial", 83});
    const TextMetrics metrics = device->GetTextMetrics();
    // A 10-point font at 600 dpi: a character height of 83 dots, a line a little higher.
    EXPECT_GE(metrics.height, 83);
    EXPECT_LE(metrics.height, 125);
    EXPECT_EQ(metrics.height, metrics.ascent + metrics.descent);
    EXPECT_GT(metrics.averageCharWidth, 20);
    EXPECT_LT(metrics.averageCharWidth, 83);
    const PrintSize one = device->GetTextExtent("Capillary");
    const PrintSize two = device->GetTextExtent("CapillaryCapillary");
    EXPECT_NEAR(two.width, 2 * one.width, 2); // advances are rounded once per text
    EXPECT_EQ(one.height, metrics.height);
    device->SetFont({"Arial", 166, 700});
    EXPECT_GT(device->GetTextExtent("Capillary").width, 2 * one.width - 20);
}

TEST_F(QtPrintDeviceTest, AnAbortedDocumentLeavesWhatWasThere)
{
    const std::string old = "%PDF-1.4 an earlier printout\n%%EOF\n";
    for (const bool existed : {false, true}) {
        const std::filesystem::path path = PdfPath(existed ? "aborted-over.pdf" : "aborted.pdf");
        if (existed) {
            std::ofstream(path, std::ios::binary | std::ios::trunc) << old;
        }
        auto device = QtPrintDevice::ForPdfFile(path.string());
        ASSERT_NE(device, nullptr);
        ASSERT_TRUE(device->StartDoc("Job"));
        ASSERT_TRUE(device->StartPage());
        EXPECT_TRUE(device->TextOut(100, 100, "never printed"));
        EXPECT_TRUE(device->AbortDoc());
        EXPECT_EQ(std::filesystem::exists(path), existed);
        if (existed) {
            EXPECT_EQ(ReadFile(path), old);
        }
    }
    for (const auto& entry : std::filesystem::directory_iterator(PdfPath(""))) {
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    }
}

TEST_F(QtPrintDeviceTest, APrintoutThatFailsLeavesTheOldFile)
{
    const std::filesystem::path path = PdfPath("kept.pdf");
    const std::string old = "%PDF-1.4 an earlier printout\n%%EOF\n";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << old;

    // The disk fills up while the document is written.
    EXPECT_TRUE(platform::testing_support::RunWithFileSizeLimit(2048, [&] {
        auto device = QtPrintDevice::ForPdfFile(path.string(), 600);
        return device != nullptr && !testing_support::PrintSampleJob(*device) && !device->LastError().empty();
    })) << "the printout reports that it failed";
    EXPECT_EQ(ReadFile(path), old);

    auto device = QtPrintDevice::ForPdfFile(path.string());
    ASSERT_TRUE(testing_support::PrintSampleJob(*device)) << device->LastError();
    EXPECT_EQ(CountPages(ReadFile(path)), 2) << "a complete printout replaces the old file";
}

TEST_F(QtPrintDeviceTest, UnknownPrinterIsReported)
{
    std::string error;
    EXPECT_EQ(QtPrintDevice::ForPrinter("No Such Printer 4711", &error), nullptr);
    EXPECT_EQ(error, "there is no printer \"No Such Printer 4711\"");
    EXPECT_EQ(QtPrintDevice::ForPdfFile("", 600, &error), nullptr);
    EXPECT_EQ(error, "a PDF printout needs a file name and a resolution from 72 to 2400 dots per inch");
}

} // namespace
} // namespace platform
