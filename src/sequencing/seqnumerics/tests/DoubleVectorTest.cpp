#include "sequencing/seqnumerics/DoubleVector.h"

#include <gtest/gtest.h>

#include <vector>

#include "sequencing/seqnumerics/tests/NumericsTestHelpers.h"

namespace {

using namespace numerics_test;

TEST(DoubleVectorTest, StorageStates) {
    DoubleVector none;
    EXPECT_EQ(none.GetData(), nullptr);
    none.Fill(1.0);
    none.ClampBelow(1.0);
    none.MaxWith(Of({5}));
    EXPECT_EQ(none.GetCount(), 0);

    DoubleVector cleared = Of({1, 2});
    cleared.Clear();
    EXPECT_EQ(cleared.GetCount(), 0);
    EXPECT_EQ(cleared.GetStoredLength(), 0);
    EXPECT_NE(cleared.GetData(), nullptr);
    EXPECT_EQ(cleared.GetCapacity(), 2);
    EXPECT_TRUE(cleared.OwnsData());

    DoubleVector shrunk = Of({1, 2, 3, 4, 5});
    shrunk.Resize(3, false);
    EXPECT_EQ(Values(shrunk), (std::vector<double>{1, 2, 3}));
    DoubleVector grown = Of({1, 2, 3, 4, 5});
    const double* before = grown.GetData();
    grown.Resize(8, true);
    EXPECT_NE(grown.GetData(), before);  // a new buffer: the values are not kept
    EXPECT_EQ(grown.GetCount(), 8);

    DoubleVector lengthened = Of({1, 2, 3, 4});
    lengthened.Resize(2, false);
    lengthened.SetLength(4);  // within capacity: the old values reappear
    EXPECT_EQ(Values(lengthened), (std::vector<double>{1, 2, 3, 4}));
    lengthened.SetLength(6);  // beyond capacity: the previous values are kept
    EXPECT_EQ(lengthened.GetAt(3), 4);
}

TEST(DoubleVectorTest, SetRangeCases) {
    struct Case {
        double start, stop, step;
        bool includeStop;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {0, 1, 0.25, true, {0, 0.25, 0.5, 0.75, 1}},
        {0, 1.1, 0.25, true, {0, 0.25, 0.5, 0.75, 1, 1.1}},
        {0, 1.1, 0.25, false, {0, 0.25, 0.5, 0.75, 1}},
        {0, 0.99998, 0.25, false, {0, 0.25, 0.5, 0.75, 1}},  // within 0.0001 of a step
        {0, 0.99995, 0.25, false, {0, 0.25, 0.5, 0.75}},
        {1, 0, 0.25, false, {}},
        {0, 1, 0, false, {}},
    };
    for (const Case& c : cases) {
        DoubleVector v;
        v.SetRange(c.start, c.stop, c.step, c.includeStop);
        EXPECT_EQ(Values(v), c.expected) << c.stop << " " << c.includeStop;
    }
}

TEST(DoubleVectorTest, FindAndSort) {
    const DoubleVector v = Of({3, 1, 2});
    EXPECT_EQ(v.FindValue(4, kCompareEqual), -1);
    EXPECT_EQ(v.FindValue(1, 5), -1);
    IntVector all;
    EXPECT_EQ(Values(v.FindAll(1, 5, all)), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Values(v.FindAll(1.5, kCompareAbove, all)), (std::vector<int>{0, 2}));

    struct Case {
        std::vector<double> values;
        bool ascending;
        std::vector<double> sorted;
        std::vector<int> permutation;
    };
    const Case cases[] = {
        {{3, 1, 2}, true, {1, 2, 3}, {1, 2, 0}},
        {{2, 1, 1}, true, {1, 1, 2}, {1, 2, 0}},
        {{1, 3, 2}, false, {3, 2, 1}, {1, 2, 0}},
    };
    for (const Case& c : cases) {
        DoubleVector s = Of(c.values);
        IntVector p, index;
        s.SortIndex(index, c.ascending);
        EXPECT_EQ(Values(index), c.permutation);
        s.Sort(c.ascending, &p);
        EXPECT_EQ(Values(s), c.sorted);
        EXPECT_EQ(Values(p), c.permutation);
    }
}

TEST(DoubleVectorTest, DivisionByZeroGivesZero) {
    DoubleVector a = Of({4, 6});
    a /= 0.0;
    EXPECT_EQ(Values(a), (std::vector<double>{0, 0}));
    DoubleVector b = Of({4, 6, 8});
    b /= Of({2, 0, 4});
    EXPECT_EQ(Values(b), (std::vector<double>{2, 0, 2}));
}

TEST(DoubleVectorTest, DotProductWithShift) {
    DoubleVector a, b;
    a.SetRamp(1, 1, 10);
    b.SetRamp(10, 1, 10);
    double expected = 0;
    for (int i = 1; i <= 9; ++i) expected += a.GetAt(i - 1) * b.GetAt(i);
    EXPECT_EQ(a.DotProduct(b, 0, 9, 1, 0, nullptr), expected);
    const double weights[] = {2, 2, 2, 2, 2, 2, 2, 2, 2};
    EXPECT_EQ(a.DotProduct(b, 0, 9, 1, 0, weights), 2 * expected);
}

TEST(DoubleVectorTest, CropCases) {
    DoubleVector v;
    v.SetRamp(0, 1, 10);
    v.Crop(2, 100);
    EXPECT_EQ(Values(v), (std::vector<double>{2, 3, 4, 5, 6, 7, 8, 9}));
    v.Crop(5, 2);
    EXPECT_EQ(v.GetCount(), 0);
}

TEST(DoubleVectorTest, ViewWritesThroughToTheSource) {
    DoubleVector source = Of({0.2, 0.7, 0.9});
    DoubleVectorView view = source.SelectWhere(0.5, kCompareAbove);
    EXPECT_EQ(Values(view), (std::vector<double>{0.7, 0.9}));
    view += 1.0;
    EXPECT_EQ(Values(source), (std::vector<double>{0.2, 1.7, 1.9}));
    view.Crop(1, 1);
    EXPECT_EQ(Values(view), (std::vector<double>{1.9}));
    EXPECT_EQ(Values(source), (std::vector<double>{1.9, 1.7, 1.9}));
}

TEST(DoubleVectorTest, InsertAndRemove) {
    DoubleVector v = Of({1, 3});
    v.InsertAt(1, 2);
    v.InsertAt(99, 4);
    EXPECT_EQ(Values(v), (std::vector<double>{1, 2, 3, 4}));
    v.RemoveAt(0);
    v.RemoveAt(7);
    EXPECT_EQ(Values(v), (std::vector<double>{2, 3, 4}));
}

TEST(IntVectorTest, IntegerCases) {
    EXPECT_EQ(Ints({1, 2}).Mean(), 1);
    EXPECT_EQ(Ints({-1, -2}).Mean(), -1);
    IntVector range;
    range.SetRange(0, 10, 3, true);
    EXPECT_EQ(Values(range), (std::vector<int>{0, 3, 6, 9, 10}));
    range.SetRange(0, 9, 3, true);
    EXPECT_EQ(Values(range), (std::vector<int>{0, 3, 6, 9}));
    range.FillRange(0, 10, 3, false);
    EXPECT_EQ(Values(range), (std::vector<int>{0, 3, 6, 9}));
    IntVector ramp = Ints({8, 8, 8, 8, 8, 8});
    ramp.FillRamp(0, 1, 4);
    EXPECT_EQ(Values(ramp), (std::vector<int>{0, 1, 2, 3}));

    IntVector sorted = Ints({1, 3, 2}), permutation;
    sorted.Sort(false, &permutation);
    EXPECT_EQ(Values(sorted), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(Values(permutation), (std::vector<int>{1, 2, 0}));

    IntVector zero = Ints({5, -7});
    zero.DivideScalarInPlace(0);
    EXPECT_EQ(Values(zero), (std::vector<int>{0, 0}));
    IntVector divided = Ints({7, 7});
    divided.DivideInPlace(Ints({2, 0}));
    EXPECT_EQ(Values(divided), (std::vector<int>{3, 0}));

    IntVector kept = Ints({5, 6, 7});
    kept.Resize(2, false);
    EXPECT_EQ(Values(kept), (std::vector<int>{5, 6}));
    // Sums wrap as 32-bit integers instead of overflowing.
    EXPECT_EQ(Ints({2147483647, 1}).Sum(0, 1), -2147483647 - 1);
}

TEST(IntVectorTest, CopiesShareOrOwnAsAsked) {
    IntVector source = Ints({1, 2, 3});
    source.CreateIndex(2, true, false);
    source.UseIndex(true);
    const IntVector shared(source, false, false);
    EXPECT_EQ(shared.GetData(), source.GetData());
    EXPECT_FALSE(shared.OwnsData());
    EXPECT_FALSE(shared.IsIndexUsed());
    EXPECT_EQ(shared.GetCount(), 3);
    const IntVector owned(source, true, true);
    EXPECT_NE(owned.GetData(), source.GetData());
    EXPECT_TRUE(owned.IsIndexUsed());
    EXPECT_EQ(owned.GetCount(), 2);
    IntVector filled = source;
    filled.Fill(7);  // all stored values, whatever the index
    EXPECT_EQ(filled.GetData()[2], 7);
}

TEST(IntVectorTest, ViewSubtractsThroughItsIndex) {
    IntVector source = Ints({10, 20, 30});
    IntVectorView view = source.Select(Ints({2, 0}));
    EXPECT_EQ(Values(view), (std::vector<int>{30, 10}));
    view.SubtractScalarInPlace(5);
    EXPECT_EQ(Values(source), (std::vector<int>{5, 20, 25}));
    // A view's selection composes with its own index.
    IntVectorView again = view.Select(Ints({1}));
    EXPECT_EQ(Values(again), (std::vector<int>{5}));
}

TEST(IndexVectorTest, IsItsOwnTypeWithTheSameOperations) {
    IndexVector v(0, 2, 4);
    static_assert(!std::is_convertible_v<IndexVector, IntVector>);
    EXPECT_EQ(v.Sum(0, 3), 12);
    EXPECT_EQ(v.FindValue(4, kCompareEqual), 2);
}

}  // namespace
