#include "platform/ipc/NamedMutex.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "TestChild.h"
#include "platform/base/LastError.h"
#include "platform/ipc/NamedEvent.h"

namespace {

using platform::NamedMutex;

// The answer another thread gets when it tries the mutex for `timeoutMs`, unlocking again
// when it got it.
DWORD TryFromAnotherThread(const std::string& name, DWORD timeoutMs)
{
    DWORD result = WAIT_FAILED;
    std::thread other([&] {
        auto mutex = NamedMutex::Open(name);
        if (!mutex) {
            return;
        }
        result = mutex->Lock(timeoutMs);
        if (result == WAIT_OBJECT_0 || result == WAIT_ABANDONED) {
            mutex->Unlock();
        }
    });
    other.join();
    return result;
}

TEST(NamedMutex, IsRecursiveWithinItsOwningThread)
{
    const std::string name = ipctest::TestObjectName();
    auto mutex = NamedMutex::Open(name);
    ASSERT_TRUE(mutex);
    ASSERT_EQ(mutex->Lock(0), WAIT_OBJECT_0);
    ASSERT_EQ(mutex->Lock(INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(TryFromAnotherThread(name, 0), WAIT_TIMEOUT);
    EXPECT_EQ(TryFromAnotherThread(name, 20), WAIT_TIMEOUT);

    EXPECT_TRUE(mutex->Unlock());
    EXPECT_EQ(TryFromAnotherThread(name, 0), WAIT_TIMEOUT); // still held once

    EXPECT_TRUE(mutex->Unlock());
    EXPECT_EQ(TryFromAnotherThread(name, 0), WAIT_OBJECT_0);
}

TEST(NamedMutex, OnlyTheOwnerMayUnlock)
{
    auto mutex = NamedMutex::Open(ipctest::TestObjectName());
    ASSERT_TRUE(mutex);
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(mutex->Unlock());
    EXPECT_EQ(GetLastError(), ERROR_NOT_OWNER);

    ASSERT_EQ(mutex->Lock(0), WAIT_OBJECT_0);
    BOOL unlockedElsewhere = TRUE;
    DWORD errorElsewhere = ERROR_SUCCESS;
    std::thread other([&] {
        unlockedElsewhere = mutex->Unlock();
        errorElsewhere = GetLastError();
    });
    other.join();
    EXPECT_FALSE(unlockedElsewhere);
    EXPECT_EQ(errorElsewhere, ERROR_NOT_OWNER);
    EXPECT_TRUE(mutex->Unlock());
}

TEST(NamedMutex, ThreadEndingWhileOwningItAbandonsIt)
{
    const std::string name = ipctest::TestObjectName();
    auto mutex = NamedMutex::Open(name);
    ASSERT_TRUE(mutex);
    std::thread owner([&] { EXPECT_EQ(mutex->Lock(0), WAIT_OBJECT_0); });
    owner.join();

    EXPECT_EQ(mutex->Lock(ipctest::ChildWaitMs), WAIT_ABANDONED);
    EXPECT_TRUE(mutex->Unlock());
    EXPECT_EQ(mutex->Lock(0), WAIT_OBJECT_0);
    EXPECT_TRUE(mutex->Unlock());
}

// --- across processes -------------------------------------------------------------------------

TEST(NamedMutexProcesses, OwnerKilledLeavesItAbandonedToTheNextOwner)
{
    const std::string name = ipctest::TestObjectName();
    auto mutex = NamedMutex::Open(name);
    auto locked = platform::NamedEvent::Open(name + ".locked", true, false);
    ASSERT_TRUE(mutex && locked);

    auto child = ipctest::SpawnTestChild("DISABLED_NamedMutexChild.LocksAndWaits", {{"VAZ_MUTEX", name}});
    ASSERT_TRUE(child);
    ASSERT_EQ(locked->Wait(ipctest::ChildWaitMs), WAIT_OBJECT_0);
    EXPECT_EQ(mutex->Lock(0), WAIT_TIMEOUT);

    ASSERT_TRUE(child->Process().Terminate(9));
    ASSERT_EQ(child->Process().WaitForExit(ipctest::ChildWaitMs), WAIT_OBJECT_0);

    EXPECT_EQ(mutex->Lock(ipctest::ChildWaitMs), WAIT_ABANDONED);
    EXPECT_TRUE(mutex->Unlock());
    EXPECT_EQ(mutex->Lock(0), WAIT_OBJECT_0);
    EXPECT_TRUE(mutex->Unlock());
}

TEST(DISABLED_NamedMutexChild, LocksAndWaits)
{
    ASSERT_TRUE(ipctest::IsTestChild());
    const std::string name = ipctest::ChildSetting("VAZ_MUTEX");
    auto mutex = NamedMutex::Open(name);
    auto locked = platform::NamedEvent::Open(name + ".locked", true, false);
    auto never = platform::NamedEvent::Open(name + ".never", true, false);
    ASSERT_TRUE(mutex && locked && never);
    ASSERT_EQ(mutex->Lock(0), WAIT_OBJECT_0);
    ASSERT_EQ(mutex->Lock(0), WAIT_OBJECT_0);
    locked->Set();
    never->Wait(ipctest::ChildWaitMs);
    ipctest::FinishChild();
}

} // namespace
