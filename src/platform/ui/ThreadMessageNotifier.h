#pragma once
// Receives the thread messages of a MessageQueue inside the Qt event loop of the thread that owns
// the queue: whenever messages wait, each is taken off the queue and handed to the handler, in
// the order they were posted (WM_QUIT included; the handler decides what it means).
//
// A handler that runs a nested event loop (a modal dialog) receives no further messages until
// it returns; they wait in the queue and are delivered afterwards, in order.
#include "platform/ipc/MessageQueue.h"

#include <functional>
#include <memory>

class QSocketNotifier;

namespace platform {

class ThreadMessageNotifier {
public:
    using Handler = std::function<void(const ThreadMessage&)>;

    // The queue must outlive the notifier; both belong to the calling thread.
    ThreadMessageNotifier(MessageQueue& queue, Handler handler);
    ~ThreadMessageNotifier();
    ThreadMessageNotifier(const ThreadMessageNotifier&) = delete;
    ThreadMessageNotifier& operator=(const ThreadMessageNotifier&) = delete;

private:
    void Deliver();

    MessageQueue& queue_;
    Handler handler_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace platform
