#pragma once
// The status window of an interactive printout ("Printing", document title, printer, port, the
// page being printed and a Cancel Print button that sets the printing thread's cancel flag). The
// window belongs to the user interface; the print engine reaches it through this interface, and
// a process without a user interface shows none.
#include <memory>
#include <string>

#include "platform/base/WinTypes.h"

class CPrintStatusDialog {
public:
    virtual ~CPrintStatusDialog() = default;
    // "Page %ld" with the page number.
    virtual void SetPage(UINT pageNumber) = 0;
};

struct PrintStatusRequest {
    std::string documentTitle; // at most 30 characters
    std::string printerName;
    std::string portName;
    int* cancelFlag = nullptr; // set to 1 by Cancel Print
    UINT pageNumber = 0;
};

using PrintStatusDialogFactory = std::unique_ptr<CPrintStatusDialog> (*)(const PrintStatusRequest& request);

// Installs the user interface's factory (null: no status window) and returns the one replaced.
PrintStatusDialogFactory SetPrintStatusDialogFactory(PrintStatusDialogFactory factory);
// The dialog for request, or null when no factory is installed.
std::unique_ptr<CPrintStatusDialog> CreatePrintStatusDialog(const PrintStatusRequest& request);
