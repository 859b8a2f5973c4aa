// The batch selection dialog driven as a user would, offscreen, over stored test objects: the
// lists it shows, moving objects between them, tabs, the date filter, OK, special-open mode, the
// barcode search and its layouts.
#include "dbase/storecore/widgets/ObjectSelectDlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <string>
#include <vector>

#include "ObjectSelectDlgTestDatabase.h"
#include "dbase/storecore/widgets/ObjectSelectListCtrl.h"
#include "dbase/storecore/widgets/ProjectNameComboBox.h"
#include "dbase/storecore/widgets/ScanBarcodeDlg.h"
#include "dbase/storecore/widgets/SelectionListLoadDlg.h"
#include "dbase/storecore/widgets/SelectionListSaveDlg.h"
#include "dbase/storecore/widgets/TimeEdit.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ScriptedPrompter.h"
#include "platform/ui/tests/QtTestApplication.h"
#include "system/toolbelt/widgets/ObSeqIDControls.h"
#include "system/toolbelt/widgets/SpinButtonCtrl.h"
#include "system/toolbelt/widgets/tests/WidgetScreenshot.h"

namespace {

using objectselecttest::Names;
using platform::testing_support::WhenModal;
using Strings = std::vector<std::string>;

constexpr const char* Caption = "Batch Analysis Selection";

Strings Rows(const QTreeWidget& list)
{
    Strings rows;
    for (int row = 0; row < list.topLevelItemCount(); ++row)
        rows.push_back(list.topLevelItem(row)->text(0).toStdString());
    return rows;
}

Strings Entries(const QListWidget& box)
{
    Strings entries;
    for (int row = 0; row < box.count(); ++row)
        entries.push_back(box.item(row)->text().toStdString());
    return entries;
}

QPushButton* Button(const QWidget& dialog, UINT id)
{
    return dialog.findChild<QPushButton*>(QString::number(id));
}

// Clicks the rows of those names, the first alone and the others with Ctrl.
void ClickRows(QTreeWidget& list, const Strings& names)
{
    bool first = true;
    for (const std::string& name : names) {
        const QList<QTreeWidgetItem*> found = list.findItems(QString::fromStdString(name), Qt::MatchExactly, 0);
        ASSERT_EQ(found.size(), 1) << name;
        QTest::mouseClick(list.viewport(), Qt::LeftButton, first ? Qt::NoModifier : Qt::ControlModifier,
                          list.visualItemRect(found.front()).center());
        first = false;
    }
}

class ObjectSelectDlgTest : public objectselecttest::StoredObjectsTest {
protected:
    void SetUp() override
    {
        platform::testing_support::TestApplication();
        StoredObjectsTest::SetUp();
    }

    // A modeless dialog on the test's databases, opened on the type.
    void Prepare(CObjectSelectDlg& dialog, LONG type, bool selectedList)
    {
        dialog.SetSysDatabase(sysId_);
        dialog.SetDataDatabase(dataId_);
        dialog.SetSelectionData(type, nullptr);
        dialog.EnableSelectedList(selectedList ? TRUE : FALSE);
    }

    static CObSeqIDList TypeList()
    {
        CObSeqIDList types;
        types.AddTail(new CObSeqID("Sample Plates", OBTYPE_SAMPLE_TABLE, 0, 0));
        types.AddTail(new CObSeqID("Sample Data", OBTYPE_SAMPLE_DATA, 0, 0));
        types.AddTail(new CObSeqID("Methods", OBTYPE_METHOD, 0, 0));
        return types;
    }

