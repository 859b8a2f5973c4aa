#include "platform/base/FixedText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace platform {
namespace {

TEST(FixedText, CopyToFieldCutsTerminatesAndClearsTheRest)
{
    struct Case {
        std::string_view text;
        std::size_t copied;
        const char expected[8];
    };
    const Case cases[] = {
        {"", 0, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"ABC", 3, {'A', 'B', 'C', 0, 0, 0, 0, 0}},
        {"ABCDEFG", 7, {'A', 'B', 'C', 'D', 'E', 'F', 'G', 0}},
        {"ABCDEFGHIJ", 7, {'A', 'B', 'C', 'D', 'E', 'F', 'G', 0}},
        {std::string_view("A\0B", 3), 3, {'A', 0, 'B', 0, 0, 0, 0, 0}},
    };
    for (const Case& item : cases) {
        char field[8];
        std::memset(field, 'x', sizeof field);
        EXPECT_EQ(CopyToField(field, item.text), item.copied) << item.text;
        EXPECT_EQ(std::memcmp(field, item.expected, sizeof field), 0) << item.text;
    }
}

TEST(FixedText, CopyWithPointerAndCapacity)
{
    char buffer[6];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(CopyToField(buffer, 4, "Sample"), 3u);
    EXPECT_EQ(std::string_view(buffer, 5), std::string_view("Sam\0x", 5)); // nothing beyond the capacity
    EXPECT_EQ(CopyToField(buffer, 5, "S"), 1u);
    EXPECT_EQ(std::string_view(buffer, 6), std::string_view("S\0\0\0\0x", 6)); // the rest zeroed

    EXPECT_EQ(CopyToField(buffer, 1, "Sample"), 0u);
    EXPECT_EQ(buffer[0], 0);
    buffer[0] = 'x';
    EXPECT_EQ(CopyToField(buffer, 0, "Sample"), 0u);
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_EQ(CopyToField(nullptr, 10, "Sample"), 0u);
}

TEST(FixedText, FieldTextEndsAtTheFirstNulOrTheField)
{
    const char terminated[8] = {'A', 'B', 0, 'C', 0, 0, 0, 0};
    const char full[4] = {'W', 'X', 'Y', 'Z'};
    const char empty[4] = {};
    EXPECT_EQ(FieldText(terminated), "AB");
    EXPECT_EQ(FieldText(full), "WXYZ");
    EXPECT_EQ(FieldText(empty), "");
    EXPECT_EQ(FieldText(full, 2), "WX");
    EXPECT_EQ(FieldText(nullptr, 5), "");
}

TEST(FixedText, TrimFamilies)
{
    struct Case {
        const char* name;
        std::string (*copy)(std::string_view);
        std::string& (*inPlace)(std::string&);
        std::string_view text;
        std::string_view expected;
    };
    const Case cases[] = {
        {"TrimLeft", TrimLeftCopy, TrimLeft, " \t\r\n\v\fab c \n", "ab c \n"},
        {"TrimRight", TrimRightCopy, TrimRight, " ab c \t\r\n\v\f", " ab c"},
        {"Trim", TrimCopy, Trim, "\t ab c\r\n", "ab c"},
        {"Trim", TrimCopy, Trim, " \t \r\n", ""},
        {"Trim", TrimCopy, Trim, "", ""},
        {"Trim", TrimCopy, Trim, "abc", "abc"},
        {"Trim", TrimCopy, Trim, "\xA0x\xA0", "\xA0x\xA0"}, // no-break space is not C whitespace
        {"Trim", TrimCopy, Trim, std::string_view(" \0x\0 ", 5), std::string_view("\0x\0", 3)},
    };
    for (const Case& item : cases) {
        std::string text(item.text);
        EXPECT_EQ(item.copy(item.text), item.expected) << item.name << " \"" << item.text << '"';
        EXPECT_EQ(item.inPlace(text), item.expected) << item.name << " \"" << item.text << '"';
        EXPECT_EQ(text, item.expected);
    }
}

TEST(FixedText, TrimOneCharacterOrASet)
{
    std::string text = "xxAxBxx";
    EXPECT_EQ(TrimLeft(text, 'x'), "AxBxx");
    EXPECT_EQ(TrimRight(text, 'x'), "AxB");
    text = "--==Title==--";
    EXPECT_EQ(Trim(text, "=-"), "Title");
    EXPECT_EQ(TrimLeftCopy("0012300", '0'), "12300");
    EXPECT_EQ(TrimRightCopy("0012300", '0'), "00123");
    EXPECT_EQ(TrimCopy("0012300", '0'), "123");
    EXPECT_EQ(TrimLeftCopy("\\\\server\\share\\", "\\/"), "server\\share\\");
    EXPECT_EQ(TrimRightCopy("C:\\data\\/", "\\/"), "C:\\data");
    EXPECT_EQ(TrimCopy("  keep  ", ""), "  keep  "); // an empty set trims nothing
    EXPECT_EQ(TrimCopy("aaaa", 'a'), "");
}

TEST(FixedText, AsciiCaseChangesLeaveOtherBytes)
{
    std::string text = "Allel \xC3\xA4 z9_";
    EXPECT_EQ(MakeUpper(text), "ALLEL \xC3\xA4 Z9_");
    EXPECT_EQ(MakeLower(text), "allel \xC3\xA4 z9_");
}

TEST(FixedText, CompareNoCaseLikeStricmp)
{
    struct Case {
        std::string_view first;
        std::string_view second;
        int expected;
    };
    const Case cases[] = {
        {"Sample", "sAMPLE", 0},
        {"", "", 0},
        {"abc", "ABD", -1},
        {"ABD", "abc", 1},
        {"ab", "ABC", -1},
        {"_", "A", -1}, // letters compare lowered: '_' (0x5F) < 'a' (0x61)
        {"_", "[", 1},
        {"\xE4", "a", 1}, // bytes above 0x7F compare unsigned
    };
    for (const Case& item : cases) {
        const int result = CompareNoCase(item.first, item.second);
        EXPECT_EQ((result > 0) - (result < 0), item.expected) << item.first << " vs " << item.second;
    }
}

TEST(FixedText, Spans)
{
    EXPECT_EQ(SpanIncluding("0123abc", "0123456789"), "0123");
    EXPECT_EQ(SpanIncluding("abc", "0123456789"), "");
    EXPECT_EQ(SpanIncluding("123", "0123456789"), "123");
    EXPECT_EQ(SpanExcluding("Name;Value", ";,"), "Name");
    EXPECT_EQ(SpanExcluding("NoSeparator", ";,"), "NoSeparator");
    EXPECT_EQ(SpanExcluding(",Lead", ";,"), "");
}

} // namespace
} // namespace platform
