// The barcode chooser as the user sees it: what it searched for, its caption, its columns, the
// order after a column click, and that OK needs a chosen object.
#include "dbase/storecore/widgets/SelectBarCodeDlg.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "BarCodeTestObjects.h"
#include "inc/ApplicationProfile.h"
#include "platform/base/Roots.h"
#include "platform/ui/tests/QtTestApplication.h"
#include "system/toolbelt/widgets/tests/WidgetScreenshot.h"

namespace {

using platform::testing_support::WhenModal;

class SelectBarCodeDlgTest : public barcode_testing::BarCodeDatabaseTest {
protected:
    void SetUp() override
    {
        platform::testing_support::TestApplication();
        ApplicationProfile::SetPath((platform::WritableRoot() / "chooser.ini").string());
        BarCodeDatabaseTest::SetUp();
        Store("Plate 3", 14000, "PL-100");
        Store("Plate 1", 14000, "PL-102");
        Store("Plate 2", 14000, "PL-101");
    }
    void TearDown() override
    {
        BarCodeDatabaseTest::TearDown();
        ApplicationProfile::SetPath({});
    }

    static QStringList Column(const QTreeWidget& list, int column)
    {
        QStringList texts;
        for (int row = 0; row < list.topLevelItemCount(); ++row) {
            texts << list.topLevelItem(row)->text(column);
        }
        return texts;
    }
};

TEST_F(SelectBarCodeDlgTest, ShowsTheSearchAndSortsByTheClickedColumn)
{
    CSelectBarCodeDlg dialog(nullptr, TRUE, nullptr);
    dialog.SetBarCode("PL-*");
    dialog.SetObjType(14000);
    dialog.SetSystemDataProject(nullptr, 0);
    ASSERT_EQ(dialog.GetObListByBarcode(), 3);
    QStringList headers;
    QStringList byBarcode;
    WhenModal<CSelectBarCodeDlg> look([&](CSelectBarCodeDlg& shown) {
        EXPECT_EQ(shown.windowTitle(), "Select Sample Plate");
        EXPECT_EQ(shown.findChild<QLabel*>("4282")->text(), "Sample Plate");
        EXPECT_EQ(shown.findChild<QLabel*>("4258")->text(), "PL-*");
        auto* list = shown.findChild<QTreeWidget*>("4281");
        EXPECT_EQ(list->selectedItems().size(), 0);
        for (int column = 0; column < list->columnCount(); ++column) {
            headers << list->headerItem()->text(column);
        }
        QTest::mouseClick(list->header()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(list->header()->sectionViewportPosition(2) + 5, list->header()->height() / 2));
        byBarcode = Column(*list, 2);
        list->topLevelItem(0)->setSelected(true);
        toolbelt_ui_testing::SaveScreenshot(shown, "SelectBarCodeDlg");
        QTest::mouseClick(shown.findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(headers, (QStringList{"Name", "Date-Time", "Barcode"}));
    // The first sort of the list runs descending.
    EXPECT_EQ(byBarcode, (QStringList{"PL-102", "PL-101", "PL-100"}));
    CObSeqIDList chosen;
    dialog.GetIDSelectList(chosen);
    ASSERT_EQ(chosen.GetCount(), 1);
    EXPECT_EQ(chosen.GetHead()->GetObBarCode(), "PL-102");
}

TEST_F(SelectBarCodeDlgTest, OkWithNothingChosenKeepsTheChooserOpen)
{
    CSelectBarCodeDlg dialog("Plates", FALSE, nullptr);
    dialog.SetBarCode("PL-10?");
    dialog.SetObjType(14000);
    ASSERT_EQ(dialog.GetObListByBarcode(), 3);
    bool stillOpen = false;
    WhenModal<CSelectBarCodeDlg> press([&](CSelectBarCodeDlg& shown) {
        QTest::mouseClick(shown.findChild<QPushButton*>("1"), Qt::LeftButton);
        stillOpen = shown.isVisible();
        QTest::mouseClick(shown.findChild<QPushButton*>("2"), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_TRUE(stillOpen);
    CObSeqIDList chosen;
    chosen.AddTail(new CObSeqID("kept"));
    dialog.GetIDSelectList(chosen);
    EXPECT_EQ(chosen.GetHead()->GetObName(), "kept");
}

TEST_F(SelectBarCodeDlgTest, ColumnSharesComeFromAndGoToTheProgramProfile)
{
    platform::ProfileFile profile(ApplicationProfile::Path());
    ASSERT_EQ(profile.WriteString("SelectionDialogState", "BarcodeSampleTableCol1PercentWidth", "50"), 0u);
    ASSERT_EQ(profile.WriteString("SelectionDialogState", "BarcodeSampleTableCol2PercentWidth", "5"), 0u);
    CSelectBarCodeDlg dialog(nullptr, FALSE, nullptr);
    dialog.SetBarCode("PL-*");
    dialog.SetObjType(14000);
    dialog.GetObListByBarcode();
    int first = 0;
    int second = 0;
    int width = 0;
    std::string firstShare;
    std::string secondShare;
    WhenModal<CSelectBarCodeDlg> look([&](CSelectBarCodeDlg& shown) {
        auto* list = shown.findChild<QTreeWidget*>("4281");
        width = list->width();
        first = list->columnWidth(0);
        second = list->columnWidth(1);
        list->setColumnWidth(0, width * 3 / 10);
        list->setColumnWidth(1, width * 45 / 100 + 1);
        firstShare = std::to_string(list->columnWidth(0) * 100 / width);
        secondShare = std::to_string(list->columnWidth(1) * 100 / width);
        list->topLevelItem(1)->setSelected(true);
        QTest::mouseClick(shown.findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(first, width * 50 / 100);
    EXPECT_EQ(second, width * 10 / 100); // a share below 10 counts as 10
    EXPECT_EQ(profile.ReadString("SelectionDialogState", "BarcodeSampleTableCol1PercentWidth", ""), firstShare);
    EXPECT_EQ(profile.ReadString("SelectionDialogState", "BarcodeSampleTableCol2PercentWidth", ""), secondShare);
    EXPECT_EQ(secondShare, "45");
}

} // namespace
