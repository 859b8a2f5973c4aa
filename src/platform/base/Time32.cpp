#include "platform/base/Time32.h"

#include <limits>
#include <stdexcept>

#include "platform/base/MsvcStrftime.h"

namespace platform {

namespace {

bool InRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

int LocalPart(const Time32& time, int std::tm::*field, int offset)
{
    const auto parts = time.GetLocalTm();
    return parts ? (*parts).*field + offset : 0;
}

} // namespace

Time32::Time32(int year, int month, int day, int hour, int minute, int second, int dst)
    : seconds_(FromLocal(year, month, day, hour, minute, second, dst).value_or(Time32(-1)).seconds_)
{
}

std::optional<Time32> Time32::FromLocal(int year, int month, int day, int hour, int minute, int second, int dst)
{
    if (!InRange(year, 1900, 3000) || !InRange(month, 1, 12) || !InRange(day, 1, 31) || !InRange(hour, 0, 23) ||
        !InRange(minute, 0, 59) || !InRange(second, 0, 59)) {
        return std::nullopt;
    }
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    parts.tm_isdst = dst < 0 ? -1 : (dst > 0 ? 1 : 0);
    // -1 is also a real time (one second before 1970 UTC); mktime fills tm_wday only on success.
    parts.tm_wday = -1;
    const std::time_t result = std::mktime(&parts);
    if (result == static_cast<std::time_t>(-1) && parts.tm_wday == -1) {
        return std::nullopt;
    }
    return Time32(static_cast<std::int64_t>(result));
}

Time32 Time32::GetCurrentTime()
{
    return Time32(static_cast<std::int64_t>(std::time(nullptr)));
}

bool Time32::FitsStored32() const
{
    return seconds_ >= std::numeric_limits<std::int32_t>::min() &&
           seconds_ <= std::numeric_limits<std::int32_t>::max();
}

std::int32_t Time32::ToStored32() const
{
    if (!FitsStored32()) {
        throw std::out_of_range("time " + std::to_string(seconds_) +
                                " lies outside the 32-bit stored range (1901-12-13 to 2038-01-19 UTC)");
    }
    return static_cast<std::int32_t>(seconds_);
}

std::optional<std::tm> Time32::GetLocalTm() const
{
    const std::time_t seconds = static_cast<std::time_t>(seconds_);
    std::tm parts{};
    if (localtime_r(&seconds, &parts) == nullptr) {
        return std::nullopt;
    }
    return parts;
}

std::optional<std::tm> Time32::GetGmtTm() const
{
    const std::time_t seconds = static_cast<std::time_t>(seconds_);
    std::tm parts{};
    if (gmtime_r(&seconds, &parts) == nullptr) {
        return std::nullopt;
    }
    return parts;
}

int Time32::GetYear() const
{
    return LocalPart(*this, &std::tm::tm_year, 1900);
}

int Time32::GetMonth() const
{
    return LocalPart(*this, &std::tm::tm_mon, 1);
}

int Time32::GetDay() const
{
    return LocalPart(*this, &std::tm::tm_mday, 0);
}

int Time32::GetHour() const
{
    return LocalPart(*this, &std::tm::tm_hour, 0);
}

int Time32::GetMinute() const
{
    return LocalPart(*this, &std::tm::tm_min, 0);
}

int Time32::GetSecond() const
{
    return LocalPart(*this, &std::tm::tm_sec, 0);
}

int Time32::GetDayOfWeek() const
{
    return LocalPart(*this, &std::tm::tm_wday, 1);
}

std::string Time32::Format(const char* format) const
{
    const auto parts = GetLocalTm();
    return parts ? MsvcStrftime(format, *parts) : std::string();
}

std::string Time32::FormatGmt(const char* format) const
{
    const auto parts = GetGmtTm();
    return parts ? MsvcStrftime(format, *parts) : std::string();
}

} // namespace platform
