#include "system/channelkit/widgets/EditListCtrl.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ScriptedPrompter.h"
#include "platform/ui/tests/QtTestApplication.h"
#include "system/toolbelt/widgets/tests/WidgetScreenshot.h"

namespace {

constexpr UINT EditId = 1001;
constexpr int SizeColumn = 0;
constexpr int PeakColumn = 1;

struct Notice {
    int column;
    int row;
    int code;
    bool operator==(const Notice&) const = default;
};

// The size-standard page of the parameter editor: fragment sizes from 1 to 30000, no duplicates,
// and a column of peak names that is not edited.
class SizeStandardPage : public QWidget {
public:
    SizeStandardPage()
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel("Size standard fragments:"));
        list = new CEditListCtrl(this);
        layout->addWidget(list);
        list->InsertColumn(SizeColumn, "Size (bp)", Qt::AlignRight, 90);
        list->InsertColumn(PeakColumn, "Peak", Qt::AlignLeft, 120);
        list->SetEditCtrlResourceID(EditId);
        list->SetColumnDataType(SizeColumn, 0);
        list->SetRange(SizeColumn, 1, 30000, 1);
        list->SetDisAllowDuplication(SizeColumn);
        list->DisableEmptyField(SizeColumn);
        list->DisableEditColumn(PeakColumn);
        const char* const sizes[][2] = {{"1000", "P1"}, {"50", "P2"}, {"250", "P3"}, {"75", "P4"}};
        for (const auto& row : sizes) {
            const int at = list->InsertItem(list->rowCount(), row[0]);
            list->SetItemText(at, PeakColumn, row[1]);
        }
        QObject::connect(list, &CEditListCtrl::EditNotify, list,
                         [this](int column, int row, int code) { notices.push_back({column, row, code}); });
        QObject::connect(list, &CEditListCtrl::InputError, list,
                         [this](int column, int row) { inputErrors.push_back({column, row, -1}); });
        resize(300, 220);
    }

    CEditListCtrl* list;
    std::vector<Notice> notices;
    std::vector<Notice> inputErrors;
};

class EditListCtrlTest : public testing::Test {
protected:
    void SetUp() override
    {
        platform::testing_support::TestApplication();
        CEditListCtrl::ResetLastClickedRow();
        page_ = std::make_unique<SizeStandardPage>();
        page_->show();
        page_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(page_.get()));
        // Taking the focus made the first row current; start with no row focused.
        List()->setCurrentCell(-1, -1);
    }

    CEditListCtrl* List() { return page_->list; }
    QPoint CellCenter(int row, int column) { return List()->visualRect(List()->model()->index(row, column)).center(); }
    void Click(int row, int column)
    {
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, CellCenter(row, column));
    }
    // Two clicks: the first gives the row the focus, the second opens the editor.
    CEditListCell* OpenEditor(int row, int column)
    {
        Click(row, column);
        Click(row, column);
        return List()->GetEditor();
    }
    void Type(CEditListCell* editor, const char* text, Qt::Key end)
    {
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, end);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<SizeStandardPage> page_;
};

TEST_F(EditListCtrlTest, TheSecondClickOnARowEditsTheCellAndEnterStoresIt)
{
    Click(1, SizeColumn);
    EXPECT_EQ(List()->GetEditor(), nullptr);
    EXPECT_EQ(List()->currentRow(), 1);

    Click(1, SizeColumn);
    CEditListCell* editor = List()->GetEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "50");
    EXPECT_EQ(editor->selectedText(), "50");
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_EQ(List()->GetEditRow(), 1);
    EXPECT_EQ(List()->GetEditColumn(), SizeColumn);
    EXPECT_TRUE(page_->notices.empty()); // posted
    QCoreApplication::processEvents();
    EXPECT_EQ(page_->notices, (std::vector<Notice>{{SizeColumn, 1, CEditListCtrl::EditStarted}}));

    Type(editor, "60", Qt::Key_Return);
    EXPECT_EQ(List()->GetItemText(1, SizeColumn), "60");
    EXPECT_EQ(List()->GetEditor(), nullptr);
    EXPECT_EQ(List()->GetEditRow(), -1);
    EXPECT_TRUE(List()->hasFocus());
    EXPECT_EQ(page_->notices.back(), (Notice{SizeColumn, 1, CEditListCtrl::EditEnded}));
    EXPECT_TRUE(page_->inputErrors.empty());
}

