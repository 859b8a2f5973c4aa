#include "system/toolbelt/widgets/ControlNotify.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/tests/QtTestApplication.h"
#include "system/toolbelt/widgets/DlgItem.h"

namespace {

// A window that records the notifications it receives.
class Listener : public QWidget {
public:
    using QWidget::QWidget;
    bool event(QEvent* event) override
    {
        if (event->type() == ControlNotifyEvent::Type()) {
            const auto* notify = static_cast<const ControlNotifyEvent*>(event);
            heard.push_back({notify->Message(), notify->ControlId(), notify->Code(), notify->Control()});
            return true;
        }
        return QWidget::event(event);
    }
    struct Heard {
        UINT message;
        UINT id;
        int code;
        QWidget* control;
        bool operator==(const Heard&) const = default;
    };
    std::vector<Heard> heard;
};

class ControlNotifyTest : public testing::Test {
protected:
    void SetUp() override { platform::testing_support::TestApplication(); }
    Listener dialog;
};

TEST_F(ControlNotifyTest, NotificationsGoToTheNearestMarkedAncestorElseTheWindow)
{
    auto* group = new QGroupBox(&dialog);
    auto* box = new QCheckBox(group);
    EXPECT_EQ(NotifyWindowOf(box), &dialog);
    auto* page = new Listener(&dialog);
    auto* inPage = new QCheckBox(page);
    MarkNotifyWindow(page);
    EXPECT_EQ(NotifyWindowOf(inPage), page);
    EXPECT_EQ(NotifyWindowOf(&dialog), nullptr);
    EXPECT_FALSE(SendControlNotify(&dialog, WM_COMMAND, 0));
}

TEST_F(ControlNotifyTest, StandardControlsReportTheirNotifications)
{
    auto* box = new QCheckBox("Box", &dialog);
    SetDlgCtrlID(box, 11);
    auto* edit = new QLineEdit(&dialog);
    SetDlgCtrlID(edit, 12);
    auto* combo = new QComboBox(&dialog);
    combo->addItems({"a", "b"});
    SetDlgCtrlID(combo, 13);
    auto* list = new QListWidget(&dialog);
    list->addItems({"x", "y"});
    SetDlgCtrlID(list, 14);
    for (QWidget* control : std::initializer_list<QWidget*>{box, edit, combo, list}) {
        EnableControlNotify(control);
        EnableControlNotify(control); // once is enough
    }
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); // on the indicator
    QTest::keyClick(edit, Qt::Key_Q);
    combo->setCurrentIndex(1); // set by the program: not reported
    QTest::keyClick(combo, Qt::Key_Up);
    list->setCurrentRow(1);
    using H = Listener::Heard;
    EXPECT_EQ(dialog.heard, (std::vector<H>{{WM_COMMAND, 11, BN_CLICKED, box},
                                            {WM_COMMAND, 12, EN_UPDATE, edit},
                                            {WM_COMMAND, 12, EN_CHANGE, edit},
                                            {WM_COMMAND, 13, CBN_SELCHANGE, combo},
                                            {WM_COMMAND, 14, LBN_SELCHANGE, list}}));
}

TEST_F(ControlNotifyTest, TheFirstParameterPacksIdentifierAndCode)
{
    QWidget control;
    const ControlNotifyEvent command(WM_COMMAND, &control, 0x89E, EN_CHANGE);
    EXPECT_EQ(command.WParam(), 0x0300089Eu);
    const ControlNotifyEvent notify(WM_NOTIFY, &control, 0x89F, UDN_DELTAPOS, -1);
    EXPECT_EQ(notify.WParam(), 0x89Fu);
    EXPECT_EQ(notify.Delta(), -1);
}

} // namespace
