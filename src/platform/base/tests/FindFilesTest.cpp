#include "platform/base/FindFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/Roots.h"
#include "platform/base/TempFile.h"

namespace platform {
namespace {

class FindFilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"b.TXT", "a.txt", "C.txt", "d.dat", "ab.dat", "notes"}) {
            std::ofstream(folder_.PathOf(name)) << name;
        }
        std::filesystem::create_directory(folder_.PathOf("sub.txt"));
    }

    std::vector<std::string> Names(const std::string& pattern)
    {
        std::vector<std::string> names;
        FindFiles finder;
        for (BOOL more = finder.FindFile(pattern); more;) {
            more = finder.FindNextFile();
            names.push_back(finder.GetFileName());
        }
        return names;
    }

    TempFolder folder_{WritableRoot().string(), "find-"};
};

TEST_F(FindFilesTest, MatchesTheNamePartIgnoringCaseInSortedOrder)
{
    struct Case {
        std::string pattern;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"*.txt", {"a.txt", "b.TXT", "C.txt", "sub.txt"}},
        {"?.DAT", {"d.dat"}},
        {"*b*", {"ab.dat", "b.TXT", "sub.txt"}},
        {"NOTES", {"notes"}},
        {"*.*", {".", "..", "a.txt", "ab.dat", "b.TXT", "C.txt", "d.dat", "notes", "sub.txt"}},
        {"*.xyz", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(Names(folder_.Path() + "/" + c.pattern), c.names);
        EXPECT_EQ(Names(folder_.Path() + "\\" + c.pattern), c.names);
    }
}

TEST_F(FindFilesTest, ReportsPathTitleLengthAndKind)
{
    FindFiles finder;
    ASSERT_TRUE(finder.FindFile(folder_.Path() + "/*.*"));
    EXPECT_EQ(finder.GetFileName(), ""); // nothing before the first FindNextFile
    bool sawFile = false;
    bool sawFolder = false;
    int dots = 0;
    for (BOOL more = TRUE; more;) {
        more = finder.FindNextFile();
        if (finder.IsDots()) {
            EXPECT_TRUE(finder.IsDirectory());
            ++dots;
        } else if (finder.GetFileName() == "ab.dat") {
            sawFile = true;
            EXPECT_EQ(finder.GetFilePath(), folder_.PathOf("ab.dat"));
            EXPECT_EQ(finder.GetFileTitle(), "ab");
            EXPECT_EQ(finder.GetLength(), 6u);
            EXPECT_FALSE(finder.IsDirectory());
        } else if (finder.GetFileName() == "sub.txt") {
            sawFolder = true;
            EXPECT_TRUE(finder.IsDirectory());
            EXPECT_FALSE(finder.IsDots());
        }
    }
    EXPECT_EQ(dots, 2);
    EXPECT_TRUE(sawFile);
    EXPECT_TRUE(sawFolder);
    EXPECT_FALSE(finder.FindNextFile());
}

TEST_F(FindFilesTest, MissingFolderFindsNothing)
{
    FindFiles finder;
    EXPECT_FALSE(finder.FindFile(folder_.PathOf("none/*.*")));
    EXPECT_FALSE(finder.FindNextFile());
    EXPECT_EQ(finder.GetFileName(), "");
}

TEST(FindFiles, WildcardMatching)
{
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    const Case cases[] = {
        {"Sample.A1.fsa", "*.fsa", true},  {"Sample.fsa.bak", "*.fsa", false}, {"abc", "a?c", true},
        {"ac", "a?c", false},              {"abc", "*", true},                 {"", "*", true},
        {"noext", "*.*", true},            {"aXbXc", "a*b*c", true},           {"aXbX", "a*b*c", false},
        {"\xC3\xA4.txt", "?.TXT", true},   {"RUN01", "run??", true},           {"run1", "run??", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchesWildcard(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
    }
}

} // namespace
} // namespace platform
