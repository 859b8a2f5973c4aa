#include "system/toolbelt/output/DataPlotDef.h"

#include <cstring>

#include <gtest/gtest.h>

#include "system/toolbelt/objects/tests/ArchiveBytes.h"

namespace toolbelt_test {
namespace {

void PutDouble(std::vector<BYTE>& bytes, double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    for (int shift = 0; shift < 64; shift += 8) {
        bytes.push_back(static_cast<BYTE>(bits >> shift));
    }
}

TEST(DataPlotDefTest, DefaultsAndFieldBytes)
{
    CDataPlotDef plot;
    EXPECT_FALSE(plot.AreAnyChannelsActive());
    plot.m_plotOption = 2;
    plot.m_panesPerPage = 3;
    plot.m_spanPerPane = 1.5;
    plot.m_fixedScale = 1;
    plot.m_scaleMin = -10.0;
    plot.m_scaleMax = 250.25;
    plot.m_plotOption2 = -1;
    plot.m_extra1 = 0.125;
    plot.m_extra2 = 4.0;
    plot.m_channels += 5;
    EXPECT_TRUE(plot.AreAnyChannelsActive());

    std::vector<BYTE> expected;
    Put32(expected, 1000);
    Put32(expected, 2);
    Put32(expected, 3);
    PutDouble(expected, 1.5);
    Put32(expected, 1);
    PutDouble(expected, -10.0);
    PutDouble(expected, 250.25);
    Put32(expected, 0xFFFFFFFF);
    PutDouble(expected, 0.125);
    PutDouble(expected, 4.0);
    const std::vector<BYTE> channelBytes = Archived(plot.m_channels);
    expected.insert(expected.end(), channelBytes.begin(), channelBytes.end());
    const std::vector<BYTE> bytes = Archived(plot);
    EXPECT_EQ(bytes, expected);

    CDataPlotDef read;
    EXPECT_EQ(ReadFrom(read, bytes), bytes.size());
    EXPECT_EQ(read.m_plotOption, 2);
    EXPECT_EQ(read.m_panesPerPage, 3);
    EXPECT_EQ(read.m_spanPerPane, 1.5);
    EXPECT_EQ(read.m_fixedScale, 1);
    EXPECT_EQ(read.m_scaleMin, -10.0);
    EXPECT_EQ(read.m_scaleMax, 250.25);
    EXPECT_EQ(read.m_plotOption2, -1);
    EXPECT_EQ(read.m_extra1, 0.125);
    EXPECT_EQ(read.m_extra2, 4.0);
    EXPECT_TRUE(read.AreAnyChannelsActive());
    EXPECT_TRUE(read.m_channels[5]);

    read.SetDefaultValues();
    EXPECT_EQ(read.m_plotOption, 1);
    EXPECT_EQ(read.m_panesPerPage, 1);
    EXPECT_EQ(read.m_scaleMax, 0.0);
    EXPECT_FALSE(read.AreAnyChannelsActive());
}

TEST(DataPlotDefTest, OtherVersionReadsNothingFurther)
{
    CDataPlotDef read;
    read.m_panesPerPage = 4;
    read.m_channels += 2;
    std::vector<BYTE> bytes;
    Put32(bytes, 999);
    Put32(bytes, 7);
    Put32(bytes, 7);
    EXPECT_EQ(ReadFrom(read, bytes), 4u);
    EXPECT_EQ(read.m_panesPerPage, 4);
    EXPECT_TRUE(read.m_channels[2]);
}

TEST(DataPlotDefTest, CopiesAreDeep)
{
    CDataPlotDef plot;
    plot.m_channels += 1;
    plot.m_scaleMax = 9.0;
    CDataPlotDef copy(plot);
    CDataPlotDef assigned;
    assigned = plot;
    plot.m_channels -= 1;
    EXPECT_TRUE(copy.m_channels[1]);
    EXPECT_TRUE(assigned.m_channels[1]);
    EXPECT_EQ(assigned.m_scaleMax, 9.0);
}

} // namespace
} // namespace toolbelt_test
