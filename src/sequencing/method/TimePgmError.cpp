#include "sequencing/method/TimePgmError.h"

#include <cmath>

#include "platform/base/Format.h"
#include "platform/base/StringTable.h"
#include "sequencing/method/MethodStrings.h"

CVazTimePgmError::CVazTimePgmError(tagWYNTIMEPGMERROR code, int firstIndex, int secondIndex, LONG eventId)
{
    CVazTimePgmError::SetDefaultValues();
    m_nCode = code;
    m_nFirstIndex = firstIndex;
    m_nSecondIndex = secondIndex;
    m_nEventId = eventId;
}

void CVazTimePgmError::SetDefaultValues()
{
    m_nCode = 0;
    m_nEventId = -1;
    m_nFirstIndex = 0;
    m_nSecondIndex = 0;
    m_nCount = 0;
    m_dFirstValue = 0.0;
    m_dSecondValue = 0.0;
}

void CVazTimePgmError::GetStringMessage(std::string& message) const
{
    const UINT resource = methodstrings::ErrorStringOf(m_nCode);
    const std::string pattern = resource != 0 ? platform::LoadString(resource).value_or("") : std::string();
    const std::string name =
        m_nEventId == 16 ? platform::LoadString(methodstrings::EndEventName).value_or("") : std::string();
    const std::string arguments[6] = {name,
                                      timepgmerror::IntegerText(m_nFirstIndex + 1),
                                      timepgmerror::IntegerText(m_nSecondIndex + 1),
                                      timepgmerror::IntegerText(m_nCount),
                                      timepgmerror::ValueText(m_dFirstValue),
                                      timepgmerror::ValueText(m_dSecondValue)};
    message = timepgmerror::FormatStrings(pattern, arguments, 6);
    message += platform::LoadString(methodstrings::ErrorClosing).value_or("");
}

int CVazTimePgmErrorList::AddError(tagWYNTIMEPGMERROR code, int firstIndex, LONG eventId, int secondIndex, int count)
{
    auto* error = new CVazTimePgmError(code, firstIndex, secondIndex, eventId);
    error->m_nCount = count;
    AddTail(error);
    return TRUE;
}

int CVazTimePgmErrorList::AddError(tagWYNTIMEPGMERROR code, int firstIndex, double firstValue, double secondValue)
{
    auto* error = new CVazTimePgmError(code, firstIndex, 0, -1);
    error->m_dFirstValue = firstValue;
    error->m_dSecondValue = secondValue;
    AddTail(error);
    return TRUE;
}

namespace timepgmerror {
namespace {

constexpr std::size_t IntegerLimit = 8;
constexpr std::size_t ValueLimit = 16;

std::string Overflow(std::size_t limit)
{
    return " " + std::string(limit - 1, '*');
}

} // namespace

std::string IntegerText(LONG value)
{
    std::string text = platform::Format("%ld", value);
    return text.size() > IntegerLimit ? Overflow(IntegerLimit) : text;
}

std::string ValueText(double value)
{
    if (!std::isfinite(value))
        return Overflow(ValueLimit);
    std::string text = platform::Format("%.2f", value);
    if (text.size() <= ValueLimit)
        return text;
    const std::size_t point = text.find('.');
    if (point != std::string::npos && point <= ValueLimit)
        return text.substr(0, ValueLimit);
    return Overflow(ValueLimit);
}

std::string FormatStrings(const std::string& pattern, const std::string* arguments, int count)
{
    std::string result;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const int index = pattern[i + 1] - '1';
            if (index < count)
                result += arguments[index];
            ++i;
            continue;
        }
        result += c;
    }
    return result;
}

} // namespace timepgmerror
