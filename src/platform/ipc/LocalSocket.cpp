#include "platform/ipc/LocalSocket.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/base/LastError.h"
#include "platform/ipc/NamedObjectPath.h"

namespace platform {

namespace {

std::optional<sockaddr_un> AddressOf(std::string_view name, std::string& path)
{
    const auto file = NamedObjectPath(name, "socket");
    if (!file) {
        return std::nullopt;
    }
    path = file->string();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return std::nullopt;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

bool WaitReadable(int descriptor, int timeoutMs)
{
    pollfd watch{descriptor, POLLIN, 0};
    int ready = 0;
    do {
        ready = poll(&watch, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

} // namespace

std::optional<LocalConnection> LocalConnection::Connect(std::string_view name)
{
    std::string path;
    const auto address = AddressOf(name, path);
    if (!address) {
        return std::nullopt;
    }
    const int descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0) {
        SetLastErrorFromErrno(errno);
        return std::nullopt;
    }
    if (connect(descriptor, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
        SetLastErrorFromErrno(errno);
        close(descriptor);
        return std::nullopt;
    }
    ucred peer{};
    socklen_t length = sizeof peer;
    getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &peer, &length);
    return LocalConnection(descriptor, peer.uid);
}

LocalConnection::LocalConnection(LocalConnection&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), peerUser_(other.peerUser_)
{
}

LocalConnection& LocalConnection::operator=(LocalConnection&& other) noexcept
{
    if (this != &other) {
        Close();
        descriptor_ = std::exchange(other.descriptor_, -1);
        peerUser_ = other.peerUser_;
    }
    return *this;
}

LocalConnection::~LocalConnection()
{
    Close();
}

void LocalConnection::Close()
{
    if (descriptor_ >= 0) {
        close(descriptor_);
        descriptor_ = -1;
    }
}

bool LocalConnection::Send(std::string_view message)
{
    if (descriptor_ < 0 || message.size() > kMaxMessage) {
        return false;
    }
    const auto size = static_cast<std::uint32_t>(message.size());
    std::string frame(4, '\0');
    for (int byte = 0; byte < 4; ++byte) {
        frame[byte] = static_cast<char>((size >> (8 * byte)) & 0xFF);
    }
    frame += message;
    std::size_t sent = 0;
    while (sent < frame.size()) {
        const ssize_t count = send(descriptor_, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            SetLastErrorFromErrno(errno);
            return false;
        }
        sent += static_cast<std::size_t>(count);
    }
    return true;
}

bool LocalConnection::ReadExactly(char* buffer, std::size_t size, int timeoutMs, Received& failure)
{
    std::size_t got = 0;
    while (got < size) {
        if (!WaitReadable(descriptor_, timeoutMs)) {
            failure = Received::TimedOut;
            return false;
        }
        const ssize_t count = recv(descriptor_, buffer + got, size - got, 0);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count == 0 || (count < 0 && errno == ECONNRESET)) {
            failure = Received::Closed;
            return false;
        }
        if (count < 0) {
            SetLastErrorFromErrno(errno);
            failure = Received::Failed;
            return false;
        }
        got += static_cast<std::size_t>(count);
    }
    return true;
}

LocalConnection::Received LocalConnection::Receive(std::string& message, int timeoutMs)
{
    if (descriptor_ < 0) {
        return Received::Closed;
    }
    Received failure = Received::Failed;
    unsigned char header[4];
    if (!ReadExactly(reinterpret_cast<char*>(header), sizeof header, timeoutMs, failure)) {
        return failure;
    }
    const std::uint32_t size = header[0] | header[1] << 8 | header[2] << 16 | static_cast<std::uint32_t>(header[3]) << 24;
    if (size > kMaxMessage) {
        // The rest of the stream cannot be trusted to be framed any more.
        Close();
        return Received::TooLarge;
    }
    message.assign(size, '\0');
    if (size > 0 && !ReadExactly(message.data(), size, timeoutMs, failure)) {
        return failure == Received::TimedOut ? Received::Failed : failure;
    }
    return Received::Message;
}

std::optional<LocalServer> LocalServer::Listen(std::string_view name)
{
    std::string path;
    const auto address = AddressOf(name, path);
    if (!address) {
        return std::nullopt;
    }
    const int descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0) {
        SetLastErrorFromErrno(errno);
        return std::nullopt;
    }
    unlink(path.c_str());
    const mode_t previous = umask(0177);
    const bool bound = bind(descriptor, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0;
    umask(previous);
    if (!bound || chmod(path.c_str(), 0600) != 0 || listen(descriptor, 16) != 0) {
        SetLastErrorFromErrno(errno);
        close(descriptor);
        return std::nullopt;
    }
    return LocalServer(descriptor, path);
}

LocalServer::LocalServer(int descriptor, std::string path)
    : descriptor_(descriptor), path_(std::move(path)), acceptedUser_(geteuid())
{
}

LocalServer::LocalServer(LocalServer&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), path_(std::move(other.path_)),
      acceptedUser_(other.acceptedUser_)
{
}

LocalServer::~LocalServer()
{
    if (descriptor_ >= 0) {
        close(descriptor_);
        unlink(path_.c_str());
    }
}

std::optional<LocalConnection> LocalServer::Accept(int timeoutMs)
{
    while (WaitReadable(descriptor_, timeoutMs)) {
        const int peer = accept4(descriptor_, nullptr, nullptr, SOCK_CLOEXEC);
        if (peer < 0) {
            if (errno == EINTR || errno == ECONNABORTED) {
                continue;
            }
            SetLastErrorFromErrno(errno);
            return std::nullopt;
        }
        ucred credentials{};
        socklen_t length = sizeof credentials;
        if (getsockopt(peer, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
            credentials.uid != acceptedUser_) {
            close(peer);
            continue;
        }
        return LocalConnection(peer, credentials.uid);
    }
    SetLastError(WAIT_TIMEOUT);
    return std::nullopt;
}

} // namespace platform
