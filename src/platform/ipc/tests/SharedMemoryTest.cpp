#include "platform/ipc/SharedMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "TestChild.h"
#include "platform/base/LastError.h"
#include "platform/ipc/NamedEvent.h"
#include "platform/ipc/NamedObjectPath.h"

namespace {

using platform::SharedMemory;

struct TestBlock {
    std::uint32_t marker;
    std::uint32_t answer;
    std::uint8_t rest[4088];
};
static_assert(sizeof(TestBlock) == 4096);

TestBlock& View(const SharedMemory& block)
{
    return *static_cast<TestBlock*>(block.Data());
}

bool AllZero(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        if (bytes[i] != 0) {
            return false;
        }
    }
    return true;
}

constexpr std::uint32_t Marker = 0x5EED'1234;

SharedMemory::Initialiser WriteMarker(int& calls)
{
    return [&calls](void* data, std::size_t size) {
        ++calls;
        EXPECT_TRUE(AllZero(data, size));
        static_cast<TestBlock*>(data)->marker = Marker;
    };
}

TEST(SharedMemory, FirstOpenerCreatesAndInitialisesAZeroedBlock)
{
    int calls = 0;
    auto block = SharedMemory::Open(ipctest::TestObjectName(), sizeof(TestBlock), WriteMarker(calls));
    ASSERT_TRUE(block);
    EXPECT_TRUE(block->Created());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(View(*block).marker, Marker);
    EXPECT_EQ(block->Size(), sizeof(TestBlock));
}

TEST(SharedMemory, LaterOpenerSharesTheBlockWithoutInitialisingIt)
{
    int calls = 0;
    auto first = SharedMemory::Open(ipctest::TestObjectName(), sizeof(TestBlock), WriteMarker(calls));
    auto second = SharedMemory::Open(ipctest::TestObjectName(), sizeof(TestBlock), WriteMarker(calls));
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->Created());
    EXPECT_FALSE(second->Created());
    EXPECT_EQ(calls, 1);
    View(*first).answer = 77;
    EXPECT_EQ(View(*second).answer, 77u);
    EXPECT_EQ(View(*second).marker, Marker);
}

TEST(SharedMemory, BlockStartsAgainZeroedOnceEveryHolderClosedIt)
{
    int calls = 0;
    {
        auto first = SharedMemory::Open(ipctest::TestObjectName(), sizeof(TestBlock), WriteMarker(calls));
        auto second = SharedMemory::Open(ipctest::TestObjectName(), sizeof(TestBlock));
        ASSERT_TRUE(first && second);
        View(*first).answer = 5;
        first.reset();
        // One holder is left: the block keeps its contents.
        auto third = SharedMemory::Open(ipctest::TestObjectName(), sizeof(TestBlock));
        ASSERT_TRUE(third);
        EXPECT_FALSE(third->Created());
        EXPECT_EQ(View(*third).answer, 5u);
    }
    auto again = SharedMemory::Open(ipctest::TestObjectName(), sizeof(TestBlock), WriteMarker(calls));
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->Created());
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(View(*again).answer, 0u);
}

TEST(SharedMemory, SessionBlockOutlivesItsHolders)
{
    {
        auto block = SharedMemory::Open(ipctest::TestObjectName(), sizeof(TestBlock), {}, SharedMemory::Lifetime::Session);
        ASSERT_TRUE(block);
        EXPECT_TRUE(block->Created());
        View(*block).answer = 9;
    }
    auto again = SharedMemory::Open(ipctest::TestObjectName(), sizeof(TestBlock), {}, SharedMemory::Lifetime::Session);
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->Created());
    EXPECT_EQ(View(*again).answer, 9u);
}

