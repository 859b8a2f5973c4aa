#include "platform/ipc/MessageQueue.h"

#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/base/LastError.h"
#include "platform/ipc/ThreadMessageWire.h"

namespace platform {

namespace {

// Room for a burst of messages before posters have to wait.
constexpr int ReceiveBufferBytes = 256 * 1024;

// Threads of this process that have a queue: a second queue would take over the first one's
// socket name.
std::mutex queuedThreadsMutex;
std::set<DWORD> queuedThreads;

bool ClaimThread(DWORD threadId)
{
    std::lock_guard lock(queuedThreadsMutex);
    return queuedThreads.insert(threadId).second;
}

void ReleaseThread(DWORD threadId)
{
    std::lock_guard lock(queuedThreadsMutex);
    queuedThreads.erase(threadId);
}

} // namespace

std::optional<MessageQueue> MessageQueue::Create()
{
    const DWORD threadId = GetCurrentThreadId();
    const std::string path = MessageQueuePath(threadId).string();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return std::nullopt;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    if (!ClaimThread(threadId)) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return std::nullopt;
    }
    const int descriptor = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0) {
        SetLastErrorFromErrno(errno);
        ReleaseThread(threadId);
        return std::nullopt;
    }
    MessageQueue queue(descriptor, threadId);
    const int passCredentials = 1;
    if (setsockopt(descriptor, SOL_SOCKET, SO_PASSCRED, &passCredentials, sizeof passCredentials) != 0) {
        SetLastErrorFromErrno(errno);
        return std::nullopt;
    }
    setsockopt(descriptor, SOL_SOCKET, SO_RCVBUF, &ReceiveBufferBytes, sizeof ReceiveBufferBytes);
    // A file left by a dead thread whose id has come round again is ours to replace: thread ids
    // are unique among the running threads, and the folder is private to the instance.
    unlink(path.c_str());
    if (bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        chmod(path.c_str(), 0600) != 0) {
        SetLastErrorFromErrno(errno);
        return std::nullopt;
    }
    return queue;
}

MessageQueue::MessageQueue(int descriptor, DWORD threadId)
    : descriptor_(descriptor), threadId_(threadId), acceptedUser_(geteuid())
{
}

MessageQueue::MessageQueue(MessageQueue&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), threadId_(std::exchange(other.threadId_, 0)),
      acceptedUser_(other.acceptedUser_)
{
}

MessageQueue::~MessageQueue()
{
    if (descriptor_ < 0) {
        return;
    }
    sockaddr_un address{};
    socklen_t length = sizeof address;
    if (getsockname(descriptor_, reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
        length > offsetof(sockaddr_un, sun_path) && address.sun_path[0] != '\0') {
        unlink(address.sun_path);
    }
    close(descriptor_);
    ReleaseThread(threadId_);
}

MessageQueue::Outcome MessageQueue::Receive(ThreadMessage& message, int flags)
{
    ThreadMessageWire wire{};
    iovec buffer{&wire, sizeof wire};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred))];
    msghdr header{};
    header.msg_iov = &buffer;
    header.msg_iovlen = 1;
    header.msg_control = control;
    header.msg_controllen = sizeof control;
    ssize_t received;
    do {
        received = recvmsg(descriptor_, &header, flags | MSG_CMSG_CLOEXEC);
    } while (received < 0 && errno == EINTR);
    if (received < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            return Outcome::Empty;
        }
        SetLastErrorFromErrno(errno);
        return Outcome::Failed;
    }
    const ucred* sender = nullptr;
    for (cmsghdr* item = CMSG_FIRSTHDR(&header); item != nullptr; item = CMSG_NXTHDR(&header, item)) {
        if (item->cmsg_level == SOL_SOCKET && item->cmsg_type == SCM_CREDENTIALS &&
            item->cmsg_len == CMSG_LEN(sizeof(ucred))) {
            sender = reinterpret_cast<const ucred*>(CMSG_DATA(item));
        }
    }
    const bool whole = received == static_cast<ssize_t>(sizeof wire) && (header.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) == 0;
    if (sender == nullptr || sender->uid != acceptedUser_ || !whole || wire.tag != ThreadMessageTag) {
        return Outcome::Refused;
    }
    message.message = wire.message;
    message.wParam = wire.wParam;
    message.lParam = wire.lParam;
    message.senderProcessId = static_cast<DWORD>(sender->pid);
    return Outcome::Message;
}

BOOL MessageQueue::GetMessage(ThreadMessage& message)
{
    for (;;) {
        switch (Receive(message, 0)) {
        case Outcome::Message:
            return message.message == WM_QUIT ? FALSE : TRUE;
        case Outcome::Failed:
            return -1;
        case Outcome::Refused:
        case Outcome::Empty:
            break;
        }
    }
}

bool MessageQueue::PeekMessage(ThreadMessage& message, bool remove)
{
    for (;;) {
        ThreadMessage next;
        const Outcome outcome = Receive(next, MSG_PEEK | MSG_DONTWAIT);
        if (outcome == Outcome::Empty || outcome == Outcome::Failed) {
            return false;
        }
        if (outcome == Outcome::Message && !remove) {
            message = next;
            return true;
        }
        // Takes the datagram just looked at off the queue: refused ones are dropped here.
        ThreadMessage taken;
        if (Receive(taken, MSG_DONTWAIT) == Outcome::Message && outcome == Outcome::Message) {
            message = taken;
            return true;
        }
    }
}

} // namespace platform
