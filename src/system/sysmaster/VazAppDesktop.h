#pragma once
// The window services that the application base asks of the program's window layer: the about
// box, the help viewer and the printing of a window's image. A program without windows installs
// none, and these requests then show nothing.
#include <string>

#include "platform/base/WinTypes.h"

class VazMainWindow;

// HTML Help commands, as the help viewer receives them.
inline constexpr UINT HH_DISPLAY_TOPIC = 0;
inline constexpr UINT HH_DISPLAY_INDEX = 2;
inline constexpr UINT HH_HELP_CONTEXT = 15;
inline constexpr UINT HH_TP_HELP_CONTEXTMENU = 16;
inline constexpr UINT HH_TP_HELP_WM_HELP = 17;
inline constexpr UINT HH_CLOSE_ALL = 18;

class VazAppDesktop {
public:
    virtual ~VazAppDesktop() = default;

    // The suite's about box, modeless, over the main window (null when there is none).
    virtual void ShowAboutBox(VazMainWindow* mainWindow) = 0;
    // The help viewer on a help file with an HTML Help command and its data.
    virtual void ShowHelp(const std::string& helpFile, UINT command, DWORD data) = 0;
    // Prints the image of a window (0: the whole screen) under a title; the four numbers are
    // the imaging library's options (the application base passes 1, 1, 0, 0).
    virtual BOOL PrintWindow(DWORD window, WORD option1, WORD option2, WORD option3, WORD option4,
                             const std::string& title) = 0;
};
