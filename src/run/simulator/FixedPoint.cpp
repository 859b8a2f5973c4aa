#include "run/simulator/FixedPoint.h"

#include <cstdlib>
#include <string>

std::string FormatFixedPoint(long value, long divisor)
{
    if (divisor == 0) {
        divisor = 1;
    }
    if (value % divisor == 0) {
        return std::to_string(value / divisor) + ".0";
    }
    std::string text = std::to_string(value / divisor) + ".";
    value %= divisor;
    divisor /= 10;
    while (value != 0 && divisor >= 10) {
        text += std::to_string(value / divisor);
        value %= divisor;
        divisor /= 10;
    }
    return text + "0";
}

long ParseFixedPoint(std::string_view text, long scale)
{
    long factor = 1;
    const std::size_t point = text.find('.');
    std::string_view digits = text;
    if (point != std::string_view::npos) {
        std::size_t end = text.size();
        while (end > point + 1 && text[end - 1] == '0') {
            --end;
        }
        for (std::size_t i = point + 1; i < end; ++i) {
            factor *= 10;
        }
        std::string joined(text.substr(0, point));
        joined += text.substr(point + 1, end - point - 1);
        return std::atol(joined.c_str()) * (scale / factor);
    }
    return std::atol(std::string(digits).c_str()) * scale;
}
