#pragma once
// The framework's reading of a program's command line: each argument is offered in turn to
// ParseParam, a switch ("/x" or "-x") without its leading character. The standard meanings are a
// file to open, "/p" print it, "/pt" print it to a printer, driver and port, "/dde",
// "/Embedding", "/Automation" and "/Unregister" ("/Unregserver"); switch names are compared
// without regard to case.
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

class CCommandLineInfo {
public:
    enum ShellCommand {
        FileNew,
        FileOpen,
        FilePrint,
        FilePrintTo,
        FileDDE,
        AppUnregister,
        FileNothing = -1,
    };

    CCommandLineInfo() = default;
    CCommandLineInfo(const CCommandLineInfo&) = default;
    CCommandLineInfo& operator=(const CCommandLineInfo&) = default;
    virtual ~CCommandLineInfo() = default;

    // One argument; `last` is set for the final one.
    virtual void ParseParam(const char* parameter, BOOL isSwitch, BOOL last);

    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    ShellCommand m_nShellCommand = FileNew;
    std::string m_strFileName;
    std::string m_strPrinterName;
    std::string m_strDriverName;
    std::string m_strPortName;

private:
    void ParseSwitch(const char* parameter);
    void ParsePlain(const char* parameter);
    void ParseLast(BOOL last);
};

// Offers each argument (those after the program name) to info.ParseParam.
void ParseCommandLineArguments(const std::vector<std::string>& arguments, CCommandLineInfo& info);
