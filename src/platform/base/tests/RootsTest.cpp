#include "platform/base/Roots.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace platform {
namespace {

TEST(Roots, WritableRootFollowsVazHomeAndIsCreated)
{
    const std::filesystem::path root = WritableRoot();
    EXPECT_EQ(root, std::filesystem::path(std::getenv("VAZ_HOME")));
    EXPECT_TRUE(std::filesystem::is_directory(root));
}

TEST(Roots, InstanceNameIsSanitized)
{
    const std::string saved = std::getenv("VAZ_INSTANCE");
    setenv("VAZ_INSTANCE", "lab/one two", 1);
    EXPECT_EQ(InstanceName(), "lab_one_two");
    setenv("VAZ_INSTANCE", saved.c_str(), 1);
}

TEST(Roots, RuntimeRootIsPrivateToTheOwner)
{
    const std::filesystem::path runtime = RuntimeRoot();
    ASSERT_TRUE(std::filesystem::is_directory(runtime));
    const auto perms = std::filesystem::status(runtime).permissions();
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
    EXPECT_NE(runtime.filename().string().find(InstanceName()), std::string::npos);
}

} // namespace
} // namespace platform
