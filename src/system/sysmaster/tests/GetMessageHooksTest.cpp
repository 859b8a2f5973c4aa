#include "system/sysmaster/GetMessageHooks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ipc/tests/TestChild.h"

namespace {

constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_TIMER = 0x0113;

// What the hooks of a test saw, in order, by name.
struct Trace {
    std::vector<std::string> calls;
};

struct HookData {
    Trace* trace;
    std::string name;
    UINT claims = 0;                // the message this hook claims
    CGetMessageHooks* list = nullptr;
    void* removeOnCall = nullptr;   // a handle the hook removes when called
    bool addOnCall = false;         // the hook adds `added` when called
    HookData* added = nullptr;
};

BOOL RecordingHook(MSG* message, void* userData)
{
    auto* data = static_cast<HookData*>(userData);
    data->trace->calls.push_back(data->name);
    if (data->removeOnCall != nullptr) {
        data->list->Remove(data->removeOnCall);
        data->removeOnCall = nullptr;
    }
    if (data->addOnCall) {
        data->addOnCall = false;
        data->list->Add(RecordingHook, data->added);
    }
    return message->message == data->claims ? TRUE : FALSE;
}

std::uintptr_t Value(void* handle)
{
    return reinterpret_cast<std::uintptr_t>(handle);
}

TEST(GetMessageHooksTest, HandlesAreUniqueAndFollowOneAnother)
{
    CGetMessageHooks first;
    CGetMessageHooks second;
    void* a = first.Add(nullptr, nullptr);
    void* b = second.Add(nullptr, nullptr);
    void* c = first.Add(nullptr, nullptr);
    EXPECT_GE(Value(a), CGetMessageHooks::FirstHandle);
    EXPECT_EQ(Value(b), Value(a) + 1);
    EXPECT_EQ(Value(c), Value(a) + 2);
}

// A process of its own: the tests before this one took handles already.
TEST(GetMessageHooksTest, TheFirstHandleOfAProcessIs4096)
{
    auto child = ipctest::SpawnTestChild("DISABLED_GetMessageHooksChild.TakesTheFirstHandles");
    ASSERT_TRUE(child);
    EXPECT_EQ(child->ExitCode(), ipctest::ChildPassed);
}

TEST(DISABLED_GetMessageHooksChild, TakesTheFirstHandles)
{
    CGetMessageHooks hooks;
    EXPECT_EQ(Value(hooks.Add(nullptr, nullptr)), 4096u);
    EXPECT_EQ(Value(hooks.Add(nullptr, nullptr)), 4097u);
    ipctest::FinishChild();
}

TEST(GetMessageHooksTest, TheFirstHookThatClaimsEndsTheWalk)
{
    Trace trace;
    CGetMessageHooks hooks;
    HookData keys{&trace, "keys", WM_KEYDOWN};
    HookData other{&trace, "other", 0};
    hooks.Add(RecordingHook, &keys);
    hooks.Add(nullptr, nullptr); // never claims
    hooks.Add(RecordingHook, &other);

    MSG key{0, WM_KEYDOWN, 0, 0, 0};
    EXPECT_TRUE(hooks.Offer(&key));
    EXPECT_THAT(trace.calls, testing::ElementsAre("keys"));

    trace.calls.clear();
    MSG timer{0, WM_TIMER, 0, 0, 0};
    EXPECT_FALSE(hooks.Offer(&timer));
    EXPECT_THAT(trace.calls, testing::ElementsAre("keys", "other"));
}

TEST(GetMessageHooksTest, RemovingTwiceChangesNothingTheSecondTime)
{
    Trace trace;
    CGetMessageHooks hooks;
    HookData a{&trace, "a"};
    HookData b{&trace, "b"};
    void* first = hooks.Add(RecordingHook, &a);
    hooks.Add(RecordingHook, &b);
    hooks.Remove(first);
    hooks.Remove(first);
    hooks.Remove(reinterpret_cast<void*>(std::uintptr_t{1}));
    EXPECT_EQ(hooks.GetCount(), 1u);
    MSG timer{0, WM_TIMER, 0, 0, 0};
    hooks.Offer(&timer);
    EXPECT_THAT(trace.calls, testing::ElementsAre("b"));
}

TEST(GetMessageHooksTest, HooksMayChangeTheListWhileTheyAreCalled)
{
    Trace trace;
    CGetMessageHooks hooks;
    HookData a{&trace, "a"};
    HookData self{&trace, "self"};
    HookData c{&trace, "c"};
    HookData d{&trace, "d"};
    HookData late{&trace, "late"};
    hooks.Add(RecordingHook, &a);
    void* selfHandle = hooks.Add(RecordingHook, &self);
    void* cHandle = hooks.Add(RecordingHook, &c);
    hooks.Add(RecordingHook, &d);
    self.list = &hooks;
    self.removeOnCall = selfHandle; // removes itself
    a.list = &hooks;
    a.addOnCall = true;             // adds "late" at the end
    a.added = &late;

    MSG timer{0, WM_TIMER, 0, 0, 0};
    hooks.Offer(&timer);
    EXPECT_THAT(trace.calls, testing::ElementsAre("a", "self", "c", "d", "late"));

    // A hook that removes the hook after it: that one is skipped, nothing is asked twice.
    trace.calls.clear();
    c.list = &hooks;
    c.removeOnCall = nullptr;
    a.list = &hooks;
    a.removeOnCall = cHandle;
    hooks.Offer(&timer);
    EXPECT_THAT(trace.calls, testing::ElementsAre("a", "d", "late"));
}

} // namespace
