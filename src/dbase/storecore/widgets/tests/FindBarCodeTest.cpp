// Finding stored objects by barcode as other programs do: one match at once, several through the
// chooser, cancel, no match, and the project named by the caller.
#include "dbase/storecore/widgets/FindBarCode.h"

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "BarCodeTestObjects.h"
#include "dbase/storecore/widgets/ObjectSelectListCtrl.h"
#include "dbase/storecore/widgets/SelectBarCodeDlg.h"
#include "platform/ui/tests/QtTestApplication.h"
#include "system/toolbelt/objects/TypedIDs.h"

namespace {

using platform::testing_support::WhenModal;
using Names = std::vector<std::string>;

class FindBarCodeTest : public barcode_testing::BarCodeDatabaseTest {
protected:
    void SetUp() override
    {
        platform::testing_support::TestApplication();
        BarCodeDatabaseTest::SetUp();
        Store("Plate A", 14000, "PL-100");
        Store("Plate B", 14000, "PL-101");
        Store("Plate C", 14000, "QX-7");
        sentinel_.AddTail(new CObSeqID("untouched"));
    }

    static void Press(QDialog& dialog, const char* button)
    {
        QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
    }

    CObSeqIDList sentinel_;
};

TEST_F(FindBarCodeTest, OneMatchIsTheResultWithoutAChooser)
{
    CFindBarCode finder;
    WhenModal<CSelectBarCodeDlg> never([](CSelectBarCodeDlg& dialog) { dialog.reject(); });
    EXPECT_EQ(finder.FindObSeqList(sentinel_, 14000, "QX-7", FALSE, nullptr, static_cast<const CProjectID*>(nullptr)), 1);
    EXPECT_EQ(NamesOf(sentinel_), (Names{"Plate C"}));
    EXPECT_FALSE(never.Ran());
}

TEST_F(FindBarCodeTest, NoMatchLeavesTheListAlone)
{
    CFindBarCode finder;
    EXPECT_EQ(finder.FindObSeqList(sentinel_, 14000, "ZZ-*", TRUE, nullptr, "Default"), 0);
    EXPECT_EQ(finder.FindObSeqList(sentinel_, 14000, "pl-100", TRUE, nullptr, "Default"), 0);
    EXPECT_EQ(NamesOf(sentinel_), (Names{"untouched"}));
}

TEST_F(FindBarCodeTest, SeveralMatchesLetTheUserChooseOrCancel)
{
    CFindBarCode finder;
    {
        WhenModal<CSelectBarCodeDlg> cancel([](CSelectBarCodeDlg& dialog) { Press(dialog, "2"); });
        EXPECT_EQ(finder.FindObSeqList(sentinel_, 14000, "PL-*", TRUE, nullptr, "Default"), -1);
        EXPECT_TRUE(cancel.Ran());
        EXPECT_EQ(NamesOf(sentinel_), (Names{"untouched"}));
    }
    {
        WhenModal<CSelectBarCodeDlg> both([](CSelectBarCodeDlg& dialog) {
            auto* list = dialog.findChild<QTreeWidget*>("4281");
            ASSERT_EQ(list->topLevelItemCount(), 2);
            list->topLevelItem(0)->setSelected(true);
            list->topLevelItem(1)->setSelected(true);
            Press(dialog, "1");
        });
        EXPECT_EQ(finder.FindObSeqList(sentinel_, 14000, "PL-1??", TRUE, nullptr, "Default"), 2);
        EXPECT_EQ(NamesOf(sentinel_), (Names{"Plate A", "Plate B"}));
    }
}

TEST_F(FindBarCodeTest, SingleSelectionChoosesOneObject)
{
    CFindBarCode finder;
    CObSeqID chosen;
    WhenModal<CSelectBarCodeDlg> pick([](CSelectBarCodeDlg& dialog) {
        auto* list = dialog.findChild<QTreeWidget*>("4281");
        EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
        QTreeWidgetItem* plateB = list->findItems("Plate B", Qt::MatchExactly).value(0);
        ASSERT_NE(plateB, nullptr);
        const QPoint at = list->visualItemRect(plateB).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        if (dialog.isVisible()) {
            ADD_FAILURE() << "the double click did not choose";
            dialog.reject();
        }
    });
    EXPECT_EQ(finder.FindObSeqID(chosen, 14000, "PL-*", "Choose a plate", ""), 1);
    EXPECT_TRUE(pick.Ran());
    EXPECT_EQ(chosen.GetObName(), "Plate B");
    EXPECT_EQ(chosen.GetObBarCode(), "PL-101");
    EXPECT_EQ(finder.GetChooser()->windowTitle(), "Choose a plate");
}

TEST_F(FindBarCodeTest, AnEmptyProjectNameSearchesAllProjects)
{
    ASSERT_EQ(CDbObjectMgr(connection_).SetProjectName(CObSeqID("Plate C", 0, 14000, 0), "Stability", 1), 1);
    CFindBarCode finder;
    CObSeqID found;
    EXPECT_EQ(finder.FindObSeqID(found, 14000, "QX-7", nullptr, "Default"), 0);
    EXPECT_EQ(finder.FindObSeqID(found, 14000, "QX-7", nullptr, ""), 1);
    EXPECT_EQ(found.GetObName(), "Plate C");
    CObSeqID inProject;
    EXPECT_EQ(finder.FindObSeqID(inProject, 14000, "QX-7", nullptr, "Stability"), 1);
    EXPECT_EQ(inProject.GetObName(), "Plate C");
}

} // namespace
