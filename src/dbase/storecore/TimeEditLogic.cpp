#include "dbase/rowbase/Odbc.h" // first: it orders the ODBC and Windows type names
#include "dbase/storecore/TimeEditLogic.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/base/Format.h"

namespace storecore {
namespace {

// Days in a year's months by the field's rule: February has 29 in every year divisible by 4.
constexpr std::array<int, 12> MonthLengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// Four years of that rule, in days: the calendar repeats after them.
constexpr std::int64_t DaysPerFourYears = 4 * 365 + 1;

int MonthLength(int month, std::int64_t year)
{
    if (month == 2 && year % 4 == 0)
        return 29;
    return MonthLengths[static_cast<std::size_t>(month - 1)];
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsSeparator(std::string_view text, std::size_t index)
{
    return index < text.size() && (text[index] == '/' || text[index] == '-');
}

// The integer the text starts with at `index`, as the C run-time's atoi reads it (leading
// blanks, a sign, digits; 0 without digits), held at the int range instead of overflowing.
int LeadingInteger(std::string_view text, std::size_t index)
{
    while (index < text.size() && (text[index] == ' ' || (text[index] >= '\t' && text[index] <= '\r')))
        ++index;
    bool negative = false;
    if (index < text.size() && (text[index] == '+' || text[index] == '-')) {
        negative = text[index] == '-';
        ++index;
    }
    std::int64_t value = 0;
    for (; index < text.size() && IsDigit(text[index]); ++index)
        value = std::min<std::int64_t>(value * 10 + (text[index] - '0'), std::int64_t{INT_MAX} + 1);
    if (negative)
        value = -value;
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

std::size_t SkipDigits(std::string_view text, std::size_t index)
{
    while (index < text.size() && IsDigit(text[index]))
        ++index;
    return index;
}

struct ParsedDate {
    std::array<int, 3> positions{0, -1, -1};
    std::optional<platform::Time32> time; // set when the text is a valid date
};

ParsedDate ParseDate(std::string_view text)
{
    ParsedDate parsed;
    const int month = LeadingInteger(text, 0);
    std::size_t index = SkipDigits(text, 0);
    if (!IsSeparator(text, index))
        return parsed;
    parsed.positions[1] = static_cast<int>(index + 1);

    const int day = LeadingInteger(text, index + 1);
    index = SkipDigits(text, index + 1);
    if (!IsSeparator(text, index))
        return parsed;
    parsed.positions[2] = static_cast<int>(index + 1);

    // Whatever follows the year does not count.
    const int year = LeadingInteger(text, index + 1);
    if (month < 1 || month > 12 || year < TimeEditLogic::FirstYear || day < 1 || day > MonthLength(month, year))
        return parsed;
    // Beyond the years the time value holds, the date is as invalid as any other.
    parsed.time = platform::Time32::FromLocal(year, month, day, 0, 0, 0);
    return parsed;
}

std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor)
{
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

// Moves a date by whole days in the field's calendar.
void StepDays(std::int64_t& year, int& month, std::int64_t& day, std::int64_t delta)
{
    // Whole four-year spans move the year alone; what remains is under four years of days.
    year += 4 * (delta / DaysPerFourYears);
    day += delta % DaysPerFourYears;
    while (day < 1) {
        if (--month < 1) {
            month = 12;
            --year;
        }
        day += MonthLength(month, year);
    }
    while (day > MonthLength(month, year)) {
        day -= MonthLength(month, year);
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
}

EDITDATE PartAtCaret(const std::array<int, 3>& positions, int caret)
{
    if (caret >= positions[2])
        return EDITDATE_YEAR;
    if (caret >= positions[1])
        return EDITDATE_DAY;
    return EDITDATE_MONTH;
}

} // namespace

TimeEditLogic::TimeEditLogic(Clock clock) : m_clock(std::move(clock))
{
    if (!m_clock)
        m_clock = &platform::Time32::GetCurrentTime;
}

std::string TimeEditLogic::FormatDate(int month, int day, int year)
{
    return platform::Format("%d/%d/%d", month, day, year);
}

int TimeEditLogic::DatePositions(int* positions, platform::Time32& time) const
{
    const ParsedDate parsed = ParseDate(m_text);
    if (positions != nullptr)
        std::copy(parsed.positions.begin(), parsed.positions.end(), positions);
    if (!parsed.time)
        return 0;
    time = *parsed.time;
    return 1;
}

int TimeEditLogic::GetEditTime(platform::Time32& time) const
{
    int positions[3];
    return DatePositions(positions, time);
}

int TimeEditLogic::GetEditTime(tagTIMESTAMP_STRUCT& timestamp) const
{
    platform::Time32 time;
    if (GetEditTime(time) == 0)
        return 0;
    const std::optional<std::tm> parts = time.GetLocalTm();
    if (!parts)
        return 0;
    timestamp.year = static_cast<SQLSMALLINT>(parts->tm_year + 1900);
    timestamp.month = static_cast<SQLUSMALLINT>(parts->tm_mon + 1);
    timestamp.day = static_cast<SQLUSMALLINT>(parts->tm_mday);
    timestamp.hour = static_cast<SQLUSMALLINT>(parts->tm_hour);
    timestamp.minute = static_cast<SQLUSMALLINT>(parts->tm_min);
    timestamp.second = static_cast<SQLUSMALLINT>(parts->tm_sec);
    timestamp.fraction = 0;
    return 1;
}

platform::Time32 TimeEditLogic::CalcNewDeltaTime(platform::Time32 time, EDITDATE part, LONG delta)
{
    const std::optional<std::tm> parts = time.GetLocalTm();
    if (!parts)
        return time;
    std::int64_t year = parts->tm_year + 1900;
    int month = parts->tm_mon + 1;
    std::int64_t day = parts->tm_mday;
    switch (part) {
    case EDITDATE_MONTH: {
        // Months counted from ten years back, so that stepping back carries into the year.
        const std::int64_t months = std::int64_t{delta} + month + 119;
        year += FloorDiv(months, 12) - 10;
        month = static_cast<int>(months - FloorDiv(months, 12) * 12) + 1;
        break;
    }
    case EDITDATE_DAY:
        StepDays(year, month, day, delta);
        break;
    case EDITDATE_YEAR:
        year += delta;
        break;
    }
    year = std::clamp<std::int64_t>(year, FirstYear, LastSteppedYear);
    // A day the month lacks runs into the next month here.
    const std::optional<platform::Time32> stepped =
        platform::Time32::FromLocal(static_cast<int>(year), month, static_cast<int>(day), 0, 0, 0);
    return stepped ? *stepped : time;
}

void TimeEditLogic::AdjustEditTime(LONG delta)
{
    const ParsedDate parsed = ParseDate(m_text);
    platform::Time32 date;
    EDITDATE part = EDITDATE_DAY;
    if (parsed.time) {
        part = PartAtCaret(parsed.positions, m_caret);
        date = CalcNewDeltaTime(*parsed.time, part, delta);
    } else {
        // Nothing to step from: the field starts over at today.
        date = m_clock();
    }
    m_text = FormatDate(date.GetMonth(), date.GetDay(), date.GetYear());
    const ParsedDate rewritten = ParseDate(m_text);
    m_caret = std::max(rewritten.positions[part], 0);
}

std::string TimeEditLogic::GetCurrentDate() const
{
    const platform::Time32 now = m_clock();
    return FormatDate(now.GetMonth(), now.GetDay(), now.GetYear());
}

void TimeEditLogic::SetCurrentDate()
{
    m_text = GetCurrentDate();
}

bool TimeEditLogic::AcceptsChar(UINT character)
{
    return (character >= '0' && character <= '9') || character == '/' || character == '-' || character == Backspace;
}

BOOL TimeEditLogic::OnKeyDown(UINT key)
{
    if (key == KeyDown) {
        AdjustEditTime(1);
        return TRUE;
    }
    if (key == KeyUp) {
        AdjustEditTime(-1);
        return TRUE;
    }
    return FALSE;
}

} // namespace storecore
