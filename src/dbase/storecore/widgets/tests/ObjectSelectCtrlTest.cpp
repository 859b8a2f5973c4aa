// The selection controls over a database of test objects: what they read for a type and a
// project, how they hide, check and take back objects, and what they report as selected.
#include "dbase/storecore/widgets/ObjectSelectCtrl.h"

#include <QTest>
#include <QTreeWidgetItemIterator>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ObjectSelectTestDatabase.h"
#include "dbase/storecore/ObjectTypeCodes.h"
#include "dbase/storecore/widgets/ObjectListColumns.h"
#include "dbase/storecore/widgets/ObjectSelectListBox.h"
#include "dbase/storecore/widgets/ObjectSelectListCtrl.h"
#include "dbase/storecore/widgets/ObjectSelectTreeCtrl.h"
#include "system/toolbelt/widgets/tests/WidgetScreenshot.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace {

CObSeqIDList ListOf(std::initializer_list<const char*> names, LONG type = OBTYPE_METHOD)
{
    CObSeqIDList list;
    for (const char* name : names) {
        auto* id = new CObSeqID;
        id->SetObName(name);
        id->SetObType(type);
        list.AddTail(id);
    }
    return list;
}

std::vector<std::string> Shown(const QListWidget& box)
{
    std::vector<std::string> texts;
    for (int row = 0; row < box.count(); ++row)
        texts.push_back(box.item(row)->text().toStdString());
    return texts;
}

std::vector<std::string> Shown(const QTreeWidget& view)
{
    std::vector<std::string> texts;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&view)); *it != nullptr; ++it)
        texts.push_back((*it)->text(0).toStdString());
    return texts;
}

void ClickRow(QTreeWidget& view, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTreeWidgetItem* item = view.topLevelItem(row);
    ASSERT_NE(item, nullptr);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, modifiers, view.visualItemRect(item).center());
}

} // namespace

class ObjectSelectCtrlTest : public ObjectSelectDatabaseTest {
protected:
    void StoreMethods()
    {
        Store("Beta", OBTYPE_METHOD, "Assays");
        Store("alpha", OBTYPE_METHOD, "Assays");
        Store("Gamma", OBTYPE_METHOD, "Other");
        Store("Plate-1", OBTYPE_SAMPLE_TABLE, "Assays", "BC-100");
    }
};

// --- Reading a type in a project ---

TEST_F(ObjectSelectCtrlTest, ListsTheObjectsOfTheTypeInTheProjectSortedByName)
{
    StoreMethods();
    CObjectSelectListBox box;
    const CProjectID assays("Assays");
    EXPECT_EQ(box.DisplayList(OBTYPE_METHOD, &assays, nullptr, nullptr), 1);
    EXPECT_THAT(Shown(box), ElementsAre("alpha", "Beta"));
    EXPECT_THAT(Names(*box.GetCurrentList()), ElementsAre("alpha", "Beta"));
    ASSERT_NE(box.GetReadProject(0), nullptr);
    EXPECT_EQ(box.GetReadProject(0)->GetObName(), "Assays");
    EXPECT_EQ(box.GetReadProject(1), nullptr);
}

TEST_F(ObjectSelectCtrlTest, WithoutProjectListsEveryProject)
{
    StoreMethods();
    CObjectSelectListBox box;
    box.DisplayList(OBTYPE_METHOD, nullptr, nullptr, nullptr);
    const std::vector<std::string> names = Names(*box.GetCurrentList());
    EXPECT_THAT(names, testing::IsSupersetOf({"alpha", "Beta", "Gamma"}));
    EXPECT_THAT(names, testing::Not(testing::Contains("Plate-1")));
    ASSERT_NE(box.GetReadProject(0), nullptr);
    EXPECT_EQ(box.GetReadProject(0)->GetObName(), "");
}

TEST_F(ObjectSelectCtrlTest, DataSideTypesGoWithTheDataProject)
{
    Store("Run-7 A01", OBTYPE_SAMPLE_DATA, "Study");
    Store("Run-7 A02", OBTYPE_SAMPLE_DATA);
    CObjectSelectListCtrl view;
    SetListColumns(OBTYPE_SAMPLE_DATA, view);
    const CProjectID study("Study");
    view.DisplayList(OBTYPE_SAMPLE_DATA, &study, nullptr, nullptr);
    EXPECT_THAT(Shown(view), ElementsAre("Run-7 A01"));
    ASSERT_NE(view.GetReadProject(1), nullptr);
    EXPECT_EQ(view.GetReadProject(1)->GetObName(), "Study");
    EXPECT_EQ(view.GetReadProject(0), nullptr);
    EXPECT_EQ(GetObjectDatabaseSource(OBTYPE_SAMPLE_DATA), 1);
    EXPECT_EQ(GetObjectDatabaseSource(OBTYPE_SAMPLE_TABLE), 0);
}

