#pragma once
// A main window and window services for tests of the headless application base: they do what they
// are told and record every request as a line.
#include <string>
#include <vector>

#include "platform/base/Format.h"
#include "system/sysmaster/VazAppDesktop.h"
#include "system/sysmaster/VazMainWindow.h"

namespace sysmastertest {

class FakeMainWindow : public VazMainWindow {
public:
    DWORD Handle() const override { return 0x1234; }
    bool IsWindow() const override { return exists; }
    std::string Caption() const override { return "Readcompare - plate7"; }
    bool IsVisible() const override { return placement.showCmd != 0; }
    bool IsEnabled() const override { return enabled; }
    BOOL GetWindowPlacement(WINDOWPLACEMENT& out) const override
    {
        out = placement;
        return TRUE;
    }
    BOOL SetWindowPlacement(const WINDOWPLACEMENT& in) override
    {
        calls.push_back(platform::Format("SetWindowPlacement %u", in.showCmd));
        placement = in;
        return TRUE;
    }
    BOOL ShowWindow(int command) override
    {
        calls.push_back(platform::Format("ShowWindow %d", command));
        const BOOL wasVisible = placement.showCmd != 0 ? TRUE : FALSE;
        placement.showCmd = static_cast<UINT>(command == 9 || command == 5 ? 1 : command);
        return wasVisible;
    }
    BOOL SetForegroundWindow() override
    {
        calls.push_back("SetForegroundWindow");
        return TRUE;
    }
    BOOL PostClose() override
    {
        calls.push_back("PostClose");
        return TRUE;
    }

    bool exists = true;
    bool enabled = true;
    WINDOWPLACEMENT placement{44, 0, 1, {0, 0}, {0, 0}, {10, 10, 500, 400}};
    std::vector<std::string> calls;
};

class FakeDesktop : public VazAppDesktop {
public:
    void ShowAboutBox(VazMainWindow* mainWindow) override
    {
        calls.push_back(mainWindow != nullptr ? "ShowAboutBox over the main window" : "ShowAboutBox");
    }
    void ShowHelp(const std::string& helpFile, UINT command, DWORD data) override
    {
        calls.push_back(platform::Format("ShowHelp %s %u %u", helpFile, command, data));
    }
    BOOL PrintWindow(DWORD window, WORD option1, WORD option2, WORD option3, WORD option4,
                     const std::string& title) override
    {
        calls.push_back(platform::Format("PrintWindow %u %u %u %u %u \"%s\"", window, option1, option2, option3,
                                         option4, title));
        return TRUE;
    }

    std::vector<std::string> calls;
};

} // namespace sysmastertest
