#include "platform/ipc/MessageQueue.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "TestChild.h"
#include "platform/base/LastError.h"
#include "platform/ipc/ProcessList.h"
#include "platform/ipc/ThreadMessage.h"

namespace {

using platform::MessageQueue;
using platform::PostThreadMessage;
using platform::ThreadMessage;

bool Readable(int descriptor, int timeoutMs)
{
    pollfd watch{descriptor, POLLIN, 0};
    return poll(&watch, 1, timeoutMs) > 0;
}

struct Numbers {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

TEST(ThreadMessage, NumbersArriveIntactFromAnotherThread)
{
    auto queue = MessageQueue::Create();
    ASSERT_TRUE(queue);
    EXPECT_EQ(queue->ThreadId(), platform::GetCurrentThreadId());
    const Numbers cases[] = {
        {10324, 0, 0},
        {10328, UINT64_MAX, INT64_MIN},
        {0xFFFFFFFFu, 0x0123'4567'89AB'CDEFull, -1},
        {10326, 0xC001, 4242},
    };
    std::thread sender([&] {
        for (const Numbers& numbers : cases) {
            EXPECT_TRUE(PostThreadMessage(queue->ThreadId(), numbers.message, numbers.wParam, numbers.lParam));
        }
    });
    for (const Numbers& numbers : cases) {
        ThreadMessage received;
        ASSERT_EQ(queue->GetMessage(received), TRUE);
        EXPECT_EQ(received.message, numbers.message);
        EXPECT_EQ(received.wParam, numbers.wParam);
        EXPECT_EQ(received.lParam, numbers.lParam);
        EXPECT_EQ(received.senderProcessId, platform::GetCurrentProcessId());
    }
    sender.join();
}

// A receiver that does not read: once its queue is full, a post fails at once instead of waiting
// for room (a wait of a second per post would stall the poster's own message loop).
TEST(ThreadMessage, PostToAFullQueueFailsAtOnce)
{
    auto queue = MessageQueue::Create();
    ASSERT_TRUE(queue);
    int queued = 0;
    while (queued < 1000000 && PostThreadMessage(queue->ThreadId(), 10325, static_cast<WPARAM>(queued), 0)) {
        ++queued;
    }
    ASSERT_GT(queued, 0);
    ASSERT_LT(queued, 1000000) << "the queue never filled";

    const auto start = std::chrono::steady_clock::now();
    for (int attempt = 0; attempt < 3; ++attempt) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(PostThreadMessage(queue->ThreadId(), 10326, 0, 0));
        EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));

    // What was queued is intact and in order; the refused posts left nothing.
    ThreadMessage message;
    for (int index = 0; index < queued; ++index) {
        ASSERT_TRUE(queue->PeekMessage(message, true));
        ASSERT_EQ(message.message, 10325u);
        ASSERT_EQ(message.wParam, static_cast<WPARAM>(index));
    }
    EXPECT_FALSE(queue->PeekMessage(message, true));
    EXPECT_TRUE(PostThreadMessage(queue->ThreadId(), 10327, 0, 0)) << "room again once read";
}

TEST(ThreadMessage, PeekLeavesOrTakesTheNextMessage)
{
    auto queue = MessageQueue::Create();
    ASSERT_TRUE(queue);
    ThreadMessage message;
    EXPECT_FALSE(queue->PeekMessage(message, true));
    EXPECT_FALSE(Readable(queue->NativeHandle(), 0));

    ASSERT_TRUE(PostThreadMessage(queue->ThreadId(), 10325, 5, 0));
    ASSERT_TRUE(PostThreadMessage(queue->ThreadId(), 10327, 0, 1));
    EXPECT_TRUE(Readable(queue->NativeHandle(), 0));
    ASSERT_TRUE(queue->PeekMessage(message, false));
    EXPECT_EQ(message.message, 10325u);
    ASSERT_TRUE(queue->PeekMessage(message, true));
    EXPECT_EQ(message.message, 10325u);
    ASSERT_TRUE(queue->PeekMessage(message, true));
    EXPECT_EQ(message.message, 10327u);
    EXPECT_EQ(message.lParam, 1);
    EXPECT_FALSE(queue->PeekMessage(message, true));
}

TEST(ThreadMessage, QuitEndsTheLoopAfterWhatCameBefore)
{
    auto queue = MessageQueue::Create();
    ASSERT_TRUE(queue);
    ASSERT_TRUE(PostThreadMessage(queue->ThreadId(), 10329, 0, 7));
    ASSERT_TRUE(platform::PostQuitMessage(3));
    ThreadMessage message;
    EXPECT_EQ(queue->GetMessage(message), TRUE);
    EXPECT_EQ(message.message, 10329u);
    EXPECT_EQ(queue->GetMessage(message), FALSE);
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 3u);
}

TEST(ThreadMessage, PostToAThreadWithoutAQueueFails)
{
    DWORD closedQueueThread = 0;
    std::thread owner([&] {
        auto queue = MessageQueue::Create();
        closedQueueThread = queue ? queue->ThreadId() : 0;
    });
    owner.join();
    ASSERT_NE(closedQueueThread, 0u);
    // This thread has never had a queue.
    for (DWORD threadId : {closedQueueThread, platform::GetCurrentThreadId(), DWORD{0}}) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(PostThreadMessage(threadId, 10325, 0, 0)) << threadId;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_THREAD_ID) << threadId;
    }
}

