#pragma once
// A log as an output object: its messages at the log's current view level, one text string each
// in the tab form, under a heading, for printing and export through the output framework. The log
// makes it (CLogFile::GetOutputInterface) and owns it.
#include <string>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/output/OutputObject.h"

class CLogFile;

class CLogFileOutput : public COutputObject {
public:
    static constexpr double MessageIndentInches = 2.25;

    explicit CLogFileOutput(CLogFile* log);
    // The output base is copied as COutputObject copies; log, title and subtitle are copied.
    CLogFileOutput(const CLogFileOutput& other);
    CLogFileOutput& operator=(const CLogFileOutput&) = delete;
    ~CLogFileOutput() override;

    // A null text empties the member.
    void SetTitle(const char* title, const char* subtitle);

    // The heading before the first message, then the message at the info's string counter.
    BOOL GetTextOutput(COutputInfo* info, std::string& text) override;
    // A log always starts on a new page.
    void OnStartOutput(COutputInfo* info, BOOL& startOnNewPage) override;
    std::string GetDefaultTitle(BOOL& insert) override;
    LONG GetNumberOfTextStrings() override;

private:
    CLogFile* m_pLogFile; // not owned: the log owns this object
    std::string m_strTitle;
    std::string m_strSubTitle;
};
