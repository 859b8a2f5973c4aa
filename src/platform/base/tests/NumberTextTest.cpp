#include "platform/base/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "platform/base/Format.h"

namespace platform {
namespace {

TEST(NumberText, AtoIReadsLeadingDigitsLikeTheRunTime)
{
    struct Case {
        std::string_view text;
        LONG expected;
    };
    const Case cases[] = {
        {"42", 42},
        {"  \t\n-17xyz", -17},
        {"+8", 8},
        {"3001 Default", 3001},
        {"007", 7},
        {"0x1A", 0},
        {"", 0},
        {"abc", 0},
        {"- 5", 0},
        {"12.9", 12},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"-99999999999999999999999", -2147483647 - 1},
        {std::string_view("12\0" "34", 5), 12},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(AtoI(item.text), item.expected) << '"' << item.text << '"';
        EXPECT_EQ(AtoL(item.text), item.expected) << '"' << item.text << '"';
    }
}

TEST(NumberText, AtoIStopsAtTheEndOfTheView)
{
    const std::string text = "12345";
    EXPECT_EQ(AtoI(std::string_view(text).substr(0, 3)), 123);
}

TEST(NumberText, StrToLWithBaseAndEnd)
{
    struct Case {
        std::string_view text;
        int base;
        LONG expected;
        std::size_t end;
    };
    const Case cases[] = {
        {"  123abc", 10, 123, 5},
        {"-0x1A4 rest", 16, -0x1A4, 6},
        {"0X1A4", 0, 0x1A4, 5},
        {"0755", 0, 0755, 4},
        {"0", 0, 0, 1},
        {"089", 0, 0, 1}, // octal: the 0 alone, the 8 stops it
        {"0xg", 16, 0, 1}, // "0x" without a hex digit converts the 0 alone
        {"zz", 36, 35 * 36 + 35, 2},
        {"1010", 2, 10, 4},
        {"", 10, 0, 0},
        {"  +", 10, 0, 0},
        {"12", 1, 0, 0},
        {"12", 37, 0, 0},
        {"99999999999", 10, 2147483647, 11},
        {"-99999999999", 10, -2147483647 - 1, 12},
    };
    for (const Case& item : cases) {
        std::size_t end = 999;
        EXPECT_EQ(StrToL(item.text, &end, item.base), item.expected) << '"' << item.text << '"';
        EXPECT_EQ(end, item.end) << '"' << item.text << '"';
    }
    EXPECT_EQ(StrToL("77", nullptr, 8), 63);
}

TEST(NumberText, StrToULReadsTheThreadSwitch)
{
    // The launcher writes the parent thread as "%#8lX"; the child reads it back in base 0.
    const std::string written = Format("%#8lX", 0xBEEF1234u);
    std::size_t end = 0;
    EXPECT_EQ(StrToUL(written, &end, 0), 0xBEEF1234u);
    EXPECT_EQ(end, written.size());

    EXPECT_EQ(StrToUL("-1", &end, 10), 0xFFFFFFFFu);
    EXPECT_EQ(StrToUL("4294967295", &end, 10), 0xFFFFFFFFu);
    EXPECT_EQ(StrToUL("4294967296", &end, 10), 0xFFFFFFFFu);
    EXPECT_EQ(end, 10u);
    EXPECT_EQ(StrToUL("token", &end, 0), 0u);
    EXPECT_EQ(end, 0u);
}

TEST(NumberText, StrToDReadsTheLongestNumber)
{
    struct Case {
        std::string_view text;
        double expected;
        std::size_t end;
    };
    const Case cases[] = {
        {"3.25", 3.25, 4},
        {"  -1.5e3xyz", -1500.0, 8},
        {"1,5", 1.0, 1},
        {".5", 0.5, 2},
        {"5.", 5.0, 2},
        {"1e", 1.0, 1},
        {"1e+", 1.0, 1},
        {"0x10", 16.0, 4},
        {"abc", 0.0, 0},
        {"", 0.0, 0},
        {"-", 0.0, 0},
        {"1.25\t2.5", 1.25, 4},
    };
    for (const Case& item : cases) {
        std::size_t end = 999;
        EXPECT_EQ(StrToD(item.text, &end), item.expected) << '"' << item.text << '"';
        EXPECT_EQ(end, item.end) << '"' << item.text << '"';
        EXPECT_EQ(AtoF(item.text), item.expected) << '"' << item.text << '"';
    }
    EXPECT_TRUE(std::isinf(AtoF("1e999")));
    EXPECT_TRUE(std::isnan(AtoF("nan")));
    EXPECT_EQ(AtoF(std::string_view("2.5e1", 3)), 2.5); // the view ends before the exponent
}

TEST(NumberText, ScanDoubleSaysWhetherANumberWasRead)
{
    double value = -7.0;
    EXPECT_TRUE(ScanDouble(" 12.5 mm", value));
    EXPECT_EQ(value, 12.5);
    EXPECT_FALSE(ScanDouble("mm", value));
    EXPECT_EQ(value, 12.5);
    EXPECT_FALSE(ScanDouble("   ", value));
    EXPECT_TRUE(ScanDouble("-3", value));
    EXPECT_EQ(value, -3.0);
}

// Both directions: texts the suite writes and reads must not depend on the user's locale.
TEST(NumberText, PointIsTheDecimalSeparatorUnderACommaLocale)
{
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const char* candidates[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8"};
    const char* chosen = nullptr;
    for (const char* candidate : candidates) {
        if (std::setlocale(LC_ALL, candidate) != nullptr && std::localeconv()->decimal_point[0] == ',') {
            chosen = candidate;
            break;
        }
    }
    if (chosen == nullptr) {
        std::setlocale(LC_ALL, previous.c_str());
        GTEST_SKIP() << "no locale with a decimal comma is installed (locale -a); generating one is "
                        "not this test's business";
    }
    std::size_t end = 0;
    const double parsed = StrToD("1.5", &end);
    const double commaParsed = AtoF("2,75");
    double scanned = 0.0;
    const bool scannedOk = ScanDouble("3.125", scanned);
    const std::string written = Format("%.2f|%g|%e|%a", 1234.5, 0.25, 1.5, 1.5);
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(written, "1234.50|0.25|1.500000e+00|0x1.8p+0") << "under " << chosen;
    EXPECT_EQ(parsed, 1.5) << "under " << chosen;
    EXPECT_EQ(end, 3u);
    EXPECT_EQ(commaParsed, 2.0);
    EXPECT_TRUE(scannedOk);
    EXPECT_EQ(scanned, 3.125);
}

TEST(NumberText, FormattedDoublesReadBackExactly)
{
    const double values[] = {0.1, -1234.5678, 1e-300, 6.02214076e23, std::numeric_limits<double>::max()};
    for (const double value : values) {
        EXPECT_EQ(AtoF(Format("%.16e", value)), value) << value;
    }
}

} // namespace
} // namespace platform
