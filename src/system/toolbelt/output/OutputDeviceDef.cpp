#include "system/toolbelt/output/OutputDeviceDef.h"

#include "platform/base/Archive.h"
#include "platform/base/Format.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/StandardDialogs.h"
#include "system/toolbelt/output/PrinterAccess.h"

namespace {
constexpr const char* kCaption = "Vedirazo";
}

COutputDeviceDef& COutputDeviceDef::operator=(const COutputDeviceDef& other)
{
    m_driverName = other.m_driverName;
    m_printerName = other.m_printerName;
    m_portName = other.m_portName;
    m_orientation = other.m_orientation;
    m_paperSize = other.m_paperSize;
    m_outputFileName = other.m_outputFileName;
    return *this;
}

void COutputDeviceDef::SetDefaultValues()
{
    COutputDeviceDef::operator=(COutputDeviceDef());
}

void COutputDeviceDef::Serialize(platform::Archive& archive)
{
    if (archive.IsStoring()) {
        archive << Version;
        archive << std::string_view(m_driverName) << std::string_view(m_printerName) << std::string_view(m_portName);
        archive << m_orientation << m_paperSize << std::string_view(m_outputFileName);
        return;
    }
    LONG version = 0;
    archive >> version; // every stored form has the same fields
    archive >> m_driverName >> m_printerName >> m_portName >> m_orientation >> m_paperSize >> m_outputFileName;
}

BOOL COutputDeviceDef::Validate(std::string& message, int& code, BOOL showError, BOOL offerNewChoice)
{
    message.clear();
    code = 0;
    if (m_printerName.empty()) {
        return TRUE;
    }
    if (offerNewChoice) {
        showError = FALSE;
    }
    DWORD error = 0;
    if (CurrentPrinterAccess().TestPrinter(m_printerName, error)) {
        return TRUE;
    }
    code = 1;
    const bool invalidName = error == InvalidPrinterError;
    message = invalidName ? platform::Format("Invalid printer %s", m_printerName) : platform::Format("Error %lu", error);
    if (showError) {
        platform::CurrentPrompter().MessageBox(
            std::string("Printer open failure") + (invalidName ? "\n" : ": ") + message, kCaption, MB_OK);
    }
    if (offerNewChoice) {
        const std::string question =
            platform::Format("Invalid printer %s specifed.\nPress OK to select new printer, or CANCEL", m_printerName);
        if (platform::CurrentPrompter().MessageBox(question, kCaption, MB_OKCANCEL) == IDOK) {
            platform::PrintSetupRequest request;
            request.printerName = m_printerName;
            if (const auto choice = platform::CurrentStandardDialogs().SetUpPrint(request)) {
                // The print set-up dialog names the printer only; driver and port follow it.
                m_driverName.clear();
                m_printerName = choice->printerName;
                m_portName.clear();
                code = 0;
            }
        }
    }
    return FALSE;
}
