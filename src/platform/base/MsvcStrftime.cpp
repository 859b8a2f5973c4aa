#include "platform/base/MsvcStrftime.h"

#include <clocale>
#include <string_view>

#include <locale.h>

namespace platform {

namespace {

locale_t CLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// One conversion through the C library in the "C" locale.
void AppendLibrary(std::string& out, const std::string& conversion, const std::tm& time)
{
    char buffer[256];
    const locale_t locale = CLocale();
    const std::size_t length = locale != static_cast<locale_t>(nullptr)
                                   ? strftime_l(buffer, sizeof buffer, conversion.c_str(), &time, locale)
                                   : std::strftime(buffer, sizeof buffer, conversion.c_str(), &time);
    out.append(buffer, length);
}

// The original took the zone name from the zone settings by the structure's daylight flag; a
// structure that localtime_r filled knows its own name, which is the same thing here.
void AppendZoneName(std::string& out, const std::tm& time)
{
    if (time.tm_zone != nullptr && *time.tm_zone != '\0') {
        out += time.tm_zone;
        return;
    }
    std::tm normalized = time;
    if (normalized.tm_isdst < 0) {
        mktime(&normalized);
    }
    if (normalized.tm_zone != nullptr && *normalized.tm_zone != '\0') {
        out += normalized.tm_zone;
        return;
    }
    tzset();
    out += tzname[normalized.tm_isdst > 0 ? 1 : 0];
}

void AppendFormatted(std::string& out, std::string_view format, const std::tm& time);

// One conversion written the original's way; false when the C library's own text is right.
bool AppendMsvc(std::string& out, char conversion, bool alternate, const std::tm& time)
{
    switch (conversion) {
    case 'c':
        AppendFormatted(out, alternate ? "%A, %B %d, %Y %H:%M:%S" : "%m/%d/%y %H:%M:%S", time);
        return true;
    case 'x':
        AppendFormatted(out, alternate ? "%A, %B %d, %Y" : "%m/%d/%y", time);
        return true;
    case 'X':
        AppendFormatted(out, "%H:%M:%S", time);
        return true;
    case 'z':
    case 'Z':
        AppendZoneName(out, time);
        return true;
    case 'd':
    case 'H':
    case 'I':
    case 'j':
    case 'm':
    case 'M':
    case 'S':
    case 'U':
    case 'w':
    case 'W':
    case 'y':
    case 'Y':
        // "#" removes leading zeros; the C library spells that "-".
        AppendLibrary(out, std::string(alternate ? "%-" : "%") + conversion, time);
        return true;
    default:
        return false;
    }
}

bool IsLibraryModifier(char c)
{
    return c == '_' || c == '-' || c == '0' || c == '^' || c == '#' || c == 'E' || c == 'O' || (c >= '1' && c <= '9');
}

void AppendFormatted(std::string& out, std::string_view format, const std::tm& time)
{
    std::size_t i = 0;
    while (i < format.size()) {
        const std::size_t percent = format.find('%', i);
        if (percent == std::string_view::npos) {
            out.append(format.substr(i));
            return;
        }
        out.append(format.substr(i, percent - i));
        std::size_t end = percent + 1;
        while (end < format.size() && IsLibraryModifier(format[end])) {
            ++end;
        }
        if (end >= format.size()) {
            // A conversion cut off by the end of the format is kept as written.
            out.append(format.substr(percent));
            return;
        }
        const std::string_view modifiers = format.substr(percent + 1, end - percent - 1);
        const char conversion = format[end];
        const bool msvcForm = modifiers.empty() || modifiers == "#";
        if (!msvcForm || !AppendMsvc(out, conversion, modifiers == "#", time)) {
            // The "#" flag means something else to the C library; the original ignored it here.
            const std::string_view passed = modifiers == "#" ? std::string_view() : modifiers;
            AppendLibrary(out, "%" + std::string(passed) + conversion, time);
        }
        i = end + 1;
    }
}

} // namespace

std::string MsvcStrftime(const char* format, const std::tm& time)
{
    std::string out;
    if (format != nullptr) {
        AppendFormatted(out, format, time);
    }
    return out;
}

} // namespace platform
