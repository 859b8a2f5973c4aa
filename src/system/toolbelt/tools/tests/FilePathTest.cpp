#include "system/toolbelt/tools/FilePath.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct SplitCase {
    const char* path;
    const char* drive;
    const char* dir;
    const char* base;
    const char* ext;
    const char* rebuilt;
};

template <class Path>
void ExpectParts(const Path& path, const SplitCase& c)
{
    EXPECT_STREQ(path.GetDrive(), c.drive) << c.path;
    EXPECT_STREQ(path.GetDir(), c.dir) << c.path;
    EXPECT_STREQ(path.GetBasename(), c.base) << c.path;
    EXPECT_STREQ(path.GetExt(), c.ext) << c.path;
    EXPECT_STREQ(path.GetFullpath(), c.rebuilt) << c.path;
}

const SplitCase SplitCases[] = {
    {"C:\\a\\b.c.d", "C:", "\\a\\", "b.c", ".d", "C:\\a\\b.c.d"},
    {"run1", "", "", "run1", "", "run1"},
    {"data/run1.abc", "", "data/", "run1", ".abc", "data/run1.abc"},
    {"C:run.txt", "C:", "", "run", ".txt", "C:run.txt"},
    {"dir.v2\\file", "", "dir.v2\\", "file", "", "dir.v2\\file"},
    {"\\\\server\\share\\x.", "", "\\\\server\\share\\", "x", ".", "\\\\server\\share\\x."},
    {"", "", "", "", "", ""},
};

TEST(FilePathTest, SplitsAndRebuildsTheFullPath)
{
    for (const SplitCase& c : SplitCases) {
        ExpectParts(CtFilePath(c.path), c);
        ExpectParts(CxFilePath(c.path), c);
    }
    ExpectParts(CtFilePath(nullptr), SplitCases[6]);
}

TEST(FilePathTest, SettingAComponentRebuildsAndResplits)
{
    CtFilePath path("C:\\data\\run1.abc");
    path.SetExt("txt");
    EXPECT_STREQ(path.GetFullpath(), "C:\\data\\run1.txt");
    EXPECT_STREQ(path.GetExt(), ".txt");

    path.SetDir("data");
    EXPECT_STREQ(path.GetDir(), "data\\");
    EXPECT_STREQ(path.GetFullpath(), "C:data\\run1.txt");

    path.SetDrive("D:\\longer");
    EXPECT_STREQ(path.GetDrive(), "D:");
    path.SetBasename("run2");
    EXPECT_STREQ(static_cast<const char*>(path), "D:data\\run2.txt");

    CxFilePath other("x.y");
    other.SetDir("out/").SetBasename("z").SetExt(".CRV");
    EXPECT_STREQ(other.GetFullpath(), "out/z.CRV");
    other.SetExt("");
    EXPECT_STREQ(other.GetFullpath(), "out/z");
}

TEST(FilePathTest, MakeLegalReplacesForbiddenCharacters)
{
    CtFilePath path("C:\\export\\old.txt");
    path.SetBasename("Run: 1?", TRUE);
    EXPECT_STREQ(path.GetBasename(), "Run_ 1_");
    EXPECT_STREQ(path.GetFullpath(), "C:\\export\\Run_ 1_.txt");

    // Without the flag a slash in the base name moves the split.
    path.SetBasename("a/b", FALSE);
    EXPECT_STREQ(path.GetDir(), "\\export\\a/");
    EXPECT_STREQ(path.GetBasename(), "b");

    CtFilePath all("x.txt");
    all.SetBasename("\\/:*?\"<>|ok", TRUE);
    EXPECT_STREQ(all.GetBasename(), "_________ok");
}

TEST(FilePathTest, LongTextsAreCutAndTheViewsStayConsistent)
{
    // The full path holds 259 characters, the base name 255: re-joining the cut base name gives
    // the shorter full path.
    const std::string longName(300, 'n');
    CxFilePath path(longName.c_str());
    EXPECT_EQ(std::string(path.GetBasename()), std::string(255, 'n'));
    EXPECT_EQ(std::string(path.GetFullpath()), std::string(255, 'n'));

    CtFilePath joined("C:\\x.txt");
    joined.SetBasename(std::string(255, 'b').c_str());
    joined.SetDir(std::string(255, 'd').c_str());
    const std::string full = joined.GetFullpath();
    EXPECT_EQ(full, "C:" + std::string(255, 'd') + "\\b");
    EXPECT_STREQ(joined.GetBasename(), "b");
    EXPECT_STREQ(joined.GetExt(), "");
    // Setting the full path to itself changes nothing: the two views agree.
    EXPECT_STREQ(CtFilePath(full.c_str()).GetFullpath(), full.c_str());
}

TEST(FilePathTest, ResetAndCopy)
{
    CtFilePath path("C:\\a\\b.c");
    CtFilePath copy = path;
    path.Reset();
    EXPECT_STREQ(path.GetFullpath(), "");
    EXPECT_STREQ(path.GetDir(), "");
    EXPECT_STREQ(copy.GetFullpath(), "C:\\a\\b.c");
    EXPECT_STREQ(copy.GetExt(), ".c");
}

} // namespace
