#include "system/toolbelt/output/TextTrim.h"

#include <gtest/gtest.h>

namespace {

TEST(TextTrimTest, TrimsAsDocumented)
{
    const struct {
        void (*trim)(std::string&);
        const char* name;
        std::string input;
        std::string expected;
    } cases[] = {
        {CSTrimLeftAndRight, "left and right", "\tText  ", "\tText"},
        {CSTrimLeftAndRight, "left and right", "  Text \t ", "Text"},
        {CSTrimLeftAndRight, "left and right", "    ", ""},
        {CSTrimRightSpacesAndTabs, "right", "   ", ""},
        {CSTrimRightSpacesAndTabs, "right", " a \t", " a"},
        {CSTrimLeftSpaces, "left spaces", "  a ", "a "},
        {CSTrimLeftTabs, "left tabs", "\t\t a", " a"},
        {CSTrimLeftTabs, "left tabs", " \ta", " \ta"},
        {StripLineFeeds, "line feeds", "a\r\nb\r\n", "a\rb\r"},
        {StripLineFeeds, "line feeds", "", ""},
    };
    for (const auto& c : cases) {
        std::string text = c.input;
        c.trim(text);
        EXPECT_EQ(text, c.expected) << c.name << " of \"" << c.input << "\"";
    }
}

TEST(TextTrimTest, LeftCharRemovesOnlyALeadingRun)
{
    std::string text = "xxaxb";
    CSTrimLeftChar(text, 'x');
    EXPECT_EQ(text, "axb");
    CSTrimLeftChar(text, 'b');
    EXPECT_EQ(text, "axb");
    text = "xxx";
    CSTrimLeftChar(text, 'x');
    EXPECT_EQ(text, "");
}

} // namespace
