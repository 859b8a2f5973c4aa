#include "system/toolbelt/widgets/SpinEdit.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

#include "WidgetScreenshot.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ScriptedPrompter.h"
#include "platform/ui/tests/QtTestApplication.h"
#include "system/toolbelt/widgets/DlgItem.h"
#include "system/toolbelt/widgets/SpinButtonCtrl.h"

namespace {

constexpr UINT EditId = 1001;
constexpr UINT SpinId = 1002;

// A dialog with a labelled spin edit pair and a second field to move the focus to.
class SpinEditTest : public testing::Test {
protected:
    void SetUp() override
    {
        platform::testing_support::TestApplication();
        dialog = std::make_unique<QWidget>();
        dialog->setWindowTitle("Spin edit");
        auto* layout = new QHBoxLayout(dialog.get());
        layout->addWidget(new QLabel("Temperature (°C):"));
        edit = new QLineEdit;
        SetDlgCtrlID(edit, EditId);
        spin = new CSpinButtonCtrl;
        SetDlgCtrlID(spin, SpinId);
        other = new QLineEdit;
        // The spin button sits right against its field, as in the dialogs.
        auto* pair = new QHBoxLayout;
        pair->setSpacing(0);
        pair->addWidget(edit);
        pair->addWidget(spin);
        layout->addLayout(pair);
        layout->addWidget(other);
    }

    void CreateRange(double minimum, double maximum, double increment, int places = 0)
    {
        ASSERT_TRUE(spinEdit.Create(dialog.get(), EditId, SpinId, YxSpinXlat()));
        spinEdit.SetRange(minimum, maximum, increment);
        spinEdit.SetRangeErrNotify(TRUE);
        spinEdit.GetXlat().SetDecimalPlaces(places);
    }

