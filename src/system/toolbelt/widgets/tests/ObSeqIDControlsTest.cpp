#include "system/toolbelt/widgets/ObSeqIDControls.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "WidgetScreenshot.h"
#include "platform/ui/tests/QtTestApplication.h"
#include "system/toolbelt/objects/SampleResultIDs.h"
#include "system/toolbelt/widgets/ControlNotify.h"
#include "system/toolbelt/widgets/DlgItem.h"
#include "system/toolbelt/widgets/ObSeqIDDisplay.h"

namespace {

using Ids = std::vector<CObSeqID*>;

CObSeqID* Named(const char* name, int level = 0)
{
    auto* id = new CObSeqID(name, 7, 3001, level > 0 ? CObSeqID::TreeLevelFlag : 0);
    if (level > 0) {
        id->SetObToken(level);
    }
    id->SetTimeStamp(platform::Time32(2024, 3, 5, 14, 7, 9));
    return id;
}

CSampleID* Sample(const char* name, const char* barcode, const char* dataName)
{
    auto* sample = new CSampleID(name);
    sample->SetObBarCode(barcode);
    sample->GetSampleDataID().SetObName(dataName);
    sample->SetTimeStamp(platform::Time32(2024, 3, 5, 9, 30, 0));
    return sample;
}

// An identifier list in the order given (the list's own Insert would sort).
void Fill(CObSeqIDList& list, std::initializer_list<CObSeqID*> ids)
{
    for (CObSeqID* id : ids) {
        list.AddTail(id);
    }
}

class ObSeqIDControlsTest : public testing::Test {
protected:
    void SetUp() override { platform::testing_support::TestApplication(); }
};

TEST_F(ObSeqIDControlsTest, ListBoxSelectsByPrefixIgnoringCaseAndSkipsNulls)
{
    CObSeqIDList list;
    Fill(list, {Named("Sample b2"), nullptr, Named("sample B"), Named("Run 3")});
    CObSeqIDListBox box;
    box.setSelectionMode(QAbstractItemView::SingleSelection);
    const std::unique_ptr<CObSeqID> select(Named("SAMPLE B"));
    ASSERT_TRUE(box.DisplayList(&list, select.get()));
    ASSERT_EQ(box.count(), 3);
    // "Sample b2" begins with "sample b" when case is ignored, and comes first.
    EXPECT_EQ(box.currentRow(), 0);
    Ids selected;
    ASSERT_EQ(box.GetSelectedList(selected), 1);
    EXPECT_EQ(selected[0]->GetObName(), "Sample b2");

    CObSeqIDList empty;
    EXPECT_TRUE(box.DisplayList(&empty, nullptr));
    EXPECT_EQ(box.count(), 0);
    EXPECT_EQ(box.GetSelectedList(selected), 0);
    EXPECT_FALSE(box.DisplayList(nullptr, nullptr));
}

TEST_F(ObSeqIDControlsTest, MultipleSelectionListBoxGivesTheSelectionInIndexOrder)
{
    CObSeqIDList list;
    Fill(list, {Named("A"), Named("B"), Named("C"), Named("D")});
    CObSeqIDListBox box;
    box.setSelectionMode(QAbstractItemView::MultiSelection);
    box.resize(200, 150);
    box.show();
    ASSERT_TRUE(box.DisplayList(&list, nullptr));
    QTest::mouseClick(box.viewport(), Qt::LeftButton, Qt::NoModifier, box.visualItemRect(box.item(3)).center());
    QTest::mouseClick(box.viewport(), Qt::LeftButton, Qt::NoModifier, box.visualItemRect(box.item(2)).center());
    Ids selected;
    ASSERT_EQ(box.GetSelectedList(selected), 3);
    EXPECT_EQ(selected[0]->GetObName(), "A");
    EXPECT_EQ(selected[1]->GetObName(), "C");
    EXPECT_EQ(selected[2]->GetObName(), "D");
}

TEST_F(ObSeqIDControlsTest, ListRowTextsFollowTheBarcodeColumnAndTheSampleType)
{
    const std::unique_ptr<CSampleID> sample(Sample("Well A1", "BC-0042", "A1 raw"));
    const std::unique_ptr<CObSeqID> run(Named("Run 7"));
    run->SetObBarCode("BC-9");
    struct Case {
        const CObSeqID* id;
        BOOL barcode;
        std::vector<std::string> texts;
    } cases[] = {
        {sample.get(), TRUE, {"Well A1", "03/05/24 09:30:00AM", "BC-0042", "A1 raw"}},
        {sample.get(), FALSE, {"Well A1", "03/05/24 09:30:00AM", "A1 raw"}},
        {run.get(), TRUE, {"Run 7", "03/05/24 14:07:09PM", "BC-9"}},
        {run.get(), FALSE, {"Run 7", "03/05/24 14:07:09PM"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts[0] + (c.barcode ? " with barcode" : ""));
        EXPECT_EQ(obseqid_display::ListRowTexts(*c.id, c.barcode), c.texts);
    }
}

TEST_F(ObSeqIDControlsTest, ListViewSelectsExactNamesAndStopsAtANullIdentifier)
{
    CObSeqIDList list;
    Fill(list, {Sample("Well A1", "BC-1", "A1 raw"), Named("run 2"), Named("Run 2"), Sample("Well B1", "BC-2", "B1 raw")});
    CObSeqIDListCtrl view(TRUE);
    view.setHeaderLabels({"Name", "Time", "Barcode", "Sample data"});
    const std::unique_ptr<CObSeqID> select(Named("Run 2"));
    ASSERT_TRUE(view.DisplayList(&list, select.get()));
    ASSERT_EQ(view.topLevelItemCount(), 4);
    EXPECT_EQ(view.topLevelItem(0)->text(3), "A1 raw");
    EXPECT_EQ(view.topLevelItem(1)->text(3), "");
    EXPECT_TRUE(view.GetSel(2));
    EXPECT_FALSE(view.GetSel(1));
    EXPECT_EQ(view.GetSelectedCount(), 1u);

    EXPECT_TRUE(view.SetSelectText("Well B1", TRUE));
    EXPECT_EQ(view.GetSelectedCount(), 2u);
    Ids selected;
    ASSERT_EQ(view.GetSelectedList(selected), 2);
    EXPECT_EQ(selected[0]->GetObName(), "Run 2");
    EXPECT_EQ(selected[1]->GetObName(), "Well B1");
    EXPECT_TRUE(view.SetSelectText("Well A1", FALSE));
    EXPECT_EQ(view.GetSelectedCount(), 1u);
    EXPECT_FALSE(view.SetSelectText("well a1", FALSE));
    EXPECT_TRUE(view.GetSel(0));
    EXPECT_EQ(view.SetSel(9), -1);

    view.resize(520, 160);
    view.header()->resizeSections(QHeaderView::ResizeToContents);
    view.show();
    ASSERT_TRUE(toolbelt_ui_testing::SaveScreenshot(view, "ObSeqIDListCtrl"));

    CObSeqIDList broken;
    Fill(broken, {Named("First"), nullptr, Named("Third")});
    ASSERT_TRUE(view.DisplayList(&broken, nullptr));
    EXPECT_EQ(view.topLevelItemCount(), 1);
    EXPECT_EQ(view.GetSelectedCount(), 0u);
    EXPECT_FALSE(view.DisplayList(nullptr, nullptr));
    EXPECT_EQ(view.topLevelItemCount(), 0);
}

// Receives the combo box's notifications as its dialog does.
class NotifyCatcher : public QDialog {
public:
    std::vector<std::pair<UINT, int>> notes;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == ControlNotifyEvent::Type()) {
            const auto* notify = static_cast<ControlNotifyEvent*>(event);
            notes.emplace_back(notify->ControlId(), notify->Code());
            return true;
        }
        return QDialog::event(event);
    }
};