TEST(ThreadMessage, AThreadHasOneQueue)
{
    auto queue = MessageQueue::Create();
    ASSERT_TRUE(queue);
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(MessageQueue::Create());
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_TRUE(PostThreadMessage(queue->ThreadId(), 10325, 0, 0)); // the first one still works
}

// --- the sender's user ------------------------------------------------------------------------

// The 24 bytes of a message on the wire: tag "VZTM", message, wParam, lParam, little-endian.
const unsigned char GoldenMessage[24] = {
    'V', 'Z', 'T', 'M', 0x27, 0x28, 0x00, 0x00,       // tag, 10279
    0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01,   // wParam 0x0102030405060708
    0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};  // lParam -2

// Sends the golden message claiming to come from `user`; errno on failure.
int SendAsUser(DWORD threadId, uid_t user)
{
    const int sender = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = platform::MessageQueuePath(threadId).string();
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    iovec data{const_cast<unsigned char*>(GoldenMessage), sizeof GoldenMessage};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred))] = {};
    msghdr header{};
    header.msg_name = &address;
    header.msg_namelen = sizeof address;
    header.msg_iov = &data;
    header.msg_iovlen = 1;
    header.msg_control = control;
    header.msg_controllen = sizeof control;
    cmsghdr* item = CMSG_FIRSTHDR(&header);
    item->cmsg_level = SOL_SOCKET;
    item->cmsg_type = SCM_CREDENTIALS;
    item->cmsg_len = CMSG_LEN(sizeof(ucred));
    const ucred credentials{getpid(), user, getegid()};
    std::memcpy(CMSG_DATA(item), &credentials, sizeof credentials);
    const int result = sendmsg(sender, &header, 0) == static_cast<ssize_t>(sizeof GoldenMessage) ? 0 : errno;
    close(sender);
    return result;
}

TEST(ThreadMessageCredentials, MessageFromAnotherUserIsRefused)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can send another user's credentials; the seam test covers the check";
    }
    auto queue = MessageQueue::Create();
    ASSERT_TRUE(queue);
    const uid_t otherUser = geteuid() + 1000;
    const int refusedSend = SendAsUser(queue->ThreadId(), otherUser);
    if (refusedSend == EPERM) {
        GTEST_SKIP() << "this root may not claim another user's id (no CAP_SETUID)";
    }
    ASSERT_EQ(refusedSend, 0);
    ASSERT_EQ(SendAsUser(queue->ThreadId(), geteuid()), 0);

    // Only the copy from our own user comes through, and the golden bytes read back as sent.
    ThreadMessage message;
    ASSERT_TRUE(queue->PeekMessage(message, true));
    EXPECT_EQ(message.message, 10279u);
    EXPECT_EQ(message.wParam, 0x0102030405060708u);
    EXPECT_EQ(message.lParam, -2);
    EXPECT_FALSE(queue->PeekMessage(message, true));
}

TEST(ThreadMessageCredentials, MessageFromAnotherUserIsRefusedThroughTheSeam)
{
    auto queue = MessageQueue::Create();
    ASSERT_TRUE(queue);
    queue->SetAcceptedUserForTesting(geteuid() + 1);
    ASSERT_TRUE(PostThreadMessage(queue->ThreadId(), 10325, 1, 2));
    ThreadMessage message;
    EXPECT_FALSE(queue->PeekMessage(message, false));
    EXPECT_FALSE(Readable(queue->NativeHandle(), 0)); // dropped, not left behind

    queue->SetAcceptedUserForTesting(geteuid());
    ASSERT_TRUE(PostThreadMessage(queue->ThreadId(), 10325, 1, 2));
    EXPECT_TRUE(queue->PeekMessage(message, true));
}

// --- across processes -------------------------------------------------------------------------

TEST(ThreadMessageProcesses, MessageFromAnotherProcessArrivesIntact)
{
    auto queue = MessageQueue::Create();
    ASSERT_TRUE(queue);
    auto child = ipctest::SpawnTestChild("DISABLED_ThreadMessageChild.PostsToTheParent",
                                         {{"VAZ_PARENT_THREAD", std::to_string(queue->ThreadId())}});
    ASSERT_TRUE(child);
    ASSERT_TRUE(Readable(queue->NativeHandle(), static_cast<int>(ipctest::ChildWaitMs)));
    ThreadMessage message;
    ASSERT_EQ(queue->GetMessage(message), TRUE);
    EXPECT_EQ(message.message, 10328u);
    EXPECT_EQ(message.wParam, 0xFEDC'BA98'7654'3210ull);
    EXPECT_EQ(message.lParam, -static_cast<LPARAM>(child->ProcessId()));
    EXPECT_EQ(message.senderProcessId, child->ProcessId());
    EXPECT_EQ(child->ExitCode(), ipctest::ChildPassed);
}

TEST(DISABLED_ThreadMessageChild, PostsToTheParent)
{
    ASSERT_TRUE(ipctest::IsTestChild());
    const auto parent = static_cast<DWORD>(std::stoul(ipctest::ChildSetting("VAZ_PARENT_THREAD")));
    EXPECT_TRUE(PostThreadMessage(parent, 10328, 0xFEDC'BA98'7654'3210ull, -static_cast<LPARAM>(getpid())));
    ipctest::FinishChild();
}

} // namespace
