#include "platform/base/WindowsPath.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Roots.h"

namespace platform {
namespace {

struct SplitCase {
    const char* path;
    const char* drive;
    const char* directory;
    const char* fileName;
    const char* extension;
};

class WindowsPathSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(WindowsPathSplit, GivesTheFourParts)
{
    const SplitCase& c = GetParam();
    const PathParts parts = SplitPath(c.path);
    EXPECT_EQ(parts.drive, c.drive) << c.path;
    EXPECT_EQ(parts.directory, c.directory) << c.path;
    EXPECT_EQ(parts.fileName, c.fileName) << c.path;
    EXPECT_EQ(parts.extension, c.extension) << c.path;
}

TEST_P(WindowsPathSplit, MakePathJoinsThemBack)
{
    const PathParts parts = SplitPath(GetParam().path);
    EXPECT_EQ(MakePath(parts.drive, parts.directory, parts.fileName, parts.extension), GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WindowsPathSplit,
    testing::Values(SplitCase{R"(C:\a\b.c.d)", "C:", R"(\a\)", "b.c", ".d"},
                    SplitCase{"run1", "", "", "run1", ""},
                    SplitCase{"C:run1.txt", "C:", "", "run1", ".txt"},
                    SplitCase{"C:", "C:", "", "", ""},
                    SplitCase{R"(C:\vaz\dbase\VAZ)", "C:", R"(\vaz\dbase\)", "VAZ", ""},
                    SplitCase{R"(\YxeLog.txt)", "", R"(\)", "YxeLog", ".txt"},
                    SplitCase{R"(a/b\c.txt)", "", R"(a/b\)", "c", ".txt"},
                    SplitCase{"/var/lib/vaz/run.log", "", "/var/lib/vaz/", "run", ".log"},
                    SplitCase{R"(dir.v2\file)", "", R"(dir.v2\)", "file", ""},
                    SplitCase{R"(a\.profile)", "", R"(a\)", "", ".profile"},
                    SplitCase{"file.", "", "", "file", "."},
                    SplitCase{R"(\\server\share\x.txt)", "", R"(\\server\share\)", "x", ".txt"},
                    SplitCase{R"(C:\dir\)", "C:", R"(\dir\)", "", ""},
                    SplitCase{"", "", "", "", ""}));

TEST(WindowsPath, MakePathAddsTheMissingSeparators)
{
    EXPECT_EQ(MakePath("C", "data", "run1", "abc"), R"(C:data\run1.abc)");
    EXPECT_EQ(MakePath("C:", R"(\data\)", "run1", ".txt"), R"(C:\data\run1.txt)");
    EXPECT_EQ(MakePath("", "data/", "x", ""), "data/x");
    EXPECT_EQ(MakePath("", "", "run1", ""), "run1");
    EXPECT_EQ(MakePath("", "", "", ""), "");
}

TEST(WindowsPath, NormalizeSeparatorsReplacesBoth)
{
    EXPECT_EQ(NormalizeSeparators(R"(C:\a/b\c)", '/'), "C:/a/b/c");
    EXPECT_EQ(NormalizeSeparators(R"(C:\a/b\c)", '\\'), R"(C:\a\b\c)");
    EXPECT_EQ(NormalizeSeparators("plain", '/'), "plain");
}

struct LocalCase {
    const char* path;
    const char* expected; // below the writable root when `underRoot`
    bool underRoot;
};

class WindowsPathLocal : public testing::TestWithParam<LocalCase> {};

TEST_P(WindowsPathLocal, PlacesDataPathsOnThisMachine)
{
    const LocalCase& c = GetParam();
    const std::filesystem::path expected =
        c.underRoot ? WritableRoot() / std::filesystem::path(c.expected) : std::filesystem::path(c.expected);
    EXPECT_EQ(LocalPath(c.path), expected) << c.path;
}

INSTANTIATE_TEST_SUITE_P(
    Table, WindowsPathLocal,
    testing::Values(LocalCase{R"(C:\vaz\dbase\VAZ)", "drives/c/vaz/dbase/VAZ", true},
                    LocalCase{"d:/Data/run1.fsa", "drives/d/Data/run1.fsa", true},
                    LocalCase{"C:vaz", "drives/c/vaz", true}, LocalCase{"C:", "drives/c", true},
                    LocalCase{R"(C:\)", "drives/c", true}, LocalCase{R"(\YxeLog.txt)", "YxeLog.txt", true},
                    LocalCase{R"(\\server\share\x.txt)", "server/share/x.txt", true},
                    LocalCase{R"(C:\a\.\b\\c)", "drives/c/a/b/c", true},
                    LocalCase{R"(C:\a\..\b)", "drives/c/b", true},
                    LocalCase{R"(C:\..\..\etc\passwd)", "drives/c/etc/passwd", true},
                    LocalCase{R"(\..\..\..\tmp\x)", "tmp/x", true},
                    LocalCase{"/var/lib/vaz/run.log", "/var/lib/vaz/run.log", false},
                    LocalCase{R"(sub\file.txt)", "sub/file.txt", false},
                    LocalCase{"sub/../file.txt", "file.txt", false},
                    LocalCase{R"(..\..\file.txt)", "file.txt", false}, LocalCase{"..", "", false},
                    LocalCase{"", "", false}));

// Every mixture of Windows drive forms, separators and climbing components stays in its folder.
TEST(WindowsPath, LocalPathNeverEscapesItsFolder)
{
    const std::filesystem::path root = WritableRoot();
    const std::vector<std::string> starts = {R"(C:\)", "C:", "c:/", R"(\)", R"(\\)", ""};
    const std::vector<std::string> pieces = {"..", ".", "a", R"(..\..)", "../..", R"(b\..\..)", "", "...", "c:"};
    for (const std::string& start : starts) {
        for (const std::string& first : pieces) {
            for (const std::string& second : pieces) {
                for (const std::string& third : pieces) {
                    for (const char* separator : {"\\", "/"}) {
                        const std::string path = start + first + separator + second + separator + third;
                        if (path.front() == '/') {
                            continue; // a POSIX absolute path is kept as given
                        }
                        const std::filesystem::path local = LocalPath(path).lexically_normal();
                        if (local.is_absolute()) {
                            const std::filesystem::path below = local.lexically_relative(root);
                            EXPECT_FALSE(below.empty() || *below.begin() == "..") << path << " -> " << local;
                        } else {
                            EXPECT_TRUE(local.empty() || *local.begin() != "..") << path << " -> " << local;
                        }
                    }
                }
            }
        }
    }
}

} // namespace
} // namespace platform
