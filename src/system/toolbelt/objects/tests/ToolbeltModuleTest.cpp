#include "system/toolbelt/objects/ToolbeltModule.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "system/toolbelt/objects/tests/CountedObject.h"

namespace {

using toolbelt_test::CountedObject;
using toolbelt_test::Tally;

constexpr platform::Guid IID_Other = platform::Guid::FromLiteral("{5E1C0A11-0000-4000-8000-000000000001}");

void* const kUntouched = reinterpret_cast<void*>(std::uintptr_t{0x1234});

TEST(ToolbeltModuleTest, EveryLiveObjectHoldsTheModule)
{
    // Every test of the library gives its objects back, so none is alive here.
    ASSERT_EQ(CToolbeltModule::Instance().GetLockCount(), 0);
    EXPECT_EQ(toolbelt::DllCanUnloadNow(), S_OK);
    Tally tally;
    auto* first = new CountedObject(&tally);
    auto* second = new CountedObject(&tally);
    first->AddRef();
    second->AddRef();
    EXPECT_EQ(CToolbeltModule::Instance().GetLockCount(), 2);
    EXPECT_EQ(toolbelt::DllCanUnloadNow(), S_FALSE);
    first->Release();
    EXPECT_EQ(toolbelt::DllCanUnloadNow(), S_FALSE);
    second->Release();
    EXPECT_EQ(toolbelt::DllCanUnloadNow(), S_OK);
    EXPECT_EQ(tally.destroyed, 2);
}

TEST(ToolbeltModuleTest, LibraryOffersNoClasses)
{
    InitToolbeltDLL();
    EXPECT_EQ(toolbelt::DllGetClassObject(IID_Other, platform::IID_IUnknown, nullptr), E_POINTER);
    void* out = kUntouched;
    EXPECT_EQ(toolbelt::DllGetClassObject(IID_Other, platform::IID_IUnknown, &out), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(toolbelt::DllRegisterServer(), S_OK);
    EXPECT_EQ(toolbelt::DllUnregisterServer(), S_OK);
    EXPECT_EQ(CToolbeltModule::LibraryId.ToString(), "{AAFFD37B-644C-4F2C-9D65-BD16452CF24A}");
}

} // namespace
