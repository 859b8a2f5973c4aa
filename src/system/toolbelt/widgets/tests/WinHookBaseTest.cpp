#include "system/toolbelt/widgets/WinHookBase.h"

#include <QEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/tests/QtTestApplication.h"

namespace {

using Log = std::vector<std::string>;

// A hook object that writes its name into the log for each key press it is shown, and consumes
// the key when told to.
class KeyHook : public CWinHookBase {
public:
    KeyHook(std::string name, Log& log, bool consume = false) : name_(std::move(name)), log_(log), consume_(consume) {}

    // A named handler, as derived classes pass their own member functions.
    BOOL OnKeyPress(QWidget* window, QEvent* event)
    {
        (void)window;
        if (event->type() == QEvent::KeyPress) {
            log_.push_back(name_ + ":handler");
        }
        return consume_ ? TRUE : FALSE;
    }

    void OnRemoveHooks(QWidget* window) override
    {
        (void)window;
        log_.push_back(name_ + ":removed");
    }

    std::function<void()> whenCalled;
    bool callOriginal = false;

    BOOL PassThroughOriginal(QWidget* window, QEvent* event) { return CallOriginalWndproc(window, event); }

protected:
    BOOL defWndProcHook(QWidget* window, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) {
            return FALSE;
        }
        log_.push_back(name_);
        if (whenCalled) {
            whenCalled();
        }
        if (callOriginal) {
            CallOriginalWndproc(window, event);
            return TRUE;
        }
        return consume_ ? TRUE : FALSE;
    }

private:
    std::string name_;
    Log& log_;
    bool consume_;
};

class WinHookBaseTest : public testing::Test {
protected:
    void SetUp() override { platform::testing_support::TestApplication(); }

    // Types one letter into the window; true when the window itself took it.
    bool TypeReachesWindow()
    {
        edit->clear();
        QTest::keyClick(edit.get(), Qt::Key_A);
        return edit->text() == "a";
    }

    std::unique_ptr<QLineEdit> edit = std::make_unique<QLineEdit>();
    Log log;
};

TEST_F(WinHookBaseTest, WindowHooksRunFromLastAddedAndAConsumingHookStopsTheRest)
{
    KeyHook first("first", log);
    KeyHook second("second", log);
    ASSERT_TRUE(first.AddHwndHook(edit.get()));
    ASSERT_TRUE(second.AddHwndHook(edit.get()));

    EXPECT_TRUE(TypeReachesWindow());
    EXPECT_EQ(log, (Log{"second", "first"}));

    log.clear();
    KeyHook consumer("consumer", log, true);
    consumer.AddHwndHook(edit.get());
    EXPECT_FALSE(TypeReachesWindow());
    EXPECT_EQ(log, (Log{"consumer"}));
}

TEST_F(WinHookBaseTest, TheMessageHookIsAskedBeforeTheWindowHooks)
{
    KeyHook windowHook("window", log);
    KeyHook messageHook("message", log, true);
    windowHook.AddHwndHook(edit.get());
    messageHook.AddMsgHook(edit.get(), QEvent::KeyPress);

    EXPECT_FALSE(TypeReachesWindow());
    EXPECT_EQ(log, (Log{"message"}));
}

TEST_F(WinHookBaseTest, TheLastMessageHookForAMessageWins)
{
    KeyHook earlier("earlier", log);
    KeyHook later("later", log);
    earlier.AddMsgHook(edit.get(), QEvent::KeyPress);
    later.AddMsgHook(edit.get(), QEvent::KeyPress);
    TypeReachesWindow();
    EXPECT_EQ(log, (Log{"later"}));

    // The earlier object's entry is gone: removing its hooks leaves the later one working.
    log.clear();
    earlier.RemoveHooks();
    EXPECT_TRUE(CWinHookBase::IsHooked(edit.get()));
    TypeReachesWindow();
    EXPECT_EQ(log, (Log{"later"}));
}

TEST_F(WinHookBaseTest, NamedHandlersAreCalledOnTheirObject)
{
    KeyHook hook("named", log, true);
    hook.AddMsgHook(edit.get(), QEvent::KeyPress, static_cast<CWinHookBase::HookHandler>(&KeyHook::OnKeyPress));
    EXPECT_FALSE(TypeReachesWindow());
    EXPECT_EQ(log, (Log{"named:handler"}));
}

TEST_F(WinHookBaseTest, AConsumingHandlerCanStillLetTheWindowHandleTheMessage)
{
    KeyHook earlier("earlier", log);
    KeyHook passing("passing", log);
    passing.callOriginal = true;
    earlier.AddHwndHook(edit.get());
    passing.AddHwndHook(edit.get());

    EXPECT_TRUE(TypeReachesWindow());
    EXPECT_EQ(log, (Log{"passing"}));
}

