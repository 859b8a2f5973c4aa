#include "platform/base/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <locale>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

namespace platform {
namespace {

TEST(Format, HexadecimalWithPrefixInAField)
{
    EXPECT_EQ(Format("%#8lX", 0x1A4), "   0X1A4");
    EXPECT_EQ(Format(" /%s %#8lX", "Vedirazo", DWORD{0x1A4}), " /Vedirazo    0X1A4");
    EXPECT_EQ(Format(" /%s %#lX", "token", DWORD{0xC001}), " /token 0XC001");
    EXPECT_EQ(Format("%#x|%#o", 0u, 0u), "0|0"); // C prints no prefix for zero
    EXPECT_EQ(Format("%#010x", 255u), "0x000000ff");
}

TEST(Format, LongIsThirtyTwoBits)
{
    struct Case {
        const char* format;
        FormatArg argument;
        const char* expected;
    };
    const Case cases[] = {
        {"%ld", DWORD{0xFFFFFFFF}, "-1"},
        {"%d", DWORD{0xFFFFFFFF}, "-1"},
        {"%lu", -1, "4294967295"},
        {"%lx", std::int64_t{-1}, "ffffffff"},
        {"%lX", std::uint64_t{0x123456789ABCDEF0}, "9ABCDEF0"},
        {"%ld", std::int64_t{0x100000005}, "5"},
        {"%lo", -1, "37777777777"},
        {"%hd", 0x18000, "-32768"},
        {"%hu", -1, "65535"},
        {"%hhd", 0xFF, "-1"},
        {"%I64d", std::uint64_t{0xFFFFFFFFFFFFFFFF}, "-1"},
        {"%lld", std::int64_t{-9000000000}, "-9000000000"},
        {"%llu", std::int64_t{-1}, "18446744073709551615"},
        {"%I64X", std::uint64_t{0x123456789ABCDEF0}, "123456789ABCDEF0"},
        {"%I32d", std::int64_t{0x1FFFFFFFF}, "-1"},
        {"%zu", std::size_t{5000000000}, "5000000000"},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(FormatArgs(item.format, {&item.argument, 1}), item.expected) << item.format;
    }
}

TEST(Format, CConversionsAsTheRunTimePrintsThem)
{
    EXPECT_EQ(Format("%ld %s", 3001, "Default"), "3001 Default");
    EXPECT_EQ(Format("Version: %ld.%ld  [build %ld]", 2, 1, 37), "Version: 2.1  [build 37]");
    EXPECT_EQ(Format("%ld %%", 42), "42 %");
    EXPECT_EQ(Format("%5d|%-5d|%05d|%+d|% d", 42, 42, 42, 42, 42), "   42|42   |00042|+42| 42");
    EXPECT_EQ(Format("%.3d|%.0d|%5.0d|%+.0d|%#.0o|", 7, 0, 0, 0, 0), "007||     |+|0|");
    EXPECT_EQ(Format("%+u|% x|%+o|%#d|%+X", 26, 26, 26, 26, 26), "26|1a|32|26|1A"); // sign flags only for signed
    EXPECT_EQ(Format("%*d|%-*d|%.*f", 4, 1, 3, 2, 2, 3.14159), "   1|2  |3.14");
    EXPECT_EQ(Format("%*d|", -4, 1), "1   |"); // a negative width argument means left alignment
    EXPECT_EQ(Format("%f|%lf|%.2f|%8.3f", 1.5, 2.25, 2.675, -3.14159), "1.500000|2.250000|2.67|  -3.142");
    EXPECT_EQ(Format("%e|%E|%.16e", 12345.678, 0.0, 0.1),
              "1.234568e+04|0.000000E+00|1.0000000000000001e-01");
    EXPECT_EQ(Format("%g|%g|%g|%.7g|%G", 0.0001, 1e-5, 123456789.0, 3.14159265, 1e-10),
              "0.0001|1e-05|1.23457e+08|3.141593|1E-10");
    EXPECT_EQ(Format("%5.2f", 12.25f), "12.25"); // floats widen to double
    EXPECT_EQ(Format("%a|%.1A", 1.5, -0.75), "0x1.8p+0|-0X1.8P-1");
    EXPECT_EQ(Format("%c%c%4c|%-3c|", 'A', 98, 'z', 'x'), "Ab   z|x  |");
    EXPECT_EQ(Format("%6i %4c %3.0f %9.2f %6s %4s", 12, 'G', 99.6, 1234.567, "OK", "-"),
              "    12    G 100   1234.57     OK    -");
}

TEST(Format, TextArguments)
{
    const std::string name = "Allele";
    const std::string_view view = "Dye";
    const char buffer[16] = "Plate";
    const char* nothing = nullptr;
    EXPECT_EQ(Format("%s/%s/%s/%s", name, view, buffer, nothing), "Allele/Dye/Plate/(null)");
    EXPECT_EQ(Format("[%8s][%-8s][%.3s][%8.2s]", "abc", "abc", "abcdef", "abcdef"),
              "[     abc][abc     ][abc][      ab]");
    EXPECT_EQ(Format("%S|%ls", "wide", "too"), "wide|too");
    EXPECT_EQ(Format("%s", "\xC3\xA4"), "\xC3\xA4"); // bytes pass through unchanged
    EXPECT_EQ(Format("%lc|%C", 0xE4, 0x20AC), "\xC3\xA4|\xE2\x82\xAC");
}

TEST(Format, PointerAsSixteenHexDigits)
{
    const auto* pointer = reinterpret_cast<const void*>(std::uintptr_t{0x12FF7C});
    EXPECT_EQ(Format("%p", pointer), "000000000012FF7C");
    EXPECT_EQ(Format("%p", nullptr), "0000000000000000");
    EXPECT_EQ(Format("[%20p]", pointer), "[    000000000012FF7C]");
}

TEST(Format, RuntimeArgumentListFillsATemplate)
{
    const std::string fields[] = {"disk full", "C:"};
    std::vector<FormatArg> args;
    for (const std::string& field : fields) {
        args.emplace_back(field);
    }
    args.emplace_back(20003);
    args.emplace_back(0.5);
    EXPECT_EQ(FormatArgs("Error: %s %s [%u] %.1f", args), "Error: disk full C: [20003] 0.5");
    EXPECT_EQ(FormatArgs("no conversions, 100%%", {}), "no conversions, 100%");
}

TEST(Format, MistakesInTheFormatBecomeMarkers)
{
    struct Case {
        std::string_view format;
        std::vector<FormatArg> args;
        const char* expected;
    };
    const std::string text = "abc";
    const Case cases[] = {
        {"Error: %s %s", {"a"}, "Error: a %!s(missing)"},
        {"%d", {}, "%!d(missing)"},
        {"%d|%s", {text, 5}, "%!d(text=abc)|%!s(int=5)"},
        {"%f", {7u}, "%!f(unsigned=7)"},
        {"%s", {1.5}, "%!s(double=1.5)"},
        {"%c", {"x"}, "%!c(text=x)"},
        {"%q %d", {5}, "%!q(bad conversion) 5"},
        {"%n|%d", {nullptr, 5}, "%!n(not supported)|5"},
        {"%999999d", {5}, "%!d(bad width)"},
        {"%.999999f", {1.0}, "%!f(bad width)"},
        {"%*d", {"x", 5}, "%!d(text=x for *)"},
        {"abc%", {}, "abc%!(incomplete)"},
        {"abc%-08l", {1}, "abc%!(incomplete)"},
        {"%d", {1, 2, 3}, "1"}, // surplus arguments are ignored, as in C
    };
    for (const Case& item : cases) {
        EXPECT_EQ(FormatArgs(item.format, item.args), item.expected) << item.format;
    }
}

// Where the C standard fixes the output, the Windows run-time and the C library agree, so the C
// library's snprintf is the reference for every combination of flags, width and precision.
TEST(Format, MatchesTheCLibraryForEveryFlagCombination)
{
    const std::string_view allFlags = "-+ #0";
    const char* widths[] = {"", "1", "8"};
    const char* precisions[] = {"", ".0", ".3"};
    const int integers[] = {0, 1, -1, 42, -2147483647 - 1};
    const double doubles[] = {0.0, -1.5, 123456.789, 1e-7, 1e22, 9.9999996, 0.0001, -HUGE_VAL};
    int mismatches = 0;
    for (unsigned mask = 0; mask < 32; ++mask) {
        std::string flags;
        for (std::size_t bit = 0; bit < allFlags.size(); ++bit) {
            if ((mask & (1u << bit)) != 0) {
                flags.push_back(allFlags[bit]);
            }
        }
        for (const char* width : widths) {
            for (const char* precision : precisions) {
                const std::string prefix = "%" + flags + width + precision;
                auto check = [&](const std::string& format, const std::string& actual, const char* expected) {
                    if (actual != expected && ++mismatches <= 10) {
                        ADD_FAILURE() << format << ": \"" << actual << "\" instead of \"" << expected << '"';
                    }
                };
                char expected[512];
                for (const char conversion : std::string_view("diuoxX")) {
                    const std::string format = prefix + conversion;
                    for (const int value : integers) {
                        std::snprintf(expected, sizeof expected, format.c_str(), value);
                        check(format, Format(format, value), expected);
                    }
                }
                for (const char conversion : std::string_view("eEfFgG")) {
                    const std::string format = prefix + conversion;
                    for (const double value : doubles) {
                        std::snprintf(expected, sizeof expected, format.c_str(), value);
                        check(format, Format(format, value), expected);
                    }
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// Writes numbers with a point whatever the process and C++ global locales say.
class CommaDecimal : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(Format, NumbersIgnoreTheGlobalCppLocale)
{
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    const std::string text = Format("%.2f|%d|%g|%e", 1234.5, 1234567, 0.25, 1.5);
    std::locale::global(previous);
    EXPECT_EQ(text, "1234.50|1234567|0.25|1.500000e+00");
}

} // namespace
} // namespace platform
