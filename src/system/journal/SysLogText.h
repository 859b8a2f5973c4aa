#pragma once
// The texts of the XML system log, in UTF-8 with CR LF line ends and tab indentation; the file
// holds them in UTF-16LE. A log file is a byte-order mark, the header, the entries and the
// footer; each new entry is written over the footer, which follows it again, so the file is a
// well-formed document after every entry.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"

struct SysLogStamp {
    int month = 1;
    int day = 1;
    int year = 1970;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Entry types.
inline constexpr int kSysLogOutputEntry = 0;
inline constexpr int kSysLogEventEntry = 1;

std::string_view SysLogHeaderText();
// CR LF and the closing element, no line break after it.
std::string_view SysLogFooterText();

// &, < and > as entity references. Characters XML 1.0 does not allow in a document (control
// characters other than tab, line feed and carriage return) become U+FFFD, so no text can make
// the log unreadable.
std::string EscapeXmlText(std::string_view text);

// "Exception", "High", "Medium", "Low", else "Debug".
const char* LevelDescription(LONG level);
// "Success", "Error", "Warning", "Information", else "Unknown".
const char* EventTypeName(LONG type);

// One entry. `systemName` is escaped here; `body` is written as it stands (escape a plain
// message first, or pass an EventBodyText).
std::string SysLogEntryText(int entryType, const SysLogStamp& stamp, std::string_view systemName, LONG logLevel,
                            LONG messageLevel, DWORD threadId, std::string_view body);

// The message body of an event entry: its type, source, description and, when given, user, each
// an element on its own line.
std::string EventBodyText(LONG type, std::string_view source, std::string_view description,
                          std::string_view userName);
