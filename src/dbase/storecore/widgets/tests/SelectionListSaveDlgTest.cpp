// The dialog that names a list to store: the template caption, the sorted names with the current
// one proposed, picking a name, double click as OK, Cancel, and no run without a current name.
#include "dbase/storecore/widgets/SelectionListSaveDlg.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ScriptedPrompter.h"
#include "platform/ui/tests/QtTestApplication.h"
#include "system/toolbelt/objects/TypedIDs.h"
#include "system/toolbelt/widgets/tests/WidgetScreenshot.h"

namespace {

using platform::testing_support::WhenModal;

class SelectionListSaveDlgTest : public testing::Test {
protected:
    void SetUp() override
    {
        platform::testing_support::TestApplication();
        for (const char* name : {"weekly", "Daily", "Archive 2025"}) {
            index_.AddTail(new CProjectID(name));
        }
    }

    CObSeqIDList index_;
};

QStringList Entries(const QListWidget& list)
{
    QStringList texts;
    for (int row = 0; row < list.count(); ++row) {
        texts << list.item(row)->text();
    }
    return texts;
}

TEST_F(SelectionListSaveDlgTest, ProposesTheCurrentNameAmongTheSortedNames)
{
    CSelectionListSaveDlg dialog("Select Name for Stored List", 3208, nullptr);
    dialog.SetListSelections(index_, CProjectID("Daily"));
    QStringList names;
    QString current;
    QString proposed;
    WhenModal<CSelectionListSaveDlg> look([&](CSelectionListSaveDlg& shown) {
        auto* list = shown.findChild<QListWidget*>("4224.list");
        names = Entries(*list);
        current = list->currentItem() != nullptr ? list->currentItem()->text() : QString();
        proposed = shown.findChild<QLineEdit*>("4224.edit")->text();
        toolbelt_ui_testing::SaveScreenshot(shown, "SelectionListSaveDlg");
        QTest::mouseClick(shown.findChild<QPushButton*>("2"), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.windowTitle(), "Select or Enter Name for Saved List");
    EXPECT_EQ(names, (QStringList{"Archive 2025", "Daily", "weekly"}));
    EXPECT_EQ(current, "Daily");
    EXPECT_EQ(proposed, "Daily");
    CObSeqIDList index;
    CProjectID name("kept");
    dialog.GetListSelections(index, name);
    EXPECT_EQ(name.GetObName(), ""); // Cancel empties the current name
    EXPECT_EQ(index.GetCount(), 3);
}

TEST_F(SelectionListSaveDlgTest, ANewNameJoinsTheIndexAtItsSortedPlace)
{
    CSelectionListSaveDlg dialog("Select Name for Stored List", 3208, nullptr);
    dialog.SetListSelections(index_, CProjectID("Daily"));
    WhenModal<CSelectionListSaveDlg> type([&](CSelectionListSaveDlg& shown) {
        auto* edit = shown.findChild<QLineEdit*>("4224.edit");
        edit->clear();
        QTest::keyClicks(edit, "Monday");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    CObSeqIDList index;
    CProjectID name;
    dialog.GetListSelections(index, name);
    EXPECT_EQ(name.GetObName(), "Monday");
    ASSERT_EQ(index.GetCount(), 4);
    EXPECT_NE(index.FindName("Monday"), nullptr);
}

TEST_F(SelectionListSaveDlgTest, ADoubleClickedNameIsTakenOnceTheUserAgreesToReplaceIt)
{
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scope(prompter);
    prompter.ExpectMessageBox("weekly already exists.\nDo you want to replace it?", IDYES);
    CSelectionListSaveDlg dialog("Select Name for Stored List", 3208, nullptr);
    dialog.SetListSelections(index_, CProjectID("New list"));
    QString typed;
    WhenModal<CSelectionListSaveDlg> pick([&](CSelectionListSaveDlg& shown) {
        auto* list = shown.findChild<QListWidget*>("4224.list");
        QListWidgetItem* weekly = list->findItems("weekly", Qt::MatchExactly).value(0);
        ASSERT_NE(weekly, nullptr);
        const QPoint where = list->visualItemRect(weekly).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, where);
        typed = shown.findChild<QLineEdit*>("4224.edit")->text();
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, where);
        if (shown.isVisible()) {
            ADD_FAILURE() << "the double click did not choose";
            shown.OnCancel();
        }
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(typed, "weekly");
    EXPECT_TRUE(prompter.Problems().empty());
    CObSeqIDList index;
    CProjectID name;
    dialog.GetListSelections(index, name);
    EXPECT_EQ(name.GetObName(), "weekly");
    EXPECT_EQ(index.GetCount(), 3);
}

TEST_F(SelectionListSaveDlgTest, WithoutACurrentNameNothingIsShown)
{
    CSelectionListSaveDlg dialog("Select Name for Stored List", 3208, nullptr);
    WhenModal<CSelectionListSaveDlg> never([](CSelectionListSaveDlg& shown) { shown.OnCancel(); });
    EXPECT_EQ(dialog.DoModal(), 3);
    EXPECT_FALSE(never.Ran());
}

} // namespace
