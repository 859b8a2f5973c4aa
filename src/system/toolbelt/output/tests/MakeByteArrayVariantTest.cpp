#include "system/toolbelt/output/MakeByteArrayVariant.h"

#include <gtest/gtest.h>

#include "platform/com/SafeArray.h"

namespace {

TEST(MakeByteArrayVariantTest, CopiesTheBlock)
{
    const unsigned char block[] = {0x00, 0x7F, 0x80, 0xFF};
    platform::Variant value;
    ASSERT_EQ(MakeByteArrayVariant(value, block, 4), S_OK);
    EXPECT_EQ(value.Type(), platform::VT_ARRAY | platform::VT_UI1);
    const platform::SafeArray* array = value.Array();
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->ElementType(), platform::VT_UI1);
    EXPECT_EQ(array->LowerBound(), 0);
    ASSERT_EQ(array->Count(), 4u);
    for (LONG i = 0; i < 4; ++i) {
        platform::Variant element;
        ASSERT_EQ(array->Get(i, &element), S_OK);
        EXPECT_EQ(element.UI1(), block[i]) << i;
    }

    ASSERT_EQ(MakeByteArrayVariant(value, nullptr, 0), S_OK);
    ASSERT_NE(value.Array(), nullptr);
    EXPECT_EQ(value.Array()->Count(), 0u);
}

TEST(MakeByteArrayVariantTest, BadArgumentsLeaveTheVariant)
{
    platform::Variant value(std::int32_t{5});
    EXPECT_EQ(MakeByteArrayVariant(value, "ab", -1), E_INVALIDARG);
    EXPECT_EQ(MakeByteArrayVariant(value, nullptr, 3), E_POINTER);
    EXPECT_EQ(value.Type(), platform::VT_I4);
}

} // namespace
