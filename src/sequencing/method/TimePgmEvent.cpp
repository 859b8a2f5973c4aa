#include "sequencing/method/TimePgmEvent.h"

#include <algorithm>
#include <limits>

#include "platform/base/FixedText.h"
#include "platform/base/Format.h"
#include "platform/base/NumberText.h"

void CTimePgmEvent::SetDefaultValues()
{
    Time = CTimePgmTime{};
    Event = 0;
    RampTime = CTimePgmSpan{};
    Duration = CTimePgmSpan{};
    szComment[0] = '\0';
    dAbsoluteStart = 0.0;
    dAbsoluteStop = 0.0;
    CollectionState = 0;
    bValid = 0;
}

void CTimePgmEvent::SetComment(std::string_view comment)
{
    std::size_t length = std::min(comment.size(), CommentSize - 1);
    // Step back over UTF-8 continuation bytes so that a cut never splits a character.
    if (length < comment.size()) {
        while (length > 0 && (static_cast<unsigned char>(comment[length]) & 0xC0) == 0x80)
            --length;
    }
    platform::CopyToField(szComment, comment.substr(0, length));
}

void CTimePgmEvent::Dump(std::string& buffer, LONG& remaining) const
{
    const auto append = [&](const std::string& text) {
        if (static_cast<LONG>(text.size()) > remaining)
            return false;
        buffer += text;
        remaining -= static_cast<LONG>(text.size());
        return true;
    };
    const std::string time = IsAbsoluteTime() ? platform::Format("Absolute Time: %10.2lf", Time.m_Value) : "Sequential";
    if (!append(time))
        return;
    append(platform::Format(" Duration %10.2lf Start, Stop: %10.2lf %10.2lf", Duration.m_Value, dAbsoluteStart,
                            dAbsoluteStop));
}

std::int16_t CVazTimePgmEvent::ClampLocation(LONG stored)
{
    if (stored > std::numeric_limits<std::int16_t>::max())
        return std::numeric_limits<std::int16_t>::max();
    if (stored < std::numeric_limits<std::int16_t>::min())
        return std::numeric_limits<std::int16_t>::min();
    return static_cast<std::int16_t>(stored);
}

void CVazTimePgmEvent::SetDefaultValues()
{
    CTimePgmEvent::SetDefaultValues();
    InjectionLocation = 0;
    BufferLocation = 0;
    PurgeLocation = 0;
    bSampleTblEntry = 1;
    bEmbeddedPause = 0;
    PauseDuration = CTimePgmSpan{0.0, 2};
}

void CVazTimePgmEvent::Dump(std::string& buffer, LONG& remaining) const
{
    std::string name;
    GetEventName(name);
    if (static_cast<LONG>(name.size()) + 1 >= remaining)
        return;
    buffer += name + " ";
    remaining -= static_cast<LONG>(name.size()) + 1;
    CTimePgmEvent::Dump(buffer, remaining);
}

namespace timepgmtext {
namespace {

// The text after the "=" that follows the name, or null when the name is absent.
const char* ValueOf(const std::string& text, std::string_view name)
{
    const std::size_t at = text.find(name);
    if (at == std::string::npos)
        return nullptr;
    const std::size_t equals = text.find('=', at + name.size());
    if (equals == std::string::npos)
        return text.c_str() + text.size();
    return text.c_str() + equals + 1;
}

} // namespace

double ReadDouble(const std::string& text, std::string_view name)
{
    const char* value = ValueOf(text, name);
    return value == nullptr ? 0.0 : platform::AtoF(value);
}

LONG ReadLong(const std::string& text, std::string_view name)
{
    const char* value = ValueOf(text, name);
    return value == nullptr ? 0 : platform::AtoL(value);
}

LONG ReadFlag(const std::string& text, std::string_view name)
{
    return ReadLong(text, name) != 0 ? TRUE : FALSE;
}

} // namespace timepgmtext
