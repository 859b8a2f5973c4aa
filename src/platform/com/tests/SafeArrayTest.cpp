#include "platform/com/SafeArray.h"

#include <gtest/gtest.h>

#include <climits>

namespace platform {
namespace {

SafeArray Make(VARTYPE type, LONG lowerBound, ULONG count)
{
    std::optional<SafeArray> array;
    EXPECT_EQ(SafeArray::Create(type, lowerBound, count, &array), S_OK);
    return *array;
}

TEST(SafeArrayTest, IndexesRunFromTheLowerBoundToTheUpperBound)
{
    SafeArray array = Make(VT_I4, 1, 3);
    EXPECT_EQ(array.LowerBound(), 1);
    EXPECT_EQ(array.UpperBound(), 3);
    for (LONG index = 1; index <= 3; ++index) {
        EXPECT_EQ(array.Put(index, Variant(static_cast<std::int32_t>(index * 10))), S_OK);
    }
    Variant value;
    for (LONG bad : {LONG{0}, LONG{4}, LONG{-1}, LONG{INT_MIN}, LONG{INT_MAX}}) {
        EXPECT_EQ(array.Get(bad, &value), DISP_E_BADINDEX) << bad;
        EXPECT_EQ(array.Put(bad, Variant(1)), DISP_E_BADINDEX) << bad;
    }
    ASSERT_EQ(array.Get(3, &value), S_OK);
    EXPECT_EQ(value.I4(), 30);

    SafeArray negative = Make(VT_BSTR, -5, 2);
    EXPECT_EQ(negative.UpperBound(), -4);
    EXPECT_EQ(negative.Get(-5, &value), S_OK);
    EXPECT_EQ(value.Type(), VT_BSTR); // elements start as the empty value of their type
    EXPECT_EQ(negative.Get(-3, &value), DISP_E_BADINDEX);

    SafeArray empty = Make(VT_R8, 0, 0);
    EXPECT_EQ(empty.UpperBound(), -1);
    EXPECT_EQ(empty.Get(0, &value), DISP_E_BADINDEX);
}

TEST(SafeArrayTest, PutConvertsToTheElementType)
{
    SafeArray array = Make(VT_I2, 0, 2);
    ASSERT_EQ(array.Put(0, Variant(std::string("2.5"))), S_OK);
    Variant value;
    array.Get(0, &value);
    EXPECT_EQ(value.Type(), VT_I2);
    EXPECT_EQ(value.I2(), 2);
    EXPECT_EQ(array.Put(1, Variant(40000)), DISP_E_OVERFLOW);
    EXPECT_EQ(array.Put(1, Variant(std::string("abc"))), DISP_E_TYPEMISMATCH);
    array.Get(1, &value);
    EXPECT_EQ(value.I2(), 0); // unchanged

    SafeArray variants = Make(VT_VARIANT, 0, 1);
    ASSERT_EQ(variants.Put(0, Variant(std::string("abc"))), S_OK);
    variants.Get(0, &value);
    EXPECT_EQ(value.Bstr(), "abc");
}

TEST(SafeArrayTest, RedimPreservesTheElementsThatRemain)
{
    SafeArray array = Make(VT_I4, 1, 3);
    for (LONG index = 1; index <= 3; ++index) {
        array.Put(index, Variant(static_cast<std::int32_t>(index)));
    }
    ASSERT_EQ(array.Redim(1, 5), S_OK);
    EXPECT_EQ(array.UpperBound(), 5);
    Variant value;
    array.Get(3, &value);
    EXPECT_EQ(value.I4(), 3);
    array.Get(5, &value);
    EXPECT_EQ(value.Type(), VT_I4);
    EXPECT_EQ(value.I4(), 0);
    ASSERT_EQ(array.Redim(1, 2), S_OK);
    EXPECT_EQ(array.Get(3, &value), DISP_E_BADINDEX);
    array.Get(2, &value);
    EXPECT_EQ(value.I4(), 2);
}

TEST(SafeArrayTest, RefusesTypesAndBoundsItCannotHold)
{
    std::optional<SafeArray> array;
    EXPECT_EQ(SafeArray::Create(VT_EMPTY, 0, 1, &array), E_INVALIDARG);
    EXPECT_EQ(SafeArray::Create(VT_NULL, 0, 1, &array), E_INVALIDARG);
    EXPECT_EQ(SafeArray::Create(VT_ARRAY | VT_I4, 0, 1, &array), E_INVALIDARG);
    EXPECT_EQ(SafeArray::Create(15, 0, 1, &array), E_INVALIDARG);
    EXPECT_EQ(SafeArray::Create(VT_I4, INT_MAX, 2, &array), E_INVALIDARG);
    EXPECT_FALSE(array.has_value());
    EXPECT_EQ(SafeArray::Create(VT_I4, 0, 1, nullptr), E_POINTER);
    SafeArray small = Make(VT_I4, INT_MAX, 1);
    EXPECT_EQ(small.UpperBound(), INT_MAX);
    EXPECT_EQ(small.Redim(INT_MAX, 2), E_INVALIDARG);
    EXPECT_EQ(small.Count(), 1u);
}

} // namespace
} // namespace platform

namespace {

TEST(SafeArrayDimensionsTest, ElementsOfATwoDimensionalArrayAreReachedByIndexLists)
{
    const platform::SafeArrayBound bounds[] = {{1, 2}, {0, 4}};
    std::optional<platform::SafeArray> array;
    ASSERT_EQ(platform::SafeArray::CreateWithBounds(platform::VT_R8, bounds, &array), S_OK);
    EXPECT_EQ(array->Dimensions(), 2u);
    EXPECT_EQ(array->Count(), 8u);
    platform::SafeArrayBound second;
    ASSERT_EQ(array->GetBound(2, &second), S_OK);
    EXPECT_EQ(second.lowerBound, 0);
    EXPECT_EQ(second.count, 4u);
    EXPECT_EQ(array->GetBound(3, &second), DISP_E_BADINDEX);
    for (LONG r = 1; r <= 2; ++r)
        for (LONG c = 0; c < 4; ++c) {
            const LONG index[] = {r, c};
            ASSERT_EQ(array->PutElement(index, platform::Variant(10.0 * r + c)), S_OK);
        }
    platform::Variant value;
    const LONG corner[] = {2, 3};
    ASSERT_EQ(array->GetElement(corner, &value), S_OK);
    EXPECT_EQ(value.R8(), 23.0);
    const LONG outside[] = {0, 3};
    EXPECT_EQ(array->GetElement(outside, &value), DISP_E_BADINDEX);
    const LONG tooFew[] = {1};
    EXPECT_EQ(array->GetElement(tooFew, &value), DISP_E_BADINDEX);
    // The one-index members serve one-dimensional arrays only.
    EXPECT_EQ(array->Get(1, &value), DISP_E_BADINDEX);
    EXPECT_EQ(array->Redim(0, 3), E_INVALIDARG);
}

TEST(SafeArrayDimensionsTest, AnArrayWithoutDimensionsHasNoBoundAndNoElement)
{
    std::optional<platform::SafeArray> array;
    ASSERT_EQ(platform::SafeArray::CreateWithBounds(platform::VT_R8, {}, &array), S_OK);
    EXPECT_EQ(array->Dimensions(), 0u);
    EXPECT_EQ(array->Count(), 0u);
    platform::SafeArrayBound bound;
    EXPECT_EQ(array->GetBound(1, &bound), DISP_E_BADINDEX);
}

} // namespace
