#pragma once
// A point in time as seconds since 1 January 1970 UTC (the original's time class). The value is
// held in 64 bits; stored formats that keep it in 32 bits go through ToStored32/FromStored32.
// Calendar parts are local time in the process time zone (TZ).
#include <compare>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace platform {

// A signed length of time in whole seconds.
class TimeSpan {
public:
    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t seconds) : seconds_(seconds) {}
    constexpr TimeSpan(std::int64_t days, int hours, int minutes, int seconds)
        : seconds_(((days * 24 + hours) * 60 + minutes) * 60 + seconds)
    {
    }

    // Whole days, and the hours, minutes and seconds within the day; all carry the span's sign.
    constexpr std::int64_t GetDays() const { return seconds_ / 86400; }
    constexpr int GetHours() const { return static_cast<int>(seconds_ / 3600 % 24); }
    constexpr int GetMinutes() const { return static_cast<int>(seconds_ / 60 % 60); }
    constexpr int GetSeconds() const { return static_cast<int>(seconds_ % 60); }
    constexpr std::int64_t GetTotalHours() const { return seconds_ / 3600; }
    constexpr std::int64_t GetTotalMinutes() const { return seconds_ / 60; }
    constexpr std::int64_t GetTotalSeconds() const { return seconds_; }

    constexpr TimeSpan operator-() const { return TimeSpan(-seconds_); }
    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(seconds_ + other.seconds_); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(seconds_ - other.seconds_); }
    constexpr TimeSpan& operator+=(TimeSpan other) { seconds_ += other.seconds_; return *this; }
    constexpr TimeSpan& operator-=(TimeSpan other) { seconds_ -= other.seconds_; return *this; }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    std::int64_t seconds_ = 0;
};

class Time32 {
public:
    constexpr Time32() = default;
    constexpr explicit Time32(std::int64_t secondsSince1970) : seconds_(secondsSince1970) {}
    // Local date and time parts; `dst` 1 or 0 states whether daylight saving is in effect, -1
    // lets the time zone decide. Out-of-range parts or a time the system cannot represent give
    // the value -1, the original's error value; use FromLocal to tell failure apart.
    Time32(int year, int month, int day, int hour, int minute, int second, int dst = -1);

    // The same as the parts constructor, with nullopt for year outside 1900..3000, month outside
    // 1..12, day outside 1..31, hour outside 0..23, minute or second outside 0..59. A day past
    // the month's end runs into the next month (31 February is 3 March or 2 March).
    static std::optional<Time32> FromLocal(int year, int month, int day, int hour, int minute, int second,
                                           int dst = -1);
    static Time32 GetCurrentTime();

    // The signed 32-bit form of the stored formats (1901-12-13 to 2038-01-19 UTC).
    static constexpr Time32 FromStored32(std::int32_t stored) { return Time32(stored); }
    bool FitsStored32() const;
    // Throws std::out_of_range when the time does not fit (see FitsStored32).
    std::int32_t ToStored32() const;

    constexpr std::int64_t GetTime() const { return seconds_; }
    // nullopt only for times beyond what the C library can break down.
    std::optional<std::tm> GetLocalTm() const;
    std::optional<std::tm> GetGmtTm() const;

    // Local calendar parts; 0 when the time cannot be broken down. GetDayOfWeek: 1 = Sunday.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;

    // MsvcStrftime of the local (or UTC) time; an empty text for a null format or a time that
    // cannot be broken down.
    std::string Format(const char* format) const;
    std::string FormatGmt(const char* format) const;

    constexpr TimeSpan operator-(Time32 other) const { return TimeSpan(seconds_ - other.seconds_); }
    constexpr Time32 operator+(TimeSpan span) const { return Time32(seconds_ + span.GetTotalSeconds()); }
    constexpr Time32 operator-(TimeSpan span) const { return Time32(seconds_ - span.GetTotalSeconds()); }
    constexpr Time32& operator+=(TimeSpan span) { seconds_ += span.GetTotalSeconds(); return *this; }
    constexpr Time32& operator-=(TimeSpan span) { seconds_ -= span.GetTotalSeconds(); return *this; }
    constexpr auto operator<=>(const Time32&) const = default;

private:
    std::int64_t seconds_ = 0;
};

} // namespace platform
