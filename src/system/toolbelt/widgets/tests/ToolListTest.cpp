#include "system/toolbelt/widgets/ToolList.h"

#include <QDialog>
#include <QFrame>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include "WidgetScreenshot.h"
#include "platform/ui/tests/QtTestApplication.h"
#include "system/toolbelt/widgets/DlgItem.h"
#include "system/toolbelt/widgets/MultiListColumnBox.h"
#include "system/toolbelt/widgets/MultiListScrollBar.h"

namespace {

constexpr UINT PlaceholderId = 1045;

class ToolListTest : public testing::Test {
protected:
    void SetUp() override
    {
        platform::testing_support::TestApplication();
        dialog.resize(380, 260);
        placeholder = new QFrame(&dialog);
        placeholder->setGeometry(10, 10, 360, 200);
        SetDlgCtrlID(placeholder, PlaceholderId);
        ASSERT_TRUE(list.Create(&dialog, PlaceholderId));
        list.AddColumn("Capillary").AddColumn("Sample").InitializeColumns();
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    QToolButton* Button(int index)
    {
        return qobject_cast<QToolButton*>(list.GetToolBar()->widgetForAction(list.GetToolBar()->actions()[index]));
    }

    QDialog dialog;
    QPointer<QFrame> placeholder;
    CToolList list;
};

TEST_F(ToolListTest, ReplacesThePlaceholderWithToolbarAndList)
{
    EXPECT_TRUE(placeholder.isNull());
    QToolBar* toolbar = list.GetToolBar();
    ASSERT_NE(toolbar, nullptr);
    // The toolbar sits in the top right corner of the placeholder's area shrunk by 3.
    EXPECT_EQ(toolbar->geometry().right(), 10 + 360 - 3 - 1);
    EXPECT_EQ(toolbar->geometry().top(), 10 + 3 + 1);
    // The list starts 2 pixels under the toolbar, 4 pixels inside the area.
    EXPECT_EQ(list.geometry().left(), 10 + 3 + 4);
    EXPECT_EQ(list.geometry().top(), toolbar->geometry().bottom() + 1 + 2);
    EXPECT_EQ(list.GetScrollBar()->geometry().right(), 10 + 360 - 3 - 4 - 1);
    EXPECT_EQ(GetDlgItem(&dialog, PlaceholderId), &list);
    EXPECT_FALSE(CToolList().Create(&dialog, 999));
    EXPECT_FALSE(CToolList().Create(nullptr, PlaceholderId));
}

TEST_F(ToolListTest, ButtonsCarryTheirToolTipsAndRunTheRowCommands)
{
    const char* const tips[] = {"New Item", "Delete Item", "Move Item Up", "Move Item Down"};
    for (int button = 0; button < 4; ++button) {
        EXPECT_EQ(Button(button)->toolTip(), tips[button]);
        std::string text;
        ASSERT_TRUE(list.OnToolTipNotify(ID_NEW_ITEM + static_cast<UINT>(button), text));
        EXPECT_EQ(text, tips[button]);
    }
    std::string none;
    EXPECT_FALSE(list.OnToolTipNotify(0, none));

    QSignalSpy changed(&list, &CMultiListCtrl::tableChanged);
    QTest::mouseClick(Button(0), Qt::LeftButton);
    ASSERT_TRUE(list.GetFirstColumn()->IsEditing());
    QTest::keyClicks(list.GetFirstColumn()->GetEditor(), "C1");
    QTest::keyClick(list.GetFirstColumn()->GetEditor(), Qt::Key_Tab);
    QTest::keyClicks(list.GetFirstColumn()->GetNext()->GetEditor(), "Ladder");
    QTest::mouseClick(Button(0), Qt::LeftButton);
    QTest::keyClicks(list.GetFirstColumn()->GetEditor(), "C2");
    ASSERT_TRUE(toolbelt_ui_testing::SaveScreenshot(dialog, "ToolList"));
    QTest::mouseClick(Button(2), Qt::LeftButton);
    std::vector<std::string> row;
    list.GetRowData(0, row);
    EXPECT_EQ(row, (std::vector<std::string>{"C2", ""}));
    list.GetRowData(1, row);
    EXPECT_EQ(row, (std::vector<std::string>{"C1", "Ladder"}));
    QTest::mouseClick(Button(1), Qt::LeftButton);
    EXPECT_EQ(list.GetRowCount(), 1);
    QTRY_VERIFY(changed.count() >= 4);
    for (const QList<QVariant>& report : changed) {
        EXPECT_TRUE(report.at(0).toUInt() == PlaceholderId || report.at(0).toUInt() == 0);
    }
}

TEST_F(ToolListTest, EnumWindowsCountsTheToolbarEvenWithoutRoomForIt)
{
    QWidget* windows[8] = {};
    EXPECT_EQ(list.EnumWindows(windows, 8), 5u);
    EXPECT_EQ(windows[4], list.GetToolBar());
    QWidget* few[2] = {};
    EXPECT_EQ(list.EnumWindows(few, 2), 5u);
    EXPECT_EQ(few[0], &list);
}

TEST_F(ToolListTest, EnablingFollowsTheButtonMask)
{
    list.Enable(FALSE, CToolList::DeleteButton | CToolList::MoveDownButton);
    EXPECT_TRUE(Button(0)->isEnabled());
    EXPECT_FALSE(Button(1)->isEnabled());
    EXPECT_TRUE(Button(2)->isEnabled());
    EXPECT_FALSE(Button(3)->isEnabled());
    EXPECT_FALSE(list.GetFirstColumn()->isEnabled());
    list.EnableToolButtons(TRUE, CToolList::AllButtons);
    EXPECT_TRUE(Button(3)->isEnabled());
    list.ShowToolList(FALSE);
    EXPECT_FALSE(list.GetToolBar()->isVisible());
    EXPECT_FALSE(list.GetFirstColumn()->isVisible());
}

} // namespace
