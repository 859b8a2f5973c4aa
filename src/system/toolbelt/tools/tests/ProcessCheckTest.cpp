#include "system/toolbelt/tools/ProcessCheck.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

namespace {

// The program running these tests is a process that certainly exists.
std::string OwnProgramName()
{
    return std::filesystem::read_symlink("/proc/self/exe").stem().string();
}

TEST(SysProcessChkTest, FindsARunningProgramByNameWithOrWithoutExe)
{
    SysProcessChk check;
    ASSERT_TRUE(check.Init());
    EXPECT_TRUE(check.HasLongNames());
    const std::string name = OwnProgramName();
    ASSERT_GT(name.size(), 1u);

    std::string upper = name;
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    for (const std::string& asked : {name, name + ".exe", upper, upper + ".exe"}) {
        EXPECT_TRUE(check.IsProcessExist(asked.c_str())) << asked;
    }
    // Names are compared whole, so a cut name does not match.
    EXPECT_FALSE(check.IsProcessExist(name.substr(0, name.size() - 1).c_str()));
    EXPECT_EQ(check.GetLastError(), "");
}

TEST(SysProcessChkTest, NamesThatAreNotRunning)
{
    SysProcessChk check;
    EXPECT_FALSE(check.IsProcessExist("vaz-no-such-program-4711"));
    EXPECT_FALSE(check.IsProcessExist(""));
    EXPECT_FALSE(check.IsProcessExist(nullptr));
    // ".exe" at the very start is not an extension, and the comparison of ".exe" counts case.
    EXPECT_FALSE(check.IsProcessExist(".exe"));
    EXPECT_FALSE(check.IsProcessExist((OwnProgramName() + ".EXE").c_str()));
    EXPECT_EQ(check.GetLastError(), "") << "a program that is not running is no error";

    const SysProcessChk copy = check;
    EXPECT_EQ(copy.HasLongNames(), check.HasLongNames());
}

} // namespace
