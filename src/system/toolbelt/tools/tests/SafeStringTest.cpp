#include "system/toolbelt/tools/SafeString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct OutputCase {
    std::string text;
    const char* delimiters;
    std::string written;
};

TEST(SafeStringTest, OutputQuotesOnlyWhenNeeded)
{
    const OutputCase cases[] = {
        {"abc", nullptr, "abc"},
        {"a\"b", nullptr, "\"a\"\"b\""},
        {"line1\nline2", nullptr, "\"line1 line2\""},
        {"line1\r\nline2", nullptr, "\"line1 line2\""},
        {"a\tb", "\t", "\"a\tb\""},
        {"a\tb", nullptr, "a\tb"},
        {"x;y", ";,", "\"x;y\""},
        {"", nullptr, ""},
    };
    for (const OutputCase& c : cases) {
        EXPECT_EQ(SafeOutputString(c.text.c_str(), c.delimiters), c.written) << c.text;
    }
    EXPECT_EQ(SafeOutputString(nullptr, nullptr), "");
}

std::vector<std::string> ParseAll(std::string& line, const char* delimiters = nullptr)
{
    std::vector<std::string> fields;
    char* cursor = line.data();
    while (*cursor != '\0') {
        fields.emplace_back(ParseSafeString(cursor, delimiters));
    }
    return fields;
}

TEST(SafeStringTest, ParsesQuotedAndEmptyFields)
{
    std::string line = "a\t\"b\"\"c\"\t  \r\n";
    char* cursor = line.data();
    EXPECT_STREQ(ParseSafeString(cursor), "a");
    EXPECT_STREQ(ParseSafeString(cursor), "b\"c");
    EXPECT_STREQ(ParseSafeString(cursor), "");
    EXPECT_EQ(cursor, line.data() + line.size()) << "cursor after the line feed";
    char* end = cursor;
    EXPECT_EQ(ParseSafeString(cursor), end);
    EXPECT_EQ(cursor, end);

    char* none = nullptr;
    EXPECT_EQ(ParseSafeString(none), nullptr);
}

struct ParseCase {
    std::string line;
    const char* delimiters;
    std::vector<std::string> fields;
};

TEST(SafeStringTest, FieldRules)
{
    const ParseCase cases[] = {
        {"  padded  \tnext", nullptr, {"padded", "next"}},
        {"\t\tx", nullptr, {"", "", "x"}},
        {"last  ", nullptr, {"last  "}},                        // no terminator: taken as it stands
        {"\"quoted\" ignored\tnext", nullptr, {"quoted", "next"}},
        {"\"open quote\r\nrest", nullptr, {"open quote", "rest"}},
        {"\"a\tb\"\tc", nullptr, {"a\tb", "c"}},
        {"x;y,z", ";,", {"x", "y", "z"}},
        {"a\rb\tc", nullptr, {"a", "", "c"}},                     // CR takes the next character along
        {"end\r", nullptr, {"end"}},
    };
    for (ParseCase c : cases) {
        EXPECT_EQ(ParseAll(c.line, c.delimiters), c.fields) << c.line;
    }
}

TEST(SafeStringTest, WrittenFieldsReadBack)
{
    const std::vector<std::string> texts = {"plain", "say \"hi\"", "two\nlines", "crlf\r\nend", "tab\there", "semi;colon",
                                            "\"\"", ""};
    const char* delimiters = "\t;";
    std::string line;
    for (const std::string& text : texts) {
        line += (line.empty() ? "" : "\t") + SafeOutputString(text.c_str(), delimiters);
    }
    line += "\r\n";
    const std::vector<std::string> expected = {"plain", "say \"hi\"", "two lines", "crlf end", "tab\there", "semi;colon",
                                               "\"\"", ""};
    EXPECT_EQ(ParseAll(line, delimiters), expected);
}

} // namespace
