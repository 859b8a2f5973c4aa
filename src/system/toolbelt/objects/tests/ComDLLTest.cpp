#include "system/toolbelt/objects/ComDLL.h"

#include <gtest/gtest.h>

namespace {

TEST(CComDLLTest, NullNameGivesNoName)
{
    EXPECT_EQ(CComDLL().GetName(), "NO NAME");
    EXPECT_EQ(CComDLL(nullptr).GetName(), "NO NAME");
    CComDLL module("Sample data");
    EXPECT_EQ(module.GetName(), "Sample data");
    EXPECT_EQ(module.InitInstance(), TRUE);
    EXPECT_EQ(module.ExitInstance(), 0);
    CComDLL copy = module;
    EXPECT_EQ(copy.GetName(), "Sample data");
}

} // namespace
