#pragma once
// The floating-point control word of the calling thread, in the abstract layout of the original
// platform's run-time:
//   exception masks  0x10 invalid, 0x08 zero divide, 0x04 overflow, 0x02 underflow,
//                    0x01 inexact, 0x80000 denormal
//   rounding         0x300 (0 nearest, 0x100 down, 0x200 up, 0x300 toward zero)
//   precision        0x30000 (0 64-bit, 0x10000 53-bit, 0x20000 24-bit; x87 only)
//   infinity         0x40000 (x87 only)
// On x86 the word is read from and written to both the SSE control register and the x87 control
// word; elsewhere only the rounding mode is reachable and every exception reads as masked.
#include "platform/base/WinTypes.h"

// The library's standard word: all exceptions masked, 53-bit precision, rounding to nearest.
constexpr UINT StdFpControl = 0x9001F;
// The bits the setters change: exception masks, precision and infinity control.
constexpr UINT FpControlSetMask = 0xF001F;

UINT GetFpControl();
UINT GetStdFpControl();
// TRUE when every bit of the standard word is set in the current word.
BOOL IsStdFpControl();
// Set word under FpControlSetMask (or mask AND FpControlSetMask); return the word before.
UINT SetFpControl(UINT word);
UINT SetFpControlMasked(UINT word, UINT mask);
// Sets the standard word; returns the word before.
UINT ResetFpControl();
