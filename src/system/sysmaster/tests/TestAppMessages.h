#pragma once
// The messages between the multi-process tests and sysmaster_testapp, above the suite's own.
#include "platform/base/WinTypes.h"

// Program to parent after its start; wParam: a token of the text it was handed (0 for none).
inline constexpr UINT TestAppStarted = 0x8001;
// Program to parent after it opened what message 10326 sent; wParam: a token of that text.
inline constexpr UINT TestAppOpened = 0x8002;
// Parent to program: closing is allowed again.
inline constexpr UINT TestAppAllowClose = 0x8003;
