#include "dbase/rowbase/SqlLiterals.h"

#include <algorithm>

#include "platform/base/Format.h"

namespace {

constexpr std::size_t quotedLimit = 383;

// Bytes of the UTF-8 character that starts with `lead` (1 for a stray continuation byte).
std::size_t Utf8Length(unsigned char lead)
{
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    if (lead >= 0xE0)
        return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

tagTIMESTAMP_STRUCT WithoutFraction(tagTIMESTAMP_STRUCT value)
{
    value.fraction = 0;
    return value;
}

// The start of a date range as the engine takes it (DbDialect::earliestYear).
tagTIMESTAMP_STRUCT RangeStart(const DbDialect& dialect, const tagTIMESTAMP_STRUCT& from)
{
    const bool cleared = from.year == 0 && from.month == 0 && from.day == 0;
    if (!cleared || dialect.earliestYear <= 0)
        return from;
    tagTIMESTAMP_STRUCT earliest = {};
    earliest.year = static_cast<SQLSMALLINT>(dialect.earliestYear);
    earliest.month = 1;
    earliest.day = 1;
    return earliest;
}

} // namespace

std::string DoubleQuote(std::string_view text)
{
    std::string result;
    std::size_t at = 0;
    while (at < text.size() && result.size() < quotedLimit) {
        if (text[at] == '\'') {
            result += "''";
            ++at;
            continue;
        }
        std::size_t length = std::min(Utf8Length(static_cast<unsigned char>(text[at])), text.size() - at);
        result.append(text, at, length);
        at += length;
    }
    return result;
}

SqlText SqlShortValue(std::int16_t value)
{
    SqlText piece;
    piece.AppendValue(platform::Format("%d", value), value);
    return piece;
}

SqlText SqlLongValue(std::int32_t value)
{
    SqlText piece;
    piece.AppendValue(platform::Format("%ld", value), value);
    return piece;
}

SqlText SqlFloatValue(float value)
{
    SqlText piece;
    piece.AppendValue(platform::Format("%.8e", value), value);
    return piece;
}

SqlText SqlDoubleValue(double value)
{
    SqlText piece;
    piece.AppendValue(platform::Format("%.16e", value), value);
    return piece;
}

SqlText SqlTextValue(std::string_view text)
{
    SqlText piece;
    piece.AppendValue("'" + DoubleQuote(text) + "'", std::string(text));
    return piece;
}

SqlText SqlDateTimeValue(const DbDialect& dialect, const tagTIMESTAMP_STRUCT& value)
{
    SqlText piece;
    piece.AppendValue(dialect.DateTimeLiteral(value), WithoutFraction(value));
    return piece;
}

SqlText SqlFilter(std::string_view name, std::int16_t value)
{
    return std::string(name) + " = " + SqlShortValue(value);
}

SqlText SqlFilter(std::string_view name, std::int32_t value)
{
    return std::string(name) + " = " + SqlLongValue(value);
}

SqlText SqlFilter(std::string_view name, float value)
{
    SqlText piece(std::string(name) + " = ");
    piece.AppendValue(platform::Format("%f", value), value);
    return piece;
}

SqlText SqlFilter(std::string_view name, double value)
{
    SqlText piece(std::string(name) + " = ");
    piece.AppendValue(platform::Format("%f", value), value);
    return piece;
}

SqlText SqlFilter(std::string_view name, const char* text)
{
    return std::string(name) + " = " + SqlTextValue(text == nullptr ? "" : text);
}

SqlText SqlFilter(const DbDialect& dialect, std::string_view name, const tagTIMESTAMP_STRUCT& from,
                  const tagTIMESTAMP_STRUCT& to)
{
    SqlText piece(std::string(name) + " >= ");
    piece += SqlDateTimeValue(dialect, RangeStart(dialect, from));
    piece += " AND " + std::string(name) + " <= ";
    piece += SqlDateTimeValue(dialect, to);
    return piece;
}
