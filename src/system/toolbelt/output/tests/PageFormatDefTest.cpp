#include "system/toolbelt/output/PageFormatDef.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/base/ProfileFile.h"
#include "system/toolbelt/objects/tests/ArchiveBytes.h"

namespace toolbelt_test {
namespace {

// The default page format, byte by byte.
std::vector<BYTE> DefaultFormatBytes()
{
    std::vector<BYTE> bytes;
    Put32(bytes, 410);
    PutText(bytes, "Vedirazo\t\tProjectName");
    PutText(bytes, "");
    PutText(bytes, "");
    PutText(bytes, "%Date\t\tPage: %Page");
    PutText(bytes, "");
    PutText(bytes, "");
    Put32(bytes, 510); // device
    PutText(bytes, "");
    PutText(bytes, "");
    PutText(bytes, "");
    Put16(bytes, 1);
    Put16(bytes, 1);
    PutText(bytes, "");
    for (const DWORD weight : {400u, 700u, 700u}) { // body, header, footer fonts
        Put32(bytes, 310);
        PutText(bytes, "Arial");
        Put32(bytes, 100);
        Put32(bytes, weight);
        Put32(bytes, 0);
        Put32(bytes, 0);
    }
    return bytes;
}

TEST(PageFormatDefTest, DefaultFormatBytesAndRoundTrip)
{
    CPageFormatDef format;
    EXPECT_EQ(format.m_headerLines[0], "Vedirazo\t\tProjectName");
    EXPECT_EQ(format.m_footerLines[0], "%Date\t\tPage: %Page");
    EXPECT_EQ(format.m_headerFont, FontDef("Arial", 100, 700, 0, 0));
    EXPECT_EQ(format.m_footerFont, FontDef("Arial", 100, 700, 0, 0));
    const std::vector<BYTE> bytes = Archived(format);
    EXPECT_EQ(bytes, DefaultFormatBytes());

    CPageFormatDef changed;
    changed.m_headerLines[2] = "third";
    changed.m_footerLines[1] = std::string(300, 'f'); // a long string (0xFF, 16-bit length)
    changed.m_device.m_printerName = "Lab";
    changed.m_device.m_orientation = 2;
    changed.m_bodyFont = FontDef("Courier", 80, 400, 1, 0);
    CPageFormatDef read;
    const std::vector<BYTE> changedBytes = Archived(changed);
    EXPECT_EQ(ReadFrom(read, changedBytes), changedBytes.size());
    EXPECT_EQ(read, changed);
}

TEST(PageFormatDefTest, OtherVersionReadsNothingFurther)
{
    std::vector<BYTE> bytes = DefaultFormatBytes();
    bytes[0] = 0x9B; // 411
    CPageFormatDef read;
    read.m_headerLines[0] = "kept";
    EXPECT_EQ(ReadFrom(read, bytes), 4u);
    EXPECT_EQ(read.m_headerLines[0], "kept");
}

class PageFormatProfileTest : public testing::Test {
protected:
    // One file per test, so that tests run in one process do not see each other's keys.
    std::string Profile() const
    {
        const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        return (std::filesystem::path(std::getenv("VAZ_HOME")) / (name + ".ini")).string();
    }
};

TEST_F(PageFormatProfileTest, PrinterChoiceIsSavedUnderPrintDlgKeys)
{
    CPageFormatDef format;
    format.m_device.m_driverName = "winspool";
    format.m_device.m_printerName = "Lab";
    format.m_device.m_portName = "LPT1:";
    format.m_device.m_orientation = 2;
    format.m_device.m_paperSize = 9;
    format.m_device.m_outputFileName = "out.prn";
    format.Save(Profile().c_str(), "Report");

    const struct {
        const char* key;
        const char* value;
    } keys[] = {{"PrintDlg_DriverName", "winspool"}, {"PrintDlg_PrinterName", "Lab"}, {"PrintDlg_PortName", "LPT1:"},
                {"PrintDlg_Orientation", "2"},       {"PrintDlg_PaperSize", "9"},     {"PrintDlg_Filename", "out.prn"}};
    for (const auto& k : keys) {
        char buffer[256] = {};
        GetPrivateProfileString("Report", k.key, "", buffer, sizeof buffer, Profile().c_str());
        EXPECT_STREQ(buffer, k.value) << k.key;
    }
    CPageFormatDef read;
    read.Load(Profile().c_str(), "Report");
    EXPECT_EQ(read.m_device, format.m_device);
}

TEST_F(PageFormatProfileTest, LoadKeepsNamesThatAreEmptyAndDefaultsNumbers)
{
    WritePrivateProfileString("Report", "PrintDlg_PrinterName", "", Profile().c_str());
    WritePrivateProfileString("Report", "PrintDlg_PaperSize", "5", Profile().c_str());
    CPageFormatDef read;
    read.m_device.m_printerName = "Held";
    read.m_device.m_orientation = 2;
    read.Load(Profile().c_str(), "Report");
    EXPECT_EQ(read.m_device.m_printerName, "Held");
    EXPECT_EQ(read.m_device.m_orientation, 1); // missing: 1
    EXPECT_EQ(read.m_device.m_paperSize, 5);
}

} // namespace
} // namespace toolbelt_test