    // Shows the dialog active, so that focus moves as for a user.
    void ShowActive()
    {
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    // Types into the field and then leaves it for the other field.
    void TypeAndLeave(const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        other->setFocus();
    }

    std::unique_ptr<QWidget> dialog;
    QLineEdit* edit = nullptr;
    CSpinButtonCtrl* spin = nullptr;
    QLineEdit* other = nullptr;
    YxSpinEdit spinEdit;
};

TEST_F(SpinEditTest, CreateNeedsAParentAndBothControls)
{
    YxSpinEdit unbound;
    EXPECT_FALSE(unbound.Create(nullptr, EditId, SpinId, YxSpinXlat()));
    EXPECT_FALSE(unbound.Create(dialog.get(), 0, SpinId, YxSpinXlat()));
    EXPECT_FALSE(unbound.Create(dialog.get(), EditId, 9999, YxSpinXlat()));
    EXPECT_FALSE(unbound.Create(dialog.get(), 9999, SpinId, YxSpinXlat()));

    ASSERT_TRUE(spinEdit.Create(dialog.get(), EditId, SpinId, YxSpinXlat()));
    EXPECT_EQ(spinEdit.GetValue(), 0.0);
    EXPECT_EQ(edit->text(), "0");
    EXPECT_TRUE(spinEdit.IsValid());
}

TEST_F(SpinEditTest, SetValueTakesTheValueTheTextShows)
{
    struct Case {
        int places;
        bool snap;
        double value;
        const char* text;
        double stored;
    } cases[] = {{0, false, 2.7, "2", 2.0}, {0, true, 2.7, "3", 3.0}, {1, false, 2.34, "2.3", 2.3}, {0, false, 50, "10", 10.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        YxSpinEdit local;
        ASSERT_TRUE(local.Create(dialog.get(), EditId, SpinId, YxSpinXlat()));
        local.SetRange(0, 10, 1);
        local.GetXlat().SetDecimalPlaces(c.places).SetOptions(YxSpinXlat::SNAP_TO_INCREMENTS, c.snap ? TRUE : FALSE);
        local.SetValue(c.value, FALSE);
        EXPECT_EQ(edit->text(), c.text);
        EXPECT_DOUBLE_EQ(local.GetValue(), c.stored);
    }

    CreateRange(0, 10, 1);
    edit->setText("kept");
    spinEdit.SetValue(4, TRUE);
    EXPECT_EQ(edit->text(), "kept");
    EXPECT_EQ(spinEdit.GetValue(), 4.0);
    EXPECT_EQ(spin->GetPos(), 4);
}

TEST_F(SpinEditTest, TheSpinButtonStepsByTheIncrementAndStopsAtTheLimits)
{
    CreateRange(0, 1, 0.25, 2);
    QSignalSpy changed(&spinEdit, &YxSpinEdit::Changed);
    spinEdit.SetValue(0.5, FALSE);
    EXPECT_EQ(changed.count(), 0); // the spin edit's own changes are no user changes

    QTest::mouseClick(spin->UpButton(), Qt::LeftButton);
    EXPECT_EQ(edit->text(), "0.75");
    EXPECT_DOUBLE_EQ(spinEdit.GetValue(), 0.75);
    EXPECT_EQ(spin->GetPos(), 3);
    for (int click = 0; click < 3; ++click) {
        QTest::mouseClick(spin->UpButton(), Qt::LeftButton);
    }
    EXPECT_EQ(edit->text(), "1.00");
    EXPECT_EQ(spin->GetPos(), 4);

    QTest::mouseClick(spin->DownButton(), Qt::LeftButton);
    EXPECT_EQ(edit->text(), "0.75");
    EXPECT_EQ(changed.count(), 5);
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(changed.back().at(0).toUInt(), EditId);
}

TEST_F(SpinEditTest, TypedTextIsCheckedWhenTheFieldIsLeft)
{
    CreateRange(0, 10, 1);
    ShowActive();
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scope(prompter);

    TypeAndLeave("7");
    EXPECT_EQ(spinEdit.GetValue(), 7.0);
    EXPECT_TRUE(spinEdit.IsValid());

    prompter.ExpectMessageBox("Please enter a value between 0 and 10", MB_OK, IDOK);
    QSignalSpy closed(&spinEdit, &YxSpinEdit::RangeErrorClosed);
    TypeAndLeave("abc");
    EXPECT_EQ(edit->text(), "7");
    EXPECT_EQ(spinEdit.GetValue(), 7.0);
    EXPECT_FALSE(spinEdit.IsValid());
    EXPECT_EQ(closed.count(), 0); // posted: it arrives after the current message
    QApplication::processEvents();
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(closed.front().at(0).toUInt(), EditId);

    prompter.ExpectMessageBox("Please enter a value between 0 and 10", MB_OK, IDOK);
    TypeAndLeave("25");
    EXPECT_EQ(edit->text(), "10");
    EXPECT_FALSE(spinEdit.IsValid());
    EXPECT_TRUE(prompter.Problems().empty());
}

TEST_F(SpinEditTest, AnOwnRangeErrorFormatAndSilentErrors)
{
    CreateRange(-5, 5, 0.5, 1);
    ShowActive();
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scope(prompter);
    spinEdit.SetRangeErrFormat("Allowed: %s to %s");
    prompter.ExpectMessageBox("Allowed: -5.0 to 5.0", MB_OK, IDOK);
    TypeAndLeave("9");
    EXPECT_EQ(spinEdit.GetValue(), 5.0);

    // Switched off, errors still make the field invalid, but nobody is told.
    spinEdit.SetRangeErrNotify(FALSE);
    TypeAndLeave("x");
    EXPECT_FALSE(spinEdit.IsValid());
    EXPECT_TRUE(prompter.Problems().empty());
}

TEST_F(SpinEditTest, WithoutRangeErrorNotifyEveryTextCountsAsValid)
{
    ASSERT_TRUE(spinEdit.Create(dialog.get(), EditId, SpinId, YxSpinXlat()));
    spinEdit.SetRange(0, 10, 1);
    ShowActive();
    TypeAndLeave("abc");
    EXPECT_TRUE(spinEdit.IsValid());
    EXPECT_EQ(edit->text(), "0");
}

TEST_F(SpinEditTest, AnIntegerFieldDropsEverythingFromThePoint)
{
    CreateRange(0, 10, 1);
    QSignalSpy changed(&spinEdit, &YxSpinEdit::Changed);
    edit->clear();
    edit->insert("1.7");
    EXPECT_EQ(edit->text(), "1");
    EXPECT_GE(changed.count(), 1);

    spinEdit.GetXlat().SetDecimalPlaces(1);
    edit->insert("5");
    EXPECT_EQ(edit->text(), "15");
    edit->insert(".5");
    EXPECT_EQ(edit->text(), "15.5");
}

TEST_F(SpinEditTest, RangeTestsOfTexts)
{
    CreateRange(0, 10, 1);
    std::string message = "unchanged";
    EXPECT_TRUE(spinEdit.TestValueRange("letters", message));
    EXPECT_TRUE(spinEdit.TestValueRange("10", message));
    EXPECT_EQ(message, "unchanged");
    EXPECT_FALSE(spinEdit.TestValueRange("10.5", message));
    EXPECT_EQ(message, "Please enter a value between 0 and 10");
    spinEdit.SetRangeErrFormat("");
    message.clear();
    EXPECT_FALSE(spinEdit.TestValueRange("-1", message));
    EXPECT_EQ(message, "Please enter a value between 0 and 10");
}

TEST_F(SpinEditTest, DetachingOrDestroyingTheDialogEndsTheBinding)
{
    CreateRange(0, 10, 1);
    spinEdit.Detach();
    EXPECT_EQ(spinEdit.GetEdit(), nullptr);
    QSignalSpy changed(&spinEdit, &YxSpinEdit::Changed);
    QTest::mouseClick(spin->UpButton(), Qt::LeftButton);
    EXPECT_EQ(changed.count(), 0);

    YxSpinEdit bound;
    ASSERT_TRUE(bound.Create(dialog.get(), EditId, SpinId, YxSpinXlat()));
    ASSERT_NE(bound.GetEdit(), nullptr);
    dialog.reset();
    EXPECT_EQ(bound.GetEdit(), nullptr);
    EXPECT_EQ(bound.GetSpinButton(), nullptr);
}

TEST_F(SpinEditTest, Screenshot)
{
    CreateRange(20, 80, 0.5, 1);
    spinEdit.SetValue(37.5, FALSE);
    other->setText("other field");
    dialog->resize(380, 44);
    EXPECT_TRUE(toolbelt_ui_testing::SaveScreenshot(*dialog, "SpinEdit"));
}

} // namespace
