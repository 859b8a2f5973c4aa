#include "platform/ipc/LocalSocket.h"

#include <csignal>
#include <string>
#include <thread>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/ipc/NamedObjectPath.h"

using platform::LocalConnection;
using platform::LocalServer;

TEST(LocalSocketTest, FramedMessagesBothWaysAndAPrivateSocketFile)
{
    auto server = LocalServer::Listen("channel-a");
    ASSERT_TRUE(server);
    struct stat info{};
    ASSERT_EQ(stat(platform::NamedObjectPath("channel-a", "socket")->c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    auto client = LocalConnection::Connect("channel-a");
    ASSERT_TRUE(client);
    auto served = server->Accept(2000);
    ASSERT_TRUE(served);
    EXPECT_EQ(served->PeerUser(), geteuid());

    std::string message;
    ASSERT_TRUE(client->Send(std::string("hello\0there", 11)));
    ASSERT_TRUE(client->Send(""));
    EXPECT_EQ(served->Receive(message, 2000), LocalConnection::Received::Message);
    EXPECT_EQ(message, std::string("hello\0there", 11));
    EXPECT_EQ(served->Receive(message, 2000), LocalConnection::Received::Message);
    EXPECT_EQ(message, "");
    // A notification pushed by the server.
    ASSERT_TRUE(served->Send("status changed"));
    EXPECT_EQ(client->Receive(message, 2000), LocalConnection::Received::Message);
    EXPECT_EQ(message, "status changed");
    EXPECT_EQ(client->Receive(message, 10), LocalConnection::Received::TimedOut);
}

TEST(LocalSocketTest, RefusesAnotherUsersPeerAndAnOversizeFrame)
{
    auto server = LocalServer::Listen("channel-b");
    ASSERT_TRUE(server);
    server->SetAcceptedUserForTesting(geteuid() + 1);
    auto stranger = LocalConnection::Connect("channel-b");
    ASSERT_TRUE(stranger);
    EXPECT_FALSE(server->Accept(200));
    std::string message;
    EXPECT_EQ(stranger->Receive(message, 2000), LocalConnection::Received::Closed);

    server->SetAcceptedUserForTesting(geteuid());
    auto client = LocalConnection::Connect("channel-b");
    ASSERT_TRUE(client);
    auto served = server->Accept(2000);
    ASSERT_TRUE(served);
    EXPECT_FALSE(client->Send(std::string(LocalConnection::kMaxMessage + 1, 'x')));
    // A peer that writes an oversize length by hand is cut off.
    const unsigned char header[4] = {0xFF, 0xFF, 0xFF, 0x7F};
    ASSERT_EQ(write(client->NativeHandle(), header, sizeof header), 4);
    EXPECT_EQ(served->Receive(message, 2000), LocalConnection::Received::TooLarge);
    EXPECT_EQ(served->Receive(message, 2000), LocalConnection::Received::Closed);
}

TEST(LocalSocketTest, KilledPeerReadsAsClosed)
{
    auto server = LocalServer::Listen("channel-c");
    ASSERT_TRUE(server);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        auto client = LocalConnection::Connect("channel-c");
        if (client) {
            client->Send("alive");
        }
        pause();
        _exit(0);
    }
    auto served = server->Accept(5000);
    ASSERT_TRUE(served);
    std::string message;
    EXPECT_EQ(served->Receive(message, 5000), LocalConnection::Received::Message);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(served->Receive(message, 5000), LocalConnection::Received::Closed);
}