    platform::ScriptedPrompter prompter_;
    platform::ScopedPrompter scoped_{prompter_};
};

TEST_F(ObjectSelectDlgTest, ObjectsMovedToTheSelectedListAreTheResult)
{
    CObjectSelectDlg dialog(Caption, TRUE, nullptr, FALSE);
    dialog.SetSysDatabase(sysId_);
    dialog.SetDataDatabase(dataId_);
    const CObSeqIDList types = TypeList();
    dialog.SetSelectionData(OBTYPE_SAMPLE_TABLE, &types, nullptr);
    dialog.EnableSelectedList(TRUE);
    bool checked = false;
    WhenModal<CObjectSelectDlg> use([&](CObjectSelectDlg& shown) {
        CObjectSelectListCtrl& list = *shown.CandidateList();
        EXPECT_EQ(Rows(list), (Strings{"Plate A", "Plate B", "Plate C"}));
        EXPECT_EQ(list.headerItem()->text(2).toStdString(), "Barcode");
        EXPECT_EQ(list.topLevelItem(0)->text(2).toStdString(), "BC-100");
        EXPECT_EQ(shown.Tabs()->count(), 3);
        EXPECT_EQ(shown.windowTitle().toStdString(), Caption);

        ClickRows(list, {"Plate C", "Plate A"});
        QTest::mouseClick(Button(shown, CObjectSelectDlg::IdAdd), Qt::LeftButton);
        EXPECT_EQ(Rows(list), (Strings{"Plate B"}));
        EXPECT_EQ(Entries(*shown.SelectedBox()), (Strings{"Plate A", "Plate C"}));
        EXPECT_TRUE(Button(shown, CObjectSelectDlg::IdSaveList)->isEnabled());
        toolbelt_ui_testing::SaveScreenshot(shown, "ObjectSelectDlg");

        // One goes back; Remove then leaves the last one alone in the list.
        QListWidget& box = *shown.SelectedBox();
        box.clearSelection();
        box.findItems("Plate C", Qt::MatchExactly).front()->setSelected(true);
        QTest::mouseClick(Button(shown, CObjectSelectDlg::IdRemove), Qt::LeftButton);
        EXPECT_EQ(Rows(list), (Strings{"Plate B", "Plate C"}));
        EXPECT_EQ(Entries(box), (Strings{"Plate A"}));
        checked = true;
        QTest::mouseClick(Button(shown, CObjectSelectDlg::IdOk), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(checked);
    EXPECT_EQ(dialog.GetSelectedCount(), 1);
    EXPECT_EQ(Names(dialog.GetResultList()), (Strings{"Plate A"}));
    EXPECT_EQ(dialog.GetResultList().GetHead()->GetDatabaseID(), sysId_);
    EXPECT_TRUE(prompter_.Problems().empty());
}

TEST_F(ObjectSelectDlgTest, OkWaitsForAChoiceAndCancelReturnsNothing)
{
    CObjectSelectDlg dialog(FALSE);
    Prepare(dialog, OBTYPE_METHOD, false);
    ASSERT_TRUE(dialog.Create(Caption, nullptr, nullptr, FALSE, FALSE, 100));
    CObjectSelectListCtrl& list = *dialog.CandidateList();
    EXPECT_EQ(Rows(list), (Strings{"Method 1", "Method 2"}));
    EXPECT_EQ(list.columnCount(), 2);
    list.clearSelection();
    QTest::mouseClick(Button(dialog, CObjectSelectDlg::IdOk), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.GetSelectedCount(), 0);

    ClickRows(list, {"Method 2"});
    QTest::mouseClick(Button(dialog, CObjectSelectDlg::IdOk), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(Names(dialog.GetResultList()), (Strings{"Method 2"}));

    // A double click on a candidate is OK with that object.
    CObjectSelectDlg doubleClicked(FALSE);
    Prepare(doubleClicked, OBTYPE_METHOD, false);
    ASSERT_TRUE(doubleClicked.Create(Caption, nullptr, nullptr, FALSE, FALSE, 100));
    QTreeWidget& methods = *doubleClicked.CandidateList();
    const QPoint first = methods.visualItemRect(methods.topLevelItem(0)).center();
    QTest::mouseClick(methods.viewport(), Qt::LeftButton, Qt::NoModifier, first);
    QTest::mouseDClick(methods.viewport(), Qt::LeftButton, Qt::NoModifier, first);
    EXPECT_FALSE(doubleClicked.isVisible());
    EXPECT_EQ(Names(doubleClicked.GetResultList()), (Strings{"Method 1"}));

    CObjectSelectDlg cancelled(FALSE);
    Prepare(cancelled, OBTYPE_METHOD, false);
    ASSERT_TRUE(cancelled.Create(Caption, nullptr, nullptr, FALSE, FALSE, 100));
    ClickRows(*cancelled.CandidateList(), {"Method 1"});
    QTest::mouseClick(Button(cancelled, CObjectSelectDlg::IdCancel), Qt::LeftButton);
    EXPECT_FALSE(cancelled.isVisible());
    EXPECT_EQ(cancelled.GetSelectedCount(), 0);
    EXPECT_TRUE(cancelled.GetResultList().IsEmpty());
}

TEST_F(ObjectSelectDlgTest, ATabShowsItsTypeFromItsDatabase)
{
    CObjectSelectDlg dialog(FALSE);
    dialog.SetSysDatabase(sysId_);
    dialog.SetDataDatabase(dataId_);
    const CObSeqIDList types = TypeList();
    dialog.SetSelectionData(OBTYPE_METHOD, &types, nullptr);
    dialog.EnableSelectedList(TRUE);
    ASSERT_TRUE(dialog.Create(Caption, nullptr, nullptr, TRUE, FALSE, 100));
    EXPECT_EQ(dialog.Tabs()->currentIndex(), 2);
    QTest::mouseClick(Button(dialog, CObjectSelectDlg::IdAddAll), Qt::LeftButton);
    EXPECT_EQ(Entries(*dialog.SelectedBox()), (Strings{"Method 1", "Method 2"}));

    QTabBar& tabs = *dialog.Tabs();
    QTest::mouseClick(&tabs, Qt::LeftButton, Qt::NoModifier, tabs.tabRect(1).center());
    EXPECT_EQ(dialog.GetObjectType(), OBTYPE_SAMPLE_DATA);
    EXPECT_EQ(Rows(*dialog.CandidateList()), (Strings{"Sample 1", "Sample 2", "Sample 3"}));
    EXPECT_TRUE(dialog.SelectedBox()->count() == 0);
    EXPECT_EQ(Button(dialog, CObjectSelectDlg::IdScanBarcode)->text().toStdString(), "&Search");
    QTest::mouseClick(&tabs, Qt::LeftButton, Qt::NoModifier, tabs.tabRect(0).center());
    EXPECT_EQ(Button(dialog, CObjectSelectDlg::IdScanBarcode)->text().toStdString(), "&Find Barcode");

    // The project box lists the projects of the database shown; choosing one restricts the list.
    CProjectNameComboBox& projects = *dialog.ProjectBox();
    const int alpha = projects.findText("Alpha");
    ASSERT_GE(alpha, 0);
    projects.setCurrentIndex(alpha);
    emit projects.activated(alpha); // what the user's choice in the drop-down gives
    EXPECT_EQ(Rows(*dialog.CandidateList()), (Strings{"Plate A", "Plate C"}));
    dialog.close();
}

TEST_F(ObjectSelectDlgTest, TheFilterShowsWhatWasCreatedWithinItsDates)
{
    CObjectSelectDlg dialog(FALSE);
    Prepare(dialog, OBTYPE_SAMPLE_TABLE, false);
    ASSERT_TRUE(dialog.Create(Caption, nullptr, nullptr, TRUE, FALSE, 100));
    EXPECT_FALSE(dialog.StartDateEdit()->isEnabled());
    dialog.StartDateEdit()->setText("03-02-2024");
    dialog.EndDateEdit()->setText("3/5/2024");
    auto* enable = dialog.findChild<QCheckBox*>(QString::number(CObjectSelectDlg::IdEnableFilter));
    QTest::mouseClick(enable, Qt::LeftButton);
    EXPECT_TRUE(dialog.StartDateEdit()->isEnabled());
    EXPECT_EQ(Rows(*dialog.CandidateList()), (Strings{"Plate B"}));

    // The spins step the part of the date under the caret, as the arrow keys do: the lower
    // arrow adds a day, the upper one takes one away.
    auto* endSpin = dialog.findChild<CSpinButtonCtrl*>(QString::number(CObjectSelectDlg::IdEndSpin));
    dialog.EndDateEdit()->setCursorPosition(2);
    QTest::mouseClick(endSpin->DownButton(), Qt::LeftButton);
    QTest::mouseClick(endSpin->DownButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.EndDateEdit()->text().toStdString(), "3/7/2024");
    QTest::mouseClick(endSpin->UpButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.EndDateEdit()->text().toStdString(), "3/6/2024");
    QTest::mouseClick(Button(dialog, CObjectSelectDlg::IdRefresh), Qt::LeftButton);
    EXPECT_EQ(Rows(*dialog.CandidateList()), (Strings{"Plate B", "Plate C"}));

    dialog.StartDateEdit()->setText("2/30/2024");
    prompter_.ExpectMessageBox("Invalid Start Time", MB_OK | MB_ICONINFORMATION, IDOK);
    QTest::mouseClick(Button(dialog, CObjectSelectDlg::IdRefresh), Qt::LeftButton);
    EXPECT_EQ(Rows(*dialog.CandidateList()), (Strings{"Plate B", "Plate C"}));

    dialog.StartDateEdit()->setText("3/1/2024");
    QTest::mouseClick(enable, Qt::LeftButton); // off: everything again
    EXPECT_EQ(Rows(*dialog.CandidateList()), (Strings{"Plate A", "Plate B", "Plate C"}));
    ClickRows(*dialog.CandidateList(), {"Plate A"});
    QTest::mouseClick(Button(dialog, CObjectSelectDlg::IdOk), Qt::LeftButton);
    EXPECT_TRUE(prompter_.Problems().empty());

    // The next dialog starts from the dates and the switch of the last OK.
    CObjectSelectDlg next(FALSE);
    Prepare(next, OBTYPE_SAMPLE_TABLE, false);
    ASSERT_TRUE(next.Create(Caption, nullptr, nullptr, TRUE, FALSE, 100));
    EXPECT_EQ(next.StartDateEdit()->text().toStdString(), "03-01-2024");
    EXPECT_EQ(next.EndDateEdit()->text().toStdString(), "03-06-2024");
    EXPECT_EQ(next.Model().m_bFilterEnabled, 0);
    next.close();
}

TEST_F(ObjectSelectDlgTest, WithoutTabsOrSelectedListTheDialogIsSmaller)
{
    CObjectSelectDlg full(FALSE);
    full.SetSysDatabase(sysId_);
    full.SetDataDatabase(dataId_);
    const CObSeqIDList types = TypeList();
    full.SetSelectionData(OBTYPE_SAMPLE_TABLE, &types, nullptr);
    full.EnableSelectedList(TRUE);
    ASSERT_TRUE(full.Create(Caption, nullptr, nullptr, TRUE, FALSE, 100));

    CObjectSelectDlg plain(FALSE);
    Prepare(plain, OBTYPE_SAMPLE_TABLE, false);
    ASSERT_TRUE(plain.Create(Caption, nullptr, nullptr, TRUE, FALSE, 100));
    toolbelt_ui_testing::SaveScreenshot(plain, "ObjectSelectDlgPlain");

    EXPECT_LT(plain.height(), full.height());
    EXPECT_LT(plain.width(), full.width());
    EXPECT_FALSE(plain.Tabs()->isVisible());
    EXPECT_FALSE(plain.SelectedBox()->isVisible());
    EXPECT_FALSE(Button(plain, CObjectSelectDlg::IdLoadList)->isVisible());
    EXPECT_TRUE(full.SelectedBox()->isVisible());
    // OK, Cancel and Help stay inside the narrower dialog.
    EXPECT_LE(Button(plain, CObjectSelectDlg::IdHelp)->geometry().right(), plain.width());
    full.close();
    plain.close();
}

TEST_F(ObjectSelectDlgTest, SpecialOpenOffersANewSamplePlate)
{
    CObjectSelectDlg dialog(TRUE);
    Prepare(dialog, OBTYPE_SAMPLE_TABLE, false);
    ASSERT_TRUE(dialog.Create(Caption, nullptr, nullptr, FALSE, FALSE, 100));
    auto* create = dialog.findChild<QRadioButton*>(QString::number(CObjectSelectDlg::IdNew));
    auto* open = dialog.findChild<QRadioButton*>(QString::number(CObjectSelectDlg::IdOpen));
    EXPECT_EQ(create->text().toStdString(), "Create a &new sample plate");
    EXPECT_EQ(open->text().toStdString(), "&Open an existing sample plate");
    EXPECT_TRUE(create->isChecked());
    EXPECT_FALSE(dialog.CandidateList()->isVisible());
    toolbelt_ui_testing::SaveScreenshot(dialog, "ObjectSelectDlgSpecialOpen");

    QTest::mouseClick(open, Qt::LeftButton);
    EXPECT_TRUE(dialog.CandidateList()->isVisible());
    QTest::mouseClick(create, Qt::LeftButton);
    dialog.CandidateList()->clearSelection();
    QTest::mouseClick(Button(dialog, CObjectSelectDlg::IdOk), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.IsCreateNew());
    EXPECT_EQ(dialog.GetSelectedCount(), 0);
}

TEST_F(ObjectSelectDlgTest, AScannedBarcodeOfOnePlateIsTheResult)
{
    CObjectSelectDlg dialog(Caption, FALSE, nullptr, FALSE);
    Prepare(dialog, OBTYPE_SAMPLE_TABLE, false);
    WhenModal<CObjectSelectDlg> scan([&](CObjectSelectDlg& shown) {
        // First a barcode nobody has, then the one of Plate B.
        for (const char* barcode : {"NO-SUCH", "BC-200"}) {
            WhenModal<CScanBarcodeDlg> type([barcode](CScanBarcodeDlg& entry) {
                EXPECT_EQ(entry.windowTitle().toStdString(), "Find Barcode");
                QTest::keyClicks(entry.GetEdit(), barcode);
                QTest::mouseClick(entry.findChild<QPushButton*>("1"), Qt::LeftButton);
            });
            QTest::mouseClick(Button(shown, CObjectSelectDlg::IdScanBarcode), Qt::LeftButton);
            EXPECT_TRUE(type.Ran());
        }
    });
    prompter_.ExpectMessageBox("There is no barcode matched with \"NO-SUCH\".", MB_OK, IDOK);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetSelectedCount(), 1);
    EXPECT_EQ(Names(dialog.GetResultList()), (Strings{"Plate B"}));
    EXPECT_TRUE(prompter_.Problems().empty());
}

TEST_F(ObjectSelectDlgTest, SearchSelectsTheCandidateOfThatName)
{
    CObjectSelectDlg dialog(FALSE);
    Prepare(dialog, OBTYPE_METHOD, false);
    ASSERT_TRUE(dialog.Create(Caption, nullptr, nullptr, FALSE, FALSE, 100));
    EXPECT_EQ(Button(dialog, CObjectSelectDlg::IdScanBarcode)->text().toStdString(), "&Search");
    WhenModal<CScanBarcodeDlg> type([](CScanBarcodeDlg& entry) {
        EXPECT_EQ(entry.windowTitle().toStdString(), "Search");
        QTest::keyClicks(entry.GetEdit(), "Method 2");
        QTest::mouseClick(entry.findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    QTest::mouseClick(Button(dialog, CObjectSelectDlg::IdScanBarcode), Qt::LeftButton);
    const QList<QTreeWidgetItem*> selected = dialog.CandidateList()->selectedItems();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.front()->text(0).toStdString(), "Method 2");
    dialog.close();
}

TEST_F(ObjectSelectDlgTest, AColumnClickSortsTheCandidates)
{
    CObjectSelectDlg dialog(FALSE);
    Prepare(dialog, OBTYPE_SAMPLE_TABLE, true);
    ASSERT_TRUE(dialog.Create(Caption, nullptr, nullptr, TRUE, FALSE, 100));
    QHeaderView& header = *dialog.CandidateList()->header();
    auto click = [&](int column) {
        QTest::mouseClick(header.viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header.sectionViewportPosition(column) + 5, header.height() / 2));
    };
    click(1); // the first sort runs descending
    EXPECT_EQ(Rows(*dialog.CandidateList()), (Strings{"Plate C", "Plate B", "Plate A"}));
    // Moving objects keeps the order the user sorted.
    ClickRows(*dialog.CandidateList(), {"Plate B"});
    QTest::mouseClick(Button(dialog, CObjectSelectDlg::IdAdd), Qt::LeftButton);
    EXPECT_EQ(Rows(*dialog.CandidateList()), (Strings{"Plate C", "Plate A"}));
    dialog.close();
}

TEST_F(ObjectSelectDlgTest, AStoredListComesBackInALaterDialog)
{
    // A caption of its own: the lists are kept per caption in the user's list file.
    constexpr const char* ListCaption = "Batch Stored List Selection";
    {
        CObjectSelectDlg dialog(FALSE);
        Prepare(dialog, OBTYPE_SAMPLE_TABLE, true);
        ASSERT_TRUE(dialog.Create(ListCaption, nullptr, nullptr, TRUE, FALSE, 100));
        EXPECT_FALSE(Button(dialog, CObjectSelectDlg::IdLoadList)->isEnabled());
        EXPECT_FALSE(Button(dialog, CObjectSelectDlg::IdSaveList)->isEnabled());
        // Remove has nothing to take: its button gives way to the icon painted in its place.
        EXPECT_FALSE(Button(dialog, CObjectSelectDlg::IdRemove)->isVisible());
        toolbelt_ui_testing::SaveScreenshot(dialog, "ObjectSelectDlgNothingSelected");
        ClickRows(*dialog.CandidateList(), {"Plate A", "Plate C"});
        QTest::mouseClick(Button(dialog, CObjectSelectDlg::IdAdd), Qt::LeftButton);
        WhenModal<CSelectionListSaveDlg> name([](CSelectionListSaveDlg& shown) {
            auto* edit = shown.findChild<QLineEdit*>("4224.edit");
            edit->clear();
            QTest::keyClicks(edit, "Two plates");
            QTest::keyClick(edit, Qt::Key_Return);
        });
        QTest::mouseClick(Button(dialog, CObjectSelectDlg::IdSaveList), Qt::LeftButton);
        EXPECT_TRUE(name.Ran());
        EXPECT_EQ(dialog.Model().m_lastListName.GetObName(), "Two plates");
        EXPECT_TRUE(Button(dialog, CObjectSelectDlg::IdLoadList)->isEnabled());
        QTest::mouseClick(Button(dialog, CObjectSelectDlg::IdCancel), Qt::LeftButton);
    }

    CObjectSelectDlg later(FALSE);
    later.SetSysDatabase(sysId_);
    later.SetDataDatabase(dataId_);
    const CObSeqIDList types = TypeList();
    later.SetSelectionData(OBTYPE_METHOD, &types, nullptr);
    later.EnableSelectedList(TRUE);
    ASSERT_TRUE(later.Create(ListCaption, nullptr, nullptr, TRUE, FALSE, 100));
    ASSERT_TRUE(Button(later, CObjectSelectDlg::IdLoadList)->isEnabled());
    WhenModal<CSelectionListLoadDlg> pick([](CSelectionListLoadDlg& shown) {
        auto* list = shown.findChild<QListWidget*>("4227");
        const QList<QListWidgetItem*> found = list->findItems("Two plates", Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        list->setCurrentItem(found.front());
        QTest::mouseClick(shown.findChild<QPushButton*>("4226"), Qt::LeftButton);
    });
    QTest::mouseClick(Button(later, CObjectSelectDlg::IdLoadList), Qt::LeftButton);
    EXPECT_TRUE(pick.Ran());
    // The list's type comes with it: its tab, its candidates and the stored objects.
    EXPECT_EQ(later.GetObjectType(), OBTYPE_SAMPLE_TABLE);
    EXPECT_EQ(later.Tabs()->currentIndex(), 0);
    EXPECT_EQ(Entries(*later.SelectedBox()), (Strings{"Plate A", "Plate C"}));
    EXPECT_EQ(Rows(*later.CandidateList()), (Strings{"Plate B"}));
    QTest::mouseClick(Button(later, CObjectSelectDlg::IdOk), Qt::LeftButton);
    EXPECT_EQ(Names(later.GetResultList()), (Strings{"Plate A", "Plate C"}));
    EXPECT_TRUE(prompter_.Problems().empty());
}

} // namespace
