// The list view's sort: the direction that turns round with each sort, the order of each
// property and the identifier classes the sorted list holds.
#include "dbase/storecore/widgets/ObjectSelectListCtrl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <typeinfo>

#include "dbase/storecore/ObjectTypeCodes.h"
#include "dbase/storecore/widgets/ObjectListColumns.h"
#include "platform/ui/tests/QtTestApplication.h"
#include "system/toolbelt/objects/SampleResultIDs.h"

using testing::ElementsAre;

namespace {

struct Row {
    const char* name;
    std::int64_t time;
    const char* barcode;
    const char* sampleData;
};

// Samples for the sample types, plain identifiers of the type otherwise.
CObSeqIDList ListOf(LONG type, std::initializer_list<Row> rows)
{
    CObSeqIDList list;
    for (const Row& row : rows) {
        CObSeqID* id = nullptr;
        if (type == OBTYPE_SAMPLE) {
            auto* sample = new CSampleID(row.name);
            sample->GetSampleDataID().SetObName(row.sampleData);
            id = sample;
        } else if (type == OBTYPE_SEQUENCE_RESULT) {
            id = new CSequenceResultID(row.name);
        } else {
            id = new CObSeqID;
            id->SetObName(row.name);
        }
        id->SetObType(type);
        id->SetTimeStamp(platform::Time32(row.time));
        id->SetObBarCode(row.barcode);
        list.AddTail(id);
    }
    return list;
}

std::vector<std::string> Names(const CObSeqIDList& list)
{
    std::vector<std::string> names;
    for (POSITION position = list.GetHeadPosition(); position != nullptr;)
        names.push_back(list.GetNext(position)->GetObName());
    return names;
}

class ObjectSelectListCtrlTest : public testing::Test {
protected:
    void SetUp() override { platform::testing_support::TestApplication(); }
};

} // namespace

TEST_F(ObjectSelectListCtrlTest, TheFirstSortIsDescendingAndEachNextTurnsRound)
{
    CObjectSelectListCtrl view;
    const CObSeqIDList list = ListOf(OBTYPE_METHOD, {{"beta", 3, "", ""}, {"Alpha", 1, "", ""}, {"gamma", 2, "", ""}});
    view.DisplayList(&list, nullptr);
    EXPECT_EQ(view.GetSortDirection(), 1);
    view.SortByProperty(OBTYPE_METHOD, PROPERTY_NAME);
    EXPECT_EQ(view.GetSortDirection(), 0);
    EXPECT_THAT(Names(*view.GetCurrentList()), ElementsAre("gamma", "beta", "Alpha"));
    ASSERT_EQ(view.topLevelItemCount(), 3);
    EXPECT_EQ(view.topLevelItem(0)->text(0).toStdString(), "gamma");
    view.SortByProperty(OBTYPE_METHOD, PROPERTY_NAME);
    EXPECT_EQ(view.GetSortDirection(), 1);
    EXPECT_THAT(Names(*view.GetCurrentList()), ElementsAre("Alpha", "beta", "gamma"));
}

struct SortCase {
    PROPERTY property;
    std::vector<std::string> ascending;
};

// Case names that stay the same from run to run.
void PrintTo(const SortCase& sortCase, std::ostream* out) { *out << "property " << sortCase.property; }

class ObjectSelectListCtrlSortTest : public ObjectSelectListCtrlTest, public testing::WithParamInterface<SortCase> {};

TEST_P(ObjectSelectListCtrlSortTest, SortsSamplesByTheColumnsProperty)
{
    CObjectSelectListCtrl view;
    const CObSeqIDList list = ListOf(OBTYPE_SAMPLE, {{"s-b", 200, "BC-2", "data-c"},
                                                     {"s-a", 200, "bc-3", "Data-A"},
                                                     {"s-c", 100, "BC-1", "data-b"}});
    view.DisplayList(&list, nullptr);
    view.SortByProperty(OBTYPE_SAMPLE, GetParam().property); // descending
    view.SortByProperty(OBTYPE_SAMPLE, GetParam().property); // ascending
    EXPECT_EQ(Names(*view.GetCurrentList()), GetParam().ascending);
    // Samples stay samples, their sample data's name with them.
    const CObSeqID* first = view.GetCurrentList()->GetHead();
    ASSERT_EQ(typeid(*first), typeid(CSampleID));
    EXPECT_FALSE(static_cast<const CSampleID*>(first)->GetSampleDataID().GetObName().empty());
}

INSTANTIATE_TEST_SUITE_P(Properties, ObjectSelectListCtrlSortTest,
                         testing::Values(SortCase{PROPERTY_NAME, {"s-a", "s-b", "s-c"}},
                                         // Equal dates fall back to the name.
                                         SortCase{PROPERTY_DATETIME, {"s-c", "s-a", "s-b"}},
                                         SortCase{PROPERTY_SAMPLEDATA_NAME, {"s-a", "s-c", "s-b"}},
                                         SortCase{PROPERTY_BARCODE, {"s-c", "s-b", "s-a"}}));

TEST_F(ObjectSelectListCtrlTest, AnUnknownPropertyNeverSortsFirstAscendingAndAlwaysDescending)
{
    CObSeqID a;
    CObSeqID b;
    a.SetObName("a");
    b.SetObName("b");
    const auto other = static_cast<PROPERTY>(2);
    EXPECT_FALSE(CObjectSelectListCtrl::SortsBefore(a, b, other, 1));
    EXPECT_FALSE(CObjectSelectListCtrl::SortsBefore(b, a, other, 1));
    EXPECT_TRUE(CObjectSelectListCtrl::SortsBefore(a, b, other, 0));
    EXPECT_TRUE(CObjectSelectListCtrl::SortsBefore(b, a, other, 0));
    EXPECT_TRUE(CObjectSelectListCtrl::SortsBefore(a, b, PROPERTY_NAME, 1));
    EXPECT_FALSE(CObjectSelectListCtrl::SortsBefore(a, b, PROPERTY_NAME, 0));
}

