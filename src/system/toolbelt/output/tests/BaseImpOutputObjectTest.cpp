#include "system/toolbelt/output/BaseImpOutputObject.h"

#include <gtest/gtest.h>

#include "system/toolbelt/objects/TComObject.h"
#include "system/toolbelt/objects/tests/StoredTestObject.h"
#include "system/toolbelt/output/OutputInfo.h"

namespace {

using toolbelt_test::CTestStored;
using toolbelt_test::StoredTally;

class CTestOutput : public CBaseImpOutputObject {
public:
    explicit CTestOutput(int* destroyed) : m_destroyed(destroyed) {}
    ~CTestOutput() override { ++*m_destroyed; }
    BOOL GetTextOutput(COutputInfo*, std::string& text) override
    {
        text.clear();
        return FALSE;
    }

private:
    int* m_destroyed;
};

// An owner with the given number of references.
CTestStored* MakeOwner(StoredTally& tally, int references)
{
    auto* owner = new TComObject<CTestStored>(&tally);
    owner->Init(nullptr);
    for (int i = 0; i < references; ++i) {
        owner->AddRef();
    }
    return owner;
}

TEST(BaseImpOutputObjectTest, UnboundObjectWithOnePendingReferenceDeletesItselfOnRelease)
{
    int destroyed = 0;
    auto* output = new TComObject<CTestOutput>(&destroyed);
    output->AddRef();
    EXPECT_EQ(output->Release(), 1u);
    EXPECT_EQ(destroyed, 1);

    destroyed = 0;
    auto* unused = new TComObject<CTestOutput>(&destroyed);
    unused->Release(); // pending count 0
    EXPECT_EQ(destroyed, 1);
}

TEST(BaseImpOutputObjectTest, LastOutputReferenceDeletesTheObjectAndGivesBackTheOwnerReference)
{
    StoredTally tally;
    CTestStored* owner = MakeOwner(tally, 2);
    int destroyed = 0;
    auto* output = new TComObject<CTestOutput>(&destroyed);
    output->Init(owner);
    output->AddRef();
    ASSERT_EQ(owner->GetRefCount(), 3);
    ASSERT_EQ(output->GetOutputRefs(), 1u);

    output->Release();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(owner->GetRefCount(), 2);
    owner->Release();
    owner->Release();
    EXPECT_EQ(tally.objectsDestroyed, 1);
}

TEST(BaseImpOutputObjectTest, ReleaseOnTheOwnersLastReferenceReleasesTheOwnerToo)
{
    StoredTally tally;
    CTestStored* owner = MakeOwner(tally, 1);
    int destroyed = 0;
    auto* output = new TComObject<CTestOutput>(&destroyed);
    output->Init(owner);
    output->Release();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(tally.objectsDestroyed, 1);
}

TEST(BaseImpOutputObjectTest, PendingReferencesMoveToTheOwnerOnBindingAndStayCounted)
{
    StoredTally tally;
    CTestStored* owner = MakeOwner(tally, 1);
    int destroyed = 0;
    auto* output = new TComObject<CTestOutput>(&destroyed);
    output->AddRef();
    output->AddRef();
    output->AddRef();
    EXPECT_EQ(output->GetPendingRefs(), 3);
    EXPECT_EQ(output->GetOutputRefs(), 3u);

    output->Init(owner);
    EXPECT_EQ(owner->GetRefCount(), 4);
    EXPECT_EQ(output->GetOutputRefs(), 3u);

    output->Release();
    output->Release();
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(owner->GetRefCount(), 2);
    output->Release(); // the last output reference: the object goes and gives back one more
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(owner->GetRefCount(), 1);
    owner->Release();
    EXPECT_EQ(tally.objectsDestroyed, 1);
}

TEST(BaseImpOutputObjectTest, IsAnOutputObject)
{
    int destroyed = 0;
    auto* output = new TComObject<CTestOutput>(&destroyed);
    COutputObject* asOutput = output;
    EXPECT_NE(asOutput->GetExportHandler(), nullptr);
    EXPECT_EQ(asOutput->GetOutputType(), -1);
    output->Release();
    EXPECT_EQ(destroyed, 1);
}

} // namespace
