#include "system/toolbelt/widgets/IdleHook.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/tests/QtTestApplication.h"

namespace {

DWORD manualNow = 0;

DWORD ManualTicks()
{
    return manualNow;
}

class IdleHookTest : public testing::Test {
protected:
    void SetUp() override
    {
        platform::testing_support::TestApplication();
        previous_ = SetIdleTickSource(&ManualTicks);
        manualNow = 0;
    }
    void TearDown() override { SetIdleTickSource(previous_); }

    static void Count(void* data) { ++*static_cast<int*>(data); }

    // Moves the counter to `now` and lets the root tick once.
    static void TickAt(DWORD now)
    {
        manualNow = now;
        GetIdleHook().OnTimer(CIdleHookRoot::TimerId);
    }

private:
    IdleTickSource previous_ = nullptr;
};

TEST_F(IdleHookTest, AHookFiresAtTheFirstTickAfterMoreThanItsPeriod)
{
    int fired = 0;
    CIdleHook hook;
    hook.Enable(TRUE).SetTickFrequency(1000).SetCallback(&Count, &fired);

    // Right after the counter starts the period has "passed" already.
    TickAt(500);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(hook.GetLastTick(), 500u);

    struct Step {
        DWORD now;
        int firedAfter;
    } steps[] = {{1400, 1}, {1500, 1}, {1501, 2}, {2400, 2}, {2600, 3}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.now);
        TickAt(step.now);
        EXPECT_EQ(fired, step.firedAfter);
    }
}

TEST_F(IdleHookTest, PeriodZeroFiresOnEveryTickThatMovedTheCounter)
{
    int fired = 0;
    CIdleHook hook;
    hook.Enable(TRUE).SetTickFrequency(0).SetCallback(&Count, &fired);
    TickAt(100);
    TickAt(200);
    TickAt(200);
    EXPECT_EQ(fired, 2);
}

TEST_F(IdleHookTest, ADisabledHookIsDueWithoutCallingBack)
{
    int fired = 0;
    CIdleHook hook;
    hook.SetTickFrequency(100).SetCallback(&Count, &fired);
    manualNow = 1000;
    EXPECT_TRUE(hook.OnIdleTick());
    EXPECT_EQ(hook.GetLastTick(), 1000u);
    EXPECT_FALSE(hook.OnIdleTick());
    EXPECT_EQ(fired, 0);
}

TEST_F(IdleHookTest, AWrappedCounterRestartsThePeriod)
{
    CIdleHook hook;
    hook.SetTickFrequency(1000);
    manualNow = 0xFFFFFF00u;
    EXPECT_TRUE(hook.OnIdleTick());
    manualNow = 5000; // the counter wrapped
    EXPECT_FALSE(hook.OnIdleTick());
    EXPECT_EQ(hook.GetLastTick(), 5000u);
    manualNow = 6000;
    EXPECT_FALSE(hook.OnIdleTick());
    manualNow = 6001;
    EXPECT_TRUE(hook.OnIdleTick());
}

TEST_F(IdleHookTest, HooksLinkThemselvesOnceAndUnlinkWhenGone)
{
    CIdleHookRoot& root = GetIdleHook();
    const int before = root.GetHookCount();
    {
        CIdleHook hook;
        EXPECT_EQ(root.GetHookCount(), before + 1);
        root.LinkHook(hook);
        EXPECT_EQ(root.GetHookCount(), before + 1);
        int index = -1;
        EXPECT_TRUE(root.FindHook(&hook, index));
        EXPECT_EQ(index, before);

        hook.Enable(TRUE).SetTickFrequency(250);
        CIdleHook copy(hook);
        EXPECT_EQ(root.GetHookCount(), before + 2);
        EXPECT_TRUE(copy.IsEnabled());
        EXPECT_EQ(copy.GetTickFrequency(), 250u);
    }
    EXPECT_EQ(root.GetHookCount(), before);
}

TEST_F(IdleHookTest, EveryLinkedHookTicksInLinkOrderEvenWhenOneUnlinksAnother)
{
    std::vector<int> order;
    struct Recorder : CIdleHook {
        Recorder(std::vector<int>& order, int name) : order_(order), name_(name) {}
        BOOL OnIdleTick() override
        {
            order_.push_back(name_);
            if (victim != nullptr) {
                GetIdleHook().UnlinkHook(*victim);
                victim = nullptr;
            }
            return CIdleHook::OnIdleTick();
        }
        CIdleHook* victim = nullptr;
        std::vector<int>& order_;
        int name_;
    };
    Recorder first(order, 1);
    Recorder second(order, 2);
    Recorder third(order, 3);
    TickAt(10);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));

    order.clear();
    first.victim = &second;
    TickAt(20);
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

TEST_F(IdleHookTest, TheTimerRunsBetweenInitAndExit)
{
    CIdleHookRoot& root = GetIdleHook();
    ASSERT_FALSE(root.IsRunning());
    root.Init();
    root.Init();
    EXPECT_TRUE(root.IsRunning());
    root.Exit();
    EXPECT_FALSE(root.IsRunning());
    root.Exit();
    EXPECT_FALSE(root.IsRunning());
}

} // namespace