TEST_F(EditListCtrlTest, EscapeLeavesTheCellUnchanged)
{
    CEditListCell* editor = OpenEditor(2, SizeColumn);
    ASSERT_NE(editor, nullptr);
    Type(editor, "999", Qt::Key_Escape);
    EXPECT_EQ(List()->GetItemText(2, SizeColumn), "250");
    ASSERT_EQ(page_->notices.size(), 2u);
    EXPECT_EQ(page_->notices[1], (Notice{SizeColumn, 2, CEditListCtrl::EditEnded}));
    EXPECT_TRUE(page_->inputErrors.empty());
}

TEST_F(EditListCtrlTest, ARejectedValueIsReportedAfterTheEndOfTheEdit)
{
    CEditListCell* editor = OpenEditor(0, SizeColumn);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "0");
    EXPECT_TRUE(toolbelt_ui_testing::SaveScreenshot(*page_, "EditListCtrlEditing"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();

    EXPECT_EQ(List()->GetItemText(0, SizeColumn), "1000"); // the overwrite flag keeps the old text
    EXPECT_EQ(page_->notices.back(), (Notice{SizeColumn, 0, CEditListCtrl::EditEnded}));
    EXPECT_EQ(page_->inputErrors, (std::vector<Notice>{{SizeColumn, 0, -1}}));
    std::string error;
    List()->GetErrorMsg(error);
    EXPECT_EQ(error, "Input value 0 is under lower limit 1.");
}

TEST_F(EditListCtrlTest, WithoutTheOverwriteFlagTheRejectedTextIsWritten)
{
    List()->SetErrorValueOverwrite(FALSE);
    CEditListCell* editor = OpenEditor(0, SizeColumn);
    ASSERT_NE(editor, nullptr);
    Type(editor, "75", Qt::Key_Return); // a duplicate
    EXPECT_EQ(List()->GetItemText(0, SizeColumn), "75");
    EXPECT_EQ(page_->inputErrors.size(), 1u);
}

TEST_F(EditListCtrlTest, TheWarningBoxShowsTheErrorUnderTheTitle)
{
    List()->EnableWarningBox();
    List()->SetTitle("Size Standard");
    platform::ScriptedPrompter prompter;
    prompter.ExpectMessageBox("Duplicate values detected. Please check.", MB_OK | MB_ICONSTOP, IDOK);
    platform::ScopedPrompter scope(prompter);

    CEditListCell* editor = OpenEditor(3, SizeColumn);
    ASSERT_NE(editor, nullptr);
    Type(editor, "250", Qt::Key_Return);

    EXPECT_TRUE(prompter.Problems().empty());
    ASSERT_EQ(prompter.Shown().size(), 1u);
    EXPECT_EQ(prompter.Shown()[0].caption, "Size Standard");
    EXPECT_TRUE(page_->inputErrors.empty()); // the box replaces the owner's notice
    EXPECT_EQ(List()->GetItemText(3, SizeColumn), "75");
}

TEST_F(EditListCtrlTest, PaddingGoesBeforeAnAcceptedValue)
{
    List()->SetPaddingSpace(2, SizeColumn);
    CEditListCell* editor = OpenEditor(3, SizeColumn);
    ASSERT_NE(editor, nullptr);
    Type(editor, "   80", Qt::Key_Return);
    EXPECT_EQ(List()->GetItemText(3, SizeColumn), "  80");
}

TEST_F(EditListCtrlTest, AColumnThatIsNotEditedOnlySelects)
{
    Click(2, PeakColumn);
    Click(2, PeakColumn);
    EXPECT_EQ(List()->GetEditor(), nullptr);
    EXPECT_EQ(CEditListCtrl::LastClickedRow(), -1);
    EXPECT_EQ(List()->currentRow(), 2);
    QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, CellCenter(2, PeakColumn));
    EXPECT_EQ(List()->GetEditor(), nullptr);
}

TEST_F(EditListCtrlTest, InEntireRowModeTheFirstClickOnTheFocusedRowOnlyRecordsIt)
{
    List()->SetEntireRowSelectable(TRUE);
    Click(1, SizeColumn); // focuses the row
    Click(1, SizeColumn); // records it
    EXPECT_EQ(List()->GetEditor(), nullptr);
    EXPECT_EQ(CEditListCtrl::LastClickedRow(), 1);
    Click(1, SizeColumn);
    EXPECT_NE(List()->GetEditor(), nullptr);
}

