#include "system/toolbelt/output/VazVerify.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include "platform/base/DebugTrace.h"

namespace {

TEST(VazVerifyTest, ConditionCheckTracesFailuresUnlessSilent)
{
    platform::ScopedDebugTraceSink sink;
    EXPECT_TRUE(VazVerifyX(TRUE, "a.cpp", 1, FALSE));
    EXPECT_FALSE(VazVerifyX(FALSE, "b.cpp", 22, TRUE));
    EXPECT_TRUE(sink.Texts().empty());
    EXPECT_FALSE(VazVerifyX(FALSE, "c.cpp", 33, FALSE));
    ASSERT_EQ(sink.Texts().size(), 1u);
    EXPECT_EQ(sink.Texts()[0], "VazVerifyX failure detected in file c.cpp, line 33\n");

    const int line = __LINE__ + 1;
    EXPECT_FALSE(VAZ_VERIFY_X(1 + 1 == 3));
    ASSERT_EQ(sink.Texts().size(), 2u);
    EXPECT_NE(sink.Texts()[1].find("VazVerifyTest.cpp, line " + std::to_string(line) + "\n"), std::string::npos);
}

TEST(VazVerifyTest, PointerCheckFindsUnreadableMemory)
{
    platform::ScopedDebugTraceSink sink;
    const long page = sysconf(_SC_PAGESIZE);
    void* block = mmap(nullptr, static_cast<std::size_t>(2 * page), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(block, MAP_FAILED);
    char* bytes = static_cast<char*>(block);
    ASSERT_EQ(mprotect(bytes + page, static_cast<std::size_t>(page), PROT_NONE), 0);

    int value = 5;
    EXPECT_TRUE(VazVerifyPtr(&value, sizeof(value), "f.cpp", 1, FALSE));
    EXPECT_TRUE(VazVerifyPtr(bytes, static_cast<UINT>(page), "f.cpp", 2, FALSE));
    EXPECT_TRUE(VazVerifyPtr(nullptr, 0, "f.cpp", 3, FALSE));
    EXPECT_TRUE(sink.Texts().empty());

    EXPECT_FALSE(VazVerifyPtr(bytes + page - 2, 4, "f.cpp", 4, TRUE)); // runs into the closed page
    EXPECT_FALSE(VazVerifyPtr(bytes + page, 1, "f.cpp", 5, TRUE));
    EXPECT_TRUE(sink.Texts().empty());
    EXPECT_FALSE(VazVerifyPtr(nullptr, 4, "g.cpp", 6, FALSE));
    ASSERT_EQ(sink.Texts().size(), 1u);
    EXPECT_EQ(sink.Texts()[0], "VazVerifyPtr failure detected in file g.cpp, line 6\n");
    munmap(block, static_cast<std::size_t>(2 * page));
}

} // namespace
