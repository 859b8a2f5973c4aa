#include "MessageCollector.h"

#include <chrono>
#include <future>

#include "platform/ipc/MessageQueue.h"

namespace sysmastertest {

MessageCollector::MessageCollector()
{
    std::promise<DWORD> started;
    std::future<DWORD> id = started.get_future();
    thread_ = std::thread([this, &started] { Collect(started); });
    threadId_ = id.get();
}

MessageCollector::~MessageCollector()
{
    if (threadId_ != 0) {
        platform::PostThreadMessage(threadId_, WM_QUIT, 0, 0);
    }
    thread_.join();
}

void MessageCollector::Collect(std::promise<DWORD>& started)
{
    std::optional<platform::MessageQueue> queue = platform::MessageQueue::Create();
    started.set_value(queue ? queue->ThreadId() : 0);
    if (!queue) {
        return;
    }
    platform::ThreadMessage message;
    while (queue->GetMessage(message) == TRUE) {
        std::lock_guard<std::mutex> lock(mutex_);
        received_.push_back(message);
        arrived_.notify_all();
    }
}

std::optional<platform::ThreadMessage> MessageCollector::Take(
    const std::function<bool(const platform::ThreadMessage&)>& match)
{
    std::unique_lock<std::mutex> lock(mutex_);
    std::optional<platform::ThreadMessage> found;
    arrived_.wait_for(lock, std::chrono::seconds(MessageWaitSeconds), [&] {
        for (auto it = received_.begin(); it != received_.end(); ++it) {
            if (match(*it)) {
                found = *it;
                received_.erase(it);
                return true;
            }
        }
        return false;
    });
    return found;
}

std::optional<platform::ThreadMessage> MessageCollector::Take(UINT message)
{
    return Take([message](const platform::ThreadMessage& m) { return m.message == message; });
}

std::vector<platform::ThreadMessage> MessageCollector::Pending()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

} // namespace sysmastertest
