#pragma once
// Guards a piece of code against outside code (printer back-ends) that changes the processor's
// floating-point control. The control word is given in the abstract layout of the original
// platform's run-time, which the mask below refers to:
//   exception masks  0x10 invalid, 0x08 zero divide, 0x04 overflow, 0x02 underflow,
//                    0x01 inexact, 0x80000 denormal
//   rounding         0x300 (0 nearest, 0x100 down, 0x200 up, 0x300 toward zero)
//   precision        0x30000 (0 64-bit, 0x10000 53-bit, 0x20000 24-bit; x87 only)
//   infinity         0x40000 (x87 only)
#include <string>

#include "platform/base/WinTypes.h"

class CFpuControlGuard {
public:
    // What a check puts back: exception masks, denormal, infinity and precision control; the
    // rounding mode is left as the guarded code set it.
    static constexpr UINT RestoreMask = 0xF001F;

    explicit CFpuControlGuard(const char* name);
    CFpuControlGuard(const CFpuControlGuard&) = delete;
    CFpuControlGuard& operator=(const CFpuControlGuard&) = delete;
    // A check that restores.
    ~CFpuControlGuard();

    // TRUE when the control word is still the one saved; otherwise, with restore set, puts the
    // saved bits of RestoreMask back, and returns FALSE. name says where the check is made.
    BOOL Check(const char* name, BOOL restore);

    const std::string& GetName() const { return m_name; }
    UINT GetSavedControl() const { return m_savedControl; }
    // The current control word in the layout above, read without changing it.
    static UINT ReadControl();

private:
    std::string m_name;
    UINT m_savedControl;
};
