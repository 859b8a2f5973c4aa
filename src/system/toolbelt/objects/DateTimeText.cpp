#include "system/toolbelt/objects/DateTimeText.h"

#include <clocale>
#include <limits>
#include <langinfo.h>
#include <locale.h>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/FixedText.h"

namespace {

// The size of the buffer the format is built in before a time is formatted with it.
constexpr int FormatBufferSize = 59;
constexpr std::size_t ShortestFormat = 14;
// The locale's separators are read into buffers of three bytes.
constexpr std::size_t MaxSeparatorLength = 2;

// One conversion or literal run of a C library date or time format.
struct FormatPiece {
    char field = 0;      // the conversion character, 0 for literal text
    std::string literal; // the text of a literal run
};

// Splits a glibc format into conversions and literal runs, expanding the composite conversions
// and dropping flags ("%-d") and the E and O modifiers.
std::vector<FormatPiece> SplitFormat(std::string_view format)
{
    std::vector<FormatPiece> pieces;
    auto addLiteral = [&pieces](char c) {
        if (pieces.empty() || pieces.back().field != 0) {
            pieces.push_back(FormatPiece{});
        }
        pieces.back().literal.push_back(c);
    };
    for (std::size_t at = 0; at < format.size(); ++at) {
        if (format[at] != '%') {
            addLiteral(format[at]);
            continue;
        }
        ++at;
        while (at < format.size() && std::string_view("-_0^#EO").find(format[at]) != std::string_view::npos) {
            ++at;
        }
        if (at >= format.size()) {
            break;
        }
        const char field = format[at];
        std::string_view composite;
        switch (field) {
        case 'D': composite = "%m/%d/%y"; break;
        case 'F': composite = "%Y-%m-%d"; break;
        case 'T': composite = "%H:%M:%S"; break;
        case 'R': composite = "%H:%M"; break;
        case 'r': composite = "%I:%M:%S %p"; break;
        case '%': addLiteral('%'); continue;
        default: break;
        }
        if (!composite.empty()) {
            for (FormatPiece& piece : SplitFormat(composite)) {
                if (piece.field == 0) {
                    for (char c : piece.literal) {
                        addLiteral(c);
                    }
                } else {
                    pieces.push_back(std::move(piece));
                }
            }
        } else {
            pieces.push_back(FormatPiece{field, {}});
        }
    }
    return pieces;
}

char DateFieldKind(char field)
{
    switch (field) {
    case 'd':
    case 'e': return 'd';
    case 'm':
    case 'b':
    case 'B':
    case 'h': return 'm';
    case 'y':
    case 'Y': return 'y';
    default: return 0;
    }
}

// The literal text between the first two fields of the given kinds, when it can serve as a
// separator.
std::optional<std::string> SeparatorAfterFirstField(const std::vector<FormatPiece>& pieces, bool (*isField)(char))
{
    for (std::size_t i = 0; i + 2 < pieces.size(); ++i) {
        if (pieces[i].field != 0 && isField(pieces[i].field)) {
            const FormatPiece& between = pieces[i + 1];
            if (between.field != 0 || !isField(pieces[i + 2].field)) {
                return std::nullopt;
            }
            if (between.literal.size() > MaxSeparatorLength || between.literal.find('%') != std::string::npos) {
                return std::nullopt;
            }
            return between.literal;
        }
    }
    return std::nullopt;
}

bool IsDateField(char field) { return DateFieldKind(field) != 0; }
bool IsTimeField(char field) { return field == 'H' || field == 'I' || field == 'k' || field == 'l' || field == 'M'; }

std::optional<char> DateOrder(const std::vector<FormatPiece>& pieces)
{
    std::string order;
    for (const FormatPiece& piece : pieces) {
        if (const char kind = DateFieldKind(piece.field); kind != 0) {
            order.push_back(kind);
        }
    }
    if (order == "mdy") {
        return '0';
    }
    if (order == "dmy") {
        return '1';
    }
    if (order == "ymd") {
        return '2';
    }
    return std::nullopt;
}

std::string LocaleFormat()
{
    return CVazDateTime::MakeFormat(CVazDateTime::QueryLocale()).substr(0, FormatBufferSize - 1);
}

// Parts that no valid date has (a year beyond int, say) make an invalid date.
platform::OleDate FromParts(long long year, int month, int day, int hour, int minute, int second)
{
    if (year < 0 || year > 9999) {
        return platform::OleDate::FromValue(std::numeric_limits<double>::quiet_NaN());
    }
    return platform::OleDate::FromParts(static_cast<int>(year), month, day, hour, minute, second);
}

} // namespace

CVazDateTime::LocaleSettings CVazDateTime::QueryLocale()
{
    LocaleSettings settings;
    const locale_t locale = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) {
        return settings;
    }
    const std::vector<FormatPiece> date = SplitFormat(nl_langinfo_l(D_FMT, locale));
    const std::vector<FormatPiece> time = SplitFormat(nl_langinfo_l(T_FMT, locale));
    freelocale(locale);
    settings.dateOrder = DateOrder(date);
    settings.dateSeparator = SeparatorAfterFirstField(date, IsDateField);
    settings.timeSeparator = SeparatorAfterFirstField(time, IsTimeField);
    return settings;
}

std::string CVazDateTime::MakeFormat(const LocaleSettings& settings)
{
    const std::string dateSeparator = settings.dateSeparator.value_or("/");
    const std::string timeSeparator = settings.timeSeparator.value_or(":");
    const char* fields = "mdy";
    switch (settings.dateOrder.value_or('0')) {
    case '1': fields = "dmy"; break;
    case '2': fields = "ymd"; break;
    default: break;
    }
    std::string format;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            format += dateSeparator;
        }
        format += '%';
        format += fields[i];
    }
    format += " %H" + timeSeparator + "%M" + timeSeparator + "%S";
    if (format.size() < ShortestFormat) {
        return FallbackFormat;
    }
    return format;
}

std::string CVazDateTime::DateTimeFormatString()
{
    return LocaleFormat();
}

char* CVazDateTime::DateTimeFormatString(char* buffer, int size)
{
    if (buffer == nullptr) {
        return nullptr;
    }
    if (size <= 0) {
        return buffer;
    }
    if (size < MinFormatBufferSize) {
        buffer[0] = '\0';
        return buffer;
    }
    platform::CopyToField(buffer, static_cast<std::size_t>(size), LocaleFormat());
    return buffer;
}

std::string CVazDateTime::DateTimeFormat()
{
    return platform::Time32::GetCurrentTime().Format(LocaleFormat().c_str());
}

std::string CVazDateTime::DateTimeFormat(const SYSTEMTIME& time)
{
    return FromParts(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond)
        .Format(LocaleFormat().c_str());
}

std::string CVazDateTime::DateTimeFormat(platform::Time32 time)
{
    return time.Format(LocaleFormat().c_str());
}

std::string CVazDateTime::DateTimeFormat(const platform::OleDate& date)
{
    return date.Format(LocaleFormat().c_str());
}

std::string CVazDateTime::DateTimeFormat(std::int32_t time)
{
    return platform::Time32::FromStored32(time).Format(LocaleFormat().c_str());
}

std::string CVazDateTime::DateTimeFormat(const std::tm& time)
{
    return FromParts(static_cast<long long>(time.tm_year) + 1900, time.tm_mon + 1, time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec)
        .Format(LocaleFormat().c_str());
}
