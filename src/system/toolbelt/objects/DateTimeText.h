#pragma once
// The text of a date and time in the order and with the separators of the system's locale, for
// run control, sequence analysis and the system manager: "%m/%d/%y %H:%M:%S" in the C locale,
// "%d.%m.%y %H:%M:%S" in a German one. The locale is the process environment's time locale
// (LC_ALL, LC_TIME, LANG); one that is not installed counts as a failed query.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

#include "platform/base/OleDate.h"
#include "platform/base/Time32.h"
#include "platform/base/WinTypes.h"

// A date and time in parts (the Windows structure); wDayOfWeek and wMilliseconds are not used
// here.
struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};

class CVazDateTime {
public:
    // What the locale says about writing dates; nothing where a query fails.
    struct LocaleSettings {
        // '0' month-day-year, '1' day-month-year, '2' year-month-day.
        std::optional<char> dateOrder;
        std::optional<std::string> dateSeparator;
        std::optional<std::string> timeSeparator;
    };

    // Buffers below this size receive an empty format.
    static constexpr int MinFormatBufferSize = 40;
    static constexpr const char* FallbackFormat = "%m/%d/%y %H:%M:%S";

    CVazDateTime() = default;
    CVazDateTime(const CVazDateTime&) = default;
    CVazDateTime& operator=(const CVazDateTime&) = default;
    virtual ~CVazDateTime() = default;

    // Formatted with the locale format: the current local time, a local time in parts, a point
    // in time, an OLE date (a date that is not valid gives its own text, see OleDate::Format), a
    // 32-bit time value, and a C time structure (year + 1900, month + 1, day, hour, minute,
    // second; fields out of range give "Invalid DateTime").
    static std::string DateTimeFormat();
    static std::string DateTimeFormat(const SYSTEMTIME& time);
    static std::string DateTimeFormat(platform::Time32 time);
    static std::string DateTimeFormat(const platform::OleDate& date);
    static std::string DateTimeFormat(std::int32_t time);
    static std::string DateTimeFormat(const std::tm& time);

    // The locale format itself.
    static std::string DateTimeFormatString();
    // Writes the locale format into the buffer (at most size - 1 bytes) and returns the buffer;
    // null for a null buffer, an empty text when the size is below 40.
    static char* DateTimeFormatString(char* buffer, int size);

    // The locale's settings, as DateTimeFormatString reads them.
    static LocaleSettings QueryLocale();
    // The format that `settings` give: the date fields %d, %m, %y in the locale's order with
    // the date separator, a blank, %H, %M, %S with the time separator; "/" and ":" when a
    // separator is unknown, month-day-year for an unknown order, and the fallback format when
    // the result is shorter than 14 characters.
    static std::string MakeFormat(const LocaleSettings& settings);
};
