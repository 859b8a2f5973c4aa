#include "system/toolbelt/tools/FindRuntimeClass.h"

#include <gtest/gtest.h>

#include "platform/base/ClassRegistry.h"

namespace {

class TestPaneControl : public platform::Object {};

TEST(FindRuntimeClassTest, FindsRegisteredClassByExactName)
{
    platform::ClassRegistration registration(platform::MakeRuntimeClass<TestPaneControl>("TestPaneControl"));
    ASSERT_TRUE(registration.Registered());

    const auto found = FindRuntimeClass("TestPaneControl");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name, "TestPaneControl");
    EXPECT_NE(found->CreateObject(), nullptr);

    EXPECT_EQ(FindRuntimeClass("testpanecontrol"), nullptr);
    EXPECT_EQ(FindRuntimeClass("TestPane"), nullptr);
    EXPECT_EQ(FindRuntimeClass(nullptr), nullptr);
}

TEST(FindRuntimeClassTest, UnregisteredClassIsNotFound)
{
    {
        platform::ClassRegistration registration(platform::MakeRuntimeClass<TestPaneControl>("TransientControl"));
        EXPECT_NE(FindRuntimeClass("TransientControl"), nullptr);
    }
    EXPECT_EQ(FindRuntimeClass("TransientControl"), nullptr);
}

} // namespace
