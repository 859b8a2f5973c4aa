#include "platform/base/OleDate.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>

#include "platform/base/MsvcStrftime.h"

namespace platform {

namespace {

using std::chrono::day;
using std::chrono::days;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;

constexpr sys_days Epoch = sys_days(year(1899) / 12 / 30);
// Day numbers of 100-01-01 and 9999-12-31.
constexpr std::int64_t FirstDay = -657434;
constexpr std::int64_t LastDay = 2958465;
constexpr double SecondsPerDay = 86400.0;

// The stored value on a plain time line: before the epoch the fraction counts forward, so
// -1.25 (1899-12-29 06:00) lies at -0.75.
double ToLinear(double value)
{
    const double whole = std::trunc(value);
    return whole + std::fabs(value - whole);
}

double FromLinear(double linear)
{
    const double whole = std::floor(linear);
    const double fraction = linear - whole;
    return whole >= 0 ? whole + fraction : whole - fraction;
}

bool InValidRange(double value)
{
    return std::isfinite(value) && value > static_cast<double>(FirstDay - 1) &&
           value < static_cast<double>(LastDay + 1);
}

struct Parts {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int dayOfWeek = 0; // 0 = Sunday
    int dayOfYear = 0; // 0 = 1 January
};

std::optional<Parts> Split(double value)
{
    const std::int64_t totalSeconds = std::llround(ToLinear(value) * SecondsPerDay);
    std::int64_t dayNumber = totalSeconds / 86400;
    std::int64_t secondOfDay = totalSeconds % 86400;
    if (secondOfDay < 0) {
        secondOfDay += 86400;
        --dayNumber;
    }
    if (dayNumber < FirstDay || dayNumber > LastDay) {
        return std::nullopt;
    }
    const sys_days date = Epoch + days(dayNumber);
    const year_month_day civil(date);
    Parts parts;
    parts.year = static_cast<int>(civil.year());
    parts.month = static_cast<int>(static_cast<unsigned>(civil.month()));
    parts.day = static_cast<int>(static_cast<unsigned>(civil.day()));
    parts.hour = static_cast<int>(secondOfDay / 3600);
    parts.minute = static_cast<int>(secondOfDay / 60 % 60);
    parts.second = static_cast<int>(secondOfDay % 60);
    parts.dayOfWeek = static_cast<int>(std::chrono::weekday(date).c_encoding());
    parts.dayOfYear = static_cast<int>((date - sys_days(civil.year() / 1 / 1)).count());
    return parts;
}

// A cursor over the text for Parse.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return position_ == text_.size(); }
    bool Peek(char c) const { return position_ < text_.size() && text_[position_] == c; }
    bool Take(char c)
    {
        if (!Peek(c)) {
            return false;
        }
        ++position_;
        return true;
    }
    // A run of minDigits..maxDigits decimal digits; the count read goes to `digits`.
    bool Number(int minDigits, int maxDigits, int& value, int* digits = nullptr)
    {
        int count = 0;
        value = 0;
        while (count < maxDigits && position_ < text_.size() && text_[position_] >= '0' &&
               text_[position_] <= '9') {
            value = value * 10 + (text_[position_] - '0');
            ++position_;
            ++count;
        }
        if (digits != nullptr) {
            *digits = count;
        }
        return count >= minDigits && !(position_ < text_.size() && text_[position_] >= '0' &&
                                       text_[position_] <= '9');
    }
    // Digits after a decimal point, as a fraction of one.
    double Fraction()
    {
        double fraction = 0.0;
        double scale = 0.1;
        while (position_ < text_.size() && text_[position_] >= '0' && text_[position_] <= '9') {
            fraction += (text_[position_] - '0') * scale;
            scale /= 10;
            ++position_;
        }
        return fraction;
    }
    bool Blanks()
    {
        const std::size_t start = position_;
        while (Peek(' ') || Peek('\t')) {
            ++position_;
        }
        return position_ > start;
    }

private:
    std::string_view text_;
    std::size_t position_ = 0;
};

bool ReadUsDate(Reader& reader, int& yearValue, int& monthValue, int& dayValue)
{
    int yearDigits = 0;
    if (!reader.Number(1, 2, monthValue) || !reader.Take('/') || !reader.Number(1, 2, dayValue) || !reader.Take('/') ||
        !reader.Number(2, 4, yearValue, &yearDigits) || yearDigits == 3) {
        return false;
    }
    if (yearDigits == 2) {
        yearValue += yearValue < 30 ? 2000 : 1900;
    }
    return true;
}

bool ReadIsoDate(Reader& reader, int& yearValue, int& monthValue, int& dayValue)
{
    return reader.Number(4, 4, yearValue) && reader.Take('-') && reader.Number(1, 2, monthValue) && reader.Take('-') &&
           reader.Number(1, 2, dayValue);
}

} // namespace

OleDate OleDate::FromValue(double value)
{
    return InValidRange(value) ? OleDate(value, Status::Valid) : OleDate(0.0, Status::Invalid);
}

