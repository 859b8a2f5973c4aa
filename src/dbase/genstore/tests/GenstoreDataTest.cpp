// The in-memory bundle of one sample and its analysis results: what a new record holds, what
// Destroy frees and keeps, and copies that own their blocks.
#include "dbase/genstore/GenstoreData.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>

#include <gtest/gtest.h>

namespace {

template <typename T>
T* Block(std::size_t count)
{
    return static_cast<T*>(::operator new(count * sizeof(T)));
}

char* Text(const char* text)
{
    char* block = Block<char>(std::strlen(text) + 1);
    std::strcpy(block, text);
    return block;
}

// A result with every owned block filled.
void Fill(SEQRESULT& result, const char* bases)
{
    std::strcpy(result.ParameterSetName, "Standard");
    result.ParameterSetDate = {2003, 6, 1, 12, 30, 0, 0};
    result.BaseCount = std::int32_t(std::strlen(bases));
    result.BaseSequence = Text(bases);
    result.TrimmedNumberOfBasesAtStart = 1;
    result.TrimmedBaseSequence = Text(bases + 1);
    result.BasecallQualValueCount = result.BaseCount;
    result.BasecallQualValues = Block<BASEQUALVALUES>(std::size_t(result.BaseCount));
    result.RegionalQualValueCount = result.BaseCount;
    result.RegionalQualValues = Block<std::int32_t>(std::size_t(result.BaseCount));
    result.BaseLocationCount = result.BaseCount;
    result.BaseLocations = Block<std::int32_t>(std::size_t(result.BaseCount));
    for (std::int32_t base = 0; base < result.BaseCount; ++base) {
        result.BasecallQualValues[base] = {{1.0f * float(base), 2.0f, 3.0f, 4.0f}};
        result.RegionalQualValues[base] = 20 + base;
        result.BaseLocations[base] = 100 * base;
    }
    result.DuderDataLength = 5;
    result.DuderData = Block<unsigned char>(5);
    std::memcpy(result.DuderData, "\x01\x00\x02\x00\x03", 5);
    result.ColorSeparationMatrix[5] = 0.75;
    result.MobilityCorrectFunction[12] = -1.5;
}

void Fill(GENSTOREDATA& data, int results)
{
    std::strcpy(data.SampleName, "A1");
    data.RawDataLength = 4;
    data.RawData = Block<unsigned char>(4);
    std::memcpy(data.RawData, "\xFF\x00\xFE\x01", 4);
    data.SeqResultCount = results;
    data.SeqResults = Block<SEQRESULT*>(std::size_t(results));
    for (int index = 0; index < results; ++index) {
        data.SeqResults[index] = new SEQRESULT;
        Fill(*data.SeqResults[index], index == 0 ? "ACGTN" : "GGC");
    }
}

TEST(SeqResultTest, ANewResultHoldsTheMethodDefaultsAndNoBlock)
{
    const SEQRESULT result;
    EXPECT_STREQ(result.AlgoPlatform, "VAZ");
    EXPECT_STREQ(result.BaselineCorrection, "floating");
    for (std::int32_t on : {result.Smooth, result.ColSep, result.Detail, result.MobilityCorrect, result.Basecall,
                            result.Refine})
        EXPECT_EQ(on, 1);
    EXPECT_EQ(result.Despike, 0);
    EXPECT_EQ(result.ResolutionMetrics, 0);
    EXPECT_STREQ(result.ParameterSetName, "");
    EXPECT_EQ(result.ParameterSetDate.year, 0);
    EXPECT_EQ(result.BaseSequence, nullptr);
    EXPECT_EQ(result.DuderData, nullptr);
    EXPECT_EQ(result.BaseCount, 0);
    EXPECT_EQ(result.ColorSeparationMatrix[15], 0.0);
}

TEST(SeqResultTest, DestroyFreesTheBlocksAndKeepsTheCounts)
{
    SEQRESULT result;
    Fill(result, "ACGT");
    result.Destroy();
    EXPECT_EQ(result.BaseSequence, nullptr);
    EXPECT_EQ(result.TrimmedBaseSequence, nullptr);
    EXPECT_EQ(result.BasecallQualValues, nullptr);
    EXPECT_EQ(result.RegionalQualValues, nullptr);
    EXPECT_EQ(result.BaseLocations, nullptr);
    EXPECT_EQ(result.DuderData, nullptr);
    EXPECT_EQ(result.DuderDataLength, 0);
    EXPECT_EQ(result.BaseCount, 4);
    EXPECT_EQ(result.BasecallQualValueCount, 4);
    EXPECT_EQ(result.TrimmedNumberOfBasesAtStart, 1);
    EXPECT_STREQ(result.ParameterSetName, "Standard");
    // A second Destroy, and the destructor after it, find nothing more to free.
    result.Destroy();
    EXPECT_EQ(result.BaseCount, 4);
}

TEST(SeqResultTest, ACopyOwnsItsBlocks)
{
    auto source = std::make_unique<SEQRESULT>();
    Fill(*source, "ACGTN");
    SEQRESULT copy(*source);
    EXPECT_NE(copy.BaseSequence, source->BaseSequence);
    EXPECT_NE(copy.DuderData, source->DuderData);

    // Changing the source, emptying it and destroying it leave the copy as it was made.
    source->BaseSequence[0] = 'T';
    source->BasecallQualValues[4].Channel[0] = -1.0f;
    source->Destroy();
    source.reset();

    EXPECT_STREQ(copy.BaseSequence, "ACGTN");
    EXPECT_STREQ(copy.TrimmedBaseSequence, "CGTN");
    EXPECT_EQ(copy.BaseCount, 5);
    EXPECT_EQ(copy.BasecallQualValues[4].Channel[0], 4.0f);
    EXPECT_EQ(copy.RegionalQualValues[4], 24);
    EXPECT_EQ(copy.BaseLocations[3], 300);
    ASSERT_EQ(copy.DuderDataLength, 5);
    EXPECT_EQ(std::memcmp(copy.DuderData, "\x01\x00\x02\x00\x03", 5), 0);
    EXPECT_EQ(copy.ColorSeparationMatrix[5], 0.75);
    EXPECT_EQ(copy.MobilityCorrectFunction[12], -1.5);
    EXPECT_STREQ(copy.ParameterSetName, "Standard");
    EXPECT_EQ(copy.ParameterSetDate.minute, 30);
}

TEST(SeqResultTest, AssignmentReplacesTheBlocksWithCopiesOfItsOwn)
{
    SEQRESULT target;
    Fill(target, "TTTT");
    SEQRESULT source;
    Fill(source, "GA");
    source.BasecallQualValues[1].Channel[3] = 9.0f;
    target = source;
    source.RegionalQualValues[0] = -7;
    source.Destroy();
    EXPECT_STREQ(target.BaseSequence, "GA");
    EXPECT_EQ(target.BaseCount, 2);
    EXPECT_EQ(target.BasecallQualValues[1].Channel[3], 9.0f);
    EXPECT_EQ(target.RegionalQualValues[0], 20);

    target = target; // keeps its own blocks
    EXPECT_STREQ(target.BaseSequence, "GA");
}

TEST(SeqResultTest, NullBlocksCopyAsNullWhateverTheirCounts)
{
    SEQRESULT source;
    source.BaseCount = 7;
    source.RegionalQualValueCount = 3;
    source.DuderDataLength = 12;
    const SEQRESULT copy(source);
    EXPECT_EQ(copy.BaseSequence, nullptr);
    EXPECT_EQ(copy.RegionalQualValues, nullptr);
    EXPECT_EQ(copy.DuderData, nullptr);
    EXPECT_EQ(copy.RegionalQualValueCount, 3);
    EXPECT_EQ(copy.DuderDataLength, 12);
}

TEST(GenstoreDataTest, ANewBundleIsEmpty)
{
    GENSTOREDATA data;
    EXPECT_EQ(data.SeqResults, nullptr);
    EXPECT_EQ(data.SeqResultCount, 0);
    EXPECT_EQ(data.RawData, nullptr);
    EXPECT_STREQ(data.SampleName, "");
    EXPECT_EQ(data.RunDate.day, 0);
    data.Destroy();
    EXPECT_EQ(data.SeqResults, nullptr);
    EXPECT_STREQ(data.SampleName, "");
}

TEST(GenstoreDataTest, DestroyFreesTheRawDataAndEveryResult)
{
    GENSTOREDATA data;
    Fill(data, 2);
    data.CapillaryNo = 3;
    data.Destroy();
    EXPECT_EQ(data.RawData, nullptr);
    EXPECT_EQ(data.RawDataLength, 0);
    EXPECT_EQ(data.SeqResults, nullptr);
    EXPECT_EQ(data.SeqResultCount, 0);
    EXPECT_EQ(data.CapillaryNo, 3);
    EXPECT_STREQ(data.SampleName, "A1");
    data.Destroy();
}

TEST(GenstoreDataTest, NullResultsAndAnEmptyArrayAreFreedWithoutAResult)
{
    GENSTOREDATA data;
    data.SeqResultCount = 3;
    data.SeqResults = Block<SEQRESULT*>(3);
    data.SeqResults[0] = nullptr;
    data.SeqResults[1] = new SEQRESULT;
    Fill(*data.SeqResults[1], "AC");
    data.SeqResults[2] = nullptr;
    GENSTOREDATA copy(data);
    EXPECT_EQ(copy.SeqResults[0], nullptr);
    ASSERT_NE(copy.SeqResults[1], nullptr);
    EXPECT_STREQ(copy.SeqResults[1]->BaseSequence, "AC");
    data.Destroy();
    EXPECT_EQ(data.SeqResults, nullptr);

    GENSTOREDATA empty;
    empty.SeqResults = Block<SEQRESULT*>(1);
    empty.SeqResultCount = 0;
    const GENSTOREDATA emptyCopy(empty);
    EXPECT_NE(emptyCopy.SeqResults, nullptr);
    empty.Destroy();
    EXPECT_EQ(empty.SeqResults, nullptr);
}

TEST(GenstoreDataTest, ACopyOwnsItsRawDataAndResults)
{
    auto source = std::make_unique<GENSTOREDATA>();
    Fill(*source, 2);
    GENSTOREDATA copy(*source);
    ASSERT_NE(copy.SeqResults, source->SeqResults);
    ASSERT_NE(copy.SeqResults[0], source->SeqResults[0]);

    source->RawData[0] = 0x00;
    source->SeqResults[0]->BaseSequence[0] = 'N';
    std::strcpy(source->SampleName, "B2");
    source->Destroy();
    source.reset();

    EXPECT_STREQ(copy.SampleName, "A1");
    ASSERT_EQ(copy.RawDataLength, 4);
    EXPECT_EQ(std::memcmp(copy.RawData, "\xFF\x00\xFE\x01", 4), 0);
    ASSERT_EQ(copy.SeqResultCount, 2);
    EXPECT_STREQ(copy.SeqResults[0]->BaseSequence, "ACGTN");
    EXPECT_STREQ(copy.SeqResults[1]->BaseSequence, "GGC");
    EXPECT_EQ(copy.SeqResults[1]->BaseLocations[2], 200);

    // Assigned over a bundle that holds blocks of its own, then the copy destroyed.
    GENSTOREDATA target;
    Fill(target, 1);
    target = copy;
    copy.Destroy();
    EXPECT_STREQ(target.SeqResults[1]->BaseSequence, "GGC");
    EXPECT_EQ(target.RawData[2], 0xFE);
}

} // namespace
