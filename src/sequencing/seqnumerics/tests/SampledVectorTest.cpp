#include "sequencing/seqnumerics/SampledVector.h"

#include <gtest/gtest.h>

#include <vector>

#include "sequencing/seqnumerics/tests/NumericsTestHelpers.h"

namespace {

using namespace numerics_test;

SampledVector Listed(std::vector<double> values, bool uniform) {
    DoubleVector v;
    v.Assign(values.data(), static_cast<int>(values.size()));
    return SampledVector(v, uniform);
}

TEST(SampledVectorTest, ConstructionAndRanges) {
    const SampledVector five(5);
    EXPECT_EQ(Values(five), (std::vector<double>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(five.IsUniform());
    EXPECT_EQ(five.GetFirstValue(), 0);
    EXPECT_EQ(five.GetLastValue(), 4);
    EXPECT_EQ(five.GetInterval(), 1.0);

    SampledVector range;
    range.SetUniformRange(0, 1, 0.25);
    EXPECT_EQ(Values(range), (std::vector<double>{0, 0.25, 0.5, 0.75, 1}));
    range.SetUniformRange(0, 0.99985, 0.25);  // the 0.001 tolerance reaches the next step
    EXPECT_EQ(Values(range), (std::vector<double>{0, 0.25, 0.5, 0.75, 1}));
    range.SetUniformRange(0, 1, 0);
    EXPECT_EQ(range.GetCount(), 0);
    EXPECT_EQ(range.GetInterval(), 1.0);

    EXPECT_EQ(Listed({0, 2, 5}, false).GetLastValue(), 5);
    const SampledVector copy(Listed({0, 2, 5}, false));
    EXPECT_EQ(copy.GetLastValue(), 5);
}

TEST(SampledVectorTest, PositionToSampleNumberRounding) {
    const SampledVector axis(10.0, 0.5, 8);  // 10, 10.5, 11, ...
    struct Case {
        double x;
        bool clamp;
        int below, above;
    };
    const Case cases[] = {
        {10.99996, false, 2, 2},  // within 1/10000 of a sample of a grid point
        {10.7, false, 1, 2},
        {9.9, false, 0, 0},   // -0.2 samples: the integer part is taken towards zero
        {9.0, false, -1, -2},
        {9.0, true, 0, 0},
        {99.0, true, 7, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(axis.IndexAtOrBelow(c.x, c.clamp), c.below) << c.x;
        EXPECT_EQ(axis.IndexAtOrAbove(c.x, c.clamp), c.above) << c.x;
    }
    const SampledVector listed = Listed({0, 2, 5}, false);
    EXPECT_EQ(listed.IndexAtOrBelow(4.9, false), 1);
    EXPECT_EQ(listed.IndexAtOrAbove(4.9, false), 2);
    EXPECT_EQ(listed.IndexAtOrBelow(-1, false), -1);
}

TEST(SampledVectorTest, ArithmeticKeepsTheCache) {
    SampledVector axis(3);
    axis += 2.0;
    EXPECT_EQ(Values(axis), (std::vector<double>{2, 3, 4}));
    EXPECT_EQ(axis.GetFirstValue(), 2);
    EXPECT_EQ(axis.GetLastValue(), 4);
    EXPECT_EQ(axis.GetInterval(), 1);
    axis *= 0.5;
    EXPECT_EQ(axis.GetInterval(), 0.5);
    const DoubleVector plain = axis + 1.0;  // a plain vector with the values changed
    EXPECT_EQ(Values(plain), (std::vector<double>{2, 2.5, 3}));
    axis /= 0.0;
    EXPECT_EQ(axis.GetInterval(), 1.0);
    EXPECT_EQ(axis.GetFirstValue(), 0.0);
}

TEST(SampledVectorTest, AppendingKeepsOrClearsUniformity) {
    SampledVector a(3);
    a.AppendSampled(SampledVector(3.0, 1.0, 2));
    EXPECT_TRUE(a.IsUniform());
    EXPECT_EQ(Values(a), (std::vector<double>{0, 1, 2, 3, 4}));
    SampledVector b(3);
    b.AppendSampled(SampledVector(3.5, 1.0, 2));
    EXPECT_FALSE(b.IsUniform());
    SampledVector c(3);
    const double more[] = {3};
    c.Append(more, 1);
    EXPECT_FALSE(c.IsUniform());
}

TEST(SampledVectorTest, PackRoundTripAndShortBlocks) {
    SampledVector v(10.0, 0.5, 5);
    EXPECT_EQ(v.PackedSize(), 80);
    int size = 0;
    void* block = v.PackNew(size);
    ASSERT_EQ(size, 80);
    SampledVector back;
    back.Unpack(block, static_cast<unsigned>(size));
    EXPECT_EQ(Values(back), Values(v));
    EXPECT_TRUE(back.IsUniform());
    EXPECT_EQ(back.GetFirstValue(), 10);
    EXPECT_EQ(back.GetLastValue(), 12);
    EXPECT_EQ(back.GetInterval(), 0.5);
    back.Unpack(block, 47);
    EXPECT_EQ(back.GetCount(), 0);
    delete[] static_cast<unsigned char*>(block);
}

TEST(SampledVectorTest, CropAndSampleByAbscissa) {
    SampledVector v(0.0, 0.5, 11);  // 0 .. 5
    SampledVector out;
    v.SampleRange(out, 1.0, 3.0, 2);
    EXPECT_EQ(Values(out), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(out.GetInterval(), 1.0);
    v.CropToAbscissae(0.9, 2.1);
    EXPECT_EQ(Values(v), (std::vector<double>{1, 1.5, 2}));
    EXPECT_EQ(v.GetFirstValue(), 1);
    EXPECT_EQ(v.GetLastValue(), 2);
}

}  // namespace
