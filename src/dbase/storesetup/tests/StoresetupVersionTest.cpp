// The built program carries the suite's version record, as every program of the suite does.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "system/toolbelt/objects/VersionID.h"

namespace {

TEST(StoresetupVersionTest, TheProgramFileNamesTheSuitesRelease)
{
    const std::string program = (std::filesystem::path(VAZ_BINARY_DIR) / "bin" / "storesetup").string();
    CVazVersionID version;
    int year = 0;
    ASSERT_TRUE(version.ReadFileVersion(program.c_str(), &year));
    EXPECT_EQ(version.GetProductName(), "VAZ");
    EXPECT_EQ(version.GetVersionHigh(), 0x00000001u);
    EXPECT_EQ(version.GetVersionLow(), 0u);
    EXPECT_EQ(version.GetObName(), "VAZ Version 0.1.0 ");
    EXPECT_EQ(year, 2026);
}

} // namespace
