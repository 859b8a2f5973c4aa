// The two value-list classes (short and single values).
#include "dbase/tablestore/ValueList.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FragTablesFixture.h"
#include "dbase/rowbase/tests/ComparisonReport.h"
#include "dbase/rowbase/tests/RecordingConnection.h"
#include "dbase/rowbase/tests/StatementProbe.h"
#include "dbase/tablestore/FloatValueList.h"

namespace {

using fragtest::FragEngineTest;

TEST(ValueListStatementTest, StatementsFollowTheShape)
{
    dbtest::RecordingConnection recording;
    dbtest::StatementProbe<ValueList> shorts(recording.Connection());
    EXPECT_NE(shorts.CreateTable(0, 0), DBERR_SUCCESS);
    EXPECT_EQ(recording.LastStatement(), "CREATE TABLE tblValueList (nIdValueList INTEGER, nOrder SMALLINT, nValue "
                                         "SMALLINT,  PRIMARY KEY (nIdValueList, nOrder))");
    dbtest::StatementProbe<FloatValueList> floats(recording.Connection());
    EXPECT_NE(floats.CreateTable(1024, 1024), DBERR_SUCCESS);
    EXPECT_EQ(recording.LastStatement(),
              "CREATE TABLE tblFloatValueList (nIdValueList INTEGER, nOrder SMALLINT, fValue SINGLE,  PRIMARY KEY "
              "(nIdValueList, nOrder)) STORAGE(INITIAL 1024K NEXT 1024K PCTINCREASE 0)");

    shorts.SetPrimaryKey(12, 0);
    EXPECT_EQ("SELECT " + shorts.SelectColumns() + " FROM " + shorts.TableName() + shorts.WherePrimaryKey().Text(),
              "SELECT nIdValueList, nOrder, nValue FROM tblValueList WHERE nIdValueList = 12 AND nOrder = 0");
    // A third ORDER BY column drops the first: the queue keeps two.
    shorts.OrderBy(VALUELIST_nIdValueList);
    shorts.OrderBy(VALUELIST_nOrder);
    shorts.OrderBy(VALUELIST_nValue);
    SqlText orderBy;
    shorts.OrderByClause(orderBy);
    EXPECT_EQ(orderBy.Text(), " ORDER BY nOrder, nValue");
    shorts.SetnValue(-3);
    EXPECT_EQ(shorts.UpdateClause(0).Text(), "nValue = -3");
    EXPECT_EQ(shorts.UpdateClause(1).Text(), "nIdValueList = 12, nOrder = 0, nValue = -3");
}

class ValueListTest : public FragEngineTest {
protected:
    void SetUp() override
    {
        FragEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        shorts_ = std::make_unique<ValueList>(*connection_);
        floats_ = std::make_unique<FloatValueList>(*connection_);
        Create(*shorts_);
        Create(*floats_);
    }

    void TearDown() override
    {
        shorts_.reset();
        floats_.reset();
        FragEngineTest::TearDown();
    }

    // The values of one list in the order the callers read them.
    std::vector<std::int16_t> ReadList(std::int32_t id)
    {
        std::vector<std::int16_t> values;
        ValueList reader(*connection_);
        reader.ClearFilter();
        reader.SetnIdValueList(id);
        reader.OrderBy(VALUELIST_nOrder);
        for (DBERR result = reader.GetSubsetRows(); result == DBERR_SUCCESS; result = reader.GetNextRow())
            values.push_back(reader.GetnValue());
        return values;
    }

