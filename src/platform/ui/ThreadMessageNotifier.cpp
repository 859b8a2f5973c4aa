#include "platform/ui/ThreadMessageNotifier.h"

#include <QSocketNotifier>

namespace platform {

ThreadMessageNotifier::ThreadMessageNotifier(MessageQueue& queue, Handler handler)
    : queue_(queue), handler_(std::move(handler)),
      notifier_(std::make_unique<QSocketNotifier>(queue.NativeHandle(), QSocketNotifier::Read))
{
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Deliver(); });
}

ThreadMessageNotifier::~ThreadMessageNotifier() = default;

void ThreadMessageNotifier::Deliver()
{
    // Off while the handler runs, so that a nested event loop does not deliver the next message
    // before this one is handled.
    notifier_->setEnabled(false);
    ThreadMessage message;
    while (queue_.PeekMessage(message, true)) {
        handler_(message);
    }
    notifier_->setEnabled(true);
}

} // namespace platform
