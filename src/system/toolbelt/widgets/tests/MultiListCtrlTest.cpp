#include "system/toolbelt/widgets/MultiListCtrl.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "WidgetScreenshot.h"
#include "platform/ui/tests/QtTestApplication.h"
#include "system/toolbelt/widgets/MultiListColumnBox.h"
#include "system/toolbelt/widgets/MultiListScrollBar.h"

namespace {

using Texts = std::vector<std::string>;

class MultiListCtrlTest : public testing::Test {
protected:
    void SetUp() override
    {
        platform::testing_support::TestApplication();
        dialog.resize(440, 300);
        ASSERT_TRUE(list.Create(&dialog, QRect(10, 10, 400, 200), 1234));
        list.AddColumn("Dye").AddColumn("Name").AddColumn("Value").InitializeColumns();
        ok = new QPushButton("OK", &dialog);
        ok->setGeometry(330, 230, 80, 26);
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    CMultiListColumnBox* Column(int number) { return list.GetFirstColumn()->FindColumn(number); }

    void Fill(int rows)
    {
        for (int row = 0; row < rows; ++row) {
            const std::string number = std::to_string(row);
            list.AddRow({"dye " + number, "name " + number, "value " + number});
        }
    }

    Texts Row(int row)
    {
        Texts texts;
        list.GetRowData(row, texts);
        return texts;
    }

    QPoint CellCentre(int column, int row)
    {
        CMultiListColumnBox* box = Column(column);
        return box->visualItemRect(box->item(row)).center();
    }

    // A double click as the mouse makes it: press, release, double click, release.
    void DoubleClickCell(int column, int row)
    {
        QWidget* viewport = Column(column)->viewport();
        const QPoint at = CellCentre(column, row);
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at);
    }

    void ClickCell(int column, int row)
    {
        QTest::mouseClick(Column(column)->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(column, row));
    }

    // Drags the right divider of a header item by `by` pixels.
    void DragDivider(int item, int by)
    {
        QWidget* viewport = list.viewport();
        const QPoint start(list.sectionViewportPosition(item) + list.sectionSize(item) - 1, 10);
        const QPoint end = start + QPoint(by, 0);
        QMouseEvent press(QEvent::MouseButtonPress, start, viewport->mapToGlobal(start), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &press);
        for (int step = 1; step <= 4; ++step) {
            const QPoint at = start + QPoint(by * step / 4, 0);
            QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(viewport, &move);
        }
        QMouseEvent release(QEvent::MouseButtonRelease, end, viewport->mapToGlobal(end), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &release);
    }

