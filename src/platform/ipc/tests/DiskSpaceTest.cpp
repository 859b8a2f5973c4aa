#include "platform/ipc/DiskSpace.h"

#include <gtest/gtest.h>

#include "platform/base/LastError.h"
#include "platform/base/Roots.h"

namespace {

TEST(DiskSpace, ReportsTheFileSystemHoldingAPath)
{
    const auto space = platform::GetDiskSpace(platform::RuntimeRoot());
    ASSERT_TRUE(space);
    EXPECT_GT(space->totalBytes, 0u);
    EXPECT_LE(space->freeBytes, space->totalBytes);
    EXPECT_LE(space->availableBytes, space->freeBytes);
}

TEST(DiskSpace, MissingPathFails)
{
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(platform::GetDiskSpace(platform::RuntimeRoot() / "missing" / "folder"));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

} // namespace
