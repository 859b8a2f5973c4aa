#include "system/journal/SysLog.h"

#include <unistd.h>

#include <optional>
#include <span>
#include <utility>

#include "platform/base/DebugTrace.h"
#include "platform/base/HResult.h"
#include "platform/base/WindowsPath.h"
#include "platform/com/ErrorInfo.h"
#include "platform/ipc/ThreadMessage.h"
#include "system/journal/SysLogFile.h"
#include "system/journal/SysLogText.h"

namespace {

using platform::Variant;

constexpr std::uint64_t kMegabyte = 1048576;
constexpr std::size_t kMaxComputerName = 256;

std::string HostName()
{
    char name[kMaxComputerName + 1] = {};
    if (gethostname(name, kMaxComputerName) != 0) {
        return {};
    }
    return name;
}

SysLogStamp StampOf(const platform::Time32& time)
{
    return SysLogStamp{time.GetMonth(), time.GetDay(), time.GetYear(), time.GetHour(), time.GetMinute(),
                       time.GetSecond()};
}

// An omitted optional argument takes its default.
template <class T>
HRESULT OptionalArgument(const Variant& argument, T* value, T fallback)
{
    if (argument.IsMissing()) {
        *value = std::move(fallback);
        return S_OK;
    }
    return platform::ArgumentAs(argument, value);
}

// LogNTEvent's arguments: type, description, then the optional identifier, category and raw data.
HRESULT InvokeLogNTEvent(SysLog& self, const std::optional<std::string>& user, std::span<Variant> arguments)
{
    LONG type = 0;
    std::string description;
    LONG eventId = 0;
    LONG category = 0;
    std::string rawData;
    HRESULT result = platform::ArgumentAs(arguments[0], &type);
    if (SUCCEEDED(result)) {
        result = platform::ArgumentAs(arguments[1], &description);
    }
    if (SUCCEEDED(result)) {
        result = OptionalArgument(arguments[2], &eventId, LONG{0});
    }
    if (SUCCEEDED(result)) {
        result = OptionalArgument(arguments[3], &category, LONG{0});
    }
    if (SUCCEEDED(result) && (category < -32768 || category > 32767)) {
        result = DISP_E_OVERFLOW;
    }
    if (SUCCEEDED(result)) {
        result = OptionalArgument(arguments[4], &rawData, std::string());
    }
    if (FAILED(result)) {
        return result;
    }
    const auto eventType = static_cast<NTEventLogType>(type);
    const auto eventCategory = static_cast<std::int16_t>(category);
    return user ? self.LogNTEventAsUser(*user, eventType, description, eventId, eventCategory, rawData)
                : self.LogNTEvent(eventType, description, eventId, eventCategory, rawData);
}

} // namespace

SysLogSurroundings SysLogSurroundings::System()
{
    return SysLogSurroundings{[] { return platform::Time32::GetCurrentTime(); }, HostName(),
                              std::make_shared<SyslogEventLogWriter>()};
}

SysLog::SysLog() : SysLog(SysLogSurroundings::System())
{
}

SysLog::SysLog(SysLogSurroundings surroundings) : surroundings_(std::move(surroundings))
{
}

HRESULT SysLog::get_LogFileName(std::string* fileName)
{
    if (fileName == nullptr) {
        return E_POINTER;
    }
    std::lock_guard lock(mutex_);
    *fileName = logFileName_;
    return S_OK;
}

HRESULT SysLog::put_LogFileName(std::string_view fileName)
{
    std::string stored;
    std::string baseName;
    {
        std::lock_guard lock(mutex_);
        logFileName_ = fileName;
        fileLogging_ = false;
        if (fileName.empty()) {
            return S_OK;
        }
        const platform::PathParts parts = platform::SplitPath(fileName);
        logFileName_ = platform::MakePath(parts.drive, parts.directory, parts.fileName, "xml");
        baseName_ = parts.fileName;
        stored = logFileName_;
        baseName = baseName_;
    }
    DWORD systemError = 0;
    if (TouchSysLogFile(stored, baseName, &systemError)) {
        std::lock_guard lock(mutex_);
        fileLogging_ = logFileName_ == stored;
        return S_OK;
    }
    const HRESULT result = systemError != 0 ? HRESULT_FROM_WIN32(systemError & 0xFFFFu) : DISP_E_EXCEPTION;
    const std::string text = stored + " - invalid path or file name.";
    LogNTEvent(NTEVENTLOG_ERROR, text, 0, 0, "");
    return platform::ReportError(result, kProgId, text, ISysLog::Iid());
}

