#include "platform/base/ClassRegistry.h"

#include <gtest/gtest.h>

#include <memory>

namespace platform {

namespace {

class CPaneView : public Object {
public:
    int viewType = -1;
};

class CDuderView : public CPaneView {};

TEST(ClassRegistry, FindsAClassByItsExactName)
{
    ClassRegistry registry;
    ASSERT_TRUE(registry.Register(MakeRuntimeClass<CDuderView>("CDuderView", 2)));
    const auto found = registry.FromName("CDuderView");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name, "CDuderView");
    EXPECT_EQ(found->schema, 2u);
    EXPECT_EQ(registry.FromName("cduderview"), nullptr);
    EXPECT_EQ(registry.FromName("CDuderView "), nullptr);
    EXPECT_EQ(registry.FromName("CPaneView"), nullptr);
}

TEST(ClassRegistry, CreatesNewObjectsOfTheRegisteredClass)
{
    ClassRegistry registry;
    registry.Register(MakeRuntimeClass<CDuderView>("CDuderView"));
    const auto runtimeClass = registry.FromName("CDuderView");
    ASSERT_NE(runtimeClass, nullptr);
    EXPECT_EQ(runtimeClass->schema, NoSchema);
    const std::unique_ptr<Object> first = runtimeClass->CreateObject();
    const std::unique_ptr<Object> second = runtimeClass->CreateObject();
    ASSERT_NE(dynamic_cast<CDuderView*>(first.get()), nullptr);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(dynamic_cast<CDuderView&>(*first).viewType, -1);
}

TEST(ClassRegistry, ClassWithoutFactoryIsFoundButNotCreated)
{
    ClassRegistry registry;
    registry.Register(RuntimeClass{"CAbstractPane", 1, {}});
    const auto runtimeClass = registry.FromName("CAbstractPane");
    ASSERT_NE(runtimeClass, nullptr);
    EXPECT_EQ(runtimeClass->CreateObject(), nullptr);
}

TEST(ClassRegistry, RefusesEmptyAndDuplicateNames)
{
    ClassRegistry registry;
    EXPECT_FALSE(registry.Register(MakeRuntimeClass<CPaneView>("")));
    EXPECT_TRUE(registry.Register(MakeRuntimeClass<CPaneView>("CPaneView", 1)));
    EXPECT_FALSE(registry.Register(MakeRuntimeClass<CDuderView>("CPaneView", 7)));
    EXPECT_EQ(registry.FromName("CPaneView")->schema, 1u);
}

TEST(ClassRegistry, UnregisteredClassIsGoneButHeldRecordsStayUsable)
{
    ClassRegistry registry;
    registry.Register(MakeRuntimeClass<CPaneView>("CPaneView"));
    const auto held = registry.FromName("CPaneView");
    EXPECT_TRUE(registry.Unregister("CPaneView"));
    EXPECT_FALSE(registry.Unregister("CPaneView"));
    EXPECT_EQ(registry.FromName("CPaneView"), nullptr);
    ASSERT_NE(held, nullptr);
    EXPECT_NE(dynamic_cast<CPaneView*>(held->CreateObject().get()), nullptr);
}

TEST(ClassRegistry, RegistrationLastsAsLongAsItsObject)
{
    {
        ClassRegistration registration(MakeRuntimeClass<CPaneView>("ClassRegistryTest.CPaneView"));
        EXPECT_TRUE(registration.Registered());
        {
            ClassRegistration duplicate(MakeRuntimeClass<CDuderView>("ClassRegistryTest.CPaneView"));
            EXPECT_FALSE(duplicate.Registered());
        }
        // The refused duplicate leaves the first registration in place.
        EXPECT_NE(ClassRegistry::Process().FromName("ClassRegistryTest.CPaneView"), nullptr);
    }
    EXPECT_EQ(ClassRegistry::Process().FromName("ClassRegistryTest.CPaneView"), nullptr);
}

} // namespace
} // namespace platform