OleDate OleDate::FromParts(int yearValue, int monthValue, int dayValue, int hour, int minute, int second)
{
    if (yearValue < 100 || yearValue > 9999 || monthValue < 1 || monthValue > 12 || dayValue < 1 || dayValue > 31 ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        return OleDate(0.0, Status::Invalid);
    }
    const year_month_day civil(year(yearValue), month(static_cast<unsigned>(monthValue)),
                               day(static_cast<unsigned>(dayValue)));
    if (!civil.ok()) {
        return OleDate(0.0, Status::Invalid);
    }
    const double dayNumber = static_cast<double>((sys_days(civil) - Epoch).count());
    const double timeOfDay = (hour * 3600.0 + minute * 60.0 + second) / SecondsPerDay;
    return OleDate(dayNumber >= 0 ? dayNumber + timeOfDay : dayNumber - timeOfDay, Status::Valid);
}

OleDate OleDate::FromTime32(Time32 time)
{
    const auto local = time.GetLocalTm();
    if (!local) {
        return OleDate(0.0, Status::Invalid);
    }
    return FromParts(local->tm_year + 1900, local->tm_mon + 1, local->tm_mday, local->tm_hour, local->tm_min,
                     local->tm_sec);
}

OleDate OleDate::GetCurrentTime()
{
    return FromTime32(Time32::GetCurrentTime());
}

OleDate OleDate::Null()
{
    return OleDate(0.0, Status::Null);
}

std::optional<OleDate> OleDate::Parse(std::string_view text)
{
    Reader reader(text);
    reader.Blanks();
    int yearValue = 0;
    int monthValue = 0;
    int dayValue = 0;
    const bool iso = text.find('-') != std::string_view::npos;
    if (!(iso ? ReadIsoDate(reader, yearValue, monthValue, dayValue)
              : ReadUsDate(reader, yearValue, monthValue, dayValue))) {
        return std::nullopt;
    }
    int hour = 0;
    int minute = 0;
    int second = 0;
    double fraction = 0.0;
    const bool blanks = reader.Blanks();
    const bool timeMark = !blanks && iso && reader.Take('T');
    if (timeMark || (blanks && !reader.AtEnd())) {
        if (!reader.Number(1, 2, hour) || !reader.Take(':') || !reader.Number(2, 2, minute)) {
            return std::nullopt;
        }
        if (reader.Take(':')) {
            if (!reader.Number(2, 2, second)) {
                return std::nullopt;
            }
            if (iso && reader.Take('.')) {
                fraction = reader.Fraction();
            }
        }
        reader.Blanks();
    }
    if (!reader.AtEnd()) {
        return std::nullopt;
    }
    OleDate date = FromParts(yearValue, monthValue, dayValue, hour, minute, second);
    if (!date.IsValid()) {
        return std::nullopt;
    }
    if (fraction > 0.0) {
        date += fraction / SecondsPerDay;
    }
    return date;
}

bool OleDate::ToParts(int& yearValue, int& monthValue, int& dayValue, int& hour, int& minute, int& second) const
{
    if (!IsValid()) {
        return false;
    }
    const auto parts = Split(value_);
    if (!parts) {
        return false;
    }
    yearValue = parts->year;
    monthValue = parts->month;
    dayValue = parts->day;
    hour = parts->hour;
    minute = parts->minute;
    second = parts->second;
    return true;
}

std::optional<Time32> OleDate::ToTime32() const
{
    const auto parts = IsValid() ? Split(value_) : std::nullopt;
    if (!parts) {
        return std::nullopt;
    }
    return Time32::FromLocal(parts->year, parts->month, parts->day, parts->hour, parts->minute, parts->second);
}

std::string OleDate::Format(const char* format) const
{
    if (status_ == Status::Null) {
        return std::string();
    }
    const auto parts = IsValid() ? Split(value_) : std::nullopt;
    if (!parts) {
        return "Invalid DateTime";
    }
    std::tm time{};
    time.tm_year = parts->year - 1900;
    time.tm_mon = parts->month - 1;
    time.tm_mday = parts->day;
    time.tm_hour = parts->hour;
    time.tm_min = parts->minute;
    time.tm_sec = parts->second;
    time.tm_wday = parts->dayOfWeek;
    time.tm_yday = parts->dayOfYear;
    time.tm_isdst = -1;
    return MsvcStrftime(format, time);
}

OleDate OleDate::operator+(double days) const
{
    if (!IsValid()) {
        return *this;
    }
    return FromValue(FromLinear(ToLinear(value_) + days));
}

OleDate OleDate::operator-(double days) const
{
    return *this + -days;
}

double OleDate::operator-(const OleDate& other) const
{
    if (!IsValid() || !other.IsValid()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return ToLinear(value_) - ToLinear(other.value_);
}

std::partial_ordering OleDate::operator<=>(const OleDate& other) const
{
    return ToLinear(value_) <=> ToLinear(other.value_);
}

} // namespace platform
