#pragma once
// A local stream channel between processes of one suite instance, in place of DDE, named pipes
// and the other Windows channels: a Unix stream socket in the instance's runtime folder (mode
// 0600), serving only peers of the same user as the kernel vouches for them. Messages are
// length-framed (a 4-byte little-endian length, then the bytes) and capped in size; either side
// may send at any time, so a server pushes notifications on the connections it holds.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace platform {

class LocalConnection {
public:
    static constexpr std::size_t kMaxMessage = 1 << 20;

    enum class Received { Message, Closed, TooLarge, TimedOut, Failed };

    // Connects to server `name` of this instance; fails with the last error set.
    static std::optional<LocalConnection> Connect(std::string_view name);

    LocalConnection(LocalConnection&& other) noexcept;
    LocalConnection& operator=(LocalConnection&& other) noexcept;
    LocalConnection(const LocalConnection&) = delete;
    LocalConnection& operator=(const LocalConnection&) = delete;
    ~LocalConnection();

    // False when the message is over the cap or the peer has gone.
    bool Send(std::string_view message);
    // The next message. A frame over the cap ends the connection (TooLarge); a peer that closed
    // or died reads as Closed. timeoutMs -1 waits for ever.
    Received Receive(std::string& message, int timeoutMs = -1);

    int NativeHandle() const { return descriptor_; }
    // The peer's user as the kernel saw it at connection time.
    uid_t PeerUser() const { return peerUser_; }

private:
    friend class LocalServer;
    LocalConnection(int descriptor, uid_t peerUser) : descriptor_(descriptor), peerUser_(peerUser) {}
    bool ReadExactly(char* buffer, std::size_t size, int timeoutMs, Received& failure);
    void Close();

    int descriptor_ = -1;
    uid_t peerUser_ = 0;
};

class LocalServer {
public:
    // Listens as server `name` of this instance; a socket file left by a dead server is
    // replaced. Fails with the last error set.
    static std::optional<LocalServer> Listen(std::string_view name);

    LocalServer(LocalServer&& other) noexcept;
    LocalServer& operator=(LocalServer&&) = delete;
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;
    ~LocalServer();

    // The next peer of the accepted user, or nullopt when none came within the time-out. Peers
    // of another user are closed unserved.
    std::optional<LocalConnection> Accept(int timeoutMs = -1);

    int NativeHandle() const { return descriptor_; }
    // Tests run as one user: this makes the server accept only `user`, so that the test's own
    // peers are the ones refused.
    void SetAcceptedUserForTesting(uid_t user) { acceptedUser_ = user; }

private:
    LocalServer(int descriptor, std::string path);

    int descriptor_ = -1;
    std::string path_;
    uid_t acceptedUser_ = 0;
};

} // namespace platform