TEST_F(ObjectSelectCtrlTest, DataSideTypesAreExactlyTheSixResultTypes)
{
    for (LONG type : {10000, 10001, 10002, 10006, 10008, 14010})
        EXPECT_EQ(GetObjectDatabaseSource(type), 1) << type;
    for (LONG type : {1002, 1007, 1009, 1011, 3001, 14000, 41001, 10003, -1})
        EXPECT_EQ(GetObjectDatabaseSource(type), 0) << type;
}

TEST_F(ObjectSelectCtrlTest, TheDefaultObjectIsSelectedAndKeptForRedisplay)
{
    StoreMethods();
    CObjectSelectListCtrl view;
    SetListColumns(OBTYPE_METHOD, view);
    CObSeqID beta;
    beta.SetObName("Beta");
    const CProjectID assays("Assays");
    view.DisplayList(OBTYPE_METHOD, &assays, &beta, nullptr);
    CObSeqIDList chosen;
    EXPECT_EQ(view.GetSelectedList(chosen), 1);
    EXPECT_THAT(Names(chosen), ElementsAre("Beta"));

    view.clearSelection();
    EXPECT_EQ(view.RedisplayList(), 1);
    EXPECT_EQ(view.GetSelectedList(chosen), 1);
    EXPECT_THAT(Names(chosen), ElementsAre("Beta"));
}

// --- Hiding objects that already stand in a selected list ---

TEST_F(ObjectSelectCtrlTest, ExcludedObjectsAreHiddenAndComeBackWithAnEmptyList)
{
    StoreMethods();
    CObjectSelectListBox box;
    const CProjectID assays("Assays");
    const CObSeqIDList excluded = ListOf({"Beta"});
    box.DisplayList(OBTYPE_METHOD, &assays, nullptr, &excluded);
    EXPECT_THAT(Shown(box), ElementsAre("alpha"));
    EXPECT_EQ(box.IsOriginalSaved(), 1);

    const CObSeqIDList other = ListOf({"alpha"});
    box.RemoveExcludedItems(&other);
    box.RedisplayList();
    EXPECT_THAT(Shown(box), ElementsAre("Beta"));

    const CObSeqIDList none;
    box.RemoveExcludedItems(&none);
    box.RedisplayList();
    EXPECT_THAT(Shown(box), ElementsAre("alpha", "Beta"));
    box.RemoveExcludedItems(nullptr);
    EXPECT_THAT(Names(*box.GetCurrentList()), ElementsAre("alpha", "Beta"));
}

TEST_F(ObjectSelectCtrlTest, ExcludingComparesNamesWithCase)
{
    CObjectSelectListBox box;
    const CObSeqIDList shown = ListOf({"alpha", "Beta"});
    box.DisplayList(&shown, nullptr);
    const CObSeqIDList excluded = ListOf({"ALPHA", "Beta"});
    box.RemoveExcludedItems(&excluded);
    EXPECT_THAT(Names(*box.GetCurrentList()), ElementsAre("alpha"));
}

TEST_F(ObjectSelectCtrlTest, ShowingAListDropsTheSavedFullList)
{
    CObjectSelectListBox box;
    const CObSeqIDList shown = ListOf({"a", "b"});
    box.DisplayList(&shown, nullptr);
    const CObSeqIDList excluded = ListOf({"a"});
    box.RemoveExcludedItems(&excluded);
    const CObSeqIDList fresh = ListOf({"x"});
    box.DisplayList(&fresh, nullptr);
    EXPECT_EQ(box.IsOriginalSaved(), 0);
    box.RemoveExcludedItems(nullptr);
    EXPECT_THAT(Names(*box.GetCurrentList()), ElementsAre("x"));
}

TEST_F(ObjectSelectCtrlTest, CheckNamesKeepsOnlyOfferedObjects)
{
    StoreMethods();
    CObjectSelectListBox box;
    const CProjectID assays("Assays");
    box.DisplayList(OBTYPE_METHOD, &assays, nullptr, nullptr);
    CObSeqIDList loaded = ListOf({"Beta", "Gamma", "alpha"});
    EXPECT_EQ(box.CheckNames(&loaded), 2);
    EXPECT_THAT(Names(loaded), ElementsAre("Beta", "alpha"));
    EXPECT_EQ(box.IsOriginalSaved(), 1);
    EXPECT_THAT(Names(*box.GetCurrentList()), ElementsAre("alpha", "Beta"));

    CObSeqIDList empty;
    EXPECT_EQ(box.CheckNames(&empty), 0);
    EXPECT_EQ(box.CheckNames(nullptr), 0);
    box.ResetOriginalList();
    EXPECT_EQ(box.IsOriginalSaved(), 0);
}

