#pragma once
// A printer access for tests that print into a PDF file through the Qt print device: the printer
// named "PDF" exists, and opening it opens the file (needs a running QGuiApplication).
#include <memory>
#include <string>
#include <utility>

#include "platform/print/QtPrintDevice.h"
#include "system/toolbelt/output/OutputDeviceDef.h"
#include "system/toolbelt/output/PrinterAccess.h"

namespace toolbelt_test {

class PdfPrinter final : public PrinterAccess {
public:
    explicit PdfPrinter(std::string path) : path_(std::move(path)) {}
    bool TestPrinter(const std::string& name, DWORD& error) override
    {
        error = name == "PDF" ? 0 : COutputDeviceDef::InvalidPrinterError;
        return error == 0;
    }
    std::unique_ptr<platform::PrintDevice> OpenPrinter(const COutputDeviceDef&, DWORD& error) override
    {
        std::string reason;
        auto device = platform::QtPrintDevice::ForPdfFile(path_, 600, &reason);
        error = device ? 0 : 31;
        return device;
    }

private:
    std::string path_;
};

} // namespace toolbelt_test
