#include "platform/base/FileStatus.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "platform/base/Roots.h"
#include "platform/base/TempFile.h"

namespace platform {
namespace {

class FileStatusTest : public testing::Test {
protected:
    std::string Make(const std::string& name, const std::string& content) const
    {
        const std::string path = folder_.PathOf(name);
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    TempFolder folder_{WritableRoot().string(), "status-"};
};

TEST_F(FileStatusTest, PlainFileHasSizeTimesAndFullName)
{
    const std::string path = Make("run.fsa", "12345");
    const timespec times[2] = {{1000000000, 0}, {1100000000, 0}}; // access, modification
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);

    FileStatus status;
    ASSERT_TRUE(FileStatus::GetStatus(path, status));
    EXPECT_EQ(status.size, 5u);
    EXPECT_EQ(status.attribute, FileStatus::normal);
    EXPECT_EQ(status.accessed, 1000000000);
    EXPECT_EQ(status.modified, 1100000000);
    EXPECT_NE(status.created, 0);
    EXPECT_EQ(status.fullName, path);
    EXPECT_TRUE(std::filesystem::path(status.fullName).is_absolute());
}

TEST_F(FileStatusTest, AttributesFollowModeNameAndKind)
{
    const std::string readOnly = Make("fixed.dat", "x");
    ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
    const std::string hidden = Make(".hidden", "x");
    std::filesystem::create_directory(folder_.PathOf("sub"));

    struct Case {
        std::string path;
        BYTE attribute;
    };
    const Case cases[] = {
        {readOnly, FileStatus::readOnly},
        {hidden, FileStatus::hidden},
        {folder_.PathOf("sub"), FileStatus::directory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        FileStatus status;
        ASSERT_TRUE(FileStatus::GetStatus(c.path, status));
        EXPECT_EQ(status.attribute, c.attribute);
    }
}

TEST_F(FileStatusTest, AcceptsBackslashesAndRefusesMissingFiles)
{
    Make("data.txt", "abc");
    FileStatus status;
    EXPECT_TRUE(FileStatus::GetStatus(folder_.Path() + "\\data.txt", status));
    EXPECT_EQ(status.fullName, folder_.PathOf("data.txt"));
    EXPECT_FALSE(FileStatus::GetStatus(folder_.PathOf("missing.txt"), status));
    EXPECT_FALSE(FileStatus::GetStatus("", status));
}

} // namespace
} // namespace platform
