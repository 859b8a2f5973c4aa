#include "dbase/tablestore/FragMobilityCalib.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FragTablesFixture.h"
#include "dbase/rowbase/tests/ComparisonReport.h"
#include "dbase/rowbase/tests/RecordingConnection.h"
#include "dbase/rowbase/tests/StatementProbe.h"

namespace {

using fragtest::FragEngineTest;

TEST(FragMobilityCalibStatementTest, MatrixRunsDyeByDyeThenChannel)
{
    for (int dye = 0; dye < 4; ++dye)
        for (int channel = 0; channel < 4; ++channel)
            EXPECT_EQ(FragMobilityCalib::m_szColumnNames[1 + 4 * dye + channel],
                      "fMobilityDye" + std::to_string(dye) + "Coeff" + std::to_string(channel));
    dbtest::RecordingConnection recording;
    dbtest::StatementProbe<FragMobilityCalib> calibration(recording.Connection());
    calibration.SetfMobilityDye1Coeff2(2.5f);
    EXPECT_EQ(calibration.GetfMobilityDye1Coeff2(), 2.5f);
    // The seventh of the values after the key.
    EXPECT_EQ(calibration.RowValues().Text(),
              "(0, 0.00000000e+00, 0.00000000e+00, 0.00000000e+00, 0.00000000e+00, 0.00000000e+00, "
              "0.00000000e+00, 2.50000000e+00, 0.00000000e+00, 0.00000000e+00, 0.00000000e+00, 0.00000000e+00, "
              "0.00000000e+00, 0.00000000e+00, 0.00000000e+00, 0.00000000e+00, 0.00000000e+00, 0)");
}

class FragMobilityCalibTest : public fragtest::TableTest<FragMobilityCalib> {};

TEST_P(FragMobilityCalibTest, ClaimedKeyFollowsTheLargestWithAZeroMatrix)
{
    table_->ClearRow();
    table_->SetPrimaryKey(41);
    table_->SetfMobilityDye3Coeff3(1.25f);
    ASSERT_EQ(table_->AddNewRow(), DBERR_SUCCESS);
    EXPECT_EQ(table_->NcAutonumbernIdfObHeader(), 42);
    FragMobilityCalib reader(*connection_);
    ASSERT_EQ(reader.GetRow(42), DBERR_SUCCESS);
    EXPECT_EQ(reader.GetfMobilityDye3Coeff3(), 0.0f);
    EXPECT_EQ(reader.GetnMobilityCalibVersion(), 0);
    ASSERT_EQ(reader.GetRow(41), DBERR_SUCCESS);
    EXPECT_EQ(reader.GetfMobilityDye3Coeff3(), 1.25f);
}

TEST_P(FragMobilityCalibTest, DatabasesThatDifferInTheVersionGiveOneLinePerRow)
{
    auto other = ConnectOther();
    FragMobilityCalib theirs(*other);
    Create(theirs, other.get());
    for (std::int32_t id : {3, 4}) {
        table_->ClearRow();
        table_->SetPrimaryKey(id);
        table_->SetfMobilityDye0Coeff1(0.5f * float(id));
        ASSERT_EQ(table_->AddNewRow(), DBERR_SUCCESS);
        theirs.DuplicateRowData(*table_);
        theirs.SetnMobilityCalibVersion(2);
        ASSERT_EQ(theirs.AddNewRow(), DBERR_SUCCESS);
    }
    const std::string report = dbtest::ComparisonReport(*table_, *other);
    std::size_t expectedSize = std::string("********* FragMobilityCalib *********\n").size();
    for (const std::string row : {"Row 3 --------------------------------\nnMobilityCalibVersion: 0, 2\n",
                                  "Row 4 --------------------------------\nnMobilityCalibVersion: 0, 2\n"}) {
        EXPECT_NE(report.find(row), std::string::npos) << report;
        expectedSize += row.size();
    }
    EXPECT_EQ(report.size(), expectedSize) << report;
}

ON_EACH_ENGINE(FragMobilityCalibTest);

} // namespace
