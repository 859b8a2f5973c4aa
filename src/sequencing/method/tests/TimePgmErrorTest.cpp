#include "sequencing/method/TimePgmError.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/StringTable.h"

namespace {

TEST(TimePgmError, MessagesFillTheArgumentsAndCloseWithTheClosingText)
{
    const std::string closing = platform::LoadString(3628).value();
    CVazTimePgmErrorList errors;
    errors.AddError(3, 4, 16, 6, 2);
    errors.AddError(13, 0, 12.5, -0.25);
    errors.AddError(30, 1, 16, 2, 3);

    const platform::StringTableRegistration templates(
        "TimePgmErrorTest", {{3602, "[%1|%2|%3|%4]"}, {3610, "[%1|%5|%6]"}});
    POSITION position = errors.GetHeadPosition();
    std::string message;
    errors.GetNext(position)->GetStringMessage(message);
    EXPECT_EQ(message, "[" + platform::LoadString(3521).value() + "|5|7|2]" + closing);
    errors.GetNext(position)->GetStringMessage(message);
    EXPECT_EQ(message, "[|12.50|-0.25]" + closing);
    errors.GetNext(position)->GetStringMessage(message);
    EXPECT_EQ(message, closing);

    CVazTimePgmErrorList copy(errors);
    EXPECT_EQ(copy.GetCount(), 3);
    EXPECT_NE(copy.GetHead(), errors.GetHead());
}

TEST(TimePgmError, EveryCodeHasItsOwnTemplate)
{
    for (int code = 1; code <= 29; ++code) {
        SCOPED_TRACE(code);
        CVazTimePgmError error(code, 0, 0, -1);
        std::string message;
        error.GetStringMessage(message);
        EXPECT_GT(message.size(), platform::LoadString(3628).value().size());
    }
}

TEST(TimePgmError, NumberTextsKeepTheirLimits)
{
    struct Case {
        double value;
        const char* text;
    };
    const Case values[] = {{0.5, "0.50"},
                           {-0.25, "-0.25"},
                           {1234567890123.0, "1234567890123.00"},
                           {12345678901234.0, "12345678901234.0"},
                           {1e20, " ***************"}};
    for (const Case& value : values)
        EXPECT_EQ(timepgmerror::ValueText(value.value), value.text);
    EXPECT_EQ(timepgmerror::IntegerText(-1234567), "-1234567");
    EXPECT_EQ(timepgmerror::IntegerText(123456789), " *******");
    const std::string arguments[2] = {"a", "b"};
    EXPECT_EQ(timepgmerror::FormatStrings("%2-%1-%3-%x-100%", arguments, 2), "b-a--%x-100%");
}

TEST(TimePgmError, DefaultsAndCopies)
{
    CVazTimePgmError error(5, 1, 2, 9);
    error.m_dFirstValue = 3.5;
    CVazTimePgmError copy = error;
    EXPECT_EQ(copy.m_nCode, 5);
    EXPECT_EQ(copy.m_nSecondIndex, 2);
    EXPECT_EQ(copy.m_dFirstValue, 3.5);
    copy.SetDefaultValues();
    EXPECT_EQ(copy.m_nCode, 0);
    EXPECT_EQ(copy.m_nEventId, -1);
    EXPECT_EQ(copy.m_dFirstValue, 0.0);
}

} // namespace
