#include "system/toolbelt/tools/ProcessCheck.h"

#include <filesystem>
#include <system_error>

#include "platform/ipc/ProcessList.h"

namespace {

// The length to which the original process list cut program names.
constexpr std::size_t ShortNameLength = 15;

// The process list lives here; without it no answer can be given.
bool ProcessListReadable()
{
    std::error_code error;
    return std::filesystem::is_directory("/proc/self", error);
}

} // namespace

SysProcessChk::SysProcessChk()
{
    Init();
}

BOOL SysProcessChk::Init()
{
    if (!ProcessListReadable()) {
        m_lastError = "Unsupported OS version";
        return FALSE;
    }
    m_longNames = 1;
    return TRUE;
}

BOOL SysProcessChk::IsProcessExist(const char* programName)
{
    if (programName == nullptr) {
        return FALSE;
    }
    std::string name = programName;
    const std::size_t extension = name.find(".exe");
    if (extension != std::string::npos && extension > 0) {
        name.resize(extension);
    }
    if (m_longNames == 0 && name.size() > ShortNameLength) {
        name.resize(ShortNameLength);
    }
    return FindProcesses(name);
}

BOOL SysProcessChk::FindProcesses(const std::string& name)
{
    if (name.empty()) {
        return FALSE;
    }
    if (!ProcessListReadable()) {
        m_lastError = "Could Not Obtain Performance Data";
        return FALSE;
    }
    return platform::FindProcessesByName(name).empty() ? FALSE : TRUE;
}
