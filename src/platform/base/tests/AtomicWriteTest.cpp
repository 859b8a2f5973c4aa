#include "platform/base/AtomicWrite.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

#include "platform/base/Roots.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

std::set<std::string> Entries(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

class AtomicWriteTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder_ = WritableRoot() / testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }

    fs::path folder_;
};

TEST_F(AtomicWriteTest, CreatesAndReplacesWithoutLeavingTemporaryFiles)
{
    const fs::path target = folder_ / "data.bin";
    const std::string first("first\0bytes\r\n", 13);
    ASSERT_TRUE(WriteFileAtomically(target, first));
    EXPECT_EQ(ReadBytes(target), first);

    ASSERT_TRUE(WriteFileAtomically(target, "second"));
    EXPECT_EQ(ReadBytes(target), "second");
    ASSERT_TRUE(WriteFileAtomically(target, ""));
    EXPECT_EQ(ReadBytes(target), "");
    EXPECT_EQ(Entries(folder_), std::set<std::string>{"data.bin"});
}

TEST_F(AtomicWriteTest, ReplacedFileKeepsItsPermissions)
{
    const fs::path target = folder_ / "private.ini";
    ASSERT_TRUE(WriteFileAtomically(target, "old"));
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(WriteFileAtomically(target, "new"));
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// The write itself fails part way: the file size limit stops the temporary file, as a full disk
// would, for every user including root.
TEST_F(AtomicWriteTest, FailedWriteLeavesOldFileIntactAndRemovesTemporary)
{
    const fs::path target = folder_ / "vaz.ini";
    ASSERT_TRUE(WriteFileAtomically(target, "[DATABASE]\r\nDBD_NAME=VAZ\r\n"));

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const FileResult result = WriteFileAtomically(target, std::string(8192, 'x'));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(result);
    EXPECT_NE(result.error, ERROR_SUCCESS);
    EXPECT_EQ(ReadBytes(target), "[DATABASE]\r\nDBD_NAME=VAZ\r\n");
    EXPECT_EQ(Entries(folder_), std::set<std::string>{"vaz.ini"});
}

// The rename fails: what stands at the target is a folder, which must survive with its content.
TEST_F(AtomicWriteTest, FailedRenameLeavesTargetIntactAndRemovesTemporary)
{
    const fs::path target = folder_ / "occupied";
    fs::create_directories(target);
    ASSERT_TRUE(WriteFileAtomically(target / "inside.txt", "kept"));

    const FileResult result = WriteFileAtomically(target, "replacement");
    EXPECT_FALSE(result);
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(ReadBytes(target / "inside.txt"), "kept");
    EXPECT_EQ(Entries(folder_), std::set<std::string>{"occupied"});
}

TEST_F(AtomicWriteTest, ReadOnlyFolderFailsWithAccessDenied)
{
    if (geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders; the file size limit test covers failures for root";
    }
    const fs::path target = folder_ / "vaz.ini";
    ASSERT_TRUE(WriteFileAtomically(target, "old"));
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    const FileResult result = WriteFileAtomically(target, "new");
    fs::permissions(folder_, fs::perms::owner_all);
    EXPECT_EQ(result.error, ERROR_ACCESS_DENIED);
    EXPECT_EQ(ReadBytes(target), "old");
}

TEST_F(AtomicWriteTest, AReplacementReachesTheTargetOnlyWhenCommitted)
{
    const fs::path target = folder_ / "export.txt";
    ASSERT_TRUE(WriteFileAtomically(target, "old"));
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    {
        FileReplacement abandoned(target);
        ASSERT_EQ(abandoned.Error(), ERROR_SUCCESS);
        std::ofstream(abandoned.TemporaryPath(), std::ios::binary) << "half";
        EXPECT_EQ(ReadBytes(target), "old");
    }
    EXPECT_EQ(Entries(folder_), std::set<std::string>{"export.txt"}) << "an abandoned replacement leaves nothing";
    EXPECT_EQ(ReadBytes(target), "old");

    FileReplacement replacement(target);
    std::ofstream(replacement.TemporaryPath(), std::ios::binary) << "new";
    ASSERT_TRUE(replacement.Commit());
    EXPECT_EQ(ReadBytes(target), "new");
    EXPECT_EQ(fs::status(target).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Entries(folder_), std::set<std::string>{"export.txt"});
    EXPECT_FALSE(FileReplacement(folder_ / "absent" / "x.txt").Error() == ERROR_SUCCESS);
}

TEST_F(AtomicWriteTest, MissingFolderFailsWithoutCreatingIt)
{
    const FileResult result = WriteFileAtomically(folder_ / "absent" / "vaz.ini", "x");
    EXPECT_FALSE(result);
    EXPECT_FALSE(fs::exists(folder_ / "absent"));
}

TEST_F(AtomicWriteTest, ExclusiveLockExcludesOtherLocksUntilReleased)
{
    const fs::path file = folder_ / "guarded.ini";
    FileLock holder(file, FileLock::Mode::Exclusive);
    ASSERT_TRUE(holder.Locked());
    EXPECT_TRUE(fs::exists(folder_ / "guarded.ini.lock"));

    FileLock exclusive(file, FileLock::Mode::Exclusive, std::chrono::milliseconds(0));
    EXPECT_FALSE(exclusive.Locked());
    EXPECT_EQ(exclusive.Error(), ERROR_TIMEOUT);
    FileLock shared(file, FileLock::Mode::Shared, std::chrono::milliseconds(0));
    EXPECT_FALSE(shared.Locked());

    holder.Unlock();
    FileLock after(file, FileLock::Mode::Exclusive, std::chrono::milliseconds(0));
    EXPECT_TRUE(after.Locked());
}

TEST_F(AtomicWriteTest, SharedLocksCoexistAndKeepWritersOut)
{
    const fs::path file = folder_ / "guarded.ini";
    FileLock first(file, FileLock::Mode::Shared);
    FileLock second(file, FileLock::Mode::Shared, std::chrono::milliseconds(0));
    EXPECT_TRUE(first.Locked());
    EXPECT_TRUE(second.Locked());
    FileLock writer(file, FileLock::Mode::Exclusive, std::chrono::milliseconds(0));
    EXPECT_FALSE(writer.Locked());
}

TEST_F(AtomicWriteTest, LockSurvivesTheReplacementOfItsFile)
{
    const fs::path file = folder_ / "guarded.ini";
    FileLock holder(file, FileLock::Mode::Exclusive);
    ASSERT_TRUE(holder.Locked());
    ASSERT_TRUE(WriteFileAtomically(file, "one"));
    ASSERT_TRUE(WriteFileAtomically(file, "two"));
    FileLock other(file, FileLock::Mode::Exclusive, std::chrono::milliseconds(0));
    EXPECT_FALSE(other.Locked());

    FileLock moved = std::move(holder);
    EXPECT_TRUE(moved.Locked());
    EXPECT_FALSE(holder.Locked());
}

TEST_F(AtomicWriteTest, LockInMissingFolderReportsTheError)
{
    FileLock lock(folder_ / "absent" / "vaz.ini", FileLock::Mode::Exclusive);
    EXPECT_FALSE(lock.Locked());
    EXPECT_NE(lock.Error(), ERROR_SUCCESS);
    EXPECT_NE(lock.Error(), ERROR_TIMEOUT);
}

} // namespace
} // namespace platform
