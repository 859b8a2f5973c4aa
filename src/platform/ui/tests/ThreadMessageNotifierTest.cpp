#include "platform/ui/ThreadMessageNotifier.h"

#include "QtTestApplication.h"

#include <QEventLoop>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <unistd.h>

namespace platform {
namespace {

using testing::ElementsAre;
using testing_support::TestApplication;

constexpr UINT kRunFinished = 0x8001;

TEST(ThreadMessageNotifierTest, DeliversMessagesPostedFromAnotherThreadInOrder)
{
    TestApplication();
    auto queue = MessageQueue::Create();
    ASSERT_TRUE(queue);
    QEventLoop loop;
    std::vector<ThreadMessage> received;
    ThreadMessageNotifier notifier(*queue, [&](const ThreadMessage& message) {
        received.push_back(message);
        if (message.message == WM_QUIT) {
            loop.quit();
        }
    });
    const DWORD receiver = queue->ThreadId();
    std::thread sender([receiver] {
        for (WPARAM capillary = 1; capillary <= 3; ++capillary) {
            PostThreadMessage(receiver, kRunFinished, capillary, -static_cast<LPARAM>(capillary));
        }
        PostThreadMessage(receiver, WM_QUIT, 0, 0);
    });
    loop.exec();
    sender.join();
    ASSERT_EQ(received.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(received[i].message, kRunFinished);
        EXPECT_EQ(received[i].wParam, i + 1);
        EXPECT_EQ(received[i].lParam, -static_cast<LPARAM>(i + 1));
        EXPECT_EQ(received[i].senderProcessId, static_cast<DWORD>(getpid()));
    }
    EXPECT_EQ(received[3].message, WM_QUIT);
}

TEST(ThreadMessageNotifierTest, HandlerWithANestedEventLoopIsNotReentered)
{
    TestApplication();
    auto queue = MessageQueue::Create();
    ASSERT_TRUE(queue);
    QEventLoop loop;
    std::vector<std::string> trace;
    ThreadMessageNotifier notifier(*queue, [&](const ThreadMessage& message) {
        trace.push_back("begin " + std::to_string(message.wParam));
        if (message.wParam == 1) {
            // As a modal dialog would: the second message is already waiting.
            QEventLoop nested;
            QTimer::singleShot(20, &nested, &QEventLoop::quit);
            nested.exec();
        }
        trace.push_back("end " + std::to_string(message.wParam));
        if (message.wParam == 2) {
            loop.quit();
        }
    });
    ASSERT_TRUE(PostThreadMessage(queue->ThreadId(), kRunFinished, 1, 0));
    ASSERT_TRUE(PostThreadMessage(queue->ThreadId(), kRunFinished, 2, 0));
    loop.exec();
    EXPECT_THAT(trace, ElementsAre("begin 1", "end 1", "begin 2", "end 2"));
}

} // namespace
} // namespace platform
