#pragma once
// Tells whether a program with a given name is running on this computer, by its name without
// ".exe" and regardless of case. When the process list cannot be read the answer is FALSE and
// GetLastError says why.
#include <string>

#include "platform/base/WinTypes.h"

class SysProcessChk {
public:
    SysProcessChk();
    SysProcessChk(const SysProcessChk&) = default;
    SysProcessChk& operator=(const SysProcessChk&) = default;
    virtual ~SysProcessChk() = default;

    // Whether the process list of this system can be read. The list names each process by its
    // whole program name, so names are compared whole (the long-names flag is set).
    BOOL Init();

    // FALSE for a null or empty name. The name is cut before ".exe" (when that occurs after its
    // first character; case counts there) and, without the long-names flag, to 15 characters.
    BOOL IsProcessExist(const char* programName);

    // Why the last search failed; empty when none did.
    const std::string& GetLastError() const { return m_lastError; }
    bool HasLongNames() const { return m_longNames != 0; }

protected:
    BOOL FindProcesses(const std::string& name);

private:
    std::string m_lastError;
    int m_longNames = 0;
};