HRESULT SysLog::get_LogLevel(LONG* level)
{
    if (level == nullptr) {
        return E_POINTER;
    }
    std::lock_guard lock(mutex_);
    *level = logLevel_;
    return S_OK;
}

HRESULT SysLog::put_LogLevel(LONG level)
{
    std::lock_guard lock(mutex_);
    logLevel_ = level;
    return S_OK;
}

HRESULT SysLog::SetLogOptions(std::string_view fileName, LONG level, LONG maxSizeMegabytes)
{
    put_LogLevel(level);
    put_MaxLogFileSize(maxSizeMegabytes);
    return put_LogFileName(fileName);
}

HRESULT SysLog::LogOutput(LONG level, std::string_view text)
{
    if (!text.empty()) {
        WriteEntry(kSysLogOutputEntry, level, EscapeXmlText(text));
    }
    return S_OK;
}

HRESULT SysLog::get_MaxLogFileSize(LONG* megabytes)
{
    if (megabytes == nullptr) {
        return E_POINTER;
    }
    std::lock_guard lock(mutex_);
    *megabytes = static_cast<LONG>(maxFileSize_ / kMegabyte);
    return S_OK;
}

HRESULT SysLog::put_MaxLogFileSize(LONG megabytes)
{
    std::lock_guard lock(mutex_);
    maxFileSize_ = megabytes < 0 ? 0 : static_cast<std::uint64_t>(megabytes) * kMegabyte;
    return S_OK;
}

HRESULT SysLog::SetNTEventOptions(std::string_view sourceName, std::string_view messageFile)
{
    const std::string source = sourceName.empty() ? std::string(kDefaultEventSource) : std::string(sourceName);
    {
        std::lock_guard lock(mutex_);
        eventSource_ = source;
    }
    const HRESULT result = RegisterEventSource(source, messageFile);
    std::lock_guard lock(mutex_);
    eventSourceRegistered_ = SUCCEEDED(result);
    return result;
}

HRESULT SysLog::LogNTEvent(NTEventLogType type, std::string_view description, LONG eventId, std::int16_t category,
                           std::string_view rawData)
{
    return ReportEvent({}, type, description, eventId, category, rawData);
}

HRESULT SysLog::LogNTEventAsUser(std::string_view userName, NTEventLogType type, std::string_view description,
                                 LONG eventId, std::int16_t category, std::string_view rawData)
{
    return ReportEvent(userName, type, description, eventId, category, rawData);
}

HRESULT SysLog::ReportEvent(std::string_view userName, LONG type, std::string_view description, LONG eventId,
                            std::int16_t category, std::string_view rawData)
{
    bool registered = false;
    {
        std::lock_guard lock(mutex_);
        registered = eventSourceRegistered_;
    }
    if (!registered) {
        SetNTEventOptions("", "");
    }
    EventRecord record;
    {
        std::lock_guard lock(mutex_);
        record.source = eventSource_;
    }
    record.type = type;
    record.category = category;
    record.eventId = eventId == 0 ? kDefaultEventId : static_cast<DWORD>(eventId);
    if (!userName.empty() && IsKnownAccount(userName)) {
        record.userName = userName;
    }
    record.description = description;
    record.rawData = rawData;
    surroundings_.eventLog->Report(record);

    WriteEntry(kSysLogEventEntry, 0, EventBodyText(type, record.source, description, userName));
    return S_OK;
}

