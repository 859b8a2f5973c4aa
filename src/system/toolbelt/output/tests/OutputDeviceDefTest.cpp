#include "system/toolbelt/output/OutputDeviceDef.h"

#include <gtest/gtest.h>

#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/ScriptedPrompter.h"
#include "system/toolbelt/objects/tests/ArchiveBytes.h"
#include "system/toolbelt/output/PrinterAccess.h"

namespace toolbelt_test {
namespace {

TEST(OutputDeviceDefTest, StoredAsVersion510)
{
    COutputDeviceDef device;
    device.m_driverName = "drv";
    device.m_printerName = "Lab";
    device.m_portName = "LPT1:";
    device.m_orientation = 2;
    device.m_paperSize = 9;
    device.m_outputFileName = "out.prn";
    std::vector<BYTE> expected;
    Put32(expected, 510);
    PutText(expected, "drv");
    PutText(expected, "Lab");
    PutText(expected, "LPT1:");
    Put16(expected, 2);
    Put16(expected, 9);
    PutText(expected, "out.prn");
    const std::vector<BYTE> bytes = Archived(device);
    EXPECT_EQ(bytes, expected);

    // The version is not checked on reading.
    std::vector<BYTE> otherVersion = bytes;
    otherVersion[0] = 0xFF;
    COutputDeviceDef read;
    EXPECT_EQ(ReadFrom(read, otherVersion), bytes.size());
    EXPECT_EQ(read, device);
}

class Printers final : public PrinterAccess {
public:
    bool TestPrinter(const std::string& name, DWORD& error) override
    {
        error = name == "Lab" ? 0 : name == "Busy" ? 5 : COutputDeviceDef::InvalidPrinterError;
        return error == 0;
    }
    std::unique_ptr<platform::PrintDevice> OpenPrinter(const COutputDeviceDef&, DWORD& error) override
    {
        error = COutputDeviceDef::InvalidPrinterError;
        return nullptr;
    }
};

TEST(OutputDeviceDefTest, ValidateReportsPrintersThatCannotBeOpened)
{
    Printers printers;
    ScopedPrinterAccess scoped(printers);
    const struct {
        const char* name;
        BOOL valid;
        int code;
        const char* message;
    } cases[] = {
        {"", TRUE, 0, ""},
        {"Lab", TRUE, 0, ""},
        {"Gone", FALSE, 1, "Invalid printer Gone"},
        {"Busy", FALSE, 1, "Error 5"},
    };
    for (const auto& c : cases) {
        COutputDeviceDef device;
        device.m_printerName = c.name;
        std::string message = "old";
        int code = -1;
        EXPECT_EQ(device.Validate(message, code, FALSE, FALSE), c.valid) << c.name;
        EXPECT_EQ(code, c.code) << c.name;
        EXPECT_EQ(message, c.message) << c.name;
    }
}

TEST(OutputDeviceDefTest, ValidateShowsTheErrorOrOffersAnotherPrinter)
{
    Printers printers;
    ScopedPrinterAccess scoped(printers);
    platform::ScriptedPrompter prompter;
    prompter.ExpectMessageBox("Printer open failure\nInvalid printer Gone", MB_OK, IDOK);
    prompter.ExpectMessageBox("Printer open failure: Error 5", MB_OK, IDOK);
    prompter.ExpectMessageBox("Invalid printer Gone specifed.\nPress OK to select new printer, or CANCEL",
                              MB_OKCANCEL, IDOK);
    platform::ScopedPrompter scopedPrompter(prompter);
    platform::ScriptedDialogs dialogs;
    platform::PrintSetupResult choice;
    choice.printerName = "Lab";
    dialogs.ExpectPrintSetup(choice);
    platform::ScopedStandardDialogs scopedDialogs(dialogs);

    COutputDeviceDef device;
    std::string message;
    int code = 0;
    device.m_printerName = "Gone";
    EXPECT_FALSE(device.Validate(message, code, TRUE, FALSE));
    device.m_printerName = "Busy";
    EXPECT_FALSE(device.Validate(message, code, TRUE, FALSE));
    // Offering a new choice silences the error box; the new printer is taken and code is 0, but
    // the check itself stays failed.
    device.m_printerName = "Gone";
    EXPECT_FALSE(device.Validate(message, code, TRUE, TRUE));
    EXPECT_EQ(device.m_printerName, "Lab");
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(prompter.Problems().empty());
    EXPECT_TRUE(dialogs.Problems().empty());
}

} // namespace
} // namespace toolbelt_test