    QDialog dialog;
    CMultiListCtrl list;
    QPushButton* ok = nullptr;
};

TEST_F(MultiListCtrlTest, ColumnsShareTheAreaUnderTheHeader)
{
    const QRect area = list.GetListArea();
    const int width = area.width() / 3;
    EXPECT_EQ(list.geometry(), QRect(10, 10, area.width(), CMultiListCtrl::HeaderHeight));
    EXPECT_EQ(area.top(), 10 + CMultiListCtrl::HeaderHeight - 1);
    for (int column = 1; column <= 3; ++column) {
        EXPECT_EQ(Column(column)->geometry(), QRect(10 + (column - 1) * width, area.top() + 1, width, area.height()));
    }
    const CMultiListScrollBar* bar = list.GetScrollBar();
    EXPECT_EQ(bar->geometry().right(), 409);
    EXPECT_EQ(bar->geometry().top(), 10);
    EXPECT_EQ(list.sectionSize(0) + list.sectionSize(1) + list.sectionSize(2), area.width() - 3);
    EXPECT_EQ(list.GetTableSize(), QSize(3, 0));
    ASSERT_TRUE(toolbelt_ui_testing::SaveScreenshot(dialog, "MultiListCtrl-Empty"));
}

TEST_F(MultiListCtrlTest, DraggingADividerResizesTheColumns)
{
    const QRect first = Column(1)->geometry();
    const QRect second = Column(2)->geometry();
    DragDivider(0, 40);
    // The column takes the item's new width; the next column's left edge follows.
    EXPECT_GT(Column(1)->geometry().width(), first.width() + 30);
    EXPECT_EQ(Column(1)->geometry().width(), list.sectionSize(0));
    EXPECT_EQ(Column(1)->geometry().x(), first.x());
    EXPECT_EQ(Column(2)->geometry().x(), first.x() + Column(1)->geometry().width());
    EXPECT_EQ(Column(2)->geometry().x() + Column(2)->geometry().width(), second.x() + second.width());

    // The last column cannot be dragged: its item snaps back to the column's width less 3.
    DragDivider(2, -30);
    EXPECT_EQ(list.sectionSize(2), Column(3)->geometry().width() - 3);
}

TEST_F(MultiListCtrlTest, RowsFillEveryColumn)
{
    list.AddRow({"a"}).AddRow({"b1", "b2", "b3", "b4"});
    EXPECT_EQ(Row(0), (Texts{"a", "", ""}));
    EXPECT_EQ(Row(1), (Texts{"b1", "b2", "b3"}));
    list.SetColumnData(2, {"x", "y", "z"});
    Texts column;
    EXPECT_EQ(list.GetColumnData(2, column), 2);
    EXPECT_EQ(column, (Texts{"x", "y"}));
    EXPECT_EQ(Column(2)->GetCount(), 3);
    list.RemoveAll();
    EXPECT_EQ(list.GetRowCount(), 0);
    EXPECT_EQ(Column(3)->GetCount(), 0);

    CMultiListCtrl bare;
    EXPECT_EQ(bare.GetRowCount(), 0);
    QWidget* windows[4] = {};
    EXPECT_EQ(bare.EnumWindows(windows, 4), 2u);
    EXPECT_EQ(list.EnumWindows(windows, 4), 5u);
    EXPECT_EQ(windows[0], &list);
    EXPECT_EQ(windows[1], list.GetScrollBar());
    EXPECT_EQ(windows[3], Column(2));
}

TEST_F(MultiListCtrlTest, ACellEditCommitsOnTabAndMovesToTheNextColumn)
{
    Fill(3);
    QSignalSpy changed(&list, &CMultiListCtrl::tableChanged);
    DoubleClickCell(2, 1);
    CMultiListCellEdit* editor = Column(2)->GetEditor();
    ASSERT_TRUE(editor->isVisible());
    EXPECT_TRUE(Column(2)->IsEditing());
    EXPECT_EQ(editor->text(), "name 1");
    EXPECT_EQ(editor->selectedText(), "name 1");
    // The editor covers the item, 3 pixels over each side.
    const QRect item = Column(2)->visualItemRect(Column(2)->item(1)).translated(Column(2)->viewport()->pos());
    EXPECT_EQ(editor->geometry(), item.adjusted(-3, -3, 3, 3));
    EXPECT_EQ(Column(1)->GetCurSel(), 1);

    QTest::keyClicks(editor, "Alizarin");
    ASSERT_TRUE(toolbelt_ui_testing::SaveScreenshot(dialog, "MultiListCtrl-Editing"));
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_FALSE(Column(2)->IsEditing());
    EXPECT_EQ(Row(1), (Texts{"dye 1", "Alizarin", "value 1"}));
    ASSERT_TRUE(Column(3)->IsEditing());
    EXPECT_EQ(QApplication::focusWidget(), Column(3)->GetEditor());
    EXPECT_EQ(Column(3)->GetEditor()->text(), "value 1");
    QTRY_COMPARE(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toUInt(), 0u);

    // Tab in the last column commits and leaves the table for the dialog's next control.
    // The cell's text starts selected; End keeps it and types after it.
    QTest::keyClick(Column(3)->GetEditor(), Qt::Key_End);
    QTest::keyClicks(Column(3)->GetEditor(), "9");
    QTest::keyClick(Column(3)->GetEditor(), Qt::Key_Tab);
    EXPECT_FALSE(Column(3)->IsEditing());
    EXPECT_EQ(Row(1), (Texts{"dye 1", "Alizarin", "value 19"}));
    EXPECT_EQ(QApplication::focusWidget(), ok);
    QTRY_COMPARE(changed.count(), 2);
}

TEST_F(MultiListCtrlTest, CommittingAnUnchangedTextReportsNothing)
{
    Fill(2);
    QSignalSpy changed(&list, &CMultiListCtrl::tableChanged);
    DoubleClickCell(1, 0);
    ASSERT_TRUE(Column(1)->IsEditing());
    // Clicking elsewhere takes the focus away and ends the edit.
    ok->setFocus();
    EXPECT_FALSE(Column(1)->IsEditing());
    EXPECT_FALSE(Column(1)->GetEditor()->isVisible());
    QTest::qWait(20);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(Row(0), (Texts{"dye 0", "name 0", "value 0"}));
}

TEST_F(MultiListCtrlTest, SelectingARowInOneColumnSelectsItEverywhere)
{
    Fill(4);
    ClickCell(3, 2);
    for (int column = 1; column <= 3; ++column) {
        EXPECT_EQ(Column(column)->GetCurSel(), 2) << column;
    }
    QTest::keyClick(Column(3), Qt::Key_Down);
    for (int column = 1; column <= 3; ++column) {
        EXPECT_EQ(Column(column)->GetCurSel(), 3) << column;
    }
}

TEST_F(MultiListCtrlTest, NewItemAppendsARowAndEditsItsFirstCell)
{
    Fill(2);
    QSignalSpy changed(&list, &CMultiListCtrl::tableChanged);
    ASSERT_TRUE(list.OnCommand(ID_NEW_ITEM));
    EXPECT_EQ(list.GetRowCount(), 3);
    EXPECT_EQ(Row(2), (Texts{"", "", ""}));
    ASSERT_TRUE(Column(1)->IsEditing());
    EXPECT_EQ(Column(2)->GetCurSel(), 2);
    QTest::keyClicks(Column(1)->GetEditor(), "dye new");
    QTest::keyClick(Column(1)->GetEditor(), Qt::Key_Tab);
    EXPECT_EQ(Row(2), (Texts{"dye new", "", ""}));
    QTRY_COMPARE(changed.count(), 2);
    EXPECT_EQ(changed.at(0).at(0).toUInt(), 1234u);
    EXPECT_FALSE(list.OnCommand(5000));
}

TEST_F(MultiListCtrlTest, DeletingKeepsTheIndexOrStepsBackFromTheEnd)
{
    struct Case {
        int selected;
        int remainingSelection;
        Texts firstColumn;
    } cases[] = {
        {4, 3, {"dye 0", "dye 1", "dye 2", "dye 3"}},
        {1, 1, {"dye 0", "dye 2", "dye 3", "dye 4"}},
        {0, 0, {"dye 1", "dye 2", "dye 3", "dye 4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        list.RemoveAll();
        Fill(5);
        ClickCell(2, c.selected);
        QSignalSpy changed(&list, &CMultiListCtrl::tableChanged);
        ASSERT_TRUE(list.OnCommand(ID_DELETE_ITEM));
        Texts column;
        list.GetColumnData(1, column);
        EXPECT_EQ(column, c.firstColumn);
        EXPECT_EQ(Column(3)->GetCount(), 4);
        for (int number = 1; number <= 3; ++number) {
            EXPECT_EQ(Column(number)->GetCurSel(), c.remainingSelection);
        }
        QTRY_COMPARE(changed.count(), 1);
    }
}

TEST_F(MultiListCtrlTest, MovingARowMovesItsTextsInEveryColumn)
{
    Fill(3);
    ClickCell(1, 1);
    ASSERT_TRUE(Column(1)->OnMoveUpSelectedItem());
    EXPECT_EQ(Row(0), (Texts{"dye 1", "name 1", "value 1"}));
    EXPECT_EQ(Row(1), (Texts{"dye 0", "name 0", "value 0"}));
    EXPECT_EQ(Column(3)->GetCurSel(), 0);
    // The first row cannot go up; the dialog is told all the same.
    EXPECT_FALSE(Column(1)->OnMoveUpSelectedItem());
    QSignalSpy changed(&list, &CMultiListCtrl::tableChanged);
    list.OnCommand(ID_MOVE_ITEM_UP);
    EXPECT_EQ(Row(0), (Texts{"dye 1", "name 1", "value 1"}));
    QTRY_COMPARE(changed.count(), 1);

    ClickCell(2, 2);
    EXPECT_FALSE(Column(1)->OnMoveDownSelectedItem());
    ClickCell(2, 0);
    ASSERT_TRUE(list.OnCommand(ID_MOVE_ITEM_DOWN));
    EXPECT_EQ(Row(1), (Texts{"dye 1", "name 1", "value 1"}));
    EXPECT_EQ(Row(0), (Texts{"dye 0", "name 0", "value 0"}));
    EXPECT_EQ(Column(2)->GetCurSel(), 1);
}

TEST_F(MultiListCtrlTest, TheSharedScrollBarScrollsEveryColumn)
{
    Fill(3);
    CMultiListScrollBar* bar = list.GetScrollBar();
    EXPECT_FALSE(bar->isEnabled());
    EXPECT_EQ(bar->State().maximum, 0);

    list.RemoveAll();
    Fill(40);
    ASSERT_TRUE(bar->isEnabled());
    const int line = Column(1)->GetItemHeight(0);
    EXPECT_EQ(bar->State().maximum, 40 * line);
    EXPECT_EQ(bar->State().page, Column(1)->GetClientHeight());

    // The arrow at the bottom of the bar scrolls one row.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar->width() / 2, bar->height() - 4));
    for (int column = 1; column <= 3; ++column) {
        EXPECT_EQ(Column(column)->GetTopIndex(), 1) << column;
    }
    EXPECT_EQ(bar->State().position, line);

    // The wheel over any column scrolls them all.
    const QPoint at = CellCentre(2, 2);
    QWheelEvent wheel(at, Column(2)->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Column(2)->viewport(), &wheel);
    const int top = Column(1)->GetTopIndex();
    EXPECT_GT(top, 1);
    EXPECT_EQ(Column(2)->GetTopIndex(), top);
    EXPECT_EQ(Column(3)->GetTopIndex(), top);
    ASSERT_TRUE(toolbelt_ui_testing::SaveScreenshot(dialog, "MultiListCtrl-Scrolled"));
}

} // namespace