TEST_F(ObSeqIDControlsTest, ComboBoxOffersNoneAndClearsTheSelectionForIt)
{
    NotifyCatcher dialog;
    auto* placeholder = new QComboBox(&dialog);
    placeholder->setGeometry(10, 10, 200, 24);
    SetDlgCtrlID(placeholder, 1200);
    auto* combo = new CObSeqIDComboBox(true);
    ASSERT_TRUE(combo->SubclassDlgItem(1200, &dialog));
    EXPECT_EQ(GetDlgItem(&dialog, 1200), combo);
    EXPECT_EQ(combo->geometry(), QRect(10, 10, 200, 24));

    CObSeqIDList projects;
    Fill(projects, {Named("Zebrafish"), nullptr, Named("alleles 2024"), Named("Mouse")});
    CObSeqID select("mou");
    combo->DisplayList(select, &projects, TRUE);
    ASSERT_EQ(combo->count(), 4);
    EXPECT_EQ(combo->itemText(0), "-(none)-");
    EXPECT_EQ(combo->itemText(1), "alleles 2024");
    EXPECT_EQ(combo->itemText(3), "Zebrafish");
    EXPECT_EQ(combo->currentIndex(), 2);
    CObSeqID chosen;
    EXPECT_EQ(combo->GetSelectedID(chosen), 2);
    EXPECT_EQ(chosen.GetObName(), "Mouse");

    dialog.show();
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(combo->GetSelectedID(chosen), -1);
    EXPECT_EQ(chosen.GetObName(), "");
    ASSERT_FALSE(dialog.notes.empty());
    EXPECT_EQ(dialog.notes.back(), (std::pair<UINT, int>{1200, 6}));

    combo->DisplayList(CObSeqID(""), &projects, FALSE);
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(combo->itemText(0), "alleles 2024");
}

