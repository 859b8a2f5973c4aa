#pragma once
// For tests of writers on a full disk: files may not grow beyond a limit, and a write past it fails
// with EFBIG instead of raising SIGXFSZ, so every writer of the process sees a full disk.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

namespace platform::testing_support {

// While a FileSizeLimit lives, files of this process may not grow beyond `bytes`; the old limit and
// signal action come back at the end.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        active_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool Active() const { return active_; }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = SIG_DFL;
    bool active_ = false;
};

// Runs `work` in a forked child under a FileSizeLimit of `limitBytes`, so the limit is the child's
// alone. Returns what `work` returned; false when the child did not finish normally.
inline bool RunWithFileSizeLimit(rlim_t limitBytes, const std::function<bool()>& work)
{
    const pid_t child = fork();
    if (child == 0) {
        const FileSizeLimit limit(limitBytes);
        if (!limit.Active()) {
            _exit(2);
        }
        _exit(work() ? 0 : 1);
    }
    if (child < 0) {
        return false;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace platform::testing_support
