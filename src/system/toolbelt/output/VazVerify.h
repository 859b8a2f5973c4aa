#pragma once
// Condition and pointer checks that trace where they failed (platform::DebugTrace, which writes
// nothing unless tracing is switched on). Use them through the macros, which pass the source
// file and line.
#include "platform/base/WinTypes.h"

// TRUE when condition holds; otherwise traces the place unless silent, and returns FALSE.
BOOL VazVerifyX(BOOL condition, const char* file, int line, BOOL silent);
// TRUE when the size bytes at p can be read; otherwise traces the place unless silent, and
// returns FALSE. A size of 0 is always readable.
BOOL VazVerifyPtr(const void* p, UINT size, const char* file, int line, BOOL silent);

#define VAZ_VERIFY_X(condition) VazVerifyX((condition) ? TRUE : FALSE, __FILE__, __LINE__, FALSE)
#define VAZ_VERIFY_PTR(p, size) VazVerifyPtr((p), (size), __FILE__, __LINE__, FALSE)
