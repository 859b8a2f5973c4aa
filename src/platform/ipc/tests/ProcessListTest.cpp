#include "platform/ipc/ProcessList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "TestChild.h"
#include "platform/ipc/NamedEvent.h"

namespace {

bool Contains(const std::vector<DWORD>& ids, DWORD id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::string OwnBaseName()
{
    return std::filesystem::path(ipctest::ThisProgram()).stem().string();
}

TEST(ProcessList, FindsProcessesByExecutableNameInAnyCase)
{
    std::string shouted = OwnBaseName();
    std::transform(shouted.begin(), shouted.end(), shouted.begin(), [](unsigned char c) { return std::toupper(c); });
    EXPECT_TRUE(Contains(platform::FindProcessesByName(OwnBaseName()), platform::GetCurrentProcessId()));
    EXPECT_TRUE(Contains(platform::FindProcessesByName(shouted), platform::GetCurrentProcessId()));
    EXPECT_TRUE(platform::FindProcessesByName("no-such-program-of-the-suite").empty());
    EXPECT_TRUE(platform::FindProcessesByName("").empty());
    EXPECT_FALSE(Contains(platform::FindProcessesByName(OwnBaseName().substr(1)), platform::GetCurrentProcessId()));
}

TEST(ProcessList, ChildIsAliveUntilItEndsEvenBeforeItIsCollected)
{
    EXPECT_TRUE(platform::IsProcessAlive(platform::GetCurrentProcessId()));
    EXPECT_FALSE(platform::IsProcessAlive(0));

    const std::string name = ipctest::TestObjectName();
    auto ready = platform::NamedEvent::Open(name + ".ready", true, false);
    ASSERT_TRUE(ready);
    auto child = ipctest::SpawnTestChild("DISABLED_ChildProcessChild.WaitsUntilKilled", {{"VAZ_EVENT", name}});
    ASSERT_TRUE(child);
    ASSERT_EQ(ready->Wait(ipctest::ChildWaitMs), WAIT_OBJECT_0);
    const DWORD pid = child->ProcessId();
    EXPECT_TRUE(platform::IsProcessAlive(pid));
    EXPECT_TRUE(Contains(platform::FindProcessesByName(OwnBaseName()), pid));

    ASSERT_TRUE(child->Process().Terminate(1));
    ASSERT_EQ(child->Process().WaitForExit(ipctest::ChildWaitMs), WAIT_OBJECT_0);
    EXPECT_FALSE(platform::IsProcessAlive(pid)); // ended, not yet collected
    DWORD code = 0;
    ASSERT_TRUE(child->Process().GetExitCode(code));
    EXPECT_FALSE(platform::IsProcessAlive(pid));
}

} // namespace
