// The property grid: its layout, the cell-edit rules for names and widths, and its keys.
#include "dbase/storecore/widgets/PropertyGridCtrl.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ScriptedPrompter.h"
#include "platform/ui/tests/QtTestApplication.h"

namespace {

class PropertyGridCtrlTest : public testing::Test {
protected:
    void SetUp() override
    {
        platform::testing_support::TestApplication();
        grid.SetDlgCtrlId(4020);
        grid.resize(400, 300);
        grid.Init();
        grid.SetRowCount(3);
        for (int row = 1; row <= 3; ++row) {
            grid.SetCellValue(row, 1, "Name" + std::to_string(row));
            grid.SetCellValue(row, 2, "Value" + std::to_string(row));
        }
        grid.show();
    }

    // An edit of the cell as the delegate reports it: begun, then ended with the text.
    bool Edit(int row, int column, const std::string& text)
    {
        grid.OnStartEditing(row, column);
        const bool stored = grid.OnEndEditing(row, column, text);
        if (stored)
            grid.SetCellValue(row, column, text);
        QCoreApplication::processEvents();
        return stored;
    }

    CPropertyGridCtrl grid;
};

TEST_F(PropertyGridCtrlTest, InitLaysOutTwoPropertyColumnsUnderTheirHeaders)
{
    CPropertyGridCtrl fresh;
    fresh.Init();
    EXPECT_EQ(fresh.GetRowCount(), 100);
    EXPECT_EQ(fresh.columnCount(), 2);
    EXPECT_EQ(fresh.GetCellValue(0, 1), "PROPERTY");
    EXPECT_EQ(fresh.GetCellValue(0, 2), "VALUE");
    const int character = fresh.CharacterWidth();
    EXPECT_EQ(fresh.columnWidth(0), 22 * character);
    EXPECT_EQ(fresh.columnWidth(1), 23 * character);
    EXPECT_EQ(fresh.verticalHeader()->width(), 3 * character);
    EXPECT_EQ(fresh.rowHeight(0), fresh.rowHeight(99));
    EXPECT_GT(fresh.horizontalHeader()->height(), fresh.rowHeight(0));
    // Cells outside the grid read as empty and are not written.
    fresh.SetCellValue(101, 1, "x");
    EXPECT_EQ(fresh.GetCellValue(101, 1), "");
    EXPECT_EQ(fresh.GetCellValue(1, 3), "");
}

TEST_F(PropertyGridCtrlTest, ChangedTextsAreReportedAndEmptiedNamesRemovedOrRestored)
{
    QSignalSpy changes(&grid, &CPropertyGridCtrl::HeditorChange);
    EXPECT_TRUE(Edit(1, 2, "New value"));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.front().front().toUInt(), 4020u);
    // The same text again is no change.
    EXPECT_TRUE(Edit(1, 2, "New value"));
    EXPECT_EQ(changes.count(), 1);

    // A name emptied while its value is filled comes back, with a message.
    platform::ScriptedPrompter prompter;
    prompter.ExpectMessageBox("Property name cannot be empty.\nThe original name will be restored.",
                              MB_ICONERROR | MB_OK, IDOK);
    platform::ScopedPrompter scope(prompter);
    EXPECT_FALSE(Edit(2, 1, ""));
    EXPECT_EQ(grid.GetCellValue(2, 1), "Name2");
    EXPECT_EQ(grid.GetRowCount(), 3);

    // With the value empty too the row goes.
    grid.SetCellValue(3, 2, "");
    EXPECT_FALSE(Edit(3, 1, ""));
    EXPECT_EQ(grid.GetRowCount(), 2);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(prompter.Problems().empty());
}

TEST_F(PropertyGridCtrlTest, LongTextsWidenTheirColumnUntilNoCellIsTooLong)
{
    const int character = grid.CharacterWidth();
    Edit(1, 2, std::string(30, 'v'));
    EXPECT_EQ(grid.columnWidth(1), 30 * character + 10);
    Edit(2, 2, std::string(25, 'w'));
    EXPECT_EQ(grid.columnWidth(1), 25 * character + 10);
    // Shortening one cell keeps the width while another is still listed.
    Edit(1, 2, std::string(20, 'v'));
    EXPECT_EQ(grid.columnWidth(1), 25 * character + 10);
    EXPECT_EQ(grid.TooLongCells().size(), 1u);
    Edit(2, 2, "short");
    EXPECT_EQ(grid.columnWidth(1), 23 * character);
    EXPECT_TRUE(grid.TooLongCells().empty());
}

