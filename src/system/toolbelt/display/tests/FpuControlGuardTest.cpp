#include "system/toolbelt/display/FpuControlGuard.h"

#include <gtest/gtest.h>

#include <cfenv>

namespace {

#if defined(__x86_64__) || defined(__i386__)

// Restores the whole floating-point environment whatever a test does to it.
class FpuControlGuardTest : public testing::Test {
protected:
    void SetUp() override { std::fegetenv(&saved_); }
    void TearDown() override { std::fesetenv(&saved_); }

private:
    std::fenv_t saved_{};
};

TEST_F(FpuControlGuardTest, UnchangedControlChecksTrue)
{
    CFpuControlGuard guard("StartPrintDocument");
    EXPECT_TRUE(guard.Check("unchanged", TRUE));
    // Default control: every exception masked, nearest rounding, 64-bit x87 precision.
    EXPECT_EQ(guard.GetSavedControl() & 0x8031F, 0x8001Fu);
}

TEST_F(FpuControlGuardTest, ChangedExceptionMaskIsPutBack)
{
    CFpuControlGuard guard("EndPrintPage");
    feenableexcept(FE_OVERFLOW | FE_DIVBYZERO);
    EXPECT_EQ(CFpuControlGuard::ReadControl() & 0x1F, 0x1Fu & ~0x0Cu);
    EXPECT_FALSE(guard.Check("driver", FALSE));
    EXPECT_EQ(fegetexcept(), FE_OVERFLOW | FE_DIVBYZERO) << "no restore asked";
    EXPECT_FALSE(guard.Check("driver", TRUE));
    EXPECT_EQ(fegetexcept(), 0);
    EXPECT_TRUE(guard.Check("after", TRUE));
}

TEST_F(FpuControlGuardTest, RoundingModeIsNotRestored)
{
    {
        CFpuControlGuard guard("PreparePrintDocument");
        std::fesetround(FE_UPWARD);
        feenableexcept(FE_INVALID);
    } // the destructor restores
    EXPECT_EQ(fegetexcept(), 0);
    EXPECT_EQ(std::fegetround(), FE_UPWARD);
    EXPECT_EQ(CFpuControlGuard::ReadControl() & 0x300, 0x200u);
}

#endif

} // namespace
