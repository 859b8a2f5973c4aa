#include "platform/ipc/MemoryStatus.h"

#include <gtest/gtest.h>

namespace {

TEST(MemoryStatus, ReadsTheKernelsFigures)
{
    const auto status = platform::ParseMemInfo("MemTotal:       16303540 kB\n"
                                               "MemFree:          402312 kB\n"
                                               "MemAvailable:    9120512 kB\n"
                                               "SwapCached:            0 kB\n"
                                               "SwapTotal:             0 kB\n"
                                               "SwapFree:              0 kB\n");
    ASSERT_TRUE(status);
    EXPECT_EQ(status->physicalTotalBytes, 16303540ull * 1024);
    EXPECT_EQ(status->physicalAvailableBytes, 9120512ull * 1024);
    EXPECT_EQ(status->swapTotalBytes, 0u);
    EXPECT_EQ(status->swapFreeBytes, 0u);
}

TEST(MemoryStatus, ATextWithoutAFigureIsNotRead)
{
    EXPECT_FALSE(platform::ParseMemInfo("MemTotal: 1024 kB\nMemFree: 512 kB\nSwapTotal: 0 kB\nSwapFree: 0 kB\n"));
    EXPECT_FALSE(platform::ParseMemInfo("MemTotal: 1 kB\nMemAvailable: x kB\nSwapTotal: 0 kB\nSwapFree: 0 kB\n"));
    EXPECT_FALSE(platform::ParseMemInfo(""));
}

TEST(MemoryStatus, TheMachineHasMemory)
{
    const platform::MemoryStatus status = platform::GetMemoryStatus();
    EXPECT_GT(status.physicalTotalBytes, 0u);
    EXPECT_LE(status.physicalAvailableBytes, status.physicalTotalBytes);
    EXPECT_LE(status.swapFreeBytes, status.swapTotalBytes);
}

} // namespace
