// Buffer growth, appends at the limit, channel bounds and the ADV records.
#include "sequencing/rawtrace/RawDataContainer.h"

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "sequencing/rawtrace/AdvDataContainer.h"
#include "sequencing/rawtrace/RawSampleRecords.h"

namespace {

std::vector<float> Floats(int count)
{
    std::vector<float> values(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        values[static_cast<std::size_t>(i)] = static_cast<float>(i % 97) - 10.0f;
    return values;
}

TEST(RawDataContainerTest, AllocationRoundsToWholeKilobytesLessOneRecord)
{
    CRawDataContainer container;
    ASSERT_TRUE(container.Allocate(10001));
    EXPECT_EQ(container.GetCapacityBytes(), 40960 - 4); // roundup1024(10002 x 4) - 4
    EXPECT_EQ(container.GetCapacityRecords(), 10239);
}

TEST(RawDataContainerTest, AnAppendThatFillsTheCapacityGrowsFirst)
{
    CRawDataContainer container;
    container.Allocate(10);
    container.Reset();
    const LONG capacity = container.GetCapacityBytes();
    const std::vector<float> values = Floats(capacity / 4);
    BOOL overflow = FALSE;
    container.AppendRecords(values.data(), capacity, &overflow);
    EXPECT_FALSE(overflow);
    EXPECT_EQ(container.GetNumberOfRecords(), capacity / 4);
    EXPECT_GT(container.GetCapacityBytes(), capacity);
    EXPECT_GE(container.GetCapacityRecords(), capacity / 4 + CRawDataContainer::DefaultGrowIncrement);
}

TEST(RawDataContainerTest, AtTheMaximumOnlyWhatFitsIsKeptAndTheOverflowFlagged)
{
    CRawDataContainer container;
    container.Allocate(CRawDataContainer::DefaultMaxRecords);
    container.Reset();
    const std::vector<float> values = Floats(CRawDataContainer::DefaultMaxRecords + 500);
    BOOL overflow = FALSE;
    container.AppendRecords(values.data(), static_cast<LONG>(values.size() * 4), &overflow);
    EXPECT_TRUE(overflow);
    const LONG kept = container.GetNumberOfRecords();
    EXPECT_EQ(kept, CRawDataContainer::DefaultMaxRecords);
    EXPECT_LT(kept, static_cast<LONG>(values.size()));
    EXPECT_FLOAT_EQ(static_cast<float>(container.GetValue(kept - 1, 0)), values[static_cast<std::size_t>(kept - 1)]);
    EXPECT_EQ(container.GetValue(kept, 0), 0.0);
}

TEST(RawDataContainerTest, BoundsFollowEveryAppend)
{
    CRawDataContainer container;
    container.Allocate(100);
    container.Reset();
    const float first[] = {3.0f, -2.0f, 7.5f};
    container.AppendBuffer(first, sizeof first);
    EXPECT_EQ(container.GetMinValue(0), -2.0);
    EXPECT_EQ(container.GetMaxValue(0), 7.5);
    const float second[] = {9.0f};
    container.AppendBuffer(second, sizeof second);
    EXPECT_EQ(container.GetMaxValue(0), 9.0);
}

TEST(RawDataContainerTest, ReverseComplementReversesRecordsAndTheirFourValues)
{
    CRawDataContainer container;
    container.Allocate(100);
    container.Reset();
    const LONG records[2][5] = {{0, 1, 2, 3, 4}, {1, 5, 6, 7, 8}};
    container.AppendBuffer(records, sizeof records);
    ASSERT_TRUE(container.ReverseComplement());
    LONG used = 0;
    BOOL owned = TRUE;
    const BYTE* bytes = container.GetBuffer(used, owned);
    ASSERT_EQ(used, 40);
    LONG reversed[2][5];
    std::memcpy(reversed, bytes, sizeof reversed);
    const LONG expected[2][5] = {{0, 8, 7, 6, 5}, {1, 4, 3, 2, 1}};
    EXPECT_EQ(std::memcmp(reversed, expected, sizeof expected), 0);
}

TEST(AdvDataContainerTest, RecordsDecodeIntoTheirChannelsAndUnits)
{
    CAdvDataContainer container;
    container.Allocate(10);
    container.Reset();
    CChannelDef definition;
    container.SetChannelDef(CreateDefaultAdvChannelDef(definition));
    ADV_SAMPLEDATA record{};
    record.Absorbance[0] = 268435456 / 4;
    record.Absorbance[4] = -268435456;
    record.Voltage = 12.5f;
    record.Current = 4.0f;
    record.CapTemperature = 30.0f;
    record.SecondTemperature = 31.0f;
    record.Pressure = 2.0f;
    container.AppendBuffer(&record, sizeof record);
    const double expected[11] = {0.25, 0.0, 0.0, 0.0, -1.0, 12.5, 4.0, 50.0, 30.0, 31.0, 2.0};
    for (LONG channel = 0; channel < 11; ++channel)
        EXPECT_DOUBLE_EQ(container.GetValue(0, channel), expected[channel]) << channel;
    EXPECT_EQ(container.GetValue(0, 11), 0.0);
    EXPECT_EQ(container.GetMaxValue(7), 50.0);
    EXPECT_EQ(container.GetMinValue(12), 0.0);

    std::string label, unit;
    container.GetYAxisLabels(5, label, unit); // logical 5 -> physical 5
    EXPECT_EQ(label + "/" + unit, "Voltage/kV");
    container.GetYAxisLabels(4, label, unit); // logical 4 -> physical 6
    EXPECT_EQ(label + "/" + unit, "Current/microA");
    container.GetYAxisLabels(0, label, unit);
    EXPECT_EQ(label + "/" + unit, "Absorbance/AU");
}

} // namespace
