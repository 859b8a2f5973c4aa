#include "dbase/tablestore/DyeSpectraCalib.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FragTablesFixture.h"
#include "dbase/rowbase/tests/RecordingConnection.h"
#include "dbase/rowbase/tests/RowArchives.h"
#include "dbase/rowbase/tests/StatementProbe.h"

namespace {

using fragtest::FragEngineTest;

TEST(DyeSpectraCalibStatementTest, MatricesRunChannelByChannelWithTheDyeFastest)
{
    for (int channel = 0; channel < 4; ++channel)
        for (int dye = 0; dye < 4; ++dye) {
            const std::string cell = "Ch" + std::to_string(channel) + "Dye" + std::to_string(dye);
            EXPECT_EQ(DyeSpectraCalib::m_szColumnNames[1 + 4 * channel + dye], "f" + cell);
            EXPECT_EQ(DyeSpectraCalib::m_szColumnNames[17 + 4 * channel + dye], "fE2D" + cell);
        }
    // An update writes the whole row, not only the values set.
    dbtest::RecordingConnection recording;
    dbtest::StatementProbe<DyeSpectraCalib> spectra(recording.Connection());
    spectra.SetfCh2Dye1(0.5f);
    const std::string set = spectra.UpdateClause(0).Text();
    EXPECT_EQ(std::count(set.begin(), set.end(), '='), 32) << set;
    EXPECT_EQ(set.rfind("fCh0Dye0 = 0.00000000e+00, ", 0), 0u) << set;
    EXPECT_NE(set.find("fCh2Dye1 = 5.00000000e-01"), std::string::npos) << set;
}

TEST(DyeSpectraCalibStatementTest, ArchiveWithoutTheKeyLeavesTheKey)
{
    dbtest::RecordingConnection recording;
    DyeSpectraCalib source(recording.Connection());
    source.SetPrimaryKey(9);
    source.SetfE2DCh3Dye3(-1.5f);
    source.SetfCh0Dye1(0.25f);
    const std::vector<BYTE> bytes = dbtest::Serialized(source, 0);
    EXPECT_EQ(bytes.size(), 32u * 4);
    DyeSpectraCalib target(recording.Connection());
    target.SetPrimaryKey(4);
    dbtest::LoadSerialized(target, bytes, 0);
    EXPECT_EQ(target.GetnIdfObHeader(), 4);
    EXPECT_EQ(target.GetfE2DCh3Dye3(), -1.5f);
    EXPECT_EQ(target.GetfCh0Dye1(), 0.25f);
}

class DyeSpectraCalibTest : public FragEngineTest {};

TEST_P(DyeSpectraCalibTest, BothMatricesRoundTripAndUpdateWhole)
{
    DyeSpectraCalib spectra(*connection_);
    Create(spectra);
    spectra.ClearRow();
    spectra.SetPrimaryKey(3);
    spectra.SetfCh1Dye2(0.75f);
    spectra.SetfE2DCh1Dye2(-2.0f);
    ASSERT_EQ(spectra.AddNewRow(), DBERR_SUCCESS);
    // The object model saves with every value set from its matrices.
    spectra.ClearRow();
    spectra.SetPrimaryKey(3);
    spectra.SetfCh2Dye1(std::numeric_limits<float>::infinity());
    ASSERT_EQ(spectra.UpdateRow(), DBERR_SUCCESS);
    EXPECT_EQ(spectra.GetfCh2Dye1(), float(1e37));
    DyeSpectraCalib reader(*connection_);
    ASSERT_EQ(reader.GetRow(3), DBERR_SUCCESS);
    EXPECT_EQ(reader.GetfCh2Dye1(), float(1e37));
    EXPECT_EQ(reader.GetfCh1Dye2(), 0.0f);
    EXPECT_EQ(reader.GetfE2DCh1Dye2(), 0.0f);
}

ON_EACH_ENGINE(DyeSpectraCalibTest);

} // namespace
