#pragma once
// How the print engine reaches printers: whether a named printer exists, and a print device for
// the printer of a device definition. Logic code never opens a printer itself, so programs with
// printers install a provider (on the Qt print backend) and tests install one with recording or
// PDF devices. Without an installed provider there are no printers.
#include <memory>
#include <string>

#include "platform/base/WinTypes.h"
#include "platform/print/PrintDevice.h"

class COutputDeviceDef;

class PrinterAccess {
public:
    virtual ~PrinterAccess() = default;

    // Whether the printer of that name can be opened; when not, error is the system error
    // (COutputDeviceDef::InvalidPrinterError for a name that names no printer).
    virtual bool TestPrinter(const std::string& printerName, DWORD& error) = 0;
    // A device for device's printer (the default printer for an empty name) with its orientation
    // and paper size, or null with the system error.
    virtual std::unique_ptr<platform::PrintDevice> OpenPrinter(const COutputDeviceDef& device, DWORD& error) = 0;
};

// The process-wide provider; never null (without an installed one, every printer is unknown).
PrinterAccess& CurrentPrinterAccess();
// Installs access (null puts the empty one back) and returns the one replaced; the caller keeps
// it alive while it is installed.
PrinterAccess* SetCurrentPrinterAccess(PrinterAccess* access);

class ScopedPrinterAccess {
public:
    explicit ScopedPrinterAccess(PrinterAccess& access) : previous_(SetCurrentPrinterAccess(&access)) {}
    ~ScopedPrinterAccess() { SetCurrentPrinterAccess(previous_); }
    ScopedPrinterAccess(const ScopedPrinterAccess&) = delete;
    ScopedPrinterAccess& operator=(const ScopedPrinterAccess&) = delete;

private:
    PrinterAccess* previous_;
};
