#include "system/toolbelt/tools/FpControl.h"

#include <gtest/gtest.h>

#include <cfenv>

namespace {

#if defined(__x86_64__) || defined(__i386__)

class FpControlTest : public testing::Test {
protected:
    void SetUp() override { std::fegetenv(&saved_); }
    void TearDown() override { std::fesetenv(&saved_); }

private:
    std::fenv_t saved_{};
};

TEST_F(FpControlTest, ResetGivesStandardWord)
{
    EXPECT_EQ(GetStdFpControl(), 0x9001Fu);
    SetFpControl(0x80000 | 0x1F); // 64-bit precision: not the standard word
    EXPECT_FALSE(IsStdFpControl());
    const UINT before = ResetFpControl();
    EXPECT_EQ(before & 0x30000, 0u);
    EXPECT_TRUE(IsStdFpControl());
    EXPECT_EQ(GetFpControl() & 0xF001F, 0x9001Fu);
}

TEST_F(FpControlTest, SettersChangeOnlyTheirMask)
{
    ResetFpControl();
    std::fesetround(FE_UPWARD);
    // Unmask zero divide; the rounding bits in the word are outside the settable mask.
    const UINT before = SetFpControl(0x9001F & ~0x08u);
    EXPECT_EQ(before & 0xF001F, 0x9001Fu);
    EXPECT_EQ(GetFpControl() & 0xF001F, 0x90017u);
    EXPECT_EQ(GetFpControl() & 0x300, 0x200u); // rounding untouched
    EXPECT_EQ(std::fegetround(), FE_UPWARD);
    EXPECT_FALSE(IsStdFpControl());

    // Only the bits under the given mask change: overflow gets unmasked, zero divide stays.
    SetFpControlMasked(0, 0x04);
    EXPECT_EQ(GetFpControl() & 0x1F, 0x13u);
    // Rounding cannot be set through the masked setter either.
    SetFpControlMasked(0x300 | 0x0C, 0x30C);
    EXPECT_EQ(GetFpControl() & 0x31F, 0x21Fu);
    ResetFpControl();
    EXPECT_TRUE(IsStdFpControl());
}

TEST_F(FpControlTest, PrecisionAndInfinityRoundTrip)
{
    ResetFpControl();
    SetFpControlMasked(0x20000 | 0x40000, 0x70000);
    EXPECT_EQ(GetFpControl() & 0x70000, 0x60000u);
    SetFpControlMasked(0, 0x70000);
    EXPECT_EQ(GetFpControl() & 0x70000, 0u);
}

#endif

} // namespace
