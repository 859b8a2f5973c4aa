#include "platform/base/Utf.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Utf, RoundTripsTextOutsideTheBasicPlane)
{
    const std::string text = "Allel \xC3\xA4 \xE2\x82\xAC \xF0\x9F\xA7\xAC"; // a-umlaut, euro, a DNA emoji
    const std::u16string wide = Utf8ToUtf16(text);
    EXPECT_EQ(wide, u"Allel \u00E4 \u20AC \U0001F9EC");
    EXPECT_EQ(Utf16ToUtf8(wide), text);
}

TEST(Utf, DamagedInputBecomesReplacementCharacters)
{
    EXPECT_EQ(Utf8ToUtf16("A\xFF" "B"), u"A\uFFFDB");
    EXPECT_EQ(Utf16ToUtf8(std::u16string(u"A") + char16_t(0xD800) + u"B"), "A\xEF\xBF\xBD" "B");
    EXPECT_FALSE(IsValidUtf8("\xC3"));
    EXPECT_TRUE(IsValidUtf8("plain"));
}

} // namespace
} // namespace platform