TEST_F(PropertyGridCtrlTest, TabAndEnterMoveThroughTheCellsAndWrap)
{
    grid.setFocus();
    grid.SetCurrentCell(1, 1);
    QTest::keyClick(&grid, Qt::Key_Tab);
    EXPECT_EQ(grid.GetCurrentCell(), std::make_pair(1, 2));
    QTest::keyClick(&grid, Qt::Key_Tab);
    EXPECT_EQ(grid.GetCurrentCell(), std::make_pair(2, 1));
    grid.SetCurrentCell(3, 2);
    QTest::keyClick(&grid, Qt::Key_Tab);
    EXPECT_EQ(grid.GetCurrentCell(), std::make_pair(1, 1));
    QTest::keyClick(&grid, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(grid.GetCurrentCell(), std::make_pair(3, 2));
    // Enter with the "down" action moves as Tab does; with another action it goes down a row.
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(grid.GetCurrentCell(), std::make_pair(1, 1));
    grid.SetEnterKeyAction(CPropertyGridCtrl::EnterActionRight);
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(grid.GetCurrentCell(), std::make_pair(2, 1));
}

TEST_F(PropertyGridCtrlTest, DeleteAsksBeforeClearingTheSelectedCells)
{
    platform::ScriptedPrompter prompter;
    const std::string question = "You are about to clear the contents of the selected cells.\nDo you want to continue?";
    prompter.ExpectMessageBox(question, MB_ICONERROR | MB_YESNO, IDNO);
    prompter.ExpectMessageBox(question, MB_ICONERROR | MB_YESNO, IDYES);
    platform::ScopedPrompter scope(prompter);
    QSignalSpy changes(&grid, &CPropertyGridCtrl::HeditorChange);
    grid.setFocus();
    grid.SelectRow(2);
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_EQ(grid.GetCellValue(2, 2), "Value2");
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_EQ(grid.GetCellValue(2, 1), "");
    EXPECT_EQ(grid.GetCellValue(2, 2), "");
    EXPECT_EQ(grid.GetCellValue(1, 2), "Value1");
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(prompter.Problems().empty());
}

TEST_F(PropertyGridCtrlTest, TheOpenEditorsTextIsTheCellsValue)
{
    grid.SetCurrentCell(1, 2);
    grid.editItem(grid.item(0, 1));
    auto* editor = grid.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(" ");
    EXPECT_EQ(grid.GetCellValue(1, 2), "");
    editor->setText("typed");
    EXPECT_EQ(grid.GetCellValue(1, 2), "typed");
    EXPECT_EQ(grid.GetCellValue(2, 2), "Value2");
}

TEST_F(PropertyGridCtrlTest, RowsMoveAsABlockAndPastesNeverAddColumns)
{
    grid.MoveRows(2, 3, -1);
    EXPECT_EQ(grid.GetCellValue(1, 1), "Name2");
    EXPECT_EQ(grid.GetCellValue(2, 1), "Name3");
    EXPECT_EQ(grid.GetCellValue(3, 1), "Name1");
    grid.MoveRows(1, 1, 1);
    EXPECT_EQ(grid.GetCellValue(1, 1), "Name3");
    EXPECT_EQ(grid.GetCellValue(2, 2), "Value2");
    grid.MoveRows(3, 3, 1); // nothing below the last row
    EXPECT_EQ(grid.GetCellValue(3, 1), "Name1");

    QApplication::clipboard()->setText("a\tb\tc\nd\te\n");
    grid.SetCurrentCell(2, 1);
    grid.Paste();
    EXPECT_EQ(grid.columnCount(), 2);
    EXPECT_EQ(grid.GetCellValue(2, 1), "a");
    EXPECT_EQ(grid.GetCellValue(2, 2), "b");
    EXPECT_EQ(grid.GetCellValue(3, 1), "d");
    EXPECT_EQ(grid.GetRowCount(), 3);
}

} // namespace