    std::unique_ptr<ValueList> shorts_;
    std::unique_ptr<FloatValueList> floats_;
};

TEST_P(ValueListTest, EachTableClaimsItsOwnListIds)
{
    EXPECT_EQ(floats_->NcAutonumbernIdValueList(0), 1);
    EXPECT_EQ(floats_->NcAutonumbernIdValueList(0), 2);
    EXPECT_EQ(shorts_->NcAutonumbernIdValueList(0), 1);
    EXPECT_EQ(Rows("SELECT nIdValueList, nOrder, nValue FROM tblValueList"), std::vector<std::string>{"1|0|0"});
    EXPECT_EQ(shorts_->NcAutonumbernIdValueList(0), 2);
}

TEST_P(ValueListTest, AListWrittenOutOfOrderReadsBackInOrder)
{
    // The callers' way: claim the id with the row at 0, write 0 over it, insert the others.
    const std::int32_t id = shorts_->NcAutonumbernIdValueList(0);
    ASSERT_EQ(id, 1);
    const std::int16_t sizes[] = {35, 50, 75, 100, 139};
    for (int order : {0, 4, 2, 1, 3}) {
        shorts_->SetnIdValueList(id);
        shorts_->SetnOrder(std::int16_t(order));
        shorts_->SetnValue(sizes[order]);
        ASSERT_EQ(order == 0 ? shorts_->UpdateRow() : shorts_->AddNewRow(), DBERR_SUCCESS) << order;
    }
    EXPECT_EQ(ReadList(id), (std::vector<std::int16_t>{35, 50, 75, 100, 139}));
    EXPECT_EQ(shorts_->GetRow(id, 5), DBERR_NO_MORE_ROWS);
    EXPECT_EQ(shorts_->GetRow(id, 4), DBERR_SUCCESS);
    EXPECT_EQ(shorts_->GetnValue(), 139);

    shorts_->ClearFilter();
    shorts_->SetnIdValueList(id);
    ASSERT_EQ(shorts_->DeleteSubsetRows(), DBERR_SUCCESS);
    EXPECT_TRUE(ReadList(id).empty());
}

TEST_P(ValueListTest, SinglesAreStoredFinite)
{
    struct Case {
        std::int16_t order;
        float value;
        float stored;
    } cases[] = {
        {0, std::numeric_limits<float>::infinity(), float(1e37)},
        {1, -std::numeric_limits<float>::infinity(), -float(1e37)},
        {2, std::nanf(""), 0.0f},
        // Singles are cleaned as doubles, where this denormal single is a normal number.
        {3, 1e-40f, 1e-40f},
        {4, 0.1f, 0.1f},
    };
    for (const Case& c : cases) {
        floats_->SetPrimaryKey(7, c.order);
        floats_->SetfValue(c.value);
        ASSERT_EQ(floats_->AddNewRow(), DBERR_SUCCESS);
        EXPECT_EQ(floats_->GetfValue(), c.stored) << c.order;
    }
    FloatValueList reader(*connection_);
    for (const Case& c : cases) {
        ASSERT_EQ(reader.GetRow(7, c.order), DBERR_SUCCESS);
        EXPECT_EQ(reader.GetfValue(), c.stored) << c.order;
    }
}

TEST_P(ValueListTest, ListsThatDifferInOneValueGiveOneLine)
{
    auto other = ConnectOther();
    FloatValueList theirs(*other);
    Create(theirs, other.get());
    for (std::int16_t order = 0; order < 3; ++order) {
        floats_->SetPrimaryKey(4, order);
        floats_->SetfValue(0.5f * order);
        ASSERT_EQ(floats_->AddNewRow(), DBERR_SUCCESS);
        theirs.SetPrimaryKey(4, order);
        theirs.SetfValue(order == 1 ? 2.25f : 0.5f * order);
        ASSERT_EQ(theirs.AddNewRow(), DBERR_SUCCESS);
    }
    const std::string report = dbtest::ComparisonReport(*floats_, *other);
    EXPECT_NE(report.find("Row 4, 1 --------------------------------\nfValue: 0.500000, 2.250000\n"),
              std::string::npos)
        << report;
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 5) << report;
    EXPECT_EQ(report.rfind("********* FloatValueList *********\n", 0), 0u) << report;
}

ON_EACH_ENGINE(ValueListTest);

} // namespace
