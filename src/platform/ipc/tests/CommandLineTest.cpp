#include "platform/ipc/CommandLine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using platform::BuildSuiteCommandLine;
using platform::CommandLineItem;
using platform::ReadSuiteSwitches;
using platform::SplitCommandLine;

TEST(CommandLine, BuildsTheSuiteSwitchesExactly)
{
    struct Case {
        const char* executable;
        std::optional<DWORD> parentThread;
        WORD token;
        const char* expected;
    };
    const Case cases[] = {
        {"Runpilot2.exe", 0x1A4, 3, "Runpilot2.exe /Vedirazo    0X1A4 /token 0X3"},
        {"Vevuved.exe", 0x1A4, 0, "Vevuved.exe /Vedirazo    0X1A4"},
        {"Callstation.exe", std::nullopt, 0, "Callstation.exe"},
        {"Callstation.exe", std::nullopt, 0xC001, "Callstation.exe /token 0XC001"},
        {"Launchpad.exe", 0x1A2B, 0xFFFF, "Launchpad.exe /Vedirazo   0X1A2B /token 0XFFFF"},
        {"Launchpad.exe", 0xABCDEF01, 0, "Launchpad.exe /Vedirazo 0XABCDEF01"},
        {"Launchpad.exe", 0, 0, "Launchpad.exe /Vedirazo        0"},
        {"/opt/vaz suite/bin/runpilot", 0x10, 0, "\"/opt/vaz suite/bin/runpilot\" /Vedirazo     0X10"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(BuildSuiteCommandLine(test.executable, test.parentThread, test.token), test.expected);
    }
}

TEST(CommandLine, SplitsByTheWindowsRules)
{
    struct Case {
        const char* commandLine;
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
        {"", {}},
        {"prog", {"prog"}},
        {"prog a  b\t\tc  ", {"prog", "a", "b", "c"}},
        {R"("C:\Program Files\x.exe" /a)", {R"(C:\Program Files\x.exe)", "/a"}},
        {R"(C:\dir\prog.exe a\b)", {R"(C:\dir\prog.exe)", R"(a\b)"}},
        {R"(p "a b" c)", {"p", "a b", "c"}},
        {R"(p a"b c"d)", {"p", "ab cd"}},
        {R"(p a\\b)", {"p", R"(a\\b)"}},
        {R"(p a\"b)", {"p", R"(a"b)"}},
        {R"(p a\\\"b)", {"p", R"(a\"b)"}},
        {R"(p a\\"b c")", {"p", R"(a\b c)"}},
        {R"(p "a\\" b)", {"p", R"(a\)", "b"}},
        // A doubled quote inside a quoted part gives a quote and ends the part.
        {R"(p "a""b" c)", {"p", R"(a"b c)"}},
        {R"(p "a""b c)", {"p", R"(a"b)", "c"}},
        {R"(p """" x)", {"p", R"(" x)"}}, // the fourth quote opens a new quoted part
        {R"(p "" x)", {"p", "", "x"}},
        {R"(p "open end)", {"p", "open end"}},
        {R"("open program)", {"open program"}},
        {" lead", {"", "lead"}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(SplitCommandLine(test.commandLine), test.arguments) << test.commandLine;
    }
}

TEST(CommandLine, ReadsTheSuiteSwitches)
{
    struct Case {
        std::vector<std::string> arguments;
        bool standAlone;
        DWORD parentThread;
        WORD token;
        std::vector<CommandLineItem> others;
    };
    const Case cases[] = {
        {{"/Vedirazo", "0X1A2B", "/token", "0XC001"}, false, 6699, 49153, {}},
        {{"-Vedirazo", "26"}, false, 26, 0, {}},
        {{"/Vedirazo", "   0X1A4"}, false, 0x1A4, 0, {}}, // the padding of %#8lX, kept by quotes
        {{"/Vedirazo", "0777"}, false, 0777, 0, {}},
        {{"/Vedirazo", " -1"}, false, 0xFFFFFFFFu, 0, {}}, // wraps, as the 32-bit strtoul does
        {{"/Vedirazo", "-1"}, true, 0, 0, {{"1", true}}},   // a leading '-' makes a switch
        {{"/Vedirazo", "99999999999"}, false, 0xFFFFFFFFu, 0, {}},
        {{"/Vedirazo", "abc"}, true, 0, 0, {{"abc", false}}},
        {{"/Vedirazo", "0"}, true, 0, 0, {{"0", false}}},
        {{"/Vedirazo", "0x"}, true, 0, 0, {{"0x", false}}},
        {{"/Vedirazo", "12z"}, true, 0, 0, {{"12z", false}}},
        {{"/Vedirazo"}, true, 0, 0, {}},
        {{"/vedirazo", "26"}, true, 0, 0, {{"vedirazo", true}, {"26", false}}},
        {{"/token", "0x12345"}, true, 0, 0x2345, {}},
        {{"/Other", "/token", "5"}, true, 0, 5, {{"Other", true}}},
        {{"/Vedirazo", "/Other", "26"}, true, 0, 0, {{"Other", true}, {"26", false}}},
        // Another switch cancels a pending thread id, not a pending token.
        {{"/token", "/Other", "9"}, true, 0, 9, {{"Other", true}}},
        {{"results.seq", "/Vedirazo", "0x10"}, false, 0x10, 0, {{"results.seq", false}}},
    };
    for (const Case& test : cases) {
        const platform::SuiteSwitches switches = ReadSuiteSwitches(test.arguments);
        const std::string label = test.arguments.empty() ? "" : test.arguments.front() + " ...";
        EXPECT_EQ(switches.standAlone, test.standAlone) << label;
        EXPECT_EQ(switches.parentThreadId, test.parentThread) << label;
        EXPECT_EQ(switches.token, test.token) << label;
        EXPECT_EQ(switches.otherItems, test.others) << label;
    }
}

TEST(CommandLine, BuiltTextReadsBackWhole)
{
    for (DWORD thread : {DWORD{1}, DWORD{0x1A4}, DWORD{0x7FFFFFFF}, DWORD{0xFFFFFFFF}}) {
        for (WORD token : {WORD{0}, WORD{1}, WORD{0xFFFF}}) {
            std::vector<std::string> arguments = SplitCommandLine(BuildSuiteCommandLine("Runpilot.exe", thread, token));
            ASSERT_FALSE(arguments.empty());
            EXPECT_EQ(arguments.front(), "Runpilot.exe");
            arguments.erase(arguments.begin());
            const platform::SuiteSwitches switches = ReadSuiteSwitches(arguments);
            EXPECT_FALSE(switches.standAlone);
            EXPECT_EQ(switches.parentThreadId, thread);
            EXPECT_EQ(switches.token, token);
            EXPECT_TRUE(switches.otherItems.empty());
        }
    }
}

} // namespace
