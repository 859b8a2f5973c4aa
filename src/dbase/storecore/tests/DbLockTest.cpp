#include "dbase/storecore/DbLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cfenv>
#include <fstream>
#include <string>
#include <thread>

#include <sys/syscall.h>
#include <unistd.h>

#include "dbase/rowbase/tests/DbTestServers.h"

namespace {

// The scheduler state of a thread of this process ('S' while it sleeps, on a mutex for one).
char ThreadState(pid_t thread)
{
    std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto end = text.rfind(')');
    return end != std::string::npos && end + 2 < text.size() ? text[end + 2] : '?';
}

class DbLockTest : public ::testing::Test {
protected:
    DbConnection connection_{dbtest::SqliteConnectString("lock.db").c_str(), 1, -1};
};

TEST_F(DbLockTest, SecondThreadWaitsForTheFirst)
{
    ASSERT_TRUE(connection_.IsOpen());
    std::atomic<pid_t> waiter{0};
    std::atomic<bool> released{false};
    std::atomic<bool> sawRelease{false};
    std::atomic<bool> done{false};
    std::thread second;
    {
        CDbLock outer(&connection_);
        CDbLock nested(&connection_); // the same thread only counts
        second = std::thread([&] {
            waiter = static_cast<pid_t>(::syscall(SYS_gettid));
            CDbLock lock(&connection_);
            sawRelease = released.load();
            done = true;
        });
        // Wait (without a clock) until the second thread has either got the lock or sleeps in it.
        while (waiter == 0 || (!done && ThreadState(waiter) != 'S'))
            std::this_thread::yield();
        released = true;
    }
    second.join();
    EXPECT_TRUE(sawRelease) << "the second thread got the lock while the first held it";
}

TEST_F(DbLockTest, NullConnectionLocksNothingButClearsFloatingPointStatus)
{
    std::feraiseexcept(FE_DIVBYZERO | FE_INEXACT);
    {
        CDbLock lock(nullptr);
        EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
        // Another thread is not held up by it.
        std::thread other([this] { CDbLock inner(&connection_); });
        other.join();
    }
    std::feraiseexcept(FE_OVERFLOW);
    CDbLock lock(&connection_);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
}

} // namespace