TEST_F(ObjectSelectListCtrlTest, SortedSequenceResultsBecomePlainIdentifiers)
{
    CObjectSelectListCtrl view;
    const CObSeqIDList list = ListOf(OBTYPE_SEQUENCE_RESULT, {{"r2", 50, "B2", ""}, {"r1", 60, "B1", ""}});
    view.DisplayList(&list, nullptr);
    view.SortByProperty(OBTYPE_SEQUENCE_RESULT, PROPERTY_NAME);
    const CObSeqIDList& sorted = *view.GetCurrentList();
    ASSERT_EQ(sorted.GetCount(), 2);
    const CObSeqID* first = sorted.GetHead();
    EXPECT_EQ(typeid(*first), typeid(CObSeqID));
    EXPECT_EQ(first->GetObName(), "r2");
    EXPECT_EQ(first->GetObBarCode(), "B2");
    EXPECT_EQ(first->GetTimeStamp().GetTime(), 50);
    EXPECT_EQ(first->GetObType(), OBTYPE_SEQUENCE_RESULT);
}

TEST_F(ObjectSelectListCtrlTest, AnEmptySampleListOnlyTurnsTheDirection)
{
    CObjectSelectListCtrl view;
    view.SortByProperty(OBTYPE_SAMPLE, PROPERTY_NAME);
    EXPECT_EQ(view.GetSortDirection(), 0);
    EXPECT_TRUE(view.GetCurrentList()->IsEmpty());
}

TEST_F(ObjectSelectListCtrlTest, SortingEmptiesTheSavedFullListButKeepsItsMark)
{
    CObjectSelectListCtrl view;
    const CObSeqIDList list = ListOf(OBTYPE_METHOD, {{"a", 1, "", ""}, {"b", 2, "", ""}});
    view.DisplayList(&list, nullptr);
    const CObSeqIDList excluded = ListOf(OBTYPE_METHOD, {{"a", 1, "", ""}});
    view.RemoveExcludedItems(&excluded);
    view.SortByProperty(OBTYPE_METHOD, PROPERTY_NAME);
    EXPECT_EQ(view.IsOriginalSaved(), 1);
    // Bringing the hidden objects back now restores the emptied full list.
    view.RemoveExcludedItems(nullptr);
    EXPECT_TRUE(view.GetCurrentList()->IsEmpty());
}

TEST_F(ObjectSelectListCtrlTest, SetSelectedListReplacesTheListWithoutRedisplay)
{
    CObjectSelectListCtrl view;
    const CObSeqIDList shown = ListOf(OBTYPE_METHOD, {{"a", 1, "", ""}});
    view.DisplayList(&shown, nullptr);
    const CObSeqIDList replacement = ListOf(OBTYPE_METHOD, {{"x", 1, "", ""}, {"y", 1, "", ""}});
    EXPECT_EQ(view.SetSelectedList(replacement), 1);
    EXPECT_THAT(Names(*view.GetCurrentList()), ElementsAre("x", "y"));
    EXPECT_EQ(view.topLevelItemCount(), 1);
    view.RedisplayList();
    EXPECT_EQ(view.topLevelItemCount(), 2);
}

// --- Columns per object type ---

struct ColumnCase {
    LONG type;
    std::vector<std::string> captions;
    std::vector<int> widths;
};

void PrintTo(const ColumnCase& columnCase, std::ostream* out) { *out << "type " << columnCase.type; }

class ObjectListColumnsTest : public ObjectSelectListCtrlTest, public testing::WithParamInterface<ColumnCase> {};

TEST_P(ObjectListColumnsTest, LeadingColumnsShareTheWidthAndTheLastTakesTheRest)
{
    const std::vector<ObjectListColumn> columns = ObjectListColumnsFor(GetParam().type, 401);
    std::vector<std::string> captions;
    std::vector<int> widths;
    for (const ObjectListColumn& column : columns) {
        captions.push_back(column.caption);
        widths.push_back(column.width);
    }
    EXPECT_EQ(captions, GetParam().captions);
    EXPECT_EQ(widths, GetParam().widths);
}

INSTANTIATE_TEST_SUITE_P(
    Types, ObjectListColumnsTest,
    testing::Values(ColumnCase{10000, {"Name", "Date-Time", "Barcode", "Sample"}, {100, 100, 100, 101}},
                    ColumnCase{10008, {"Name", "Date-Time", "Barcode", "Sample"}, {100, 100, 100, 101}},
                    ColumnCase{10001, {"Name", "Date-Time", "Barcode"}, {133, 133, 135}},
                    ColumnCase{14000, {"Name", "Date-Time", "Barcode"}, {133, 133, 135}},
                    ColumnCase{14010, {"Name", "Date-Time", "Barcode"}, {133, 133, 135}},
                    ColumnCase{3001, {"Name", "Date-Time"}, {200, 201}},
                    ColumnCase{10002, {"Name", "Date-Time"}, {200, 201}}));

TEST_F(ObjectSelectListCtrlTest, SetListColumnsGivesTheViewItsColumns)
{
    CObjectSelectListCtrl view;
    view.resize(300, 100);
    SetListColumns(OBTYPE_SAMPLE, view);
    ASSERT_EQ(view.columnCount(), 4);
    EXPECT_EQ(view.headerItem()->text(3).toStdString(), "Sample");
    SetListColumns(OBTYPE_METHOD, view);
    EXPECT_EQ(view.columnCount(), 2);
    EXPECT_EQ(view.headerItem()->text(1).toStdString(), "Date-Time");
}