TEST_F(EditListCtrlTest, ADoubleClickEditsAtOnce)
{
    QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, CellCenter(2, SizeColumn));
    ASSERT_NE(List()->GetEditor(), nullptr);
    EXPECT_EQ(List()->GetEditor()->Row(), 2);
}

TEST_F(EditListCtrlTest, WithoutTheEditLabelsStyleClicksOnlySelect)
{
    List()->SetEditLabels(false);
    Click(1, SizeColumn);
    Click(1, SizeColumn);
    EXPECT_EQ(List()->GetEditor(), nullptr);
}

TEST_F(EditListCtrlTest, AHeaderClickSortsAnEditedColumnByItsType)
{
    QHeaderView* header = List()->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(SizeColumn) + 10, header->height() / 2));
    const char* const sorted[][2] = {{"50", "P2"}, {"75", "P4"}, {"250", "P3"}, {"1000", "P1"}};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(List()->GetItemText(row, SizeColumn), sorted[row][0]) << row;
        EXPECT_EQ(List()->GetItemText(row, PeakColumn), sorted[row][1]) << row;
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(page_->notices, (std::vector<Notice>{{SizeColumn, 0, CEditListCtrl::ColumnSorted}}));

    // The peak column is not edited: its heading does nothing.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(PeakColumn) + 10, header->height() / 2));
    QCoreApplication::processEvents();
    EXPECT_EQ(page_->notices.size(), 1u);
    EXPECT_EQ(List()->GetItemText(0, SizeColumn), "50");
}

TEST_F(EditListCtrlTest, AHeaderClickDuringAnEditOnlyEndsIt)
{
    CEditListCell* editor = OpenEditor(0, SizeColumn);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "20");
    QHeaderView* header = List()->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(SizeColumn) + 10, header->height() / 2));
    QCoreApplication::processEvents();
    EXPECT_EQ(List()->GetEditor(), nullptr);
    EXPECT_EQ(List()->GetItemText(0, SizeColumn), "20");
    EXPECT_EQ(List()->GetItemText(1, SizeColumn), "50"); // not sorted
    EXPECT_EQ(page_->notices.back().code, CEditListCtrl::EditEnded);
}

TEST_F(EditListCtrlTest, AClickOnAnotherRowEndsTheEditAndSelectsThatRow)
{
    CEditListCell* editor = OpenEditor(0, SizeColumn);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "20");
    Click(2, SizeColumn);
    QCoreApplication::processEvents();
    EXPECT_EQ(List()->GetEditor(), nullptr);
    EXPECT_EQ(List()->GetItemText(0, SizeColumn), "20");
    EXPECT_EQ(List()->currentRow(), 2);
    EXPECT_TRUE(List()->hasFocus());
}

TEST_F(EditListCtrlTest, TheEditorCannotOpenWhereEditingIsImpossible)
{
    EXPECT_EQ(List()->EditSubLabel(9, SizeColumn), nullptr);
    EXPECT_EQ(List()->EditSubLabel(0, 5), nullptr);
    List()->setColumnWidth(PeakColumn, 4);
    EXPECT_EQ(List()->EditSubLabel(0, PeakColumn), nullptr);
    List()->SetEditCtrlResourceID(0);
    EXPECT_EQ(List()->EditSubLabel(0, SizeColumn), nullptr);
    EXPECT_EQ(List()->GetEditRow(), -1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(page_->notices.empty());
}

TEST_F(EditListCtrlTest, HitTestFindsTheCellUnderThePoint)
{
    int column = -9;
    EXPECT_EQ(List()->HitTestEx(CellCenter(3, PeakColumn), &column), 3);
    EXPECT_EQ(column, PeakColumn);
    EXPECT_EQ(List()->HitTestEx(QPoint(5, List()->viewport()->height() - 2), &column), -1);
    EXPECT_EQ(column, -1);
}

TEST_F(EditListCtrlTest, HeaderTipsTakeTheTextOrTheHeading)
{
    EXPECT_TRUE(List()->AddHeaderToolTip(SizeColumn, "Fragment length in base pairs"));
    EXPECT_EQ(List()->horizontalHeaderItem(SizeColumn)->toolTip(), "Fragment length in base pairs");
    EXPECT_TRUE(List()->AddHeaderToolTip(PeakColumn, nullptr));
    EXPECT_EQ(List()->horizontalHeaderItem(PeakColumn)->toolTip(), "Peak");
    EXPECT_FALSE(List()->AddHeaderToolTip(2, "no such column"));
}

} // namespace
