#pragma once
// A trace of the entry and exit of a function into "VazFunctionEntryExit.Log" in the system's log
// directory: a traced function makes one object on its stack. Lines are written only while the
// system's operating state is not 0; the file starts afresh when it has grown past about a
// hundred lines. Processes and threads that trace at once write whole lines, one at a time.
#include <string>

#include "platform/base/WinTypes.h"

class VazFunctionEntryExit {
public:
    static constexpr const char* FileName = "VazFunctionEntryExit.Log";
    // A file with more lines than this after its first one is started afresh.
    static constexpr unsigned MaxLinesAfterFirst = 100;

    // `line` of 1 or more is added to the name as "name:line". `write` is replaced as soon as the
    // log file is known, so it never decides a write by itself.
    VazFunctionEntryExit(std::string name, int line, int write);
    VazFunctionEntryExit(const VazFunctionEntryExit&) = default;
    VazFunctionEntryExit& operator=(const VazFunctionEntryExit&) = default;
    virtual ~VazFunctionEntryExit();

    // The lines of a text file after its first one; 0 for an empty or missing file or a read error.
    static unsigned GetNumberOfLines(const std::string& path);

    const std::string& GetFunctionText() const { return m_strFunction; }
    const std::string& GetLogFilePath() const { return m_strLogFile; }

private:
    std::string m_strFunction;
    std::string m_strLogFile;
    int m_bWrite;
};

// Makes the system manager's library object and its view of the shared system memory ready for a
// library that starts the system manager from its own start (the workstation's bridge library).
// The library's strings and classes are in the process's tables from its load on.
void InitSysmasterDLL();
