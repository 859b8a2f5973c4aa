#include "system/journal/EventLog.h"

#include <dlfcn.h>
#include <pwd.h>
#include <syslog.h>

#include <mutex>
#include <vector>

#include "platform/base/DebugTrace.h"
#include "platform/base/Registry.h"

namespace {

int SyslogPriority(LONG type)
{
    switch (type) {
    case 1:
        return LOG_ERR;
    case 2:
        return LOG_WARNING;
    case 0:
        return LOG_NOTICE;
    default:
        return LOG_INFO;
    }
}

// openlog keeps a pointer to its identity and is process-wide state.
std::mutex& SyslogMutex()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace

bool SyslogEventLogWriter::Report(const EventRecord& record)
{
    std::string message = record.description;
    if (!record.userName.empty()) {
        message += " (user " + record.userName + ")";
    }
    std::lock_guard lock(SyslogMutex());
    const std::string identity = record.source;
    openlog(identity.c_str(), LOG_PID, LOG_USER);
    syslog(SyslogPriority(record.type), "%s", message.c_str());
    closelog();
    return true;
}

std::string EventSourceKey(std::string_view source)
{
    return "SYSTEM\\CurrentControlSet\\Services\\EventLog\\Application\\" + std::string(source);
}

HRESULT RegisterEventSource(std::string_view source, std::string_view messageFile)
{
    platform::RegistryKey key = platform::RegistryKey::Create(HKEY_LOCAL_MACHINE, EventSourceKey(source));
    if (!key.IsOpen()) {
        platform::DebugTrace("Could not create registry key\n");
        return E_FAIL;
    }
    std::string file(messageFile);
    if (file.empty()) {
        file = JournalLibraryPath();
        if (file.empty()) {
            platform::DebugTrace("Could not get module name\n");
            return E_FAIL;
        }
    }
    if (key.WriteString("EventMessageFile", file) != ERROR_SUCCESS) {
        platform::DebugTrace("Could not set EventMessageFile\n");
        return E_FAIL;
    }
    if (key.WriteDword("TypesSupported", 7) != ERROR_SUCCESS) {
        platform::DebugTrace("Could not set TypesSupported\n");
        return E_FAIL;
    }
    return S_OK;
}

std::string JournalLibraryPath()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&JournalLibraryPath), &info) == 0 || info.dli_fname == nullptr) {
        return {};
    }
    return info.dli_fname;
}

bool IsKnownAccount(std::string_view userName)
{
    const std::string name(userName);
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(16384);
    return getpwnam_r(name.c_str(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr;
}
