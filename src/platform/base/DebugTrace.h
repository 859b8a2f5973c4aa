#pragma once
// The debugger output of the suite: short diagnostic texts that nobody sees in normal use.
// By default they go nowhere. With the environment variable VAZ_DEBUG_TRACE set to "1" or
// "stderr" they go to standard error; set to anything else, it names a file they are appended to
// (created with mode 0600; standard error when it cannot be opened). The variable is read on
// every call, so it can be switched while the program runs. Texts are written as given (callers
// add their own line breaks), each in one write. Safe to call from any thread.
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Format.h"

namespace platform {

void DebugTrace(std::string_view text);

// True when a trace would be written anywhere; lets callers skip building expensive texts.
bool IsDebugTraceEnabled();

template <typename... Args>
void DebugTraceFormat(std::string_view format, const Args&... args)
{
    if (IsDebugTraceEnabled()) {
        DebugTrace(Format(format, args...));
    }
}

// Captures every trace text while it lives, in place of the default output (tests). Captures
// nest: the newest one receives the texts, and the one before it takes over at its end.
class ScopedDebugTraceSink {
public:
    ScopedDebugTraceSink();
    ~ScopedDebugTraceSink();
    ScopedDebugTraceSink(const ScopedDebugTraceSink&) = delete;
    ScopedDebugTraceSink& operator=(const ScopedDebugTraceSink&) = delete;

    // The texts captured so far, in order.
    std::vector<std::string> Texts() const;

private:
    friend void DebugTrace(std::string_view text);
    void Store(std::string_view text);

    std::vector<std::string> texts_;
    ScopedDebugTraceSink* previous_ = nullptr;
};

} // namespace platform
