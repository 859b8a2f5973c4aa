#include "system/toolbelt/sequence/DDXReal.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

TEST(DDXRealTest, ShownText)
{
    struct Case {
        double value;
        int decimals;
        const char* expected;
    };
    const std::vector<Case> cases = {
        // Exactly representable halves round to the even digit, as printf does.
        {2.5, 3, "2.500"}, {2.5, 0, "2"},        {3.5, 0, "4"},       {-0.125, 2, "-0.12"}, {0.375, 2, "0.38"},
        {1e6, 1, "1000000.0"}, {0.1, -1, "0.100000"}, {-0.0, 1, "-0.0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DDX_RealToText(c.value, c.decimals), c.expected) << c.value << " " << c.decimals;
    }
    EXPECT_EQ(DDX_RealToText(12.25, "%8.3f"), "  12.250");
    EXPECT_EQ(DDX_RealToText(1500.0, "%g s"), "1500 s");
    EXPECT_EQ(DDX_RealToText(0.5, "%e"), "5.000000e-01");
    // A format that does not fit one double shows its mistake instead of crashing.
    EXPECT_NE(DDX_RealToText(1.0, "%s").find("%!"), std::string::npos);
    EXPECT_NE(DDX_RealToText(1.0, "%f %f").find("%!f(missing)"), std::string::npos);
}

TEST(DDXRealTest, ReadingText)
{
    struct Case {
        const char* text;
        bool accepted;
        double value; // when accepted
    };
    const std::vector<Case> cases = {
        {" 12.25 ", true, 12.25},
        {"\t12.25\t", true, 12.25},
        {"1e3", true, 1000},
        {"0", true, 0},
        {"0.0", true, 0},
        {"0e5", true, 0},
        {"00", true, 0},
        {"-2.5", true, -2.5},
        {"+7", true, 7},
        {".5", true, 0.5},
        {"0x10", true, 16},
        {"", false, 0},
        {"   ", false, 0},
        {"abc", false, 0},
        {"12a", false, 0},
        {"12 13", false, 0},
        {"-0", false, 0},
        {"+0", false, 0},
        {".0", false, 0},
        {"0abc", false, 0},
        {"1,5", false, 0},       // C locale: a comma is not a decimal point
        {"\n5", true, 5},        // strtod skips every white space before the number
        {"5\n", false, 0},       // after it only blanks and tabs
    };
    for (const Case& c : cases) {
        double value = -99.0;
        EXPECT_EQ(DDX_TextToReal(c.text, value), c.accepted) << "'" << c.text << "'";
        EXPECT_EQ(value, c.accepted ? c.value : -99.0) << "'" << c.text << "'";
    }
}

TEST(DDXRealTest, OnlyTheFirst31CharactersAreRead)
{
    const std::string padded = std::string(29, ' ') + "42" + "junk";
    double value = 0;
    EXPECT_TRUE(DDX_TextToReal(padded, value));
    EXPECT_EQ(value, 42);
    const std::string cut = std::string(30, ' ') + "42";
    EXPECT_TRUE(DDX_TextToReal(cut, value));
    EXPECT_EQ(value, 4);
    EXPECT_TRUE(DDX_TextToReal(std::string("7\0garbage", 9), value));
    EXPECT_EQ(value, 7);
}

TEST(DDXRealTest, FloatStoresTheRoundedValue)
{
    float value = -1.0f;
    EXPECT_TRUE(DDX_TextToReal("0.1", value));
    EXPECT_EQ(value, 0.1f);
    EXPECT_FALSE(DDX_TextToReal("x", value));
    EXPECT_EQ(value, 0.1f);
    EXPECT_TRUE(DDX_TextToReal("1e39", value));
    EXPECT_TRUE(std::isinf(value));
}

TEST(DDXRealTest, ProcessLocaleDoesNotChangeTheTexts)
{
    const char* german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    if (german == nullptr) {
        german = std::setlocale(LC_NUMERIC, "C.UTF-8");
    }
    double value = 0;
    const bool read = DDX_TextToReal("2.75", value);
    const std::string shown = DDX_RealToText(2.75, 2);
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_TRUE(read);
    EXPECT_EQ(value, 2.75);
    EXPECT_EQ(shown, "2.75");
}

} // namespace
