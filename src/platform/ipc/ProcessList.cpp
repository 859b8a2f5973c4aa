#include "platform/ipc/ProcessList.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "platform/base/FixedText.h"

namespace platform {

namespace {

// "/opt/vaz/bin/Runpilot.exe" gives "Runpilot"; the kernel marks a replaced executable " (deleted)".
std::string BaseName(std::string path)
{
    static constexpr std::string_view Deleted = " (deleted)";
    if (path.size() > Deleted.size() && path.compare(path.size() - Deleted.size(), Deleted.size(), Deleted) == 0) {
        path.resize(path.size() - Deleted.size());
    }
    std::string name = path.substr(path.find_last_of('/') + 1);
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

bool IsNumber(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// The state letter of /proc/<pid>/stat: after the command name, which is in parentheses and may
// itself hold parentheses, so the last ')' ends it.
char ProcessState(DWORD processId)
{
    std::ifstream stat("/proc/" + std::to_string(processId) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) {
        return '\0';
    }
    const std::size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() ? line[close + 2] : '\0';
}

} // namespace

DWORD GetCurrentProcessId()
{
    return static_cast<DWORD>(getpid());
}

std::vector<DWORD> FindProcessesByName(std::string_view baseName)
{
    std::vector<DWORD> found;
    if (baseName.empty()) {
        return found;
    }
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (!IsNumber(name)) {
            continue;
        }
        std::error_code linkError;
        const std::filesystem::path executable = std::filesystem::read_symlink(entry.path() / "exe", linkError);
        if (linkError) {
            continue; // another user's process, a kernel thread, or gone meanwhile
        }
        if (CompareNoCase(BaseName(executable.string()), baseName) == 0) {
            found.push_back(static_cast<DWORD>(std::stoul(name)));
        }
    }
    return found;
}

bool IsProcessAlive(DWORD processId)
{
    if (processId == 0 || processId > static_cast<DWORD>(INT32_MAX)) {
        return false;
    }
    if (kill(static_cast<pid_t>(processId), 0) != 0 && errno != EPERM) {
        return false;
    }
    const char state = ProcessState(processId);
    return state != '\0' && state != 'Z' && state != 'X';
}

} // namespace platform
