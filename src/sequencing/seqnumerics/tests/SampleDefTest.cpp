#include "sequencing/seqnumerics/SampleDef.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(SampleDefTest, DefaultsAndCopies) {
    const SAMPLE_DEF record;
    EXPECT_EQ(record.eSampleType, 2);
    EXPECT_EQ(record.eDataSource, 0);
    EXPECT_EQ(record.eSampleSequence, 3);
    EXPECT_EQ(record.injectionVial, WYNVIALLOCATION(0, 0, 2));
    EXPECT_EQ(record.bufferVial, WYNVIALLOCATION(0, 0, 1));
    EXPECT_EQ(record.purgeVial, WYNVIALLOCATION(0, 0, 1));
    EXPECT_EQ(record.InternalStdAmt, 1.0);
    EXPECT_EQ(record.ScaleFactor, 1.0);
    EXPECT_EQ(record.SampleAmount, 1.0);
    EXPECT_EQ(record.eSampleRepeatStatus, 2);
    EXPECT_STREQ(record.szOperatorName, "");
    EXPECT_EQ(record.runTime.GetYear(), 1980);
    EXPECT_EQ(record.runTime.GetMonth(), 12);
    EXPECT_EQ(record.runTime.GetDay(), 1);
    EXPECT_EQ(record.runTime.GetHour(), 0);

    SAMPLE_DEF changed;
    changed.nSampleNumber = 17;
    changed.bufferVial.SetNumberIndex(4);
    changed.SetOperatorName("Operator Nine");
    SAMPLE_DEF& self = changed;
    changed = self;
    EXPECT_EQ(changed.nSampleNumber, 17);
    const SAMPLE_DEF copy(changed);
    EXPECT_EQ(copy.bufferVial.NumberIndex(), 4);
    EXPECT_STREQ(copy.szOperatorName, "Operator Nine");
}

TEST(SampleDefTest, OperatorNameIsBoundedAndTerminated) {
    SAMPLE_DEF record;
    record.SetOperatorName(std::string(80, 'x').c_str());
    EXPECT_EQ(std::strlen(record.szOperatorName), 51u);
}

TEST(VialLocationTest, LayoutAndAccessors) {
    WYNVIALLOCATION location(11, 7, 3);
    unsigned char bytes[12];
    std::memcpy(bytes, &location, sizeof location);
    const unsigned char expected[12] = {11, 0, 0, 0, 7, 0, 0, 0, 3, 0, 0, 0};
    EXPECT_EQ(std::memcmp(bytes, expected, 12), 0);
    EXPECT_EQ(location.NumberIndex(), 11);
    EXPECT_EQ(location.LetterIndex(), 7);
    EXPECT_EQ(location.Format(), 3);
    EXPECT_EQ(WYNVIALLOCATION().Format(), 2);
}

}  // namespace
