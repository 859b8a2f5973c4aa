#include "platform/ipc/ChildProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include "TestChild.h"
#include "platform/base/LastError.h"
#include "platform/base/Roots.h"
#include "platform/ipc/CommandLine.h"
#include "platform/ipc/NamedEvent.h"
#include "platform/ipc/ThreadMessage.h"

namespace {

using platform::ChildProcess;

// The arguments this process was started with, after the program name.
std::vector<std::string> OwnArguments()
{
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> arguments;
    std::size_t start = 0;
    while (start < all.size()) {
        const std::size_t end = all.find('\0', start);
        arguments.push_back(all.substr(start, end - start));
        start = end == std::string::npos ? all.size() : end + 1;
    }
    if (!arguments.empty()) {
        arguments.erase(arguments.begin());
    }
    return arguments;
}

// Texts a shell would have changed or acted on.
const std::vector<std::string> ShellBait = {"a b", "$(touch pwned); echo `id`", "\"quoted\"", "", "*", "x > y"};

TEST(ChildProcess, ReportsTheChildsExitCode)
{
    auto child = ipctest::SpawnTestChild("DISABLED_ChildProcessChild.ExitsWithTheCodeAsked", {{"VAZ_EXIT_CODE", "7"}});
    ASSERT_TRUE(child);
    EXPECT_EQ(child->ExitCode(), 7u);
}

TEST(ChildProcess, RunningChildIsStillActiveUntilTerminated)
{
    const std::string name = ipctest::TestObjectName();
    auto ready = platform::NamedEvent::Open(name + ".ready", true, false);
    ASSERT_TRUE(ready);
    auto child = ipctest::SpawnTestChild("DISABLED_ChildProcessChild.WaitsUntilKilled", {{"VAZ_EVENT", name}});
    ASSERT_TRUE(child);
    ChildProcess& process = child->Process();
    ASSERT_EQ(ready->Wait(ipctest::ChildWaitMs), WAIT_OBJECT_0);

    EXPECT_EQ(process.WaitForExit(0), WAIT_TIMEOUT);
    EXPECT_EQ(process.WaitForExit(10), WAIT_TIMEOUT);
    DWORD code = 0;
    ASSERT_TRUE(process.GetExitCode(code));
    EXPECT_EQ(code, STILL_ACTIVE);

    ASSERT_TRUE(process.Terminate(0xC0DE));
    ASSERT_EQ(process.WaitForExit(ipctest::ChildWaitMs), WAIT_OBJECT_0);
    ASSERT_TRUE(process.GetExitCode(code));
    EXPECT_EQ(code, 0xC0DEu);

    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(process.Terminate(1));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST(ChildProcess, ArgumentsArriveUnchangedWithoutAShell)
{
    auto child = ipctest::SpawnTestChild("DISABLED_ChildProcessChild.ChecksItsArguments", {}, ShellBait);
    ASSERT_TRUE(child);
    EXPECT_EQ(child->ExitCode(), ipctest::ChildPassed);
}

TEST(ChildProcess, ChildInheritsNoDescriptorsBeyondTheStandardThree)
{
    // Opened without close-on-exec on purpose.
    const int leaked = open("/dev/null", O_RDONLY);
    ASSERT_GE(leaked, 3);
    auto child = ipctest::SpawnTestChild("DISABLED_ChildProcessChild.HasOnlyStandardDescriptors");
    close(leaked);
    ASSERT_TRUE(child);
    EXPECT_EQ(child->ExitCode(), ipctest::ChildPassed);
}

TEST(ChildProcess, RunsInItsOwnFolderAndWritesItsOutputIntoTheGivenFile)
{
    const std::filesystem::path folder = platform::WritableRoot() / "child-folder";
    std::filesystem::create_directories(folder);
    const std::filesystem::path output = folder / "out.txt";
    std::ofstream(output) << "old content that is longer";
    const std::filesystem::path caller = std::filesystem::current_path();
    platform::SpawnOptions options;
    options.workingDirectory = folder;
    options.standardOutput = output;
    auto child = platform::Spawn("/bin/pwd", {}, options);
    ASSERT_TRUE(child);
    ASSERT_EQ(child->WaitForExit(), WAIT_OBJECT_0);
    std::ifstream in(output);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, folder.string() + "\n");
    EXPECT_EQ(std::filesystem::current_path(), caller);
}

TEST(ChildProcess, RefusesProgramsItCannotStart)
{
    const std::filesystem::path notExecutable = platform::RuntimeRoot() / "plain-file";
    std::ofstream(notExecutable) << "data";
    struct Case {
        std::filesystem::path program;
        DWORD error;
    };
    const Case cases[] = {
        {"platform_ipc_tests", ERROR_BAD_PATHNAME},
        {"bin/true", ERROR_BAD_PATHNAME},
        {"/nonexistent/program", ERROR_FILE_NOT_FOUND},
        {notExecutable, ERROR_ACCESS_DENIED},
    };
    for (const Case& test : cases) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(platform::Spawn(test.program, {})) << test.program;
        EXPECT_EQ(GetLastError(), test.error) << test.program;
    }
    SetLastError(ERROR_SUCCESS);
    platform::SpawnOptions badEnvironment;
    badEnvironment.environment = {{"A=B", "c"}};
    EXPECT_FALSE(platform::Spawn(ipctest::ThisProgram(), {}, badEnvironment));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

// --- the suite's command line -----------------------------------------------------------------

TEST(ChildProcessCommandLine, ChildReadsTheParentsSwitchesBack)
{
    const DWORD parentThread = platform::GetCurrentThreadId();
    const WORD token = 0xC001;
    const std::string program = ipctest::ThisProgram();
    const std::string commandLine = platform::BuildSuiteCommandLine(program, parentThread, token);
    char expectedTail[64];
    std::snprintf(expectedTail, sizeof expectedTail, " /Vedirazo %#8X /token 0XC001", parentThread);
    EXPECT_EQ(commandLine, program + expectedTail);

    auto process = platform::SpawnCommandLine(
        program, commandLine,
        ipctest::ChildOptions("DISABLED_ChildProcessChild.ReadsTheSuiteSwitches",
                              {{"VAZ_PARENT_THREAD", std::to_string(parentThread)},
                               {"VAZ_TOKEN", std::to_string(token)}}));
    ASSERT_TRUE(process);
    ipctest::TestChild child(std::move(*process));
    EXPECT_EQ(child.ExitCode(), ipctest::ChildPassed);
}

// --- children ---------------------------------------------------------------------------------

TEST(DISABLED_ChildProcessChild, ExitsWithTheCodeAsked)
{
    ASSERT_TRUE(ipctest::IsTestChild());
    std::_Exit(std::atoi(ipctest::ChildSetting("VAZ_EXIT_CODE").c_str()));
}

TEST(DISABLED_ChildProcessChild, WaitsUntilKilled)
{
    ASSERT_TRUE(ipctest::IsTestChild());
    const std::string name = ipctest::ChildSetting("VAZ_EVENT");
    auto ready = platform::NamedEvent::Open(name + ".ready", true, false);
    auto never = platform::NamedEvent::Open(name + ".never", true, false);
    ASSERT_TRUE(ready && never);
    ready->Set();
    never->Wait(ipctest::ChildWaitMs);
    ipctest::FinishChild();
}

TEST(DISABLED_ChildProcessChild, ChecksItsArguments)
{
    ASSERT_TRUE(ipctest::IsTestChild());
    EXPECT_EQ(OwnArguments(), ShellBait);
    ipctest::FinishChild();
}

TEST(DISABLED_ChildProcessChild, HasOnlyStandardDescriptors)
{
    ASSERT_TRUE(ipctest::IsTestChild());
    DIR* folder = opendir("/proc/self/fd");
    ASSERT_NE(folder, nullptr);
    std::vector<int> extra;
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        const int descriptor = std::stoi(name);
        if (descriptor > 2 && descriptor != dirfd(folder)) {
            extra.push_back(descriptor);
        }
    }
    closedir(folder);
    EXPECT_TRUE(extra.empty()) << extra.size() << " descriptors inherited";
    ipctest::FinishChild();
}

TEST(DISABLED_ChildProcessChild, ReadsTheSuiteSwitches)
{
    ASSERT_TRUE(ipctest::IsTestChild());
    const std::vector<std::string> arguments = OwnArguments();
    ASSERT_EQ(arguments.size(), 4u);
    EXPECT_EQ(arguments[0], "/Vedirazo");
    EXPECT_EQ(arguments[2], "/token");
    EXPECT_EQ(arguments[3], "0XC001");

    const platform::SuiteSwitches switches = platform::ReadSuiteSwitches(arguments);
    EXPECT_FALSE(switches.standAlone);
    EXPECT_EQ(switches.parentThreadId, std::stoul(ipctest::ChildSetting("VAZ_PARENT_THREAD")));
    EXPECT_EQ(switches.token, std::stoul(ipctest::ChildSetting("VAZ_TOKEN")));
    EXPECT_TRUE(switches.otherItems.empty());
    ipctest::FinishChild();
}

} // namespace