TEST_F(ObSeqIDControlsTest, TreeNodesFollowTheLevelsOfTheList)
{
    CObSeqIDList list;
    Fill(list, {Named("Study", 1), Named("Plate 1", 2), Named("Run 1", 3), Named("Plate 2", 2), Named("Archive", 1)});
    const obseqid_display::Tree tree = obseqid_display::BuildTree(list, nullptr);
    ASSERT_EQ(tree.items.size(), 5u);
    const int parents[] = {-1, 0, 1, 0, -1};
    const int descendants[] = {3, 1, 0, 0, 0};
    for (std::size_t index = 0; index < 5; ++index) {
        EXPECT_EQ(tree.items[index].parent, parents[index]) << index;
        EXPECT_EQ(tree.items[index].childCount, descendants[index]) << index;
        EXPECT_EQ(tree.items[index].expanded, descendants[index] > 0) << index;
    }

    CObSeqIDTreeCtrl view;
    const std::unique_ptr<CObSeqID> select(Named("Plate 2"));
    ASSERT_TRUE(view.DisplayList(&list, select.get()));
    ASSERT_EQ(view.topLevelItemCount(), 2);
    QTreeWidgetItem* study = view.topLevelItem(0);
    ASSERT_EQ(study->childCount(), 2);
    EXPECT_EQ(study->child(0)->child(0)->text(0), "Run 1");
    EXPECT_TRUE(study->isExpanded());
    EXPECT_EQ(view.currentItem()->text(0), "Plate 2");
    Ids selected;
    ASSERT_EQ(view.GetSelectedList(selected), 1);
    EXPECT_EQ(selected[0]->GetObName(), "Plate 2");
    view.resize(240, 160);
    view.show();
    ASSERT_TRUE(toolbelt_ui_testing::SaveScreenshot(view, "ObSeqIDTreeCtrl"));

    // Without a match the first root is selected.
    const std::unique_ptr<CObSeqID> missing(Named("plate 2"));
    ASSERT_TRUE(view.DisplayList(&list, missing.get()));
    EXPECT_EQ(view.currentItem()->text(0), "Study");
    CObSeqIDList empty;
    EXPECT_TRUE(view.DisplayList(&empty, nullptr));
    EXPECT_EQ(view.GetSelectedList(selected), 0);
    EXPECT_FALSE(view.DisplayList(nullptr, nullptr));
}

TEST_F(ObSeqIDControlsTest, ANullIdentifierMakesNoItemAndEndsTheBranchBeforeIt)
{
    CObSeqIDList list;
    Fill(list, {Named("Root", 1), Named("Child", 2), nullptr, Named("Orphan", 2), Named("Same", 1), Named("Same", 1)});
    const std::string same = "Same";
    const obseqid_display::Tree tree = obseqid_display::BuildTree(list, &same);
    ASSERT_EQ(tree.items.size(), 5u);
    EXPECT_EQ(tree.items[1].text, "Child");
    EXPECT_EQ(tree.items[1].parent, 0);
    EXPECT_EQ(tree.items[0].childCount, 1);
    EXPECT_EQ(tree.items[2].text, "Orphan");
    EXPECT_EQ(tree.items[2].parent, -1);
    // The later of two matches wins.
    EXPECT_EQ(tree.selected, 4);
}

TEST_F(ObSeqIDControlsTest, TheKeptCopyIsReplacedOnlyForAnotherIdentifier)
{
    std::unique_ptr<CObSeqID> kept;
    const std::unique_ptr<CObSeqID> first(Named("First"));
    obseqid_display::KeepSelected(kept, first.get());
    ASSERT_NE(kept, nullptr);
    CObSeqID* copy = kept.get();
    EXPECT_NE(copy, first.get());
    obseqid_display::KeepSelected(kept, copy);
    EXPECT_EQ(kept.get(), copy);
    obseqid_display::KeepSelected(kept, nullptr);
    EXPECT_EQ(kept, nullptr);
}

} // namespace
