#include "system/toolbelt/widgets/InputBoxDlg.h"

#include "WidgetScreenshot.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/tests/QtTestApplication.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using platform::testing_support::WhenModal;

class InputBoxDlgTest : public testing::Test {
protected:
    void SetUp() override { platform::testing_support::TestApplication(); }
};

TEST_F(InputBoxDlgTest, OkHandsBackTheTypedTextAndCancelKeepsTheOldOne)
{
    CInputBoxDlg box;
    box.m_strPrompt = "Enter the plate name:";
    box.m_strInput = "Plate1";
    QString shownPrompt;
    QString shownInput;
    WhenModal<CInputBoxDlg> type([&](CInputBoxDlg& shown) {
        shownPrompt = shown.findChild<QLabel*>("12007")->text();
        QLineEdit* edit = shown.findChild<QLineEdit*>("12006");
        shownInput = edit->text();
        QTest::keyClicks(edit, "Plate 7"); // replaces the selected old text
        toolbelt_ui_testing::SaveScreenshot(shown, "InputBoxDlg");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_EQ(box.DoModal(), IDOK);
    EXPECT_EQ(shownPrompt, "Enter the plate name:");
    EXPECT_EQ(shownInput, "Plate1");
    EXPECT_EQ(box.m_strInput, "Plate 7");
    EXPECT_EQ(box.windowTitle(), "Input");

    WhenModal<CInputBoxDlg> cancel([&](CInputBoxDlg& shown) {
        QTest::keyClicks(shown.findChild<QLineEdit*>("12006"), "other");
        QPushButton* cancelButton = nullptr;
        for (QPushButton* button : shown.findChildren<QPushButton*>()) {
            if (button->text() == "Cancel") {
                cancelButton = button;
            }
        }
        QTest::mouseClick(cancelButton, Qt::LeftButton);
    });
    EXPECT_EQ(box.DoModal(), IDCANCEL);
    EXPECT_EQ(box.m_strInput, "Plate 7");
}

} // namespace
