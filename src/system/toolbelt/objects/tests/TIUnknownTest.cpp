#include "system/toolbelt/objects/TIUnknown.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/com/ComObject.h"
#include "system/toolbelt/objects/TComObject.h"
#include "system/toolbelt/objects/tests/CountedObject.h"

namespace {

using toolbelt_test::CCountedObject;
using toolbelt_test::CountedObject;
using toolbelt_test::Tally;

constexpr platform::Guid IID_Other = platform::Guid::FromLiteral("{5E1C0A11-0000-4000-8000-000000000001}");

void* const kUntouched = reinterpret_cast<void*>(std::uintptr_t{0x1234});

// --- the root's interface table ---

TEST(TIUnknownTest, IUnknownAnswersWithTheObjectAndOneReference)
{
    Tally tally;
    auto* object = new CountedObject(&tally);
    object->AddRef();
    void* out = nullptr;
    ASSERT_EQ(object->QueryInterface(platform::IID_IUnknown, &out), S_OK);
    EXPECT_EQ(out, static_cast<platform::IUnknown*>(object));
    EXPECT_EQ(out, object->GetUnknown());
    EXPECT_EQ(object->_GetRawUnknown(), object->GetUnknown());
    EXPECT_EQ(object->Count(), 2u);
    object->Release();
    object->Release();
    EXPECT_EQ(tally.destroyed, 1);
}

TEST(TIUnknownTest, OtherInterfacesAreRefusedWithANullAnswer)
{
    Tally tally;
    auto* object = new CountedObject(&tally);
    object->AddRef();
    for (const platform::Guid& iid : {platform::IID_IDispatch, IID_Other, platform::GUID_NULL}) {
        void* out = kUntouched;
        EXPECT_EQ(object->QueryInterface(iid, &out), E_NOINTERFACE) << iid.ToString();
        EXPECT_EQ(out, nullptr);
    }
    EXPECT_EQ(object->QueryInterface(platform::IID_IUnknown, nullptr), E_POINTER);
    EXPECT_EQ(object->Count(), 1u);
    object->Release();
    EXPECT_EQ(tally.destroyed, 1);
}

TEST(TIUnknownTest, RootTableHoldsOnePlainEntryAtOffsetZero)
{
    const InterfaceMapEntry* entries = TIUnknown::_GetEntries();
    ASSERT_NE(entries[0].iid, nullptr);
    EXPECT_EQ(*entries[0].iid, platform::IID_IUnknown);
    EXPECT_EQ(entries[0].data, 0u);
    EXPECT_EQ(entries[0].function, &TIUnknown::PlainEntry);
    EXPECT_EQ(entries[1].function, nullptr);
}

TEST(TIUnknownTest, DispatchOperationsDoNothing)
{
    Tally tally;
    CountedObject object(&tally);
    UINT count = 42;
    EXPECT_EQ(object.GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 42u);
    const std::vector<std::string> names = {"Name"};
    platform::DISPID id = 7;
    EXPECT_EQ(object.GetIDsOfNames(names, &id), S_OK);
    EXPECT_EQ(id, 7);
    platform::Variant result;
    EXPECT_EQ(object.Invoke(1, platform::DISPATCH_METHOD, {}, &result), S_OK);
    EXPECT_TRUE(result.IsEmpty());
}

// --- the table walk ---

struct WalkLog {
    std::vector<int> calls;
};
WalkLog* g_log = nullptr;

template <int Tag, HRESULT Result>
HRESULT Recorded(TIUnknown* /*object*/, const platform::Guid& /*iid*/, void** out, std::uintptr_t /*data*/)
{
    g_log->calls.push_back(Tag);
    if (Result == S_OK) {
        *out = kUntouched;
    }
    return Result;
}

struct WalkCase {
    const char* name;
    std::vector<InterfaceMapEntry> entries; // without the terminator
    HRESULT expected;
    std::vector<int> calls;
};

TEST(TIUnknownTest, TableWalkFollowsTheInterfaceMapRule)
{
    const std::vector<WalkCase> cases = {
        {"a matching entry answers", {{&IID_Other, 0, &Recorded<1, S_OK>}}, S_OK, {1}},
        {"an entry of another id is skipped",
         {{&platform::IID_IDispatch, 0, &Recorded<1, S_OK>}, {&IID_Other, 0, &Recorded<2, S_OK>}}, S_OK, {2}},
        {"a failing blind entry lets the walk go on",
         {{nullptr, 0, &Recorded<1, E_FAIL>}, {&IID_Other, 0, &Recorded<2, S_OK>}}, S_OK, {1, 2}},
        {"a failing entry of the id ends the walk",
         {{&IID_Other, 0, &Recorded<1, E_FAIL>}, {&IID_Other, 0, &Recorded<2, S_OK>}}, E_FAIL, {1}},
        {"S_FALSE is not an answer",
         {{&IID_Other, 0, &Recorded<1, S_FALSE>}, {nullptr, 0, &Recorded<2, S_OK>}}, S_OK, {1, 2}},
        {"the end of the table refuses", {{nullptr, 0, &Recorded<1, E_NOINTERFACE>}}, E_NOINTERFACE, {1}},
    };
    Tally tally;
    CountedObject object(&tally);
    for (const WalkCase& test : cases) {
        WalkLog log;
        g_log = &log;
        std::vector<InterfaceMapEntry> table = test.entries;
        table.push_back({nullptr, 0, nullptr});
        void* out = nullptr;
        EXPECT_EQ(TIUnknown::InternalQueryInterface(&object, table.data(), IID_Other, &out), test.expected)
            << test.name;
        EXPECT_EQ(log.calls, test.calls) << test.name;
        g_log = nullptr;
    }
    EXPECT_EQ(object.Count(), 0u);
}

// --- aggregated interfaces made on first demand ---

class IAggregate : public platform::IUnknown {
public:
    VAZ_INTERFACE(IAggregate, platform::IUnknown, "{5E1C0A11-0000-4000-8000-000000000002}")
};

constexpr platform::Guid IID_IAggregate = IAggregate::Iid();

class CAggregate : public platform::ComObject<IAggregate> {
public:
    explicit CAggregate(int* destroyed) : m_destroyed(destroyed) {}
    ~CAggregate() override { ++*m_destroyed; }

private:
    int* m_destroyed;
};

class CAggregating : public CCountedObject {
public:
    explicit CAggregating(Tally* tally) : CCountedObject(tally) {}
    ~CAggregating() override
    {
        if (m_aggregate != nullptr) {
            m_aggregate->Release();
        }
    }

