#pragma once
// The printers the Report Format dialog offers and the settings it keeps for the chosen one. The
// settings are plain values that the dialog owns (what the print dialog's printer-settings and
// printer-names blocks hold on other systems), so nothing is released by hand. Programs use the
// Qt catalogue (QtPrinterCatalog.h); tests install their own.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QWidget;

struct PrinterSettings {
    std::string deviceName;
    std::string driverName;
    std::string portName;
    std::int16_t orientation = 1; // 1 portrait, 2 landscape
    std::int16_t paperSize = 1;   // the printer's paper code, 1 = Letter
    std::int16_t copies = 1;
    // What the printer list shows about it.
    std::string status;
    std::string type;
    std::string where;
    std::string comment;
};

class PrinterCatalog {
public:
    virtual ~PrinterCatalog() = default;
    virtual std::vector<std::string> PrinterNames() = 0;
    // Empty when there is no default printer.
    virtual std::string DefaultPrinterName() = 0;
    // The printer's current settings; nothing when no printer of that name can be opened.
    virtual std::optional<PrinterSettings> OpenPrinter(const std::string& name) = 0;
    // The printer's own properties dialog over settings; true when the user confirmed (settings
    // then hold the choice).
    virtual bool EditProperties(QWidget* parent, PrinterSettings& settings) = 0;
};
