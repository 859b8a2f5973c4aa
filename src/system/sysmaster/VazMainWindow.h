#pragma once
// The program's main window as the application base uses it: to show and bring it forward, to
// close it, and to read and put back its placement. The application base is headless; a program
// with windows hands it an adapter on its real main window (SetMainWnd), and a program without
// one has no main window, so that the handlers that need it stop silently.
#include <string>

#include "platform/base/WinTypes.h"
#include "system/sysmaster/WindowPlacement.h"

// ShowWindow commands the suite's messages carry.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_RESTORE = 9;

class VazMainWindow {
public:
    virtual ~VazMainWindow() = default;

    // The window's opaque 32-bit id, as kept in the shared system memory.
    virtual DWORD Handle() const = 0;
    // Whether the window still exists.
    virtual bool IsWindow() const = 0;
    virtual std::string Caption() const = 0;
    virtual bool IsVisible() const = 0;
    virtual bool IsEnabled() const = 0;

    // FALSE when the placement cannot be read or set.
    virtual BOOL GetWindowPlacement(WINDOWPLACEMENT& placement) const = 0;
    virtual BOOL SetWindowPlacement(const WINDOWPLACEMENT& placement) = 0;
    // Nonzero when the window was visible before the call.
    virtual BOOL ShowWindow(int command) = 0;
    virtual BOOL SetForegroundWindow() = 0;
    // Asks the window to close by its normal path (WM_CLOSE): it may prompt to save and may stay.
    virtual BOOL PostClose() = 0;
};
