#include "system/toolbelt/output/PrinterAccess.h"

#include <atomic>

#include "system/toolbelt/output/OutputDeviceDef.h"

namespace {

class NoPrinters final : public PrinterAccess {
public:
    bool TestPrinter(const std::string&, DWORD& error) override
    {
        error = COutputDeviceDef::InvalidPrinterError;
        return false;
    }
    std::unique_ptr<platform::PrintDevice> OpenPrinter(const COutputDeviceDef&, DWORD& error) override
    {
        error = COutputDeviceDef::InvalidPrinterError;
        return nullptr;
    }
};

NoPrinters g_noPrinters;
std::atomic<PrinterAccess*> g_current{nullptr};

} // namespace

PrinterAccess& CurrentPrinterAccess()
{
    PrinterAccess* access = g_current.load();
    return access ? *access : g_noPrinters;
}

PrinterAccess* SetCurrentPrinterAccess(PrinterAccess* access)
{
    return g_current.exchange(access);
}
