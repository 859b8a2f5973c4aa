// Decoding of the instrument's records, the packed scale word and the smoothed current.
#include "sequencing/rawtrace/VazDataContainer.h"

#include <vector>

#include <gtest/gtest.h>

#include "sequencing/rawtrace/RawSampleRecords.h"
#include "sequencing/seqnumerics/SavitzkyGolayFilter.h"

namespace {

VAZ_SAMPLEDATA Record(BYTE status, BYTE current)
{
    VAZ_SAMPLEDATA record{};
    record.CapCurr = current;
    record.CapTemp = 41;
    record.CapVolt = 123;
    record.SumCurr = 77;
    record.Status = status;
    record.Filter1 = 100;
    record.Filter2 = 200;
    record.Filter3 = 300;
    record.Filter4 = 400;
    return record;
}

void Fill(CVazDataContainer& container, const std::vector<VAZ_SAMPLEDATA>& records)
{
    container.Allocate(static_cast<LONG>(records.size()));
    container.Reset();
    CChannelDef definition;
    container.SetChannelDef(CreateDefaultVAZChannelDef(definition));
    container.AppendBuffer(records.data(), static_cast<LONG>(records.size() * sizeof(VAZ_SAMPLEDATA)));
}

TEST(VazDataContainerTest, ExtendedRecordsAloneAnswerChannelsEightToTen)
{
    for (BYTE status : {BYTE{0}, BYTE{2}}) {
        CVazDataContainer container;
        Fill(container, {Record(status, 6)});
        container.SetPackedScale(0x1001); // dye factor 1, divisor 2
        EXPECT_EQ(container.GetValue(0, 0), 100.0);
        EXPECT_EQ(container.GetValue(0, 3), 400.0);
        EXPECT_EQ(container.GetValue(0, 4), 3.0) << "fewer than seven records are not smoothed";
        EXPECT_DOUBLE_EQ(container.GetValue(0, 5), 12.3);
        EXPECT_EQ(container.GetValue(0, 6), 41.0);
        EXPECT_EQ(container.GetValue(0, 7), 77.0);
        const bool extended = status == 2;
        EXPECT_EQ(container.GetValue(0, 8), extended ? 3.0 : 0.0);
        EXPECT_DOUBLE_EQ(container.GetValue(0, 9), extended ? 12.3 : 0.0);
        EXPECT_EQ(container.GetValue(0, 10), extended ? 77.0 : 0.0);
    }
}

TEST(VazDataContainerTest, BoundsOfTheExtendedChannelsComeFromExtendedRecordsOnly)
{
    CVazDataContainer container;
    Fill(container, {Record(0, 10), Record(2, 30), Record(2, 20), Record(0, 90)});
    container.SetPackedScale(1);
    EXPECT_EQ(container.GetMinValue(8), 20.0);
    EXPECT_EQ(container.GetMaxValue(8), 30.0);
    EXPECT_EQ(container.GetMaxValue(4), 90.0);
    EXPECT_EQ(container.GetMinValue(0), 100.0);
    EXPECT_EQ(container.GetMinValue(11), 0.0);
}

TEST(VazDataContainerTest, PackedScaleCarriesDyeFactorAndCurrentDivisor)
{
    CVazDataContainer container;
    container.Allocate(1);
    container.Reset();
    container.SetPackedScale(0x2003);
    EXPECT_EQ(container.GetDyeScaleFactor(), 3);
    EXPECT_EQ(container.GetCurrentDivisor(), 3);
    EXPECT_EQ(container.GetPackedScale(), 0x2003);
    container.SetPackedScale(0x0000);
    EXPECT_EQ(container.GetDyeScaleFactor(), 1);
    EXPECT_EQ(container.GetCurrentDivisor(), 1);
    container.SetScaleFactor(8, 0);
    EXPECT_EQ(container.GetCurrentDivisor(), 1) << "a divisor below 1 becomes 1";
}

TEST(VazDataContainerTest, GetValuesGivesTheDyesInReverseFilterOrder)
{
    CVazDataContainer container;
    Fill(container, {Record(0, 1)});
    container.SetPackedScale(2);
    double values[5] = {-1, -1, -1, -1, -1};
    container.GetValues(0, values, 5);
    EXPECT_EQ(std::vector<double>(values, values + 5), (std::vector<double>{800, 600, 400, 200, 0}));
    container.GetValues(7, values, 2);
    EXPECT_EQ(values[0], 0.0);
}

// The filter coefficients are trunc(c x 32700 + 0.5) of the Savitzky-Golay filter of order 2 with
// window parameter 6.
std::vector<LONG> Coefficients(int halfWidth)
{
    SavitzkyGolayFilter filter(halfWidth, 2, 0, 6.0);
    std::vector<LONG> coefficients;
    for (int k = 0; k < filter.GetCount(); ++k)
        coefficients.push_back(static_cast<LONG>(filter[k] * 32700.0 + 0.5));
    return coefficients;
}

LONG Sum(const std::vector<LONG>& values)
{
    LONG sum = 0;
    for (LONG value : values)
        sum += value;
    return sum;
}

TEST(VazDataContainerTest, SmoothingFiltersComeFromTheSavitzkyGolayFilter)
{
    const int widths[5] = {2, 5, 10, 20, 40};
    for (int i = 0; i < 5; ++i) {
        const auto& filter = CVazDataContainer::SmoothingFilters()[static_cast<std::size_t>(i)];
        EXPECT_EQ(filter.coefficients, Coefficients(widths[i]));
        EXPECT_EQ(filter.divisor, Sum(filter.coefficients));
        EXPECT_EQ(filter.MinimumRecords(), 3 * widths[i] + 1);
    }
}

// A single spike of 100 at the centre record: the smoothed value there is 100 x the filter's centre
// coefficient / its divisor, which tells the filter used.
double SpikeValue(int records)
{
    std::vector<VAZ_SAMPLEDATA> trace(static_cast<std::size_t>(records), Record(0, 0));
    trace[static_cast<std::size_t>(records / 2)].CapCurr = 100;
    CVazDataContainer container;
    Fill(container, trace);
    container.SetPackedScale(1);
    return container.GetValue(records / 2, 4);
}

TEST(VazDataContainerTest, TheWidestFilterTheTraceIsLongEnoughForSmoothsTheCurrent)
{
    struct Case {
        int records;
        int halfWidth; // 0: unsmoothed
    };
    for (const Case& c : {Case{6, 0}, Case{7, 2}, Case{120, 20}, Case{121, 40}}) {
        double expected = 100.0;
        if (c.halfWidth > 0) {
            const std::vector<LONG> coefficients = Coefficients(c.halfWidth);
            expected = 100.0 * coefficients[static_cast<std::size_t>(c.halfWidth)] / Sum(coefficients);
        }
        EXPECT_DOUBLE_EQ(SpikeValue(c.records), expected) << c.records;
    }
}

TEST(VazDataContainerTest, SmoothingNeverMixesRecordsOfDifferentStatus)
{
    std::vector<VAZ_SAMPLEDATA> trace;
    for (int i = 0; i < 130; ++i)
        trace.push_back(i < 65 ? Record(0, 50) : Record(2, 200));
    CVazDataContainer container;
    Fill(container, trace);
    container.SetPackedScale(1);
    EXPECT_NEAR(container.GetValue(64, 4), 50.0, 1e-12);
    EXPECT_NEAR(container.GetValue(65, 4), 200.0, 1e-12);
    EXPECT_NEAR(container.GetValue(0, 4), 50.0, 1e-12) << "the window is clamped at the first record";
}

TEST(VazDataContainerTest, TheSmoothedCurrentHasInvalidTrailingPoints)
{
    CVazDataContainer container;
    Fill(container, std::vector<VAZ_SAMPLEDATA>(200, Record(0, 1)));
    container.SelectChannel(4);
    EXPECT_EQ(container.GetTrailingInvalidPoints(-1), 40);
    EXPECT_EQ(container.GetFilterLength(4), 81);
    EXPECT_EQ(container.GetFilterMinimumRecords(4), 121);
    EXPECT_EQ(container.GetNumberOfValidRecords(), 160);
    EXPECT_FALSE(container.IsUnsmoothedCurrentChannel());
    container.SelectChannel(8);
    EXPECT_TRUE(container.IsUnsmoothedCurrentChannel());
    EXPECT_EQ(container.GetTrailingInvalidPoints(-1), 0);
}

TEST(VazDataContainerTest, LabelsAndTitlesFollowTheChannel)
{
    CVazDataContainer container;
    Fill(container, {Record(0, 1)});
    std::string a, b;
    container.GetYAxisLabels(0, a, b); // logical 0 -> physical 3
    EXPECT_EQ(a + "/" + b, "Activity/cnts");
    container.GetYAxisLabels(6, a, b);
    EXPECT_EQ(a + "/" + b, "Cap Temp/C");
    container.GetTitleStrings(2, a, b);
    EXPECT_EQ(a + "/" + b, "Raw Data/Filter 3");
    container.GetTitleStrings(9, a, b);
    EXPECT_EQ(a + "/" + b, "Injection Voltage/Injection Voltage");
    container.GetTitleStrings(11, a, b);
    EXPECT_EQ(a + "/" + b, "Raw Data/");
}

} // namespace
