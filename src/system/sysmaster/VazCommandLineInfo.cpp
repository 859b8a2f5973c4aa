#include "system/sysmaster/VazCommandLineInfo.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/ipc/CommandLine.h"

namespace {

// The value of a switch: a whole number in C notation, not 0, using the whole item.
std::optional<unsigned long> SwitchValue(const char* item)
{
    if (item == nullptr || *item == '\0') {
        return std::nullopt;
    }
    char* end = nullptr;
    errno = 0;
    const unsigned long value = std::strtoul(item, &end, 0);
    if (end == item || *end != '\0' || value == 0) {
        return std::nullopt;
    }
    return value;
}

} // namespace

CVazCommandLineInfo::CVazCommandLineInfo(int suiteSwitchesOnly) : m_bSuiteSwitchesOnly(suiteSwitchesOnly) {}

void CVazCommandLineInfo::ParseParam(const char* parameter, BOOL isSwitch, BOOL last)
{
    bool consumed = false;
    if (isSwitch) {
        if (std::strcmp(parameter, platform::ParentThreadSwitch) == 0) {
            m_bExpectingThreadID = 1;
            consumed = true;
        } else if (std::strcmp(parameter, platform::TokenSwitch) == 0) {
            m_bExpectingToken = 1;
            consumed = true;
        } else {
            m_bExpectingThreadID = 0;
        }
    } else if (m_bExpectingThreadID) {
        if (const auto value = SwitchValue(parameter)) {
            m_bStandAlone = 0;
            m_dwParentThreadID = static_cast<DWORD>(*value);
            consumed = true;
        }
        m_bExpectingThreadID = 0;
    } else if (m_bExpectingToken) {
        if (const auto value = SwitchValue(parameter)) {
            m_wToken = static_cast<WORD>(*value & 0xFFFFu);
            consumed = true;
        }
        m_bExpectingToken = 0;
    }
    if (!consumed && !m_bSuiteSwitchesOnly) {
        CCommandLineInfo::ParseParam(parameter, isSwitch, last);
    }
}

void CVazCommandLineInfo::GetStandardCommands(CCommandLineInfo& target) const
{
    target.m_bShowSplash = m_bShowSplash;
    target.m_bRunEmbedded = m_bRunEmbedded;
    target.m_bRunAutomated = m_bRunAutomated;
    target.m_nShellCommand = m_nShellCommand;
    target.m_strFileName = m_strFileName;
    target.m_strPrinterName = m_strPrinterName;
    target.m_strDriverName = m_strDriverName;
    target.m_strPortName = m_strPortName;
}
