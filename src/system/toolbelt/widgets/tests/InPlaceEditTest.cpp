#include "system/toolbelt/widgets/InPlaceEdit.h"

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "WidgetScreenshot.h"
#include "platform/ui/tests/QtTestApplication.h"
#include "system/toolbelt/widgets/DlgItem.h"

namespace {

constexpr UINT BrowseId = 4711;

// A dialog with a list (the owner of the in-place controls), a default button and another field.
class InPlaceEditTest : public testing::Test {
protected:
    void SetUp() override
    {
        platform::testing_support::TestApplication();
        dialog = std::make_unique<QDialog>();
        dialog->resize(320, 220);
        list = new QListWidget(dialog.get());
        list->setGeometry(10, 10, 300, 150);
        list->addItems({"Buffer A", "Buffer B", "Buffer C"});
        defaultButton = new QPushButton("OK", dialog.get());
        defaultButton->setGeometry(230, 180, 80, 28);
        defaultButton->setDefault(true);
        QObject::connect(defaultButton, &QPushButton::clicked, [this] { ++defaultClicks; });
        other = new QPushButton("Other", dialog.get());
        other->setGeometry(140, 180, 80, 28);
        edit = new CInPlaceEdit(list);
        button = new CInPlaceButton(list);
        SetDlgCtrlID(button, BrowseId);
        for (QWidget* control : std::initializer_list<QWidget*>{edit, button}) {
            auto record = [this](const InPlaceNotify& report, bool& hide) {
                reports.push_back(report);
                if (onReport) {
                    onReport(report);
                }
                hide = answer;
            };
            if (auto* asEdit = qobject_cast<CInPlaceEdit*>(control)) {
                QObject::connect(asEdit, &CInPlaceEdit::Notified, record);
            } else {
                QObject::connect(static_cast<CInPlaceButton*>(control), &CInPlaceButton::Notified, record);
            }
        }
    }

    void ShowActive()
    {
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    QRect CellRect(int row) const
    {
        const QRect item = list->visualItemRect(list->item(row));
        return {item.left() + list->viewport()->x(), item.top() + list->viewport()->y(), 200, item.height() + 4};
    }

    std::unique_ptr<QDialog> dialog;
    QListWidget* list = nullptr;
    QPushButton* defaultButton = nullptr;
    QPushButton* other = nullptr;
    CInPlaceEdit* edit = nullptr;
    CInPlaceButton* button = nullptr;
    std::vector<InPlaceNotify> reports;
    std::function<void(const InPlaceNotify&)> onReport;
    bool answer = false;
    int defaultClicks = 0;
};

TEST_F(InPlaceEditTest, BeginEditShowsTheEditOverTheCellWithTheTextSelected)
{
    ShowActive();
    EXPECT_FALSE(edit->isVisible());
    EXPECT_EQ(edit->GetOwner(), list);
    edit->setText("Buffer B");
    edit->BeginEdit(QRect());
    EXPECT_FALSE(edit->isVisible());

    const QRect cell = CellRect(1);
    edit->BeginEdit(cell);
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->geometry(), cell);
    EXPECT_EQ(edit->selectedText(), "Buffer B");
    EXPECT_EQ(edit->textMargins().left(), 2);
    EXPECT_TRUE(edit->hasFocus());

    edit->BeginEdit(CellRect(2));
    EXPECT_EQ(edit->geometry(), cell);
}

TEST_F(InPlaceEditTest, ReturnAndEscapeAreReportedAndNeverReachTheDialog)
{
    ShowActive();
    edit->setText("Buffer B");
    edit->BeginEdit(CellRect(1));
    QTest::keyClicks(edit, "2");
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].code, InPlaceKey);
    EXPECT_EQ(reports[0].value, VK_RETURN);
    EXPECT_EQ(reports[0].control, edit);
    EXPECT_TRUE(edit->isVisible()); // the owner said no
    EXPECT_EQ(edit->text(), "2");
    EXPECT_EQ(defaultClicks, 0);
    EXPECT_TRUE(dialog->isVisible());

    answer = true;
    QTest::keyClick(edit, Qt::Key_Escape);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].value, VK_ESCAPE);
    EXPECT_FALSE(edit->isVisible());
    EXPECT_TRUE(list->hasFocus());
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(InPlaceEditTest, LosingTheFocusIsReportedWithTheWindowThatGetsIt)
{
    ShowActive();
    edit->BeginEdit(CellRect(0));
    other->setFocus();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].code, InPlaceFocusLost);
    EXPECT_EQ(reports[0].focusTo, other);
    EXPECT_TRUE(edit->isVisible());

    answer = true;
    edit->hide();
    edit->BeginEdit(CellRect(0));
    defaultButton->setFocus();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].focusTo, defaultButton);
    EXPECT_FALSE(edit->isVisible());
}

TEST_F(InPlaceEditTest, TheButtonReportsClicksAndKeepsQuietWhileTheOwnerHandlesOne)
{
    ShowActive();
    answer = true;
    const QRect place(210, 30, 24, 22);
    button->ShowAt(place);
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(button->geometry(), place);
    EXPECT_FALSE(button->hasFocus());

    // The owner answers the click by moving the focus, as when it opens a dialog.
    onReport = [this](const InPlaceNotify& report) {
        if (report.code == InPlaceClick) {
            EXPECT_TRUE(button->IsBusy());
            other->setFocus();
        }
    };
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].code, InPlaceClick);
    EXPECT_EQ(reports[0].value, static_cast<int>(BrowseId));
    EXPECT_EQ(reports[0].control, nullptr);
    EXPECT_TRUE(button->isVisible());

    onReport = nullptr;
    button->setFocus();
    other->setFocus();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].code, InPlaceFocusLost);
    EXPECT_EQ(reports[1].focusTo, other);
    EXPECT_FALSE(button->isVisible());
}

TEST_F(InPlaceEditTest, EscapeOnTheButtonIsReportedButItsAnswerIsNotUsed)
{
    ShowActive();
    answer = true;
    button->ShowAt(QRect(210, 30, 24, 22));
    button->ShowAt(QRect(0, 0, 5, 5));
    EXPECT_EQ(button->geometry(), QRect(210, 30, 24, 22));
    QTest::keyClick(button, Qt::Key_Escape);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].code, InPlaceKey);
    EXPECT_EQ(reports[0].value, VK_ESCAPE);
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(dialog->isVisible());
    button->Hide();
    EXPECT_FALSE(button->isVisible());
}

TEST_F(InPlaceEditTest, Screenshot)
{
    ShowActive();
    edit->setText("Buffer B (edited)");
    const QRect cell = CellRect(1);
    edit->BeginEdit(cell);
    button->ShowAt(QRect(cell.right() + 1, cell.top(), 24, cell.height()));
    EXPECT_TRUE(toolbelt_ui_testing::SaveScreenshot(*dialog, "InPlaceEdit"));
}

} // namespace
