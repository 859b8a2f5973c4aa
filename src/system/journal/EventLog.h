#pragma once
// The system's event log as the system log object reports to it: the system logger (syslog)
// under the event source's name, and the source's registration in the registry.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/HResult.h"
#include "platform/base/WinTypes.h"

inline constexpr DWORD kDefaultEventId = 0x20000000;
inline constexpr const char* kDefaultEventSource = "NTEventLogger";

struct EventRecord {
    std::string source;
    LONG type = 0;
    std::int16_t category = 0;
    DWORD eventId = kDefaultEventId;
    // The account the event is about; empty for none.
    std::string userName;
    std::string description;
    std::string rawData;
};

class EventLogWriter {
public:
    virtual ~EventLogWriter() = default;
    // Reports one event; false when the source could not be opened (nothing was reported).
    virtual bool Report(const EventRecord& record) = 0;
};

// Writes to syslog with the source as the identity: error as LOG_ERR, warning as LOG_WARNING,
// success as LOG_NOTICE, everything else as LOG_INFO. The message is the description as it
// stands (what the message "%1" of the event's identifier shows), with the user's name after it
// when there is one. Category, identifier and raw data have no place in a syslog line.
class SyslogEventLogWriter final : public EventLogWriter {
public:
    bool Report(const EventRecord& record) override;
};

// The source's registry key under HKEY_LOCAL_MACHINE.
std::string EventSourceKey(std::string_view source);

// Writes the source's key with "EventMessageFile" and "TypesSupported" = 7; S_OK or E_FAIL, the
// failing step told to the debugger output.
HRESULT RegisterEventSource(std::string_view source, std::string_view messageFile);

// The path of the library that holds this code; empty when it cannot be found.
std::string JournalLibraryPath();

// Whether the system knows an account of this name (what looking up its security id tells).
bool IsKnownAccount(std::string_view userName);
