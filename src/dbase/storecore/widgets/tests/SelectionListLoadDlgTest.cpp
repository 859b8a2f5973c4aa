// The dialog that picks a stored list: the names with the current one selected, the chosen name,
// double click as OK, and an empty name after Cancel or with nothing selected.
#include "dbase/storecore/widgets/SelectionListLoadDlg.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/tests/QtTestApplication.h"
#include "system/toolbelt/objects/TypedIDs.h"
#include "system/toolbelt/widgets/tests/WidgetScreenshot.h"

namespace {

using platform::testing_support::WhenModal;

class SelectionListLoadDlgTest : public testing::Test {
protected:
    void SetUp() override
    {
        platform::testing_support::TestApplication();
        for (const char* name : {"Archive 2025", "Daily", "weekly"}) {
            index_.AddTail(new CProjectID(name));
        }
    }

    std::string Chosen(CSelectionListLoadDlg& dialog)
    {
        CObSeqIDList index;
        CProjectID name("unset");
        dialog.GetListSelections(index, name);
        return name.GetObName();
    }

    CObSeqIDList index_;
};

TEST_F(SelectionListLoadDlgTest, ShowsTheNamesAndTakesTheDoubleClickedOne)
{
    CSelectionListLoadDlg dialog("Select Name for Stored List", 3209, nullptr);
    dialog.SetListSelections(index_, CProjectID("daily"));
    QString selected;
    WhenModal<CSelectionListLoadDlg> pick([&](CSelectionListLoadDlg& shown) {
        auto* list = shown.findChild<QListWidget*>("4227");
        selected = list->currentItem() != nullptr ? list->currentItem()->text() : QString();
        toolbelt_ui_testing::SaveScreenshot(shown, "SelectionListLoadDlg");
        QListWidgetItem* weekly = list->item(2);
        const QPoint at = list->visualItemRect(weekly).center();
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        if (shown.isVisible()) {
            ADD_FAILURE() << "the double click did not choose";
            shown.OnCancel();
        }
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.windowTitle(), "Select List to Load");
    EXPECT_EQ(selected, "Daily");
    EXPECT_EQ(Chosen(dialog), "weekly");
}

TEST_F(SelectionListLoadDlgTest, CancelOrNoSelectionGiveAnEmptyName)
{
    CSelectionListLoadDlg dialog("Select Name for Stored List", 3209, nullptr);
    dialog.SetListSelections(index_, CProjectID("Daily"));
    WhenModal<CSelectionListLoadDlg> cancel([](CSelectionListLoadDlg& shown) {
        QTest::mouseClick(shown.findChild<QPushButton*>("2"), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(Chosen(dialog), "");

    dialog.SetListSelections(index_, CProjectID("Daily"));
    WhenModal<CSelectionListLoadDlg> none([](CSelectionListLoadDlg& shown) {
        shown.findChild<QListWidget*>("4227")->clearSelection();
        QTest::mouseClick(shown.findChild<QPushButton*>("4226"), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(Chosen(dialog), "");
}

} // namespace
