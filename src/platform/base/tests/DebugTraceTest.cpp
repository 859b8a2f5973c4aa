#include "platform/base/DebugTrace.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace platform {
namespace {

// Sets VAZ_DEBUG_TRACE for one test and restores what was there.
class TraceVariable {
public:
    explicit TraceVariable(const char* value)
    {
        if (const char* previous = std::getenv("VAZ_DEBUG_TRACE")) {
            previous_ = previous;
            hadPrevious_ = true;
        }
        if (value == nullptr) {
            unsetenv("VAZ_DEBUG_TRACE");
        } else {
            setenv("VAZ_DEBUG_TRACE", value, 1);
        }
    }
    ~TraceVariable()
    {
        if (hadPrevious_) {
            setenv("VAZ_DEBUG_TRACE", previous_.c_str(), 1);
        } else {
            unsetenv("VAZ_DEBUG_TRACE");
        }
    }

private:
    std::string previous_;
    bool hadPrevious_ = false;
};

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

std::filesystem::path TestFolder()
{
    // The shared test main gives every test process its own VAZ_HOME.
    const char* home = std::getenv("VAZ_HOME");
    return home != nullptr ? std::filesystem::path(home) : std::filesystem::temp_directory_path();
}

TEST(DebugTrace, CaptureReceivesPlainAndFormattedTexts)
{
    ScopedDebugTraceSink sink;
    EXPECT_TRUE(IsDebugTraceEnabled());
    DebugTrace("plain 100%\n");
    DebugTraceFormat("HTML Help Cmd = [0x%x]/[%d], ID = [0x%x]/[%ld]\n", 15, 15, 0xFFFFFFFFu, 0xFFFFFFFFu);
    const std::vector<std::string> expected = {"plain 100%\n",
                                               "HTML Help Cmd = [0xf]/[15], ID = [0xffffffff]/[-1]\n"};
    EXPECT_EQ(sink.Texts(), expected);
}

TEST(DebugTrace, NestedCapturesHandOver)
{
    ScopedDebugTraceSink outer;
    DebugTrace("one");
    {
        ScopedDebugTraceSink inner;
        DebugTrace("two");
        EXPECT_EQ(inner.Texts(), std::vector<std::string>{"two"});
    }
    DebugTrace("three");
    EXPECT_EQ(outer.Texts(), (std::vector<std::string>{"one", "three"}));
}

TEST(DebugTrace, CapturesEndingOutOfOrderStayLinked)
{
    std::vector<std::string> secondTexts;
    auto first = std::make_unique<ScopedDebugTraceSink>();
    {
        ScopedDebugTraceSink second;
        first.reset(); // ends while a newer capture is active
        DebugTrace("after");
        secondTexts = second.Texts();
    }
    EXPECT_EQ(secondTexts, std::vector<std::string>{"after"});
}

TEST(DebugTrace, SilentWithoutTheVariable)
{
    TraceVariable variable(nullptr);
    EXPECT_FALSE(IsDebugTraceEnabled());
    testing::internal::CaptureStderr();
    DebugTrace("nobody sees this\n");
    DebugTraceFormat("nor %s\n", "this");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(DebugTrace, StandardErrorWhenAsked)
{
    TraceVariable variable("1");
    EXPECT_TRUE(IsDebugTraceEnabled());
    testing::internal::CaptureStderr();
    DebugTraceFormat("value %ld\n", 0xFFFFFFFFu);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "value -1\n");
}

TEST(DebugTrace, AppendsToTheNamedFileFromManyThreads)
{
    const std::filesystem::path path = TestFolder() / "trace-test.log";
    std::filesystem::remove(path);
    {
        std::ofstream(path, std::ios::binary) << "earlier\n";
    }
    {
        TraceVariable variable(path.c_str());
        std::vector<std::thread> threads;
        for (int thread = 0; thread < 4; ++thread) {
            threads.emplace_back([thread] {
                for (int line = 0; line < 50; ++line) {
                    DebugTraceFormat("thread %d line %02d\n", thread, line);
                }
            });
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
    }
    const std::string content = ReadFile(path);
    EXPECT_EQ(content.rfind("earlier\n", 0), 0u);
    for (int thread = 0; thread < 4; ++thread) {
        for (int line = 0; line < 50; ++line) {
            const std::string expected = "thread " + std::to_string(thread) + " line " + (line < 10 ? "0" : "") +
                                         std::to_string(line) + "\n";
            EXPECT_NE(content.find(expected), std::string::npos) << expected;
        }
    }
    EXPECT_EQ(content.size(), std::string("earlier\n").size() + 4 * 50 * std::string("thread 0 line 00\n").size());
}

TEST(DebugTrace, NewTraceFileIsPrivate)
{
    const std::filesystem::path path = TestFolder() / "trace-private.log";
    std::filesystem::remove(path);
    {
        TraceVariable variable(path.c_str());
        DebugTrace("secret-free but still private\n");
    }
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

} // namespace
} // namespace platform
