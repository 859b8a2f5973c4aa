#pragma once
// The machine's printers through Qt's printer information; the properties dialog is Qt's page
// set-up dialog on the printer.
#include "sequencing/verifyread/PrinterCatalog.h"

class QtPrinterCatalog final : public PrinterCatalog {
public:
    std::vector<std::string> PrinterNames() override;
    std::string DefaultPrinterName() override;
    std::optional<PrinterSettings> OpenPrinter(const std::string& name) override;
    bool EditProperties(QWidget* parent, PrinterSettings& settings) override;
};