TEST_F(ObjectSelectCtrlTest, CheckNamesAfterHidingLooksAtTheFullList)
{
    CObjectSelectListBox box;
    const CObSeqIDList shown = ListOf({"a", "b", "c"});
    box.DisplayList(&shown, nullptr);
    const CObSeqIDList excluded = ListOf({"b"});
    box.RemoveExcludedItems(&excluded);
    CObSeqIDList loaded = ListOf({"b", "z"});
    EXPECT_EQ(box.CheckNames(&loaded), 1);
    EXPECT_THAT(Names(loaded), ElementsAre("b"));
    EXPECT_THAT(Names(*box.GetCurrentList()), ElementsAre("a", "b", "c"));
}

TEST_F(ObjectSelectCtrlTest, MovingTheSelectedListBackNeverDuplicates)
{
    CObjectSelectListBox box;
    const CObSeqIDList shown = ListOf({"alpha", "delta"});
    box.DisplayList(&shown, nullptr);
    CObSeqIDList selected = ListOf({"gamma", "alpha", "beta"});
    box.MoveSelectedListToMainList(selected);
    EXPECT_TRUE(selected.IsEmpty());
    box.RedisplayList();
    EXPECT_THAT(Shown(box), ElementsAre("alpha", "beta", "delta", "gamma"));
}

// --- What the controls report as selected ---

TEST_F(ObjectSelectCtrlTest, AListBoxCountsEveryItemItHolds)
{
    CObjectSelectListBox box;
    const CObSeqIDList shown = ListOf({"a", "b", "c"});
    box.DisplayList(&shown, nullptr);
    box.clearSelection();
    EXPECT_EQ(box.GetSelectedCount(), 3);
    CObSeqIDList chosen;
    EXPECT_EQ(box.GetSelectedList(chosen), 0);
    EXPECT_TRUE(chosen.IsEmpty());
}

TEST_F(ObjectSelectCtrlTest, TheListViewReturnsCopiesOfTheRowsTheUserPicked)
{
    StoreMethods();
    CObjectSelectListCtrl view;
    view.resize(400, 200);
    SetListColumns(OBTYPE_METHOD, view);
    view.show();
    view.DisplayList(OBTYPE_METHOD, nullptr, nullptr, nullptr);
    const std::vector<std::string> rows = Shown(view);
    const auto beta = std::find(rows.begin(), rows.end(), "Beta") - rows.begin();
    const auto gamma = std::find(rows.begin(), rows.end(), "Gamma") - rows.begin();
    ASSERT_LT(static_cast<std::size_t>(gamma), rows.size());

    ClickRow(view, static_cast<int>(beta));
    ClickRow(view, static_cast<int>(gamma), Qt::ControlModifier);
    EXPECT_EQ(view.GetSelectedCount(), 2);
    CObSeqIDList chosen;
    EXPECT_EQ(view.GetSelectedList(chosen), 2);
    EXPECT_THAT(Names(chosen), ElementsAre("Beta", "Gamma"));
    EXPECT_EQ(chosen.GetHead()->GetObType(), OBTYPE_METHOD);
    EXPECT_EQ(chosen.GetHead()->GetDatabaseID(), id_);
    // Copies: the control's own identifiers are not handed out.
    std::vector<CObSeqID*> raw;
    EXPECT_EQ(view.GetRawSelectedList(raw), 2);
    EXPECT_NE(raw.front(), chosen.GetHead());
}

TEST_F(ObjectSelectCtrlTest, SelectingByTextPicksTheRowOfThatName)
{
    StoreMethods();
    CObjectSelectListCtrl view;
    SetListColumns(OBTYPE_METHOD, view);
    const CProjectID assays("Assays");
    view.DisplayList(OBTYPE_METHOD, &assays, nullptr, nullptr);
    EXPECT_TRUE(view.SetSelectText("Beta", FALSE));
    CObSeqIDList chosen;
    view.GetSelectedList(chosen);
    EXPECT_THAT(Names(chosen), ElementsAre("Beta"));
    EXPECT_TRUE(view.SetSelectText("alpha", TRUE));
    view.GetSelectedList(chosen);
    EXPECT_THAT(Names(chosen), ElementsAre("alpha", "Beta"));
    EXPECT_FALSE(view.SetSelectText("BETA", FALSE));

    CObjectSelectListBox box;
    EXPECT_EQ(box.SetSelectText("Beta", FALSE), 0);
}

