#pragma once
// The queue of thread messages of one receiving thread: a datagram socket in the instance's
// runtime folder named after the thread id. Every message carries the sender's credentials as
// the kernel vouches for them, and a message from another user is dropped unread.
//
// The thread that creates the queue is the one that receives; other threads post to it with
// PostThreadMessage (ThreadMessage.h). Read it with a headless loop (GetMessage until it answers
// FALSE), or watch NativeHandle() from an event loop and drain it with PeekMessage.
#include <optional>

#include <sys/types.h>

#include "platform/base/WinTypes.h"
#include "platform/ipc/ThreadMessage.h"

namespace platform {

class MessageQueue {
public:
    // The calling thread's queue; fails with the last error set, ERROR_ALREADY_EXISTS when the
    // thread has one already.
    static std::optional<MessageQueue> Create();

    MessageQueue(MessageQueue&& other) noexcept;
    MessageQueue& operator=(MessageQueue&&) = delete;
    MessageQueue(const MessageQueue&) = delete;
    MessageQueue& operator=(const MessageQueue&) = delete;
    // Closes the queue; later posts to the thread fail with ERROR_INVALID_THREAD_ID.
    ~MessageQueue();

    DWORD ThreadId() const { return threadId_; }

    // Waits for the next message: TRUE, FALSE for WM_QUIT (its wParam is the exit code), or -1
    // with the last error set.
    BOOL GetMessage(ThreadMessage& message);

    // The next message without waiting, removed from the queue when `remove` is set; false when
    // none is waiting.
    bool PeekMessage(ThreadMessage& message, bool remove);

    // The socket, readable while messages wait, for an event loop to watch.
    int NativeHandle() const { return descriptor_; }

    // Tests run as one user: this makes the queue accept only `user`, so that messages from the
    // test's own user are the ones refused.
    void SetAcceptedUserForTesting(uid_t user) { acceptedUser_ = user; }

private:
    MessageQueue(int descriptor, DWORD threadId);

    enum class Outcome { Message, Refused, Empty, Failed };
    Outcome Receive(ThreadMessage& message, int flags);

    int descriptor_ = -1;
    DWORD threadId_ = 0;
    uid_t acceptedUser_ = 0;
};

} // namespace platform
