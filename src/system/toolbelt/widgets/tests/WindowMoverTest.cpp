#include "system/toolbelt/widgets/WindowMover.h"

#include <QFrame>
#include <QPushButton>

#include <gtest/gtest.h>

#include <vector>

#include "WidgetScreenshot.h"
#include "platform/ui/tests/QtTestApplication.h"
#include "system/toolbelt/widgets/DlgItem.h"

namespace {

// A form with two buttons at x 10 .. 30 and 50 .. 90 and a third one inside a panel.
class WindowMoverTest : public testing::Test {
protected:
    void SetUp() override
    {
        platform::testing_support::TestApplication();
        form.resize(300, 260);
        first = new QPushButton("A", &form);
        first->setGeometry(10, 20, 20, 30);
        SetDlgCtrlID(first, 201);
        second = new QPushButton("B", &form);
        second->setGeometry(50, 40, 40, 30);
        SetDlgCtrlID(second, 202);
        panel = new QFrame(&form);
        panel->setFrameShape(QFrame::Box);
        panel->setGeometry(100, 100, 150, 100);
        inner = new QPushButton("C", panel);
        inner->setGeometry(10, 10, 30, 20);
        SetDlgCtrlID(inner, 203);
    }

    QWidget form;
    QPushButton* first = nullptr;
    QPushButton* second = nullptr;
    QFrame* panel = nullptr;
    QPushButton* inner = nullptr;
};

TEST_F(WindowMoverTest, SingleWindowRules)
{
    struct Case {
        EV_OPT vertical;
        int vValue;
        EH_OPT horizontal;
        int hValue;
        QRect firstAfter;
        QRect secondAfter;
    } cases[] = {
        {EV_OFFSET, 40, EH_NONE, 0, QRect(10, 60, 20, 30), QRect(50, 80, 40, 30)},
        {EV_TOP, 5, EH_LEFT, 7, QRect(7, 5, 20, 30), QRect(7, 5, 40, 30)},
        {EV_BOTTOM, 200, EH_RIGHT, 250, QRect(230, 170, 20, 30), QRect(210, 170, 40, 30)},
        {EV_CENTER, 100, EH_CENTER, 100, QRect(90, 85, 20, 30), QRect(80, 85, 40, 30)},
        {EV_NONE, 9, EH_OFFSET, -5, QRect(5, 20, 20, 30), QRect(45, 40, 40, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vertical * 10 + c.horizontal);
        first->setGeometry(10, 20, 20, 30);
        second->setGeometry(50, 40, 40, 30);
        CWindowMover mover(&form);
        const UINT ids[] = {201, 202};
        mover.SetArray(ids, 2).SetVertical(c.vertical, c.vValue, FALSE).SetHorizontal(c.horizontal, c.hValue, FALSE);
        mover.DoMove();
        EXPECT_EQ(first->geometry(), c.firstAfter);
        EXPECT_EQ(second->geometry(), c.secondAfter);
    }
}

TEST_F(WindowMoverTest, ABlockKeepsItsInnerLayout)
{
    CWindowMover mover(&form);
    mover << 201u << 202u;
    mover.SetHorizontal(EH_CENTER, 100, TRUE).DoMove();
    // The union 10 .. 90 has its centre at 50: both move right by 50.
    EXPECT_EQ(first->geometry(), QRect(60, 20, 20, 30));
    EXPECT_EQ(second->geometry(), QRect(100, 40, 40, 30));

    mover.SetVertical(EV_BOTTOM, 100, TRUE).SetHorizontal(EH_NONE, 0, FALSE).DoMove();
    EXPECT_EQ(first->geometry(), QRect(60, 50, 20, 30));
    EXPECT_EQ(second->geometry(), QRect(100, 70, 40, 30));
}

TEST_F(WindowMoverTest, WindowsInsideOtherWindowsArePlacedInTheParentsCoordinates)
{
    CWindowMover mover(&form);
    mover << inner;
    mover.SetVertical(EV_TOP, 150, FALSE).SetHorizontal(EH_LEFT, 120, FALSE).DoMove();
    // The panel sits at (100, 100) of the form.
    EXPECT_EQ(inner->geometry(), QRect(20, 50, 30, 20));
}

TEST_F(WindowMoverTest, TheFirstDestroyedWindowEndsTheMove)
{
    auto* gone = new QPushButton("gone", &form);
    CWindowMover mover(&form);
    mover << first << second << gone << inner;
    delete gone;
    EXPECT_FALSE(mover.ValidateAll(FALSE));
    mover.SetVertical(EV_OFFSET, 10, FALSE).DoMove();
    EXPECT_EQ(first->y(), 30);
    EXPECT_EQ(second->y(), 50);
    EXPECT_EQ(inner->y(), 10);

    CWindowMover copy(mover);
    EXPECT_EQ(copy.GetParent(), &form);
    EXPECT_EQ(copy.GetCount(), 4u);
}

TEST_F(WindowMoverTest, Screenshot)
{
    CWindowMover mover(&form);
    mover << first << second;
    mover.SetVertical(EV_BOTTOM, 240, TRUE).SetHorizontal(EH_LEFT, 20, TRUE).DoMove();
    EXPECT_TRUE(toolbelt_ui_testing::SaveScreenshot(form, "WindowMover"));
}

} // namespace
