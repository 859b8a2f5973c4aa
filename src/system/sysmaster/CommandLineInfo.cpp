#include "system/sysmaster/CommandLineInfo.h"

#include "platform/base/FixedText.h"

void CCommandLineInfo::ParseParam(const char* parameter, BOOL isSwitch, BOOL last)
{
    if (isSwitch) {
        ParseSwitch(parameter);
    } else {
        ParsePlain(parameter);
    }
    ParseLast(last);
}

void CCommandLineInfo::ParseSwitch(const char* parameter)
{
    const std::string_view name(parameter);
    if (platform::CompareNoCase(name, "pt") == 0) {
        m_nShellCommand = FilePrintTo;
    } else if (platform::CompareNoCase(name, "p") == 0) {
        m_nShellCommand = FilePrint;
    } else if (platform::CompareNoCase(name, "Unregister") == 0 || platform::CompareNoCase(name, "Unregserver") == 0) {
        m_nShellCommand = AppUnregister;
    } else if (platform::CompareNoCase(name, "dde") == 0) {
        m_nShellCommand = FileDDE;
    } else if (platform::CompareNoCase(name, "Embedding") == 0) {
        m_bRunEmbedded = TRUE;
        m_bShowSplash = FALSE;
    } else if (platform::CompareNoCase(name, "Automation") == 0) {
        m_bRunAutomated = TRUE;
        m_bShowSplash = FALSE;
    }
}

void CCommandLineInfo::ParsePlain(const char* parameter)
{
    if (m_strFileName.empty()) {
        m_strFileName = parameter;
    } else if (m_nShellCommand == FilePrintTo && m_strPrinterName.empty()) {
        m_strPrinterName = parameter;
    } else if (m_nShellCommand == FilePrintTo && m_strDriverName.empty()) {
        m_strDriverName = parameter;
    } else if (m_nShellCommand == FilePrintTo && m_strPortName.empty()) {
        m_strPortName = parameter;
    }
}

void CCommandLineInfo::ParseLast(BOOL last)
{
    if (!last) {
        return;
    }
    if (m_nShellCommand == FileNew && !m_strFileName.empty()) {
        m_nShellCommand = FileOpen;
    }
    m_bShowSplash = !m_bRunEmbedded && !m_bRunAutomated;
}

void ParseCommandLineArguments(const std::vector<std::string>& arguments, CCommandLineInfo& info)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool isSwitch = !argument.empty() && (argument[0] == '/' || argument[0] == '-');
        info.ParseParam(isSwitch ? argument.c_str() + 1 : argument.c_str(), isSwitch ? TRUE : FALSE,
                        i + 1 == arguments.size() ? TRUE : FALSE);
    }
}
