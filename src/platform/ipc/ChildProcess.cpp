#include "platform/ipc/ChildProcess.h"

#include <cerrno>
#include <cstring>
#include <csignal>
#include <map>

#include <poll.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// glibc 2.36 declares these without C linkage for C++.
extern "C" {
#include <sys/pidfd.h>
}

#include "platform/base/LastError.h"
#include "platform/ipc/CommandLine.h"
#include "platform/ipc/Deadline.h"

extern char** environ;

namespace platform {

namespace {

// The caller's environment with the given variables set; later entries win.
std::vector<std::string> Environment(const SpawnOptions& options)
{
    std::map<std::string, std::string> overrides;
    for (const auto& [name, value] : options.environment) {
        overrides[name] = value;
    }
    std::vector<std::string> entries;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        if (overrides.find(name) == overrides.end()) {
            entries.push_back(text);
        }
    }
    for (const auto& [name, value] : overrides) {
        entries.push_back(name + "=" + value);
    }
    return entries;
}

std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

std::optional<ChildProcess> Fail(DWORD error)
{
    SetLastError(error);
    return std::nullopt;
}

} // namespace

std::optional<ChildProcess> Spawn(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                  const SpawnOptions& options)
{
    if (!program.is_absolute()) {
        return Fail(ERROR_BAD_PATHNAME);
    }
    for (const auto& [name, value] : options.environment) {
        if (name.empty() || name.find('=') != std::string::npos) {
            return Fail(ERROR_INVALID_PARAMETER);
        }
    }
    std::vector<std::string> argv;
    argv.push_back(program.string());
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment = Environment(options);
    std::vector<char*> argvPointers = Pointers(argv);
    std::vector<char*> environmentPointers = Pointers(environment);

    // Windows children inherit no handles unless asked; every descriptor above the standard
    // three is closed in the child, whether or not its owner remembered O_CLOEXEC.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    if (!options.workingDirectory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, options.workingDirectory.c_str());
    if (!options.standardOutput.empty())
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, options.standardOutput.c_str(), O_WRONLY | O_TRUNC, 0);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, argvPointers.data(),
                                  environmentPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        return Fail(Win32ErrorFromErrno(error));
    }
    // The child cannot be reaped by anybody but us before this, so the pid still names it. The
    // pidfd comes with close-on-exec set.
    const int pidDescriptor = pidfd_open(pid, 0);
    if (pidDescriptor < 0) {
        const int openError = errno;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return Fail(Win32ErrorFromErrno(openError));
    }
    return ChildProcess(pidDescriptor, static_cast<DWORD>(pid));
}

std::optional<ChildProcess> SpawnCommandLine(const std::filesystem::path& program, std::string_view commandLine,
                                             const SpawnOptions& options)
{
    std::vector<std::string> arguments = SplitCommandLine(commandLine);
    if (!arguments.empty()) {
        arguments.erase(arguments.begin());
    }
    return Spawn(program, arguments, options);
}

ChildProcess::ChildProcess(int pidDescriptor, DWORD processId) : pidDescriptor_(pidDescriptor), processId_(processId)
{
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pidDescriptor_(std::exchange(other.pidDescriptor_, -1)), processId_(other.processId_), ended_(other.ended_),
      exitCode_(other.exitCode_), terminateCode_(other.terminateCode_)
{
}

ChildProcess::~ChildProcess()
{
    if (pidDescriptor_ >= 0) {
        // A child that has ended is reaped now; one that still runs is left to run.
        Collect();
        close(pidDescriptor_);
    }
}

bool ChildProcess::Collect()
{
    if (ended_) {
        return true;
    }
    if (pidDescriptor_ < 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    siginfo_t info{};
    int result;
    do {
        result = waitid(static_cast<idtype_t>(P_PIDFD), static_cast<id_t>(pidDescriptor_), &info, WEXITED | WNOHANG);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        SetLastErrorFromErrno(errno);
        return false;
    }
    if (info.si_pid == 0) {
        return true; // still running
    }
    ended_ = true;
    if (info.si_code == CLD_EXITED) {
        exitCode_ = static_cast<DWORD>(info.si_status);
    } else if (info.si_status == SIGKILL && terminateCode_) {
        exitCode_ = *terminateCode_;
    } else {
        exitCode_ = 128u + static_cast<DWORD>(info.si_status);
    }
    return true;
}

DWORD ChildProcess::WaitForExit(DWORD timeoutMs)
{
    if (ended_) {
        return WAIT_OBJECT_0;
    }
    if (pidDescriptor_ < 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    const Deadline deadline = Deadline::After(timeoutMs);
    for (;;) {
        pollfd watch{pidDescriptor_, POLLIN, 0};
        const int ready = poll(&watch, 1, deadline.RemainingForPoll());
        if (ready > 0) {
            return WAIT_OBJECT_0;
        }
        if (ready < 0 && errno != EINTR) {
            SetLastErrorFromErrno(errno);
            return WAIT_FAILED;
        }
        if (deadline.HasPassed()) {
            return WAIT_TIMEOUT;
        }
    }
}

bool ChildProcess::GetExitCode(DWORD& exitCode)
{
    if (!Collect()) {
        return false;
    }
    exitCode = exitCode_;
    return true;
}

bool ChildProcess::Terminate(DWORD exitCode)
{
    const DWORD state = WaitForExit(0);
    if (state == WAIT_FAILED) {
        return false;
    }
    if (state == WAIT_OBJECT_0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    terminateCode_ = exitCode;
    if (pidfd_send_signal(pidDescriptor_, SIGKILL, nullptr, 0) != 0) {
        terminateCode_.reset();
        SetLastErrorFromErrno(errno);
        return false;
    }
    return true;
}

} // namespace platform
