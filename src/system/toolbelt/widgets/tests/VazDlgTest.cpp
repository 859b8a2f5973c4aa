#include "system/toolbelt/widgets/VazDlg.h"

#include "CommandSink.h"
#include "WidgetScreenshot.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ScriptedPrompter.h"
#include "platform/ui/tests/QtTestApplication.h"
#include "system/toolbelt/widgets/DataExchange.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using platform::testing_support::TestApplication;
using platform::testing_support::WhenModal;
using toolbelt_ui_testing::CommandSink;
using toolbelt_ui_testing::ReceivedCommand;

// A dialog of the kind programs derive: one real-number field bound to a member, OK and Abort.
class ConcentrationDlg : public CVazDlg {
public:
    using CVazDlg::CVazDlg;

    void Build()
    {
        field = new QLineEdit(this);
        ok = new QPushButton("OK", this);
        abort = new QPushButton("Abort", this);
        auto* layout = new QFormLayout(this);
        layout->addRow("Concentration:", field);
        layout->addRow(ok, abort);
        connect(ok, &QPushButton::clicked, this, &CVazDlg::OnOK);
        connect(abort, &QPushButton::clicked, this, &CVazDlg::OnAbort);
    }

    double concentration = 2.5;
    QLineEdit* field = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* abort = nullptr;

protected:
    void DoDataExchange(CDataExchange* exchange) override { DDX_Double(exchange, field, concentration, 2); }
};

class VazDlgTest : public testing::Test {
protected:
    void SetUp() override { TestApplication(); }
};

TEST_F(VazDlgTest, ModelessCloseRoutesPostTheirResultToTheNotifyWindow)
{
    struct Case {
        const char* name;
        std::function<void(ConcentrationDlg&)> close;
        UINT code;
    } cases[] = {
        {"OK button", [](ConcentrationDlg& d) { QTest::mouseClick(d.ok, Qt::LeftButton); }, 0x321},
        {"Escape", [](ConcentrationDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); }, 0x322},
        {"Abort button", [](ConcentrationDlg& d) { QTest::mouseClick(d.abort, Qt::LeftButton); }, 0x323},
        {"close box", [](ConcentrationDlg& d) { d.close(); }, 0x328},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandSink sink;
        ConcentrationDlg dialog;
        dialog.Build();
        ASSERT_TRUE(dialog.Create("Concentration", &sink, nullptr, FALSE, 4711));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.windowTitle(), "Concentration");
        EXPECT_EQ(dialog.field->text(), "2.50");
        c.close(dialog);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.m_nCloseResult, static_cast<int>(c.code - 0x320));
        // Posted: nothing arrives until the notify window's queue is worked.
        EXPECT_TRUE(sink.received.empty());
        EXPECT_EQ(sink.Deliver(), (std::vector<ReceivedCommand>{{VazCommandMessage, 4711, c.code}}));
    }
}

TEST_F(VazDlgTest, ModelessCloseSavesTheFieldsAndClosesEvenWhenOneIsRefused)
{
    platform::ScriptedPrompter prompter;
    prompter.ExpectMessageBox(ParseRealMessage(), IDOK);
    platform::ScopedPrompter scope(prompter);
    CommandSink sink;
    ConcentrationDlg dialog;
    dialog.Build();
    dialog.Create(nullptr, &sink, nullptr, FALSE, 1);
    dialog.field->clear();
    QTest::keyClicks(dialog.field, "4.75");
    QTest::mouseClick(dialog.ok, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(dialog.concentration, 4.75);

    ConcentrationDlg refused;
    refused.Build();
    refused.Create(nullptr, &sink, nullptr, FALSE, 2);
    refused.field->setText("lots");
    QTest::mouseClick(refused.ok, Qt::LeftButton);
    EXPECT_FALSE(refused.isVisible());
    EXPECT_DOUBLE_EQ(refused.concentration, 2.5);
    EXPECT_EQ(sink.Deliver().size(), 2U);
    EXPECT_TRUE(prompter.Problems().empty());
}

TEST_F(VazDlgTest, DisabledOwnerIsGivenBackOnlyWhenItWasEnabledBefore)
{
    for (bool enabledBefore : {true, false}) {
        SCOPED_TRACE(enabledBefore);
        QWidget owner;
        owner.setEnabled(enabledBefore);
        ConcentrationDlg dialog;
        dialog.Build();
        ASSERT_TRUE(dialog.Create(nullptr, nullptr, &owner, TRUE, 0));
        EXPECT_FALSE(owner.isEnabled());
        QTest::mouseClick(dialog.ok, Qt::LeftButton);
        EXPECT_EQ(owner.isEnabled(), enabledBefore);
    }
}

TEST_F(VazDlgTest, ModalDialogClosesThroughTheModalPathAndKeepsRefusedInputOpen)
{
    platform::ScriptedPrompter prompter;
    prompter.ExpectMessageBox(ParseRealMessage(), IDOK);
    platform::ScopedPrompter scope(prompter);
    QWidget owner;
    ConcentrationDlg dialog("Dilution", &owner);
    dialog.Build();
    dialog.m_bModeless = TRUE; // DoModal always resets the modeless and disable-owner flags
    dialog.m_bDisableOwner = TRUE;
    bool stayedOpen = false;
    WhenModal<QDialog> act([&](QDialog&) {
        dialog.field->setText("x");
        QTest::mouseClick(dialog.ok, Qt::LeftButton);
        stayedOpen = dialog.isVisible();
        dialog.field->setText("7.125");
        toolbelt_ui_testing::SaveScreenshot(dialog, "VazDlg");
        QTest::mouseClick(dialog.ok, Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(act.Ran());
    EXPECT_TRUE(stayedOpen);
    EXPECT_FALSE(dialog.m_bModeless);
    EXPECT_FALSE(dialog.m_bDisableOwner);
    EXPECT_EQ(dialog.m_nCloseResult, IDOK);
    EXPECT_DOUBLE_EQ(dialog.concentration, 7.125);
    EXPECT_EQ(dialog.windowTitle(), "Dilution");
    EXPECT_TRUE(prompter.Problems().empty());

    WhenModal<QDialog> escape([&](QDialog& shown) { QTest::keyClick(&shown, Qt::Key_Escape); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(VazDlgTest, SpinEditVerifyAcceptsTheLimitsAndNamesTheRangeOtherwise)
{
    struct Case {
        const char* text;
        double minimum;
        double maximum;
        int decimals;
        const char* message; // null: accepted
    } cases[] = {
        {"1.5", 1.5, 9.75, 2, nullptr},
        {"9.75", 1.5, 9.75, 2, nullptr},
        {"9.76", 1.5, 9.75, 2, "Please enter a value between 1.50 and 9.75"},
        {"abc", 1.5, 9.75, 2, "Please enter a value between 1.50 and 9.75"}, // not a number reads as 0
        {"-1", 0, 100, 0, "Please enter a value between 0 and 100"},
        {"abc", 0, 100, 0, nullptr},
        {"3", 0.5, 2.75, 1, "Please enter a value between 0.5 and 2.8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        platform::ScriptedPrompter prompter;
        if (c.message != nullptr) {
            prompter.ExpectMessageBox(c.message, MB_OK, IDOK);
        }
        platform::ScopedPrompter scope(prompter);
        ConcentrationDlg dialog;
        dialog.Build();
        dialog.field->setText(c.text);
        EXPECT_EQ(dialog.SpinEditVerify(dialog.field, c.minimum, c.maximum, c.decimals), c.message == nullptr);
        EXPECT_TRUE(prompter.Problems().empty());
    }
}

} // namespace
