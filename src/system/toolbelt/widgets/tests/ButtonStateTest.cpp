#include "system/toolbelt/widgets/ButtonState.h"

#include <QPoint>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/tests/QtTestApplication.h"

namespace {

enum class Op { Move, Down, Up, Enable, SetCheck, Release, KillFocus };

struct Step {
    Op op;
    bool inside; // mouse operations: where the point lies
    int argument; // Enable and SetCheck
    int changed;  // the operation's answer
    BUTTONSTATE state;
    LONG code; // mouse operations
};

const QPoint In(10, 5);
const QPoint Out(60, 5);

std::string Name(Op op)
{
    static const char* const names[] = {"Move", "Down", "Up", "Enable", "SetCheck", "Release", "KillFocus"};
    return names[static_cast<int>(op)];
}

// Runs the steps on the state machine and checks each answer, state and code.
void RunSteps(CButtonState& machine, const std::vector<Step>& steps)
{
    int number = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("step " + std::to_string(++number) + " " + Name(step.op));
        LONG code = 99;
        int changed = 0;
        const QPoint point = step.inside ? In : Out;
        switch (step.op) {
        case Op::Move: changed = machine.OnMouseMove(point, code); break;
        case Op::Down: changed = machine.OnLeftButtonDown(point, code); break;
        case Op::Up: changed = machine.OnLeftButtonUp(point, code); break;
        case Op::Enable: changed = machine.Enable(step.argument); break;
        case Op::SetCheck: changed = machine.SetCheck(step.argument); break;
        case Op::Release: changed = machine.ReleaseButton(); break;
        case Op::KillFocus: changed = machine.KillFocus(); break;
        }
        EXPECT_EQ(changed != 0, step.changed != 0);
        EXPECT_EQ(machine.GetButtonState(), step.state);
        if (step.op == Op::Move || step.op == Op::Down || step.op == Op::Up) {
            EXPECT_EQ(code, step.code);
        }
    }
}

class ButtonStateTest : public testing::Test {
protected:
    void SetUp() override
    {
        platform::testing_support::TestApplication();
        button.resize(40, 20);
    }
    QWidget button;
};

constexpr auto N = BUTTONSTATE_NORMAL;
constexpr auto H = BUTTONSTATE_HOT;
constexpr auto P = BUTTONSTATE_PRESSED;
constexpr auto D = BUTTONSTATE_DISABLED;

TEST_F(ButtonStateTest, PopupButtonClicksInsideAndCancelsOutside)
{
    CPopupButtonState machine(&button);
    EXPECT_EQ(machine.GetArea(), QRect(0, 0, 40, 20));
    RunSteps(machine, {
                     {Op::Move, true, 0, TRUE, H, -1},
                     {Op::Down, true, 0, TRUE, P, -1},
                     {Op::Up, true, 0, TRUE, H, 0},
                     {Op::Down, true, 0, TRUE, P, -1},
                     {Op::Move, false, 0, TRUE, N, -1},
                     {Op::Up, false, 0, FALSE, N, -1},
                     {Op::Move, true, 0, TRUE, H, -1},
                     {Op::Move, false, 0, TRUE, N, -1},
                 });
}

TEST_F(ButtonStateTest, PopupButtonSettings)
{
    CPopupButtonState machine(&button);
    RunSteps(machine, {
                     {Op::SetCheck, false, 1, TRUE, P, 0},
                     {Op::SetCheck, false, 1, FALSE, P, 0},
                     {Op::SetCheck, false, 0, TRUE, N, 0},
                     {Op::Enable, false, 0, TRUE, D, 0},
                     {Op::SetCheck, false, 1, FALSE, D, 0},
                     {Op::Enable, false, 1, TRUE, H, 0},
                     {Op::Enable, false, 1, TRUE, N, 0},
                     {Op::KillFocus, false, 0, TRUE, N, 0},
                 });
    EXPECT_EQ(machine.GetCheck(), 1);
}

TEST_F(ButtonStateTest, PopupToggleButtonPushesAndReleases)
{
    CPopupPushbuttonState machine(&button);
    RunSteps(machine, {
                     {Op::Move, true, 0, TRUE, H, -1},
                     {Op::Down, true, 0, TRUE, P, -1},
                     {Op::Up, true, 0, TRUE, P, 2},
                     {Op::Move, false, 0, FALSE, P, -1}, // pushed stays pressed outside
                     {Op::Move, true, 0, FALSE, P, -1},
                     {Op::Down, true, 0, FALSE, P, -1},
                     {Op::Up, true, 0, TRUE, H, 3},
                     {Op::Move, false, 0, TRUE, N, -1},
                 });
    EXPECT_FALSE(machine.IsToggled());
}