TEST(SharedMemory, BlockFileIsPrivateToItsUser)
{
    auto block = SharedMemory::Open(ipctest::TestObjectName(), 64);
    ASSERT_TRUE(block);
    const auto file = platform::NamedObjectPath(ipctest::TestObjectName(), "shm");
    ASSERT_TRUE(file);
    struct stat status {};
    ASSERT_EQ(stat(file->c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(status.st_uid, geteuid());
}

TEST(SharedMemory, RefusesBadRequests)
{
    auto small = SharedMemory::Open(ipctest::TestObjectName("small"), 64);
    ASSERT_TRUE(small);
    struct Case {
        std::string name;
        std::size_t size;
        DWORD error;
    };
    const Case cases[] = {
        {ipctest::TestObjectName("zero"), 0, ERROR_INVALID_PARAMETER},
        {"", 64, ERROR_INVALID_NAME},
        {std::string(261, 'n'), 64, ERROR_FILENAME_EXCED_RANGE},
        {ipctest::TestObjectName("small"), 128, ERROR_INVALID_PARAMETER}, // larger than the existing block
    };
    for (const Case& test : cases) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(SharedMemory::Open(test.name, test.size)) << test.name;
        EXPECT_EQ(GetLastError(), test.error) << test.name;
    }
    // A smaller view of an existing block is fine.
    auto part = SharedMemory::Open(ipctest::TestObjectName("small"), 32);
    ASSERT_TRUE(part);
    EXPECT_FALSE(part->Created());
}

// --- across processes -------------------------------------------------------------------------

constexpr char ChildOpens[] = "DISABLED_SharedMemoryChild.OpensTheBlock";
constexpr char ChildHolds[] = "DISABLED_SharedMemoryChild.HoldsTheBlockUntilKilled";

TEST(SharedMemoryProcesses, SecondProcessSeesTheFirstOnesBlockUntilItIsGone)
{
    const std::string name = ipctest::TestObjectName();
    int calls = 0;
    auto block = SharedMemory::Open(name, sizeof(TestBlock), WriteMarker(calls));
    ASSERT_TRUE(block);
    ASSERT_TRUE(block->Created());

    auto child = ipctest::SpawnTestChild(ChildOpens, {{"VAZ_BLOCK", name}, {"VAZ_EXPECT_CREATED", "0"}});
    ASSERT_TRUE(child);
    EXPECT_EQ(child->ExitCode(), ipctest::ChildPassed);
    EXPECT_EQ(View(*block).answer, child->ProcessId());

    // With the parent gone too, nobody holds it: the next process of the suite starts afresh.
    block.reset();
    auto next = ipctest::SpawnTestChild(ChildOpens, {{"VAZ_BLOCK", name}, {"VAZ_EXPECT_CREATED", "1"}});
    ASSERT_TRUE(next);
    EXPECT_EQ(next->ExitCode(), ipctest::ChildPassed);
}

TEST(SharedMemoryProcesses, BlockResetsWhenItsLastHolderWasKilled)
{
    const std::string name = ipctest::TestObjectName();
    auto ready = platform::NamedEvent::Open(name + ".ready", true, false);
    ASSERT_TRUE(ready);
    auto child = ipctest::SpawnTestChild(ChildHolds, {{"VAZ_BLOCK", name}});
    ASSERT_TRUE(child);
    ASSERT_EQ(ready->Wait(ipctest::ChildWaitMs), WAIT_OBJECT_0);
    {
        auto seen = SharedMemory::Open(name, sizeof(TestBlock));
        ASSERT_TRUE(seen);
        EXPECT_FALSE(seen->Created());
        EXPECT_EQ(View(*seen).marker, Marker);
    }
    ASSERT_TRUE(child->Process().Terminate(9));
    ASSERT_EQ(child->Process().WaitForExit(ipctest::ChildWaitMs), WAIT_OBJECT_0);

    auto again = SharedMemory::Open(name, sizeof(TestBlock));
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->Created());
    EXPECT_TRUE(AllZero(again->Data(), again->Size()));
}

TEST(DISABLED_SharedMemoryChild, OpensTheBlock)
{
    ASSERT_TRUE(ipctest::IsTestChild());
    const bool expectCreated = ipctest::ChildSetting("VAZ_EXPECT_CREATED") == "1";
    auto block = SharedMemory::Open(ipctest::ChildSetting("VAZ_BLOCK"), sizeof(TestBlock));
    ASSERT_TRUE(block);
    EXPECT_EQ(block->Created(), expectCreated);
    EXPECT_EQ(View(*block).marker, expectCreated ? 0u : Marker);
    View(*block).answer = static_cast<std::uint32_t>(getpid());
    ipctest::FinishChild();
}

TEST(DISABLED_SharedMemoryChild, HoldsTheBlockUntilKilled)
{
    ASSERT_TRUE(ipctest::IsTestChild());
    const std::string name = ipctest::ChildSetting("VAZ_BLOCK");
    auto block = SharedMemory::Open(name, sizeof(TestBlock));
    auto ready = platform::NamedEvent::Open(name + ".ready", true, false);
    auto never = platform::NamedEvent::Open(name + ".never", true, false);
    ASSERT_TRUE(block && ready && never);
    EXPECT_TRUE(block->Created());
    View(*block).marker = Marker;
    ready->Set();
    never->Wait(ipctest::ChildWaitMs);
    ipctest::FinishChild();
}

} // namespace