TEST_F(ObjectSelectCtrlTest, TheTreeReturnsTheItemTheUserClicked)
{
    StoreMethods();
    CObjectSelectTreeCtrl tree;
    tree.resize(300, 200);
    tree.show();
    const CProjectID assays("Assays");
    tree.DisplayList(OBTYPE_METHOD, &assays, nullptr, nullptr);
    EXPECT_THAT(Shown(tree), ElementsAre("alpha", "Beta"));
    EXPECT_EQ(tree.GetSelectedCount(), 2);
    ClickRow(tree, 1);
    CObSeqIDList chosen;
    EXPECT_EQ(tree.GetSelectedList(chosen), 1);
    EXPECT_THAT(Names(chosen), ElementsAre("Beta"));
    EXPECT_TRUE(toolbelt_ui_testing::SaveScreenshot(tree, "ObjectSelectTreeCtrl"));
}

TEST_F(ObjectSelectCtrlTest, TheTreeShowsNodeLevelsAndCountsEveryItem)
{
    // Levels ride in the token's low byte once flag bit 24 is set.
    const auto node = [](const char* name, int level) {
        auto* id = new CObSeqID;
        id->SetObName(name);
        id->SetObType(OBTYPE_SAMPLE_TABLE);
        id->SetAttrFlags(1u << 24);
        id->SetObToken(level);
        return id;
    };
    CObSeqIDList list;
    list.AddTail(node("Assays", 1));
    list.AddTail(node("Plate-1", 2));
    list.AddTail(node("Plate-2", 2));
    list.AddTail(node("Validation", 1));
    list.AddTail(node("Plate-9", 2));

    CObjectSelectTreeCtrl tree;
    tree.resize(260, 160);
    tree.show();
    CObSeqID second;
    second.SetObName("Plate-2");
    tree.DisplayList(&list, &second);
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(tree.topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(tree.GetSelectedCount(), 5);
    CObSeqIDList chosen;
    EXPECT_EQ(tree.GetSelectedList(chosen), 1);
    EXPECT_THAT(Names(chosen), ElementsAre("Plate-2"));

    QTreeWidgetItem* plate9 = tree.topLevelItem(1)->child(0);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, tree.visualItemRect(plate9).center());
    EXPECT_EQ(tree.GetSelectedList(chosen), 1);
    EXPECT_THAT(Names(chosen), ElementsAre("Plate-9"));
    EXPECT_TRUE(toolbelt_ui_testing::SaveScreenshot(tree, "ObjectSelectTreeCtrl_Levels"));
}

TEST_F(ObjectSelectCtrlTest, ConvertListSkipsNullIdentifiers)
{
    CObjectSelectListBox box;
    CObSeqID a;
    a.SetObName("a");
    CObSeqIDList out = ListOf({"stale"});
    EXPECT_EQ(box.ConvertList(out, {&a, nullptr}), 1);
    EXPECT_THAT(Names(out), ElementsAre("a"));
}

// --- Screenshots of the list controls over stored objects ---

TEST_F(ObjectSelectCtrlTest, ListControlsOverStoredPlates)
{
    Store("Plate-1", OBTYPE_SAMPLE_TABLE, "Assays", "BC-100");
    Store("Plate-2", OBTYPE_SAMPLE_TABLE, "Assays", "BC-205");
    Store("Plate-3", OBTYPE_SAMPLE_TABLE, "Assays", "BC-310");
    const CProjectID assays("Assays");

    CObjectSelectListCtrl view;
    view.resize(420, 160);
    SetListColumns(OBTYPE_SAMPLE_TABLE, view);
    CObSeqID second;
    second.SetObName("Plate-2");
    view.DisplayList(OBTYPE_SAMPLE_TABLE, &assays, &second, nullptr);
    ASSERT_EQ(view.topLevelItemCount(), 3);
    EXPECT_EQ(view.topLevelItem(1)->text(2).toStdString(), "BC-205");
    EXPECT_TRUE(toolbelt_ui_testing::SaveScreenshot(view, "ObjectSelectListCtrl"));

    CObjectSelectListBox box;
    box.resize(200, 120);
    box.DisplayList(OBTYPE_SAMPLE_TABLE, &assays, &second, nullptr);
    EXPECT_THAT(Shown(box), ElementsAre("Plate-1", "Plate-2", "Plate-3"));
    EXPECT_TRUE(toolbelt_ui_testing::SaveScreenshot(box, "ObjectSelectListBox"));
}
