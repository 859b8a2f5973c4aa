#pragma once
// The entry point through which the parameter printer and the locus-tag editor's result printer
// print a report. The wrapper owns no output object: the process keeps one, which the first
// wrapper creates (without dialogs) and the destruction of any wrapper deletes, so at most one
// wrapper may be alive at a time. Since an output object prints once, a wrapper serves one
// printout; the next one needs a new wrapper after the last one is gone. Wrappers are used on the
// caller's user-interface thread only.
//
// Without an output object (another wrapper has already deleted it) every operation does nothing
// and returns 0 or a null text.
//
// Wide strings of this code base are UTF-8 std::string, the output object's texts too, so they
// are handed on as they are; a null text is stored as an empty one.
#include <string_view>

#include "platform/base/WinTypes.h"

class VazComOutput;

class ComOutputWrapper {
public:
    // Creates the process's output object, dialogs not allowed, when there is none.
    ComOutputWrapper();
    ComOutputWrapper(const ComOutputWrapper&) = delete;
    ComOutputWrapper& operator=(const ComOutputWrapper&) = delete;
    // Deletes the process's output object.
    ~ComOutputWrapper();

    void SetTitle(const char* title, const char* subtitle);
    int SetSubTitle(const char* left, const char* right);
    void SetTabSize(double size);
    int SetNewPage();
    void SetSystemInfo(char* list);
    void SetLandscape(int landscape);
    void SetAllowUI(int allowUI);
    int DoPrinting();
    // Seconds since 1970; a value below 1 means now.
    void SetObjectTime(LONG created, LONG modified);
    int AppendPrintMsg(const char* line);

    void SetProjectName(const char* name);
    void SetSystemName(const char* name);
    void SetOperatorName(const char* name);
    void SetDBaseName(const char* name);
    void SetDestination(std::string_view printerName);
    void SetExtOptions(std::string_view options);

    // The dye name of the suite settings; null outside 0..3.
    const char* GetDyeName(short index);

    // The process's output object, or null; for the tests.
    static VazComOutput* Output();
};
