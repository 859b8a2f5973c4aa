#include "system/toolbelt/widgets/WinHookFunnel.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <vector>

#include "WidgetScreenshot.h"
#include "platform/ui/tests/QtTestApplication.h"
#include "system/toolbelt/widgets/ControlNotify.h"
#include "system/toolbelt/widgets/DialogCommandEvent.h"
#include "system/toolbelt/widgets/DlgItem.h"

namespace {

constexpr UINT EditId = 0x89E;
constexpr UINT ButtonId = 0x89F;

// A form that records each command it receives, with what the funnel says caused it.
class Form : public QWidget {
public:
    struct Received {
        UINT id;
        UINT code;
        CWinHookFunnel::MSG cause;
        BOOL busy;
    };

    bool event(QEvent* event) override
    {
        if (event->type() == DialogCommandEvent::Type()) {
            const auto* command = static_cast<const DialogCommandEvent*>(event);
            received.push_back({command->Id(), command->Code(), funnel->GetCurrentMessage(), funnel->IsBusy()});
            return true;
        }
        return QWidget::event(event);
    }

    CWinHookFunnel* funnel = nullptr;
    std::vector<Received> received;
};

class WinHookFunnelTest : public testing::Test {
protected:
    void SetUp() override
    {
        platform::testing_support::TestApplication();
        form.funnel = &funnel;
        auto* layout = new QVBoxLayout(&form);
        edit = new QLineEdit;
        SetDlgCtrlID(edit, EditId);
        button = new QPushButton("Save");
        SetDlgCtrlID(button, ButtonId);
        layout->addWidget(edit);
        layout->addWidget(button);
    }

    Form form;
    QLineEdit* edit = nullptr;
    QPushButton* button = nullptr;
    CWinHookFunnel funnel;
};

TEST_F(WinHookFunnelTest, AWatchedNotificationBecomesOneCommandAndGoesOn)
{
    funnel.SetParent(&form).AddNotifyHook(EditId, EN_CHANGE, WM_COMMAND);
    QTest::keyClicks(edit, "ab");

    EXPECT_EQ(edit->text(), "ab"); // the edit still took the keys
    ASSERT_EQ(form.received.size(), 2u);
    const Form::Received& last = form.received.back();
    EXPECT_EQ(last.id, CWinHookFunnel::DefaultNotifyCommand);
    EXPECT_EQ(last.code, 0u);
    EXPECT_TRUE(last.busy);
    EXPECT_EQ(last.cause.hwnd, &form);
    EXPECT_EQ(last.cause.notifyMessage, WM_COMMAND);
    EXPECT_EQ(HIWORD(last.cause.wParam), 0x0300);
    EXPECT_EQ(LOWORD(last.cause.wParam), EditId);
    EXPECT_EQ(last.cause.control, edit);
    EXPECT_FALSE(funnel.IsBusy());
}

TEST_F(WinHookFunnelTest, TwoMatchingFiltersSendOneCommandFromTheFirst)
{
    funnel.SetParent(&form).SetNotifyCommand(700);
    funnel.AddHook(EditId, QEvent::KeyPress, TRUE, Qt::Key_Q).AddHook(EditId, QEvent::KeyPress);
    QTest::keyClick(edit, Qt::Key_Q);
    QTest::keyClick(edit, Qt::Key_W);
    ASSERT_EQ(form.received.size(), 2u);
    EXPECT_EQ(form.received[0].id, 700u);
    EXPECT_EQ(form.received[0].cause.wParam, static_cast<DWORD>(Qt::Key_Q));
    EXPECT_EQ(form.received[0].cause.hwnd, edit);
    EXPECT_EQ(form.received[1].cause.wParam, static_cast<DWORD>(Qt::Key_W));
}

TEST_F(WinHookFunnelTest, NotificationsOfOtherControlsOrCodesAreNotWatched)
{
    funnel.SetParent(&form).AddNotifyHook(ButtonId, BN_CLICKED, WM_COMMAND);
    QTest::keyClicks(edit, "xyz");
    EXPECT_TRUE(form.received.empty());
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(form.received.size(), 1u);
    EXPECT_EQ(form.received[0].cause.wParam, MAKELONG(ButtonId, BN_CLICKED));
}

TEST_F(WinHookFunnelTest, WindowsOfTheArrayAreHookedTogether)
{
    funnel.SetParent(&form);
    funnel << EditId << ButtonId;
    funnel.AddHookAll(QEvent::EnabledChange);
    edit->setEnabled(false);
    button->setEnabled(false);
    ASSERT_EQ(form.received.size(), 2u);
    EXPECT_EQ(form.received[0].cause.hwnd, edit);
    EXPECT_EQ(form.received[1].cause.hwnd, button);
}

TEST_F(WinHookFunnelTest, FocusChangesOfAControlAreWatched)
{
    auto* other = new QLineEdit(&form);
    form.layout()->addWidget(other);
    funnel.SetParent(&form).AddHook(EditId, QEvent::FocusIn);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    other->setFocus();
    const std::size_t before = form.received.size(); // the activation may have focused the edit
    edit->setFocus();
    other->setFocus();
    edit->setFocus();
    EXPECT_EQ(form.received.size(), before + 2);
}

TEST_F(WinHookFunnelTest, AParentThatIsNoWindowIsRefused)
{
    funnel.SetParent(&form).SetParent(static_cast<QWidget*>(nullptr));
    EXPECT_EQ(funnel.GetParent(), &form);

    CWinHookFunnel withoutParent;
    withoutParent.AddHook(edit, QEvent::KeyPress);
    QTest::keyClick(edit, Qt::Key_A);
    EXPECT_TRUE(form.received.empty());
    EXPECT_EQ(withoutParent.GetCurrentMessage().hwnd, edit);
}

TEST_F(WinHookFunnelTest, ACopySendsNoCommands)
{
    funnel.SetParent(&form).AddNotifyHook(EditId, EN_CHANGE, WM_COMMAND);
    funnel << edit;
    CWinHookFunnel copy(funnel);
    EXPECT_EQ(copy.GetParent(), nullptr);
    EXPECT_EQ(copy.GetNotifyCommand(), CWinHookFunnel::DefaultNotifyCommand);
    EXPECT_EQ(copy.GetCount(), 1u);
    copy.SetParent(&form);
    funnel.RemoveHooks();
    QTest::keyClicks(edit, "abc");
    EXPECT_TRUE(form.received.empty());
}

TEST_F(WinHookFunnelTest, Screenshot)
{
    funnel.SetParent(&form).AddNotifyHook(EditId, EN_CHANGE, WM_COMMAND);
    QTest::keyClicks(edit, "watched text");
    form.resize(260, 90);
    EXPECT_TRUE(toolbelt_ui_testing::SaveScreenshot(form, "WinHookFunnel"));
}

} // namespace
