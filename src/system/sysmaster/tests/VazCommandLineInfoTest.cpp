#include "system/sysmaster/VazCommandLineInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SwitchCase {
    const char* name;
    std::vector<std::string> arguments;
    bool standAlone;
    DWORD parentThread;
    WORD token;
    std::string fileName; // what the standard reading sees with a full object
};

class SuiteSwitchesTest : public testing::TestWithParam<SwitchCase> {};

TEST_P(SuiteSwitchesTest, ReadsTheParentThreadAndToken)
{
    const SwitchCase& c = GetParam();
    CVazCommandLineInfo suiteOnly(1);
    ParseCommandLineArguments(c.arguments, suiteOnly);
    EXPECT_EQ(suiteOnly.IsStandAlone() != 0, c.standAlone);
    EXPECT_EQ(suiteOnly.GetParentThreadID(), c.parentThread);
    EXPECT_EQ(suiteOnly.GetToken(), c.token);
    EXPECT_EQ(suiteOnly.m_strFileName, ""); // start-up reads the suite's switches only

    CVazCommandLineInfo full(0);
    ParseCommandLineArguments(c.arguments, full);
    EXPECT_EQ(full.GetParentThreadID(), c.parentThread);
    EXPECT_EQ(full.m_strFileName, c.fileName);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, SuiteSwitchesTest,
    testing::Values(SwitchCase{"Both", {"/Vedirazo", "0X1A2B", "/token", "0XC001"}, false, 6699, 49153, ""},
                    SwitchCase{"NotANumber", {"/Vedirazo", "abc"}, true, 0, 0, "abc"},
                    SwitchCase{"Zero", {"/Vedirazo", "0"}, true, 0, 0, "0"},
                    SwitchCase{"LowSixteenBits", {"/token", "0x12345"}, true, 0, 0x2345, ""},
                    SwitchCase{"OtherSwitchFirst", {"/Other", "/token", "5"}, true, 0, 5, ""},
                    SwitchCase{"DecimalAndOctal", {"-Vedirazo", "420", "-token", "017"}, false, 420, 15, ""},
                    SwitchCase{"CaseCounts", {"/vedirazo", "12", "plate.xml"}, true, 0, 0, "12"},
                    SwitchCase{"PartNumber", {"/token", "12abc"}, true, 0, 0, "12abc"},
                    SwitchCase{"FileAfterSwitches", {"/Vedirazo", "0x10", "run.log"}, false, 16, 0, "run.log"}),
    [](const testing::TestParamInfo<SwitchCase>& info) { return info.param.name; });

TEST(VazCommandLineInfoTest, AnotherSwitchEndsTheWaitForAThreadButNotForAToken)
{
    CVazCommandLineInfo info(1);
    ParseCommandLineArguments({"/token", "/Vedirazo", "/x", "7"}, info);
    // "/x" ended the wait for the thread id; the token still waits and takes 7.
    EXPECT_TRUE(info.IsStandAlone());
    EXPECT_EQ(info.GetToken(), 7);
}

TEST(VazCommandLineInfoTest, StandardCommandsAreCopiedWithoutTheSuiteSwitches)
{
    CVazCommandLineInfo full(0);
    ParseCommandLineArguments({"/pt", "/Vedirazo", "0X1A4", "report.txt", "Printer", "Driver", "Port"}, full);
    CCommandLineInfo plain;
    full.GetStandardCommands(plain);
    EXPECT_EQ(plain.m_nShellCommand, CCommandLineInfo::FilePrintTo);
    EXPECT_EQ(plain.m_strFileName, "report.txt");
    EXPECT_EQ(plain.m_strPrinterName, "Printer");
    EXPECT_EQ(plain.m_strDriverName, "Driver");
    EXPECT_EQ(plain.m_strPortName, "Port");
    EXPECT_TRUE(plain.m_bShowSplash);

    CVazCommandLineInfo embedded(0);
    ParseCommandLineArguments({"/Embedding", "plate.xml"}, embedded);
    embedded.GetStandardCommands(plain);
    EXPECT_EQ(plain.m_nShellCommand, CCommandLineInfo::FileOpen);
    EXPECT_TRUE(plain.m_bRunEmbedded);
    EXPECT_FALSE(plain.m_bShowSplash);
}

} // namespace
