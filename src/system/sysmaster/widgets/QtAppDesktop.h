#pragma once
// The window services of a Qt program for its application base (SetDesktop): the suite's about
// box over the main window, the help window for the help requests, and the printout of a window's
// image for the screen prints.
#include <QPointer>

#include <functional>
#include <memory>
#include <string>

#include "platform/print/PrintDevice.h"
#include "system/sysmaster/VazAppDesktop.h"
#include "system/sysmaster/widgets/HelpViewer.h"

class CSystemManager;

class QtAppDesktop : public VazAppDesktop {
public:
    // Where a screen print goes; null when there is no printer.
    using PrinterSource = std::function<std::unique_ptr<platform::PrintDevice>()>;

    // Screen prints go to the default printer.
    QtAppDesktop();
    explicit QtAppDesktop(PrinterSource printers);
    ~QtAppDesktop() override;
    QtAppDesktop(const QtAppDesktop&) = delete;
    QtAppDesktop& operator=(const QtAppDesktop&) = delete;

    // Each box gets a copy of this system manager; the process's own when none is set.
    void SetSystemManager(const CSystemManager* system) { system_ = system; }

    // A new about box each time, modeless over the main window (when it is a QtMainWindow).
    void ShowAboutBox(VazMainWindow* mainWindow) override;
    // HH_CLOSE_ALL closes the help window; the display commands show the help file in it when it
    // is a page the window can show.
    void ShowHelp(const std::string& helpFile, UINT command, DWORD data) override;
    // The window of that id (WindowHandles.h; 0 for the whole screen) printed under the title. The
    // four options are accepted and not used. FALSE without an image or a printer, or when the
    // printer fails.
    BOOL PrintWindow(DWORD window, WORD option1, WORD option2, WORD option3, WORD option4,
                     const std::string& title) override;

    // The help window, once a help request made it.
    CHelpViewer* HelpViewer() const { return helpViewer_.get(); }

private:
    PrinterSource printers_;
    const CSystemManager* system_ = nullptr;
    std::unique_ptr<CHelpViewer> helpViewer_;
};
