#pragma once
// The thread messages by which the suite's programs start, show, feed and close one another, and
// the result codes of the posting operations. Texts and object ids never travel in a message:
// the sender stores them as global data and sends the 16-bit token (CSystemManager).
#include "platform/base/WinTypes.h"

// wParam low word: application id, high word: token; lParam: the requester's process id. To the
// main program (the launcher).
inline constexpr UINT VAZ_GOTO_APP = 10324;
// wParam: show command for the main window.
inline constexpr UINT VAZ_DISPLAY_APP = 10325;
// wParam: token (low 16 bits); lParam: the sender's process id.
inline constexpr UINT VAZ_OPEN_FILE = 10326;
// Parent to child; wParam 0, set to 1 by the receiver when it arrives during a modal loop.
inline constexpr UINT VAZ_CLOSE_APP = 10327;
// Child to parent; lParam: the child's process id (10330: wParam the child's last error).
inline constexpr UINT VAZ_APP_OPENED = 10328;
inline constexpr UINT VAZ_APP_CLOSED = 10329;
inline constexpr UINT VAZ_APP_OPEN_FAILED = 10330;
// Main program to requester; wParam: application id (10332: lParam the error code).
inline constexpr UINT VAZ_GOTO_APP_OPENED = 10331;
inline constexpr UINT VAZ_GOTO_APP_FAILED = 10332;
// Child to parent: the child refused to close; lParam: its process id.
inline constexpr UINT VAZ_APP_CLOSE_CANCELLED = 10333;
// The run program's status report to the launcher.
inline constexpr UINT VAZ_RUN_STATUS = 10335;

// Results of the posting operations.
inline constexpr LONG VAZ_POST_OK = 0;
inline constexpr LONG VAZ_POST_FAILED = -30996;
inline constexpr LONG VAZ_NO_MAIN_APP = -30998;

// The framework command of the about box.
inline constexpr UINT ID_APP_ABOUT = 57664;
