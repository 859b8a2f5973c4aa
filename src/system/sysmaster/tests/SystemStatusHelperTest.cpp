// Free disk space, drive kinds and the page file as the status helper measures them.
#include "system/sysmaster/SystemStatusHelper.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/base/Registry.h"
#include "platform/base/Roots.h"
#include "platform/ipc/DriveType.h"

namespace {

constexpr DWORD MB = 1048576;

class FixedSpace : public CSystemStatusHelper {
public:
    FixedSpace(DWORD low, DWORD high) : low_(low), high_(high) {}
    BOOL GetDiskSpaceInfo(const char*, DWORD& a, DWORD& b, DWORD& c, DWORD& d) override
    {
        a = c = low_;
        b = d = high_;
        return TRUE;
    }

private:
    DWORD low_;
    DWORD high_;
};

TEST(SystemStatusHelperTest, FreeSpaceAgainstTheLimits)
{
    struct Case {
        DWORD freeLow;
        DWORD freeHigh;
        int veryLowMB;
        int lowMB;
        BOOL sufficient;
        int veryLow;
        std::uint64_t limitMB;
    };
    const Case cases[] = {
        {80 * MB, 0, 20, 100, FALSE, 0, 100},
        {10 * MB, 0, 20, 100, FALSE, 1, 20},
        {100 * MB, 0, 20, 100, TRUE, 0, 100},
        {5, 1, 20, 100, TRUE, 0, 100},
        // 4 GB and 5 bytes free, 5000 MB asked for: whole 64-bit counts on both sides.
        {5, 1, 4500, 5000, FALSE, 1, 4500},
        {0, 2, 4500, 5000, TRUE, 0, 5000}, // 8 GB free
    };
    for (const Case& c : cases) {
        FixedSpace helper(c.freeLow, c.freeHigh);
        int veryLow = -1;
        std::uint64_t limit = 0;
        EXPECT_EQ(helper.IsDiskSpaceSufficient("/", c.veryLowMB, c.lowMB, &veryLow, &limit), c.sufficient)
            << c.freeLow;
        EXPECT_EQ(veryLow, c.veryLow) << c.freeLow;
        EXPECT_EQ(limit, c.limitMB * MB) << c.freeLow;
    }
    FixedSpace helper(10 * MB, 0);
    std::uint64_t limit = 0;
    helper.IsDiskSpaceSufficient("/", 20, 100, nullptr, &limit); // no very-low test made
    EXPECT_EQ(limit, 100 * MB);
}

TEST(SystemStatusHelperTest, MeasuresTheFileSystemOfAPath)
{
    CSystemStatusHelper helper;
    DWORD totalLow = 0, totalHigh = 0, freeLow = 0, freeHigh = 0;
    const std::string missing = (platform::WritableRoot() / "not" / "yet").string();
    ASSERT_TRUE(helper.GetDiskSpaceInfo(missing.c_str(), totalLow, totalHigh, freeLow, freeHigh));
    EXPECT_TRUE(totalLow != 0 || totalHigh != 0);
    EXPECT_GE((static_cast<unsigned long long>(totalHigh) << 32) | totalLow,
              (static_cast<unsigned long long>(freeHigh) << 32) | freeLow);
}

TEST(SystemStatusHelperTest, FailedMeasurementIsLeftInTheUsersRegistry)
{
    CSystemStatusHelper helper;
    DWORD a = 0, b = 0, c = 0, d = 0;
    EXPECT_FALSE(helper.GetDiskSpaceInfo("", a, b, c, d));
    const platform::RegistryKey key = platform::RegistryKey::Open(HKEY_CURRENT_USER, CSystemStatusHelper::ErrorStateKey);
    ASSERT_TRUE(key.IsOpen());
    const auto error = key.ReadBinary("GetDiskSpaceErr");
    const auto platformCode = key.ReadBinary("SystemPlatform");
    ASSERT_TRUE(error && platformCode);
    EXPECT_EQ(error->size(), 4u);
    EXPECT_EQ(*platformCode, (std::vector<BYTE>{5, 0, 0, 0}));
}

TEST(SystemStatusHelperTest, DriveKindIsCachedForTheLastPath)
{
    CSystemStatusHelper helper;
    const int kind = helper.GetPathDriveType("/proc");
    EXPECT_EQ(helper.GetPathDriveType("/proc"), kind);
    EXPECT_EQ(helper.GetPathDriveType("/no/such/path"), static_cast<int>(DRIVE_NO_ROOT_DIR));
    EXPECT_FALSE(helper.IsDriveFixNLocal("/no/such/path"));
    BOOL isNT = FALSE;
    EXPECT_FALSE(helper.IsSystemStd95(&isNT));
    EXPECT_TRUE(isNT);
}

TEST(SystemStatusHelperTest, LatestHelperIsTheCurrentOne)
{
    CSystemStatusHelper first;
    EXPECT_EQ(CSystemStatusHelper::Current(), &first);
    {
        CSystemStatusHelper second;
        EXPECT_EQ(CSystemStatusHelper::Current(), &second);
    }
    EXPECT_EQ(CSystemStatusHelper::Current(), &first);
}

TEST(SystemStatusHelperTest, PageFileIsTheMemoryAndTheSwap)
{
    CSystemStatusHelper helper;
    double available = -1.0;
    double total = -1.0;
    const double inUse = helper.GetPageFileStatus(&available, &total);
    // Even a machine without swap has memory to give.
    EXPECT_GT(available, 0.0);
    EXPECT_GE(total, available);
    EXPECT_DOUBLE_EQ(inUse, total - available);
    EXPECT_TRUE(helper.CheckSystemResource(nullptr, nullptr)) << "more than 20 MB are available";
}

} // namespace
