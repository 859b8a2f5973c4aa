#include "platform/ipc/ThreadMessage.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/base/LastError.h"
#include "platform/base/Roots.h"
#include "platform/ipc/ThreadMessageWire.h"

namespace platform {

namespace {

class Socket {
public:
    Socket() : descriptor_(socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {}
    ~Socket()
    {
        if (descriptor_ >= 0) {
            close(descriptor_);
        }
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int Descriptor() const { return descriptor_; }

private:
    int descriptor_;
};

} // namespace

DWORD GetCurrentThreadId()
{
    return static_cast<DWORD>(gettid());
}

std::filesystem::path MessageQueuePath(DWORD threadId)
{
    return RuntimeRoot() / ("tq-" + std::to_string(threadId));
}

BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (threadId == 0) {
        SetLastError(ERROR_INVALID_THREAD_ID);
        return FALSE;
    }
    const std::string path = MessageQueuePath(threadId).string();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return FALSE;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);

    Socket sender;
    if (sender.Descriptor() < 0) {
        SetLastErrorFromErrno(errno);
        return FALSE;
    }
    const ThreadMessageWire wire{ThreadMessageTag, message, wParam, lParam};
    ssize_t sent;
    do {
        // A post never waits for a receiver that does not read: a full queue fails it at once.
        sent = sendto(sender.Descriptor(), &wire, sizeof wire, MSG_NOSIGNAL | MSG_DONTWAIT,
                      reinterpret_cast<const sockaddr*>(&address), sizeof address);
    } while (sent < 0 && errno == EINTR);
    if (sent == static_cast<ssize_t>(sizeof wire)) {
        return TRUE;
    }
    const int error = sent < 0 ? errno : EMSGSIZE;
    switch (error) {
    case ENOENT:
    case ECONNREFUSED:
    case ENOTSOCK:
        SetLastError(ERROR_INVALID_THREAD_ID);
        break;
    case EAGAIN:
    case ENOBUFS:
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        break;
    default:
        SetLastErrorFromErrno(error);
        break;
    }
    return FALSE;
}

BOOL PostQuitMessage(int exitCode)
{
    return PostThreadMessage(GetCurrentThreadId(), WM_QUIT, static_cast<WPARAM>(static_cast<std::int64_t>(exitCode)), 0);
}

} // namespace platform