void SysLog::WriteEntry(int entryType, LONG level, std::string_view body)
{
    LONG logLevel = 0;
    bool fileLogging = false;
    std::string fileName;
    std::string baseName;
    std::uint64_t maxFileSize = 0;
    {
        std::lock_guard lock(mutex_);
        logLevel = logLevel_;
        fileLogging = fileLogging_;
        fileName = logFileName_;
        baseName = baseName_;
        maxFileSize = maxFileSize_;
    }
    if (level > logLevel) {
        return;
    }
    const std::string entry = SysLogEntryText(entryType, StampOf(surroundings_.clock()), surroundings_.computerName,
                                              logLevel, level, platform::GetCurrentThreadId(), body);
    platform::DebugTrace(entry);
    if (fileLogging) {
        // A log that cannot be opened now is skipped; the entry still went to the debugger.
        AppendSysLogEntry(fileName, baseName, entry, maxFileSize);
    }
}

const platform::DispatchTableOf<SysLog>& SysLog::DispatchMembers()
{
    using Args = std::span<Variant>;
    static const auto table =
        platform::DispatchTableOf<SysLog>()
            .Property(
                "LogFileName", 1,
                [](SysLog& self, Variant* value) {
                    std::string name;
                    const HRESULT result = self.get_LogFileName(&name);
                    *value = Variant(std::move(name));
                    return result;
                },
                [](SysLog& self, const Variant& value) {
                    std::string name;
                    const HRESULT converted = platform::ArgumentAs(value, &name);
                    return FAILED(converted) ? converted : self.put_LogFileName(name);
                })
            .Property(
                "LogLevel", 2,
                [](SysLog& self, Variant* value) {
                    LONG level = 0;
                    const HRESULT result = self.get_LogLevel(&level);
                    *value = Variant(level);
                    return result;
                },
                [](SysLog& self, const Variant& value) {
                    LONG level = 0;
                    const HRESULT converted = platform::ArgumentAs(value, &level);
                    return FAILED(converted) ? converted : self.put_LogLevel(level);
                })
            .Method("SetLogOptions", 3, 1, 2,
                    [](SysLog& self, Args arguments, Variant*) {
                        std::string name;
                        LONG level = 0;
                        LONG megabytes = 0;
                        HRESULT result = platform::ArgumentAs(arguments[0], &name);
                        if (SUCCEEDED(result)) {
                            result = OptionalArgument(arguments[1], &level, LONG{99999999});
                        }
                        if (SUCCEEDED(result)) {
                            result = OptionalArgument(arguments[2], &megabytes, LONG{0});
                        }
                        return FAILED(result) ? result : self.SetLogOptions(name, level, megabytes);
                    })
            .Method("LogOutput", 4, 2, 0,
                    [](SysLog& self, Args arguments, Variant*) {
                        LONG level = 0;
                        std::string text;
                        HRESULT result = platform::ArgumentAs(arguments[0], &level);
                        if (SUCCEEDED(result)) {
                            result = platform::ArgumentAs(arguments[1], &text);
                        }
                        return FAILED(result) ? result : self.LogOutput(level, text);
                    })
            .Property(
                "MaxLogFileSize", 6,
                [](SysLog& self, Variant* value) {
                    LONG megabytes = 0;
                    const HRESULT result = self.get_MaxLogFileSize(&megabytes);
                    *value = Variant(megabytes);
                    return result;
                },
                [](SysLog& self, const Variant& value) {
                    LONG megabytes = 0;
                    const HRESULT converted = platform::ArgumentAs(value, &megabytes);
                    return FAILED(converted) ? converted : self.put_MaxLogFileSize(megabytes);
                })
            .Method("SetNTEventOptions", 7, 1, 1,
                    [](SysLog& self, Args arguments, Variant*) {
                        std::string source;
                        std::string messageFile;
                        HRESULT result = platform::ArgumentAs(arguments[0], &source);
                        if (SUCCEEDED(result)) {
                            result = OptionalArgument(arguments[1], &messageFile, std::string());
                        }
                        return FAILED(result) ? result : self.SetNTEventOptions(source, messageFile);
                    })
            .Method("LogNTEvent", 8, 2, 3,
                    [](SysLog& self, Args arguments, Variant*) {
                        return InvokeLogNTEvent(self, {}, arguments);
                    })
            .Method("LogNTEventAsUser", 9, 3, 3, [](SysLog& self, Args arguments, Variant*) {
                std::string user;
                const HRESULT converted = platform::ArgumentAs(arguments[0], &user);
                return FAILED(converted) ? converted : InvokeLogNTEvent(self, user, arguments.subspan(1));
            });
    return table;
}
