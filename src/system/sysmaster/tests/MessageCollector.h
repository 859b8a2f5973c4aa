#pragma once
// A thread with a message queue of its own that keeps every thread message it receives, for tests
// that play the parent program or the main program of the suite.
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/ipc/ThreadMessage.h"

namespace sysmastertest {

// A bound on every wait for another thread or process, so that a broken test fails instead of
// hanging.
inline constexpr int MessageWaitSeconds = 60;

class MessageCollector {
public:
    MessageCollector();
    ~MessageCollector();
    MessageCollector(const MessageCollector&) = delete;
    MessageCollector& operator=(const MessageCollector&) = delete;

    // The collecting thread, to post to.
    DWORD ThreadId() const { return threadId_; }

    // The first message received (and not yet taken) that `match` accepts, taken out; nothing when
    // none arrives within MessageWaitSeconds.
    std::optional<platform::ThreadMessage> Take(const std::function<bool(const platform::ThreadMessage&)>& match);
    std::optional<platform::ThreadMessage> Take(UINT message);
    // The messages received so far and not taken.
    std::vector<platform::ThreadMessage> Pending();

private:
    void Collect(std::promise<DWORD>& started);

    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<platform::ThreadMessage> received_;
    DWORD threadId_ = 0;
    std::thread thread_;
};

} // namespace sysmastertest
