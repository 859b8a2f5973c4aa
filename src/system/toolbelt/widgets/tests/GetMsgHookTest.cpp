#include "system/toolbelt/widgets/GetMsgHook.h"

#include <QEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/tests/QtTestApplication.h"

namespace {

using Log = std::vector<std::string>;

// Writes its name for each key press that reaches the watched edit; swallows it when told to.
class KeyWatcher : public GetMsgHook {
public:
    KeyWatcher(std::string name, Log& log, const QObject* watched, bool swallow = false)
        : name_(std::move(name)), log_(log), watched_(watched), swallow_(swallow)
    {
    }

    BOOL OnMessage(QObject* receiver, QEvent* event) override
    {
        if (receiver != watched_ || event->type() != QEvent::KeyPress) {
            return FALSE;
        }
        log_.push_back(name_);
        if (onMessage) {
            onMessage();
        }
        return swallow_ ? TRUE : FALSE;
    }

    std::function<void()> onMessage;

private:
    std::string name_;
    Log& log_;
    const QObject* watched_;
    bool swallow_;
};

class GetMsgHookTest : public testing::Test {
protected:
    void SetUp() override { platform::testing_support::TestApplication(); }

    bool TypeReachesEdit()
    {
        edit.clear();
        QTest::keyClick(&edit, Qt::Key_X);
        return edit.text() == "x";
    }

    QLineEdit edit;
    Log log;
};

TEST_F(GetMsgHookTest, HooksAreAskedInConstructionOrderAndTheFirstSwallowerEndsIt)
{
    KeyWatcher first("first", log, &edit);
    KeyWatcher swallower("swallower", log, &edit, true);
    KeyWatcher last("last", log, &edit);

    EXPECT_FALSE(TypeReachesEdit());
    EXPECT_EQ(log, (Log{"first", "swallower"}));
}

TEST_F(GetMsgHookTest, OneThreadFilterLivesFromTheFirstHookToTheLast)
{
    ASSERT_FALSE(GetMsgHook::IsThreadHookInstalled());
    auto first = std::make_unique<KeyWatcher>("first", log, &edit);
    auto second = std::make_unique<KeyWatcher>("second", log, &edit);
    EXPECT_TRUE(GetMsgHook::IsThreadHookInstalled());
    first.reset();
    EXPECT_TRUE(GetMsgHook::IsThreadHookInstalled());
    EXPECT_TRUE(TypeReachesEdit());
    EXPECT_EQ(log, (Log{"second"}));
    second.reset();
    EXPECT_FALSE(GetMsgHook::IsThreadHookInstalled());

    log.clear();
    EXPECT_TRUE(TypeReachesEdit());
    EXPECT_TRUE(log.empty());
}

// Deletes another hook and then itself while it is asked, the last hooks of the thread.
class SelfDeletingHook : public GetMsgHook {
public:
    explicit SelfDeletingHook(Log& log) : log_(log) {}
    GetMsgHook* other = nullptr;
    BOOL OnMessage(QObject* receiver, QEvent* event) override
    {
        (void)receiver;
        if (event->type() != QEvent::KeyPress) {
            return FALSE;
        }
        log_.push_back("self-deleting");
        delete other;
        delete this; // nothing of the object is touched after this line
        return FALSE;
    }

private:
    Log& log_;
};

TEST_F(GetMsgHookTest, AHookMayDestroyOthersAndItselfWhileItIsAsked)
{
    auto* deleting = new SelfDeletingHook(log);
    deleting->other = new KeyWatcher("later", log, &edit);
    EXPECT_TRUE(TypeReachesEdit());
    EXPECT_EQ(log, (Log{"self-deleting"}));
    EXPECT_FALSE(GetMsgHook::IsThreadHookInstalled());
}

} // namespace
