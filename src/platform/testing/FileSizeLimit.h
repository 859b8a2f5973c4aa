#pragma once
// For tests of writers: a write that fails as on a full disk. Header only, for test programs.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

namespace platformtest {

// Runs `work` in a forked child whose files may not grow beyond `limitBytes`; SIGXFSZ is ignored
// there, so a write past the limit fails with EFBIG as on a full disk. The limit is the child's
// alone. Returns what `work` returned; false when the child did not finish normally.
inline bool RunWithFileSizeLimit(rlim_t limitBytes, const std::function<bool()>& work)
{
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = limitBytes;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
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

} // namespace platformtest
