#pragma once
// The system log object: entries go to an XML log file shared between processes (when a file
// name is set) and events to the system's event log. Free-threaded; its settings are guarded by
// a lock, and every file access holds the log's named mutex.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "inc/ISysLog.h"
#include "platform/base/Time32.h"
#include "platform/com/DispatchTable.h"
#include "system/journal/EventLog.h"

// What a log object takes from its surroundings; tests pin these.
struct SysLogSurroundings {
    std::function<platform::Time32()> clock;
    // At most 256 characters.
    std::string computerName;
    std::shared_ptr<EventLogWriter> eventLog;

    // The real clock, this machine's host name and syslog.
    static SysLogSurroundings System();
};

class SysLog final : public platform::DispatchObject<SysLog, ISysLog> {
public:
    static constexpr const char* kProgId = "Journal.SysLog.1";

    SysLog();
    explicit SysLog(SysLogSurroundings surroundings);

    HRESULT get_LogFileName(std::string* fileName) override;
    HRESULT put_LogFileName(std::string_view fileName) override;
    HRESULT get_LogLevel(LONG* level) override;
    HRESULT put_LogLevel(LONG level) override;
    HRESULT SetLogOptions(std::string_view fileName, LONG level, LONG maxSizeMegabytes) override;
    HRESULT LogOutput(LONG level, std::string_view text) override;
    HRESULT get_MaxLogFileSize(LONG* megabytes) override;
    HRESULT put_MaxLogFileSize(LONG megabytes) override;
    HRESULT SetNTEventOptions(std::string_view sourceName, std::string_view messageFile) override;
    HRESULT LogNTEvent(NTEventLogType type, std::string_view description, LONG eventId, std::int16_t category,
                       std::string_view rawData) override;
    HRESULT LogNTEventAsUser(std::string_view userName, NTEventLogType type, std::string_view description, LONG eventId,
                             std::int16_t category, std::string_view rawData) override;

    static const platform::DispatchTableOf<SysLog>& DispatchMembers();

private:
    // Builds and writes one entry; `body` is already XML text.
    void WriteEntry(int entryType, LONG level, std::string_view body);
    HRESULT ReportEvent(std::string_view userName, LONG type, std::string_view description, LONG eventId,
                        std::int16_t category, std::string_view rawData);

    const SysLogSurroundings surroundings_;
    mutable std::mutex mutex_;
    LONG logLevel_ = 2147483647;
    // Bytes; 0 is no limit. Kept in 64 bits so that limits of 4096 MB and more work.
    std::uint64_t maxFileSize_ = 0;
    bool fileLogging_ = false;
    std::string logFileName_;
    std::string baseName_;
    bool eventSourceRegistered_ = false;
    std::string eventSource_;
};