TEST_F(ButtonStateTest, PopupToggleSetCheckKeepsTheToggle)
{
    CPopupPushbuttonState machine(&button);
    RunSteps(machine, {
                     {Op::Move, true, 0, TRUE, H, -1},
                     {Op::Down, true, 0, TRUE, P, -1},
                     {Op::Up, true, 0, TRUE, P, 2},
                     {Op::SetCheck, false, 0, TRUE, N, 0},
                 });
    EXPECT_TRUE(machine.IsToggled());
    RunSteps(machine, {{Op::Enable, false, 0, TRUE, D, 0}});
    EXPECT_FALSE(machine.IsToggled());
}

TEST_F(ButtonStateTest, CheckPushButtonStartsDisabledAndToggledByClicks)
{
    CPushbuttonState machine(&button);
    EXPECT_EQ(machine.GetButtonState(), D);
    RunSteps(machine, {
                     {Op::Down, true, 0, FALSE, D, -1},
                     {Op::Enable, false, 1, TRUE, H, 0},
                     {Op::Enable, false, 1, FALSE, H, 0},
                     {Op::Down, true, 0, TRUE, P, -1},
                     {Op::Up, true, 0, TRUE, P, 2},
                     {Op::Down, true, 0, FALSE, P, -1},
                     {Op::Up, true, 0, TRUE, H, 3},
                     {Op::Down, true, 0, TRUE, P, -1},
                     {Op::Move, false, 0, FALSE, P, -1},
                     {Op::Up, false, 0, FALSE, P, -1},
                     {Op::Enable, false, 0, TRUE, D, 0},
                 });
}

TEST_F(ButtonStateTest, CheckPushButtonTakesACheckSetDuringAPressAtTheRelease)
{
    CPushbuttonState machine(&button);
    RunSteps(machine, {
                     {Op::Enable, false, 1, TRUE, H, 0},
                     {Op::Down, true, 0, TRUE, P, -1},
                     {Op::SetCheck, false, 1, FALSE, P, 0}, // nothing changes on the screen
                     {Op::Up, true, 0, TRUE, H, 3},
                 });
    EXPECT_EQ(machine.GetCheck(), 0);
}

TEST_F(ButtonStateTest, CheckPushButtonSetCheck)
{
    CPushbuttonState machine(&button);
    RunSteps(machine, {
                     {Op::SetCheck, false, 1, FALSE, D, 0},
                     {Op::Enable, false, 1, TRUE, P, 0}, // enabled as checked
                     {Op::SetCheck, false, 0, TRUE, H, 0},
                     {Op::SetCheck, false, 0, FALSE, H, 0},
                     {Op::SetCheck, false, 1, TRUE, P, 0},
                 });
}

TEST_F(ButtonStateTest, LatchingButtonStaysPressedUntilReleased)
{
    CLatchButtonState machine(&button);
    RunSteps(machine, {
                     {Op::Move, true, 0, TRUE, H, -1},
                     {Op::Down, true, 0, TRUE, P, -1},
                     {Op::Up, true, 0, TRUE, P, 0},
                     {Op::Move, false, 0, FALSE, P, -1},
                     {Op::KillFocus, false, 0, FALSE, P, 0},
                     {Op::Release, false, 0, TRUE, N, 0},
                     {Op::Release, false, 0, FALSE, N, 0},
                 });
    EXPECT_FALSE(machine.IsLatched());

    // Released while the mouse is over it, it goes back to hot.
    RunSteps(machine, {
                     {Op::Move, true, 0, TRUE, H, -1},
                     {Op::Down, true, 0, TRUE, P, -1},
                     {Op::Up, true, 0, TRUE, P, 0},   // the release lets go of the capture
                     {Op::Move, true, 0, FALSE, P, -1}, // and the next move over it takes it again
                     {Op::Release, true, 0, TRUE, H, 0},
                 });
}

TEST_F(ButtonStateTest, LatchingButtonPressAbandonedOutside)
{
    CLatchButtonState machine(&button);
    RunSteps(machine, {
                     {Op::Move, true, 0, TRUE, H, -1},
                     {Op::Down, true, 0, TRUE, P, -1},
                     {Op::Move, false, 0, TRUE, N, -1},
                     {Op::Up, false, 0, FALSE, N, -1},
                     {Op::KillFocus, false, 0, TRUE, N, 0},
                     {Op::SetCheck, false, 1, TRUE, P, 0},
                     {Op::Enable, false, 0, TRUE, D, 0},
                     {Op::Enable, false, 1, TRUE, P, 0},
                 });
    EXPECT_FALSE(machine.IsLatched());
}

TEST_F(ButtonStateTest, CopiesTakeEverythingButTheCapture)
{
    CPopupButtonState machine(&button);
    LONG code = 0;
    machine.OnMouseMove(In, code);
    machine.OnLeftButtonDown(In, code);
    machine.SetCursorState(static_cast<CURSORSTATE>(7));
    ASSERT_TRUE(machine.HasCapture());
    CPopupButtonState copy(machine);
    EXPECT_EQ(copy.GetButtonState(), P);
    EXPECT_TRUE(copy.IsButtonDown());
    EXPECT_EQ(copy.GetCursorState(), 7);
    EXPECT_FALSE(copy.HasCapture());
}

} // namespace
