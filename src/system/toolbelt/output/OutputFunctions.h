#pragma once
// The output callbacks through which an object hands out its content, for printing and for export
// alike. The object produces a numbered sequence of text strings (the output info's string
// counter says which one is next) and, for printing, graphics blocks between its text blocks.
// Only GetTextOutput must be supplied; the rest have working defaults.
#include <string>

#include "platform/base/WinTypes.h"

class COutputInfo;

class COutputFunctions {
public:
    COutputFunctions() = default;
    COutputFunctions(const COutputFunctions&) = default;
    COutputFunctions& operator=(const COutputFunctions&) = default;
    virtual ~COutputFunctions() = default;

    // Fills text with the string numbered by info's counter; FALSE makes it the last string of
    // its text block (an export goes on until IsOutputEnded).
    virtual BOOL GetTextOutput(COutputInfo* info, std::string& text) = 0;
    // Called at the start of every printout.
    virtual void OnInitializeOutputObject() {}
    // startOnNewPage = FALSE; with an info: header and footer on, string counter 0.
    virtual void OnStartOutput(COutputInfo* info, BOOL& startOnNewPage);
    // The title for the centre of the first header line; insert = TRUE by default.
    virtual std::string GetDefaultTitle(BOOL& insert);
    virtual void OnStartNewPage(COutputInfo* info) { (void)info; }
    virtual void OnTopOfPage(COutputInfo* info) { (void)info; }
    // Draws the graphics block that comes before the next text block; the base draws nothing.
    virtual BOOL OutputGraphics(COutputInfo* info);
    virtual BOOL IsTextOutputRequired(COutputInfo* info);
    virtual LONG GetNumberOfTextStrings();
    // The info's new-page test for a block of that height.
    virtual BOOL IsNewPageRequired(COutputInfo* info, int height);
    virtual BOOL IsNewPageRequired(COutputInfo* info);
    // Cancelled, past the last page to print, stopped, or every string handed out.
    virtual BOOL IsOutputEnded(COutputInfo* info);
};
