#pragma once
// A date and time as days since 1899-12-30 00:00 in a double (the OLE automation date of the
// original's date-time class). The whole part counts days; the fraction is the time of day and
// counts forward within the day even before 1899-12-30: -1.25 is 1899-12-29 06:00, not 1899-12-28
// 18:00. Valid dates run from 100-01-01 to 9999-12-31. The value carries no time zone: it is the
// local wall-clock time wherever it is converted from or to a point in time.
#include <compare>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Time32.h"

namespace platform {

class OleDate {
public:
    // The original's status numbers, which callers store.
    enum class Status { Valid = 0, Invalid = 1, Null = 2 };

    // Valid, 1899-12-30 00:00.
    constexpr OleDate() = default;

    // Invalid when the value is not a number or lies outside the valid dates.
    static OleDate FromValue(double value);
    // Invalid for year outside 100..9999, month outside 1..12, a day the month does not have,
    // hour outside 0..23, minute or second outside 0..59.
    static OleDate FromParts(int year, int month, int day, int hour, int minute, int second);
    // The local date and time of `time`; invalid when it cannot be broken down.
    static OleDate FromTime32(Time32 time);
    // The local date and time now.
    static OleDate GetCurrentTime();
    // A date with the null status ("no date").
    static OleDate Null();
    // Reads the forms the suite writes: "M/D/YYYY" or "M/D/YY" (two-digit years 00-29 are 2000-2029,
    // 30-99 are 1930-1999), or ISO "YYYY-MM-DD"; each optionally followed by a time "H:MM" or
    // "H:MM:SS" (24-hour, after blanks, or after "T" in the ISO form; ISO seconds may carry a
    // fraction). Blanks around the text are ignored. nullopt for anything else or a date that
    // does not exist.
    static std::optional<OleDate> Parse(std::string_view text);

    double Value() const { return value_; }
    Status GetStatus() const { return status_; }
    void SetStatus(Status status) { status_ = status; }
    bool IsValid() const { return status_ == Status::Valid; }

    // The parts, rounded to the nearest second; false (parts unchanged) unless the date is valid.
    bool ToParts(int& year, int& month, int& day, int& hour, int& minute, int& second) const;
    // The point in time of this local date and time; nullopt when the date is not valid or lies
    // outside Time32's years.
    std::optional<Time32> ToTime32() const;

    // MsvcStrftime of the parts; "" for a null date and "Invalid DateTime" for an invalid one,
    // as the original answered.
    std::string Format(const char* format) const;

    // Arithmetic in days on the time line (across 1899-12-30 too). A date that is not valid keeps
    // its status; the difference of two dates is NaN unless both are valid.
    OleDate operator+(double days) const;
    OleDate operator-(double days) const;
    OleDate& operator+=(double days) { return *this = *this + days; }
    OleDate& operator-=(double days) { return *this = *this - days; }
    double operator-(const OleDate& other) const;

    // Equal status and value. Ordering follows the time line.
    bool operator==(const OleDate& other) const = default;
    std::partial_ordering operator<=>(const OleDate& other) const;

private:
    constexpr OleDate(double value, Status status) : value_(value), status_(status) {}

    double value_ = 0.0;
    Status status_ = Status::Valid;
};

} // namespace platform
