#pragma once
// The system log object: writes entries to an XML log file that several processes may share
// and to the system's event log. Free-threaded: any thread may call it.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"
#include "platform/com/Dispatch.h"

// Message levels; an entry is written when its level is at most the object's log level.
enum LogLevel : std::int32_t {
    LOGLEVEL_EXC = 0,
    LOGLEVEL_HI = 1,
    LOGLEVEL_MED = 2,
    LOGLEVEL_LOW = 3,
    LOGLEVEL_DEBUG = 4,
};

// Event types, with the values of the event log (type id {92457720-D2EB-11D3-B89B-E04018000000}).
enum NTEventLogType : std::int32_t {
    NTEVENTLOG_SUCCESS = 0,
    NTEVENTLOG_ERROR = 1,
    NTEVENTLOG_WARNING = 2,
    NTEVENTLOG_INFO = 4,
};

inline constexpr platform::Guid LIBID_JOURNALLib = platform::Guid::FromLiteral("{5C883210-D2EB-11D3-B89B-E04018000000}");
inline constexpr platform::Guid CLSID_SysLog = platform::Guid::FromLiteral("{1CE9F5B0-D2EB-11D3-B89B-E04018000000}");

// Dual; the dispatch id of each member is given beside it.
class ISysLog : public platform::IDispatch {
public:
    VAZ_INTERFACE(ISysLog, platform::IDispatch, "{83B4F5A0-D2EB-11D3-B89B-E04018000000}")

    // [1] The log file's path; a non-empty name always gets the extension "xml". Setting an
    // empty name turns file logging off. A path that cannot be opened fails with its system
    // error as an HRESULT (file logging stays off, the name stays stored); no folder is created.
    virtual HRESULT get_LogFileName(std::string* fileName) = 0;
    virtual HRESULT put_LogFileName(std::string_view fileName) = 0;
    // [2] The highest message level written; stored without checks.
    virtual HRESULT get_LogLevel(LONG* level) = 0;
    virtual HRESULT put_LogLevel(LONG level) = 0;
    // [3] Level, then maximum size, then file name; the result of the last. Defaults 99999999, 0.
    virtual HRESULT SetLogOptions(std::string_view fileName, LONG level, LONG maxSizeMegabytes) = 0;
    // [4] Writes one entry (nothing for an empty text or a level above the log level).
    virtual HRESULT LogOutput(LONG level, std::string_view text) = 0;
    // [6] Megabytes; 0 is no limit, a negative value stores 0.
    virtual HRESULT get_MaxLogFileSize(LONG* megabytes) = 0;
    virtual HRESULT put_MaxLogFileSize(LONG megabytes) = 0;
    // [7] Registers the event source (empty: "NTEventLogger"); E_FAIL when that fails.
    virtual HRESULT SetNTEventOptions(std::string_view sourceName, std::string_view messageFile) = 0;
    // [8] Reports one event; identifier 0 becomes 0x20000000. Always succeeds.
    virtual HRESULT LogNTEvent(NTEventLogType type, std::string_view description, LONG eventId, std::int16_t category,
                               std::string_view rawData) = 0;
    // [9] The same, naming the user the event is about.
    virtual HRESULT LogNTEventAsUser(std::string_view userName, NTEventLogType type, std::string_view description,
                                     LONG eventId, std::int16_t category, std::string_view rawData) = 0;

protected:
    ~ISysLog() = default;
};
