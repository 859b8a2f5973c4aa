// The barcode entry: its captions, the characters a barcode to find may not hold and how the
// dialog refuses them.
#include "dbase/storecore/widgets/ScanBarcodeDlg.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "dbase/storecore/widgets/ScanBarcodeEntry.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ScriptedPrompter.h"
#include "platform/ui/tests/QtTestApplication.h"
#include "system/toolbelt/widgets/tests/WidgetScreenshot.h"

using platform::testing_support::WhenModal;

namespace {

constexpr const char* Refusal = "Invalide bar code entry. Barcode does not allow \\/:\"<>|";

class ScanBarcodeDlgTest : public testing::Test {
protected:
    void SetUp() override { platform::testing_support::TestApplication(); }
};

void Enter(CScanBarcodeDlg& dialog, const char* text)
{
    dialog.GetEdit()->clear();
    QTest::keyClicks(dialog.GetEdit(), QString::fromUtf8(text));
}

void PressOk(CScanBarcodeDlg& dialog)
{
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
}

} // namespace

TEST_F(ScanBarcodeDlgTest, CaptionFollowsTheFlags)
{
    EXPECT_STREQ(scanbarcode::Caption(FALSE, FALSE), "Scan Barcode");
    EXPECT_STREQ(scanbarcode::Caption(TRUE, FALSE), "Search");
    EXPECT_STREQ(scanbarcode::Caption(TRUE, TRUE), "Find Barcode");
    EXPECT_STREQ(scanbarcode::Caption(FALSE, TRUE), "Find Barcode");
    EXPECT_STREQ(scanbarcode::Caption(TRUE, 2), "Search");
    EXPECT_EQ(scanbarcode::RefusalMessage(), Refusal);
}

struct EntryCase {
    const char* text;
    BOOL findBarcode;
    int refusedAt;
};

// Case names that stay the same from run to run.
void PrintTo(const EntryCase& entry, std::ostream* out)
{
    *out << '"' << entry.text << "\" " << (entry.findBarcode ? "barcode" : "name");
}

class ScanBarcodeEntryTest : public testing::TestWithParam<EntryCase> {};

TEST_P(ScanBarcodeEntryTest, RefusesTheSevenCharactersOnlyWhenFindingBarcodes)
{
    EXPECT_EQ(scanbarcode::FirstRefusedCharacter(GetParam().text, GetParam().findBarcode), GetParam().refusedAt);
}

INSTANTIATE_TEST_SUITE_P(Texts, ScanBarcodeEntryTest,
                         testing::Values(EntryCase{"ab:c", TRUE, 2}, EntryCase{"ab:c", FALSE, -1},
                                         EntryCase{"BC*12?", TRUE, -1}, EntryCase{"", TRUE, -1},
                                         EntryCase{"\\x", TRUE, 0}, EntryCase{"a/b", TRUE, 1},
                                         EntryCase{"q\"", TRUE, 1}, EntryCase{"<", TRUE, 0},
                                         EntryCase{"x>", TRUE, 1}, EntryCase{"a|b:c", TRUE, 1},
                                         EntryCase{"plate 7", TRUE, -1}));

TEST_F(ScanBarcodeDlgTest, FindingABarcodeRefusesAColonWithItSelected)
{
    platform::ScriptedPrompter prompter;
    prompter.ExpectMessageBox(Refusal, MB_OK | MB_ICONERROR, IDOK);
    platform::ScopedPrompter scope(prompter);

    CScanBarcodeDlg dialog(TRUE, nullptr, TRUE);
    int selectionStart = -1;
    QString selected;
    bool stayedOpen = false;
    WhenModal<CScanBarcodeDlg> act([&](CScanBarcodeDlg& shown) {
        EXPECT_EQ(shown.windowTitle().toStdString(), "Find Barcode");
        EXPECT_EQ(QApplication::focusWidget(), shown.GetEdit());
        Enter(shown, "ab:c");
        PressOk(shown);
        stayedOpen = shown.isVisible();
        selectionStart = shown.GetEdit()->selectionStart();
        selected = shown.GetEdit()->selectedText();
        EXPECT_TRUE(toolbelt_ui_testing::SaveScreenshot(shown, "ScanBarcodeDlg"));
        Enter(shown, "BC*7?");
        PressOk(shown);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(act.Ran());
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(selectionStart, 2);
    EXPECT_EQ(selected.toStdString(), ":");
    EXPECT_EQ(dialog.GetText(), "BC*7?");
    EXPECT_TRUE(prompter.Problems().empty());
}

TEST_F(ScanBarcodeDlgTest, WithoutFindingEveryTextIsTaken)
{
    platform::ScriptedPrompter prompter; // no prompt expected
    platform::ScopedPrompter scope(prompter);
    CScanBarcodeDlg dialog(TRUE, nullptr, FALSE);
    WhenModal<CScanBarcodeDlg> act([&](CScanBarcodeDlg& shown) {
        EXPECT_EQ(shown.windowTitle().toStdString(), "Search");
        Enter(shown, "a:b|c");
        PressOk(shown);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetText(), "a:b|c");
    EXPECT_TRUE(prompter.Problems().empty());
}

TEST_F(ScanBarcodeDlgTest, TakesAtMost128Characters)
{
    CScanBarcodeDlg dialog(FALSE, nullptr, FALSE);
    WhenModal<CScanBarcodeDlg> act([&](CScanBarcodeDlg& shown) {
        EXPECT_EQ(shown.windowTitle().toStdString(), "Scan Barcode");
        shown.GetEdit()->setText(QString(200, QLatin1Char('7')));
        PressOk(shown);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetText(), std::string(128, '7'));
}

TEST_F(ScanBarcodeDlgTest, EscapeCancels)
{
    CScanBarcodeDlg dialog(FALSE, nullptr, TRUE);
    WhenModal<CScanBarcodeDlg> act([&](CScanBarcodeDlg& shown) {
        Enter(shown, "a:b");
        QTest::keyClick(&shown, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}
