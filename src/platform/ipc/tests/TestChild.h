#pragma once
// Multi-process tests re-run this test binary as a child limited to one case. Child cases live
// in suites named DISABLED_..., so that they run only when a parent asks for them; a child
// reads its settings from the environment and ends with FinishChild().
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ipc/ChildProcess.h"

namespace ipctest {

// What a child that got through its case exits with; gtest's own 0 would also come from a
// filter that matched nothing.
inline constexpr DWORD ChildPassed = 42;
// A bound on every cross-process wait, so that a broken test fails instead of hanging.
inline constexpr DWORD ChildWaitMs = 60000;

using Environment = std::vector<std::pair<std::string, std::string>>;

// Kills the child, if it still runs, when the test ends.
class TestChild {
public:
    explicit TestChild(platform::ChildProcess process) : process_(std::move(process)) {}
    TestChild(TestChild&&) = default;
    ~TestChild();

    platform::ChildProcess& Process() { return process_; }
    DWORD ProcessId() const { return process_.ProcessId(); }
    // Waits for the end and gives the exit code; WAIT_TIMEOUT when it did not end in time.
    DWORD ExitCode();

private:
    platform::ChildProcess process_;
};

std::string ThisProgram();

// The options that make a child of this binary run `testCase` ("Suite.Name") as a child.
platform::SpawnOptions ChildOptions(std::string_view testCase, Environment environment = {});

std::optional<TestChild> SpawnTestChild(std::string_view testCase, Environment environment = {},
                                        const std::vector<std::string>& arguments = {});

bool IsTestChild();
std::string ChildSetting(const char* name);

// Ends the child: ChildPassed when no expectation failed, 1 otherwise.
[[noreturn]] void FinishChild();

// Starts `testCase` with the environment, waits until it sets the named event `insideName` (it
// stopped where the test wants it), then kills it. False, with the test failed, when it ended or
// timed out before.
bool KillChildOnceInside(std::string_view testCase, const std::string& insideName, Environment environment,
                         const std::string& where);

// A name unique to the running test, for named objects.
std::string TestObjectName(std::string_view suffix = {});

} // namespace ipctest
