#include "system/sysmaster/LogFileOutput.h"

#include "system/sysmaster/LogFile.h"
#include "system/toolbelt/output/OutputInfo.h"

CLogFileOutput::CLogFileOutput(CLogFile* log) : m_pLogFile(log) {}

CLogFileOutput::CLogFileOutput(const CLogFileOutput& other)
    : COutputObject(other), m_pLogFile(other.m_pLogFile), m_strTitle(other.m_strTitle), m_strSubTitle(other.m_strSubTitle)
{
}

CLogFileOutput::~CLogFileOutput() = default;

void CLogFileOutput::SetTitle(const char* title, const char* subtitle)
{
    m_strTitle = title != nullptr ? title : "";
    m_strSubTitle = subtitle != nullptr ? subtitle : "";
}

BOOL CLogFileOutput::GetTextOutput(COutputInfo* info, std::string& text)
{
    text.clear();
    if (info == nullptr || m_pLogFile == nullptr) {
        return FALSE;
    }
    if (info->m_textStringCounter < 1) {
        PrintHeading(0, m_strTitle.empty() ? "Log Messages" : m_strTitle.c_str(), m_strSubTitle.c_str());
    }
    SetIndent(MessageIndentInches);
    return m_pLogFile->GetLogMsg(LOGLEVEL_CURRENT, info->m_textStringCounter, text, TRUE);
}

void CLogFileOutput::OnStartOutput(COutputInfo* /*info*/, BOOL& startOnNewPage)
{
    startOnNewPage = TRUE;
}

std::string CLogFileOutput::GetDefaultTitle(BOOL& insert)
{
    insert = TRUE;
    return "Log File";
}

LONG CLogFileOutput::GetNumberOfTextStrings()
{
    return m_pLogFile != nullptr ? m_pLogFile->GetCurrentLevelLogMsgCount() : 0;
}
