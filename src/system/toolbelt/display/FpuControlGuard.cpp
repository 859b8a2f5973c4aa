#include "system/toolbelt/display/FpuControlGuard.h"

#include "platform/base/DebugTrace.h"
#include "system/toolbelt/tools/FpControl.h"

UINT CFpuControlGuard::ReadControl()
{
    return GetFpControl();
}

CFpuControlGuard::CFpuControlGuard(const char* name) : m_name(name == nullptr ? "" : name), m_savedControl(GetFpControl())
{
}

CFpuControlGuard::~CFpuControlGuard()
{
    Check(m_name.c_str(), TRUE);
}

BOOL CFpuControlGuard::Check(const char* name, BOOL restore)
{
    const UINT current = GetFpControl();
    if (current == m_savedControl) {
        return TRUE;
    }
    platform::DebugTraceFormat("Floating-point control changed in %s (%s): %#x, was %#x\n", m_name,
                               name == nullptr ? "" : name, current, m_savedControl);
    if (restore) {
        SetFpControlMasked(m_savedControl, RestoreMask);
    }
    return FALSE;
}
