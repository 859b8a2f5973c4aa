#pragma once
// Starting other programs, in place of CreateProcess: an absolute program path with its
// arguments, started directly (never through a shell), and a handle on the child that can wait
// for it, read its exit code and end it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/ipc/Wait.h"

// The exit code of a process that is still running.
inline constexpr DWORD STILL_ACTIVE = 259;

namespace platform {

struct SpawnOptions {
    // Variables set (name, value) on top of the caller's environment.
    std::vector<std::pair<std::string, std::string>> environment;
    // The child's working folder; empty keeps the caller's. The caller's own never changes.
    std::filesystem::path workingDirectory;
    // An existing file the child's standard output is written to (from its start, truncated);
    // empty keeps the caller's. The file is opened before the child runs, so a child that outlives
    // its caller never makes the file again once it is removed.
    std::filesystem::path standardOutput;
};

class ChildProcess {
public:
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&&) = delete;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    // Closes the handle; the child runs on.
    ~ChildProcess();

    DWORD ProcessId() const { return processId_; }

    // WAIT_OBJECT_0 once the child has ended, WAIT_TIMEOUT, or WAIT_FAILED with the last error.
    DWORD WaitForExit(DWORD timeoutMs = INFINITE);

    // STILL_ACTIVE while the child runs; afterwards its exit status, the code given to Terminate
    // when that ended it, or 128 + the signal number when a signal did. False, with the last
    // error set, when the code cannot be read.
    bool GetExitCode(DWORD& exitCode);

    // Kills the child; its exit code becomes `exitCode`. False with ERROR_ACCESS_DENIED when it
    // had already ended.
    bool Terminate(DWORD exitCode);

    // A pidfd, readable once the child has ended, for an event loop to watch.
    int NativeHandle() const { return pidDescriptor_; }

private:
    friend std::optional<ChildProcess> Spawn(const std::filesystem::path&, const std::vector<std::string>&,
                                             const SpawnOptions&);
    ChildProcess(int pidDescriptor, DWORD processId);
    // Collects the exit status when the child has ended; false on failure.
    bool Collect();

    int pidDescriptor_ = -1;
    DWORD processId_ = 0;
    bool ended_ = false;
    DWORD exitCode_ = STILL_ACTIVE;
    std::optional<DWORD> terminateCode_;
};

// Starts `program` (an absolute path) with `arguments` after the program name, no other open
// descriptors than 0 to 2, the caller's environment with `options.environment` on top, and the
// caller's working folder. Fails with the last error set: ERROR_BAD_PATHNAME for a relative
// path, ERROR_FILE_NOT_FOUND or ERROR_ACCESS_DENIED when it cannot be run.
std::optional<ChildProcess> Spawn(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                  const SpawnOptions& options = {});

// Starts `program` with the arguments of a Windows command line (SplitCommandLine), whose first
// argument, the program name, is replaced by `program`.
std::optional<ChildProcess> SpawnCommandLine(const std::filesystem::path& program, std::string_view commandLine,
                                             const SpawnOptions& options = {});

} // namespace platform
