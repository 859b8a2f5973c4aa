#include "TestChild.h"

#include "platform/ipc/NamedEvent.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace ipctest {

namespace {

// Counts the runs of the whole test program (--gtest_repeat), so that objects that outlive a
// test, like the atom tables, get new names in every run.
class RunCounter : public ::testing::EmptyTestEventListener {
public:
    void OnTestIterationStart(const ::testing::UnitTest&, int iteration) override { run = iteration; }
    static inline int run = 0;
};

[[maybe_unused]] const bool runCounterAdded = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new RunCounter);
    return true;
}();

} // namespace

TestChild::~TestChild()
{
    if (process_.WaitForExit(0) == WAIT_TIMEOUT) {
        process_.Terminate(1);
        process_.WaitForExit(ChildWaitMs);
    }
}

DWORD TestChild::ExitCode()
{
    if (process_.WaitForExit(ChildWaitMs) != WAIT_OBJECT_0) {
        return WAIT_TIMEOUT;
    }
    DWORD code = 0;
    return process_.GetExitCode(code) ? code : WAIT_FAILED;
}

std::string ThisProgram()
{
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

platform::SpawnOptions ChildOptions(std::string_view testCase, Environment environment)
{
    platform::SpawnOptions options;
    options.environment = std::move(environment);
    options.environment.emplace_back("VAZ_TEST_CHILD", "1");
    options.environment.emplace_back("GTEST_FILTER", std::string(testCase));
    options.environment.emplace_back("GTEST_ALSO_RUN_DISABLED_TESTS", "1");
    options.environment.emplace_back("GTEST_BRIEF", "1");
    return options;
}

std::optional<TestChild> SpawnTestChild(std::string_view testCase, Environment environment,
                                        const std::vector<std::string>& arguments)
{
    auto process = platform::Spawn(ThisProgram(), arguments, ChildOptions(testCase, std::move(environment)));
    if (!process) {
        return std::nullopt;
    }
    return TestChild(std::move(*process));
}

bool IsTestChild()
{
    return std::getenv("VAZ_TEST_CHILD") != nullptr;
}

std::string ChildSetting(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

void FinishChild()
{
    const bool failed = ::testing::Test::HasFailure();
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(failed ? 1 : static_cast<int>(ChildPassed));
}

std::string TestObjectName(std::string_view suffix)
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name() + std::string(suffix);
    if (RunCounter::run > 0) {
        name += "#" + std::to_string(RunCounter::run);
    }
    return name;
}

bool KillChildOnceInside(std::string_view testCase, const std::string& insideName, Environment environment,
                         const std::string& where)
{
    auto inside = platform::NamedEvent::Open(insideName, true, false);
    if (!inside)
        return false;
    auto child = SpawnTestChild(testCase, std::move(environment));
    if (!child)
        return false;
    bool reached = false;
    for (DWORD waited = 0; waited < ChildWaitMs && !reached; waited += 100) {
        reached = inside->Wait(100) == WAIT_OBJECT_0;
        if (!reached && child->Process().WaitForExit(0) == WAIT_OBJECT_0)
            break;
    }
    if (!reached) {
        ADD_FAILURE() << "the child did not reach " << where << "; it ended with " << child->ExitCode();
        return false;
    }
    EXPECT_TRUE(child->Process().Terminate(9));
    EXPECT_EQ(child->Process().WaitForExit(ChildWaitMs), WAIT_OBJECT_0);
    return true;
}

} // namespace ipctest
