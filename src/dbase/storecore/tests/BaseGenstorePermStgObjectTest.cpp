#include "dbase/storecore/BaseGenstorePermStgObject.h"

#include <gtest/gtest.h>

#include "TestMethodStorage.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ScriptedPrompter.h"

namespace {

using persisttest::CTestGenstoreStorage;
using persisttest::MethodPtr;
using persisttest::NewMethod;

TEST(BaseGenstorePermStgObjectTest, EveryObjectReportsTheOneGenstoreName)
{
    TComObject<CTestGenstoreStorage> first;
    TComObject<CTestGenstoreStorage> second;
    EXPECT_EQ(&first.GetDatabaseName(), &second.GetDatabaseName());
    EXPECT_EQ(first.GetDatabaseName(), "Genstore");
}

TEST(BaseGenstorePermStgObjectTest, AnswersThroughItsBusinessObject)
{
    MethodPtr method = NewMethod("Bound", 0, {});
    TComObject<CTestGenstoreStorage> storage;
    EXPECT_EQ(storage.GetBaseID(), nullptr);
    EXPECT_EQ(storage.IsObjectPresent(nullptr), 0);
    storage.Init(method.Get());
    EXPECT_EQ(storage.GetBaseIDPtr(), &method->m_id);
    method->SetModified(TRUE);
    method->SetLoaded(TRUE);
    EXPECT_EQ(storage.IsDirty(), 2u);
    EXPECT_EQ(storage.IsObjectLoaded(), 1);
    EXPECT_EQ(storage.GetImpObjectType(), 1);
    EXPECT_NE(dynamic_cast<CMethodID*>(storage.CreateNewBaseID(nullptr).get()), nullptr);

    platform::ScriptedPrompter prompter;
    prompter.ExpectMessageBox("Base Perm Stg DisplayProperties", MB_OK | MB_ICONWARNING, IDOK);
    platform::ScopedPrompter scope(prompter);
    storage.DisplayProperties();
    EXPECT_TRUE(prompter.Problems().empty());
}

} // namespace