    static HRESULT Create(TIUnknown* object, const platform::Guid& iid, void** out)
    {
        auto* self = static_cast<CAggregating*>(object);
        ++self->created;
        if (self->refuse) {
            return E_OUTOFMEMORY;
        }
        return platform::CreateComObject<CAggregate>(iid, out, &self->aggregatesDestroyed);
    }

    std::uintptr_t MemberOffset()
    {
        return static_cast<std::uintptr_t>(reinterpret_cast<char*>(&m_aggregate) -
                                           reinterpret_cast<char*>(static_cast<platform::IUnknown*>(this)));
    }

    platform::IUnknown* m_aggregate = nullptr;
    int created = 0;
    bool refuse = false;
    int aggregatesDestroyed = 0;
};

TEST(TIUnknownTest, CachedAggregateIsMadeOnceAndAsked)
{
    Tally tally;
    auto* object = new TComObject<CAggregating>(&tally);
    object->AddRef();
    const CachedInterfaceData data{object->MemberOffset(), &CAggregating::Create};
    const InterfaceMapEntry table[] = {
        {&platform::IID_IUnknown, 0, &TIUnknown::PlainEntry},
        {&IID_IAggregate, reinterpret_cast<std::uintptr_t>(&data), &TIUnknown::_Cache},
        {nullptr, 0, nullptr},
    };
    for (int round = 0; round < 2; ++round) {
        void* out = nullptr;
        ASSERT_EQ(TIUnknown::InternalQueryInterface(object, table, IAggregate::Iid(), &out), S_OK);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(out, static_cast<void*>(object->m_aggregate));
        static_cast<IAggregate*>(out)->Release();
    }
    EXPECT_EQ(object->created, 1);
    // The aggregate answers only for itself: the walk reports its refusal.
    void* out = kUntouched;
    const InterfaceMapEntry blindCache[] = {
        {nullptr, reinterpret_cast<std::uintptr_t>(&data), &TIUnknown::_Cache},
        {nullptr, 0, nullptr},
    };
    EXPECT_EQ(TIUnknown::InternalQueryInterface(object, blindCache, IID_Other, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    object->Release();
    EXPECT_EQ(tally.destroyed, 1);
    // CAggregating's counter went with it; the aggregate was released by its destructor.
}

TEST(TIUnknownTest, CachedAggregateCreatorFailureIsPassedOn)
{
    Tally tally;
    auto* object = new TComObject<CAggregating>(&tally);
    object->AddRef();
    object->refuse = true;
    const CachedInterfaceData data{object->MemberOffset(), &CAggregating::Create};
    const InterfaceMapEntry table[] = {
        {&platform::IID_IUnknown, 0, &TIUnknown::PlainEntry},
        {&IID_IAggregate, reinterpret_cast<std::uintptr_t>(&data), &TIUnknown::_Cache},
        {nullptr, 0, nullptr},
    };
    void* out = kUntouched;
    EXPECT_EQ(TIUnknown::InternalQueryInterface(object, table, IAggregate::Iid(), &out), E_OUTOFMEMORY);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(object->m_aggregate, nullptr);
    object->Release();
}

// --- the concrete wrapper ---

class CFinalReleaseWatcher : public CCountedObject {
public:
    CFinalReleaseWatcher(Tally* tally, LONG* referenceWordSeen) : CCountedObject(tally), m_seen(referenceWordSeen) {}
    void FinalRelease() { *m_seen = m_dwRef; }
    LONG ReferenceWord() const { return m_dwRef; }

private:
    LONG* m_seen;
};

TEST(TIUnknownTest, WrapperRunsFinalReleaseWithTheReferenceWordSet)
{
    Tally tally;
    LONG seen = -5;
    auto* object = new TComObject<CFinalReleaseWatcher>(&tally, &seen);
    EXPECT_EQ(object->ReferenceWord(), 0);
    object->AddRef();
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(tally.destroyed, 1);
}

} // namespace
