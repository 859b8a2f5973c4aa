// The barcode search of one type through the object manager facade on a main database of test
// objects, the name search over a selection, and the chooser's column shares.
#include "dbase/storecore/widgets/BarCodeSearch.h"
#include "dbase/storecore/widgets/ObjectListColumns.h"

#include <gtest/gtest.h>

#include "BarCodeTestObjects.h"
#include "dbase/storecore/DbBaseObjectMgr.h"
#include "dbase/storecore/widgets/WildcardSearch.h"
#include "inc/ApplicationProfile.h"
#include "platform/base/Roots.h"
#include "system/toolbelt/objects/TypedIDs.h"

namespace {

using Names = std::vector<std::string>;

class BarCodeSearchTest : public barcode_testing::BarCodeDatabaseTest {
protected:
    void SetUp() override
    {
        BarCodeDatabaseTest::SetUp();
        Store("Plate A", 14000, "PL-100");
        Store("Plate B", 14000, "PL-101");
        Store("Plate C", 14000, "pl-102");
        Store("Plate D", 14000, "QX-7");
        Store("Plate E", 14000, nullptr);
        Store("Data 1", 10001, "SD-1");
        Store("Calibration 1", 11001, "C-1");
        Store("Calibration 2", 11001, nullptr);
    }

    // The objects found and the worker's result.
    std::pair<Names, int> Search(LONG type, const std::string& barcode)
    {
        CDbBaseObjectMgr manager;
        CObSeqIDList found;
        CProjectID anyProject;
        anyProject.SetObName("");
        const int result = storecore::GetObListByBarcode(manager, type, 0, 0, anyProject, barcode, found);
        return {NamesOf(found), result};
    }
};

struct SearchCase {
    LONG type;
    const char* barcode;
    Names found;
    int result;
};

TEST_F(BarCodeSearchTest, FindsTheObjectsWhoseBarcodeMatches)
{
    const std::vector<SearchCase> cases{
        {14000, "PL-100", {"Plate A"}, 1},
        {14000, "pl-100", {}, 1},             // exact and case counting
        {14000, "PL-*", {"Plate A", "Plate B"}, 1}, // not "pl-102": the prefix's case differs
        {14000, "PL-10?", {"Plate A", "Plate B"}, 1},
        {14000, "PL-10??", {}, 1},            // one character longer than every barcode
        {14000, "*", {"Plate A", "Plate B", "Plate C", "Plate D"}, 1},
        {10001, "SD-?", {"Data 1"}, 1},
        {10001, "PL-100", {}, 1},             // only objects of the type asked for
        {11001, "whatever", {"Calibration 1", "Calibration 2"}, 1}, // types outside both groups
        {10002, "X*", {}, 0},                 // a pattern with no candidates at all
    };
    for (const SearchCase& c : cases) {
        const auto [found, result] = Search(c.type, c.barcode);
        EXPECT_EQ(found, c.found) << c.type << " \"" << c.barcode << "\"";
        EXPECT_EQ(result, c.result) << c.type << " \"" << c.barcode << "\"";
    }
}

TEST_F(BarCodeSearchTest, TheProjectRestrictsTheSearchWhenItHasAName)
{
    CObSeqID plateB("Plate B", 0, 14000, 0);
    ASSERT_EQ(CDbObjectMgr(connection_).SetProjectName(plateB, "Stability", 1), 1);
    CDbBaseObjectMgr manager;
    CObSeqIDList found;
    const CProjectID stability("Stability");
    storecore::GetObListByBarcode(manager, 14000, 0, 0, stability, "PL-*", found);
    EXPECT_EQ(NamesOf(found), (Names{"Plate B"}));
    const CProjectID standard("Default");
    storecore::GetObListByBarcode(manager, 14000, 0, 0, standard, "PL-*", found);
    EXPECT_EQ(NamesOf(found), (Names{"Plate A"}));
}

TEST_F(BarCodeSearchTest, NamePatternFindsSelectableObjectsByName)
{
    CDbBaseObjectMgr manager;
    CObSeqIDList list;
    manager.GetSelectionList(14000, list, nullptr);
    std::string work;
    ASSERT_TRUE(CWildcardSearch::FindNameIDList(list, "Plate ?", work));
    EXPECT_EQ(NamesOf(list), (Names{"Plate A", "Plate B", "Plate C", "Plate D", "Plate E"}));
    ASSERT_TRUE(CWildcardSearch::FindNameIDList(list, "*[AB]", work));
    EXPECT_EQ(NamesOf(list), Names{});
    manager.GetSelectionList(14000, list, nullptr);
    ASSERT_TRUE(CWildcardSearch::FindNameIDList(list, "*e ?", work));
    EXPECT_EQ(list.GetCount(), 5);
    ASSERT_TRUE(CWildcardSearch::FindNameIDList(list, "*D", work));
    EXPECT_EQ(NamesOf(list), (Names{"Plate D"}));
}

TEST(BarCodeSearchGroupsTest, TypesGoToTheirDatabaseSide)
{
    for (LONG type : {1002, 1007, 1009, 1010, 1011, 1012, 3001, 14000}) {
        EXPECT_EQ(storecore::GetBarCodeGroup(type), storecore::BarCodeGroup::System) << type;
    }
    for (LONG type : {10000, 10001, 10002, 10006, 10008, 14010}) {
        EXPECT_EQ(storecore::GetBarCodeGroup(type), storecore::BarCodeGroup::Data) << type;
    }
    for (LONG type : {1008, 11001, 41001, -1}) {
        EXPECT_EQ(storecore::GetBarCodeGroup(type), storecore::BarCodeGroup::Other) << type;
    }
}

TEST(BarCodeSearchGroupsTest, TypeNamesOfTheChooser)
{
    EXPECT_EQ(storecore::BarCodeTypeName(10000), "Sequence Result");
    EXPECT_EQ(storecore::BarCodeTypeName(10001), "Sample Data");
    EXPECT_EQ(storecore::BarCodeTypeName(10008), "Fragment Result");
    EXPECT_EQ(storecore::BarCodeTypeName(14000), "Sample Plate");
    EXPECT_EQ(storecore::BarCodeTypeName(14010), "Sample Plate Result");
    EXPECT_EQ(storecore::BarCodeTypeName(3001), "Objects");
    EXPECT_EQ(storecore::BarCodeTypeName(0), "");
}

TEST(BarCodeSearchGroupsTest, ColumnClicksSortByTheirProperty)
{
    EXPECT_EQ(storecore::SortPropertyOfColumn(0), PROPERTY_NAME);
    EXPECT_EQ(storecore::SortPropertyOfColumn(1), PROPERTY_DATETIME);
    EXPECT_EQ(storecore::SortPropertyOfColumn(2), PROPERTY_BARCODE);
    EXPECT_EQ(storecore::SortPropertyOfColumn(3), PROPERTY_SAMPLEDATA_NAME);
    EXPECT_EQ(storecore::SortPropertyOfColumn(4), PROPERTY_NAME);
}

TEST(BarCodeColumnSharesTest, WidthsFollowTheSharesAndTheLastColumnTakesTheRest)
{
    EXPECT_EQ(storecore::BarCodeColumnWidths(10000, 400, {40, 20, 20}), (std::vector<int>{160, 80, 80, 80}));
    EXPECT_EQ(storecore::BarCodeColumnWidths(10008, 301, {5, 30, 0}), (std::vector<int>{30, 90, 30, 151}));
    EXPECT_EQ(storecore::BarCodeColumnWidths(14000, 300, {40, 30, 99}), (std::vector<int>{120, 90, 90}));
    EXPECT_EQ(storecore::BarCodeColumnWidths(14000, 300, {-3, 2, 0}), (std::vector<int>{30, 30, 240}));
}

struct ShareCase {
    LONG type;
    std::vector<int> widths;
    std::array<int, 3> shares;
};

TEST(BarCodeColumnSharesTest, StoredSharesAreBroughtIntoRange)
{
    const std::vector<ShareCase> cases{
        {14000, {120, 90, 90}, {40, 30, 0}},
        {14000, {10, 10, 280}, {20, 20, 0}},   // too narrow
        {14000, {285, 45, 0}, {80, 15, 0}},    // too wide
        {14000, {150, 150, 0}, {40, 30, 0}},   // all taken by the first two
        {10000, {100, 60, 60, 80}, {33, 20, 20}},
        {10000, {100, 20, 20, 160}, {33, 20, 20}},
        {10000, {150, 90, 60, 0}, {40, 20, 20}}, // no room left for the sample column
    };
    for (const ShareCase& c : cases) {
        EXPECT_EQ(storecore::BarCodeSharesToStore(c.type, 300, c.widths), c.shares) << c.type;
    }
}

TEST(BarCodeColumnSharesTest, SharesLiveInTheProgramProfile)
{
    ApplicationProfile::SetPath((platform::WritableRoot() / "barcode-shares.ini").string());
    EXPECT_EQ(storecore::ReadBarCodeShares(14000), (std::array<int, 3>{40, 30, 20}));
    EXPECT_EQ(storecore::ReadBarCodeShares(10000), (std::array<int, 3>{40, 20, 20}));
    storecore::WriteBarCodeShares(14000, {50, 25, 77});
    EXPECT_EQ(storecore::ReadBarCodeShares(14000), (std::array<int, 3>{50, 25, 20}));
    storecore::WriteBarCodeShares(10008, {30, 30, 30});
    EXPECT_EQ(storecore::ReadBarCodeShares(10008), (std::array<int, 3>{30, 30, 30}));
    const platform::ProfileFile profile(ApplicationProfile::Path());
    EXPECT_EQ(profile.ReadString("SelectionDialogState", "BarcodeSampleTableCol1PercentWidth", ""), "30");
    ApplicationProfile::SetPath({});
}

} // namespace