TEST_F(WinHookBaseTest, RemovingHooksKeepsOtherObjectsAndUnhooksTheWindowWithTheLast)
{
    KeyHook first("first", log, true);
    KeyHook second("second", log);
    first.AddHwndHook(edit.get());
    second.AddMsgHook(edit.get(), QEvent::KeyPress);

    first.RemoveHooks();
    EXPECT_TRUE(CWinHookBase::IsHooked(edit.get()));
    EXPECT_TRUE(TypeReachesWindow());
    EXPECT_EQ(log, (Log{"second"}));

    second.RemoveHooks();
    EXPECT_FALSE(CWinHookBase::IsHooked(edit.get()));
    log.clear();
    EXPECT_TRUE(TypeReachesWindow());
    EXPECT_TRUE(log.empty());
}

TEST_F(WinHookBaseTest, TheDestructorRemovesTheObjectsHooks)
{
    {
        KeyHook shortLived("short", log, true);
        shortLived.AddHwndHook(edit.get());
        EXPECT_FALSE(TypeReachesWindow());
    }
    EXPECT_FALSE(CWinHookBase::IsHooked(edit.get()));
    EXPECT_TRUE(TypeReachesWindow());
}

TEST_F(WinHookBaseTest, DestroyingTheWindowTellsEachHookObjectOnce)
{
    KeyHook many("many", log);
    KeyHook one("one", log);
    many.AddHwndHook(edit.get());
    many.AddHwndHook(edit.get());
    many.AddMsgHook(edit.get(), QEvent::KeyPress);
    one.AddMsgHook(edit.get(), QEvent::FocusIn);

    QWidget* window = edit.get();
    edit.reset();
    EXPECT_EQ(log, (Log{"many:removed", "one:removed"}));
    EXPECT_FALSE(CWinHookBase::IsHooked(window));

    // The objects' later removal finds nothing to do.
    many.RemoveHooks();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(WinHookBaseTest, AHandlerMayRemoveHooksWhileTheMessageIsDispatched)
{
    KeyHook first("first", log);
    KeyHook second("second", log);
    KeyHook remover("remover", log);
    first.AddHwndHook(edit.get());
    second.AddHwndHook(edit.get());
    remover.AddHwndHook(edit.get());
    remover.whenCalled = [&] {
        second.RemoveHooks();
        remover.RemoveHooks();
    };

    EXPECT_TRUE(TypeReachesWindow());
    EXPECT_EQ(log, (Log{"remover", "first"}));

    // Removing the window's last hook from inside the dispatch unhooks it safely.
    log.clear();
    first.whenCalled = [&] { first.RemoveHooks(); };
    EXPECT_TRUE(TypeReachesWindow());
    EXPECT_EQ(log, (Log{"first"}));
    EXPECT_FALSE(CWinHookBase::IsHooked(edit.get()));
}

TEST_F(WinHookBaseTest, BadArgumentsRegisterNothing)
{
    KeyHook hook("hook", log);
    EXPECT_FALSE(hook.AddMsgHook(edit.get(), 0));
    EXPECT_FALSE(hook.AddMsgHook(nullptr, QEvent::KeyPress));
    EXPECT_FALSE(hook.AddHwndHook(nullptr));
    EXPECT_FALSE(CWinHookBase::IsHooked(edit.get()));
    EXPECT_FALSE(hook.PassThroughOriginal(edit.get(), nullptr));
}

TEST_F(WinHookBaseTest, OnlyTheLoadingThreadHasARegistry)
{
    EXPECT_TRUE(CWinHookBase::ThreadHasHookRegistry());
    KeyHook hook("hook", log);
    bool workerHasRegistry = true;
    BOOL added = TRUE;
    std::thread worker([&] {
        workerHasRegistry = CWinHookBase::ThreadHasHookRegistry();
        added = hook.AddHwndHook(edit.get());
    });
    worker.join();
    EXPECT_FALSE(workerHasRegistry);
    EXPECT_FALSE(added);
    EXPECT_FALSE(CWinHookBase::IsHooked(edit.get()));
}

TEST_F(WinHookBaseTest, ACopyHasNoHooks)
{
    KeyHook original("original", log);
    original.AddHwndHook(edit.get());
    {
        KeyHook copy(original);
        copy.RemoveHooks();
    }
    EXPECT_TRUE(CWinHookBase::IsHooked(edit.get()));
}

} // namespace
