#include "system/toolbelt/sequence/DDXReal.h"

#include <cmath>
#include <limits>

#include "platform/base/Format.h"
#include "platform/base/NumberText.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

std::string DDX_RealToText(double value, int decimals)
{
    return platform::Format("%.*f", decimals, value);
}

std::string DDX_RealToText(double value, std::string_view format)
{
    return platform::Format(format, value);
}

bool DDX_TextToReal(std::string_view text, double& value)
{
    text = text.substr(0, DDXRealTextLimit);
    text = text.substr(0, text.find('\0'));

    std::size_t start = 0;
    while (start < text.size() && IsBlank(text[start])) {
        ++start;
    }
    const char first = start < text.size() ? text[start] : '\0';
    std::size_t used = 0;
    const double number = platform::StrToD(text.substr(start), &used);
    if (number == 0.0 && first != '0') {
        return false;
    }
    std::size_t rest = start + used;
    while (rest < text.size() && IsBlank(text[rest])) {
        ++rest;
    }
    if (rest != text.size()) {
        return false;
    }
    value = number;
    return true;
}

bool DDX_TextToReal(std::string_view text, float& value)
{
    double number = 0.0;
    if (!DDX_TextToReal(text, number)) {
        return false;
    }
    // A value beyond float's range becomes an infinity of its sign (the cast alone is undefined).
    if (std::isfinite(number) && std::fabs(number) > std::numeric_limits<float>::max()) {
        value = std::copysign(std::numeric_limits<float>::infinity(), static_cast<float>(number > 0 ? 1 : -1));
        return true;
    }
    value = static_cast<float>(number);
    return true;
}
