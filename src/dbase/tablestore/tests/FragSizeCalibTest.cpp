#include "dbase/tablestore/FragSizeCalib.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FragTablesFixture.h"
#include "dbase/rowbase/tests/RecordingConnection.h"
#include "dbase/rowbase/tests/StatementProbe.h"

namespace {

using fragtest::FragEngineTest;

TEST(FragSizeCalibStatementTest, OrderQueueAndTextsKeepTheirLimits)
{
    dbtest::RecordingConnection recording;
    dbtest::StatementProbe<FragSizeCalib> calibrations(recording.Connection());
    for (int column = FragSizeCalib::ColumnCount - 1; column >= 0; --column)
        calibrations.OrderBy(FRAGSIZECALIBCOLUMN(column));
    SqlText orderBy;
    calibrations.OrderByClause(orderBy);
    // Thirty added, the last 29 kept: everything but szGelPartNumber, added first.
    EXPECT_EQ(orderBy.Text().find("szGelPartNumber"), std::string::npos);
    EXPECT_EQ(orderBy.Text().rfind(" ORDER BY szGelLotNumber, ", 0), 0u) << orderBy.Text();
    EXPECT_EQ(orderBy.Text().substr(orderBy.Text().size() - 20), "nOrder, nIdfObHeader") << orderBy.Text();

    calibrations.SetszGelLotNumber(std::string(120, 'g').c_str());
    calibrations.SetszBufferPartNumber("BP-1");
    EXPECT_EQ(std::string(calibrations.GetszGelLotNumber()), std::string(100, 'g'));
    EXPECT_STREQ(calibrations.GetszBufferPartNumber(), "BP-1");
    calibrations.ClearRow();
    EXPECT_STREQ(calibrations.GetszCapArraySerialNumber(), " ");
    EXPECT_EQ(calibrations.GetnVKeyStdPeakTimes(), 0);
}

class FragSizeCalibTest : public fragtest::TableTest<FragSizeCalib> {
protected:
    void Store(std::int32_t id, std::int32_t order, std::int32_t model)
    {
        table_->ClearRow();
        table_->SetPrimaryKey(id, order);
        table_->SetnModelType(model);
        table_->SetnVKeyCoeffs(100 + model);
        table_->SetfDataRate(4.0f);
        table_->SetszGelLotNumber("lot's 7");
        ASSERT_EQ(table_->AddNewRow(), DBERR_SUCCESS);
    }
};

TEST_P(FragSizeCalibTest, RowsOfOneObjectAreSeparateByOrder)
{
    Store(5, 0, 1);
    Store(5, 1, 4);
    ASSERT_EQ(table_->GetRow(5, 1), DBERR_SUCCESS);
    EXPECT_EQ(table_->GetnModelType(), 4);
    EXPECT_STREQ(table_->GetszGelLotNumber(), "lot's 7");
    ASSERT_EQ(table_->GetRow(5, 0), DBERR_SUCCESS);
    EXPECT_EQ(table_->GetnVKeyCoeffs(), 101);
}

TEST_P(FragSizeCalibTest, RowsReadWithoutTheirOrderCopyUnderOrderZero)
{
    // The schema upgrade's way of carrying rows of a table that predates nOrder.
    Store(6, 3, 2);
    Store(7, 1, 3);
    table_->Exclude(FRAGSIZECALIB_nOrder);
    EXPECT_EQ(table_->SelectColumns().find("nOrder"), std::string::npos);
    FragSizeCalib copy(*connection_);
    copy.SetTableName("tblFragSizeCalibNew");
    Create(copy);
    for (DBERR result = table_->GetAllRows(1); result == DBERR_SUCCESS; result = table_->GetNextRow()) {
        EXPECT_EQ(table_->GetnOrder(), 0);
        copy.DuplicateRowData(*table_);
        ASSERT_EQ(copy.AddNewRow(), DBERR_SUCCESS);
    }
    EXPECT_EQ(Rows("SELECT nIdfObHeader, nOrder, nModelType, szGelLotNumber FROM tblFragSizeCalibNew ORDER BY "
                   "nIdfObHeader"),
              (std::vector<std::string>{"6|0|2|lot's 7", "7|0|3|lot's 7"}));
}

ON_EACH_ENGINE(FragSizeCalibTest);

} // namespace
