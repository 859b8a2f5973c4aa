#pragma once
// CPropertyGridCtrl: the two-column grid in which the pairs of a sample property set are edited
// (the property set editor and the plate editor's pages place it). It is a table view of the
// suite's grid layer with the grid's addressing kept: row 0 is the header row ("PROPERTY",
// "VALUE"), column 0 the row-header column, column 1 the property names and column 2 the values;
// property rows are 1 to GetRowCount().
//
// A cell edit that changed a text emits HeditorChange with the grid's control id (the change
// message of the original grid). A property name emptied by an edit removes its row when the
// value is empty too, and is put back otherwise. Columns grow to fit a text longer than their
// base width and return to it once no cell of the column is too long.
#include <QPointer>
#include <QTableWidget>

#include <string>
#include <utility>
#include <vector>

#include "platform/base/WinTypes.h"

class QLineEdit;

class CPropertyGridCtrl : public QTableWidget {
    Q_OBJECT

public:
    // The grid's Enter-key actions (what Enter does after an edit), as the grid numbers them.
    static constexpr int EnterActionNone = 0;
    static constexpr int EnterActionRight = 4;
    static constexpr int EnterActionDown = 3;

    explicit CPropertyGridCtrl(QWidget* parent = nullptr);

    // Two property columns under their headers, 100 empty rows, rows one and a half standard
    // heights (the header row twice), the base column widths.
    virtual void Init();

    // The cell's text; for the cell being edited, the editor's text (a single blank reads as
    // empty). Empty outside the grid.
    virtual std::string GetCellValue(int row, int column) const;
    // Sets the cell's text; header cells (row 0, column 1 or 2) set the header texts.
    virtual void SetCellValue(int row, int column, const std::string& text);

    int GetRowCount() const { return rowCount(); }
    // Keeps the rows below count; new rows are empty and styled as property rows.
    void SetRowCount(int count);
    int GetColCount() const { return 2; }
    // The current cell in grid addressing; (0, 0) when there is none.
    std::pair<int, int> GetCurrentCell() const;
    void SetCurrentCell(int row, int column);
    // The selected property rows (1-based, ascending, no duplicates).
    std::vector<int> GetSelectedRows() const;
    void SelectRow(int row);
    void RemoveRows(int first, int last);
    // Moves the block of rows first..last one row up (direction -1) or down (1).
    void MoveRows(int first, int last, int direction);

    // Column widths back to their base widths (3, 22 and 23 character widths).
    void ReSizeGrid();
    // Enlarges the window, keeping its top-left corner, by two frame widths and one pixel.
    void trimWindow();
    // Property row heights: one and a half standard heights.
    void ReSetRowHeight(int firstRow, int lastRow);
    // The character width of the grid's font, the unit of the base widths.
    int CharacterWidth() const;
    int BaseWidth(int column) const;

    // The grid's cell-edit rules; the item delegate calls them as editing begins and ends.
    void OnStartEditing(int row, int column);
    // Whether the edited text is stored: false when the rules put something else in its place.
    bool OnEndEditing(int row, int column, const std::string& text);
    // The cells listed as wider than their column's base width, in the order they became so.
    const std::vector<std::pair<int, int>>& TooLongCells() const { return m_tooLongCells; }

    int GetEnterKeyAction() const { return m_enterKeyAction; }
    void SetEnterKeyAction(int action) { m_enterKeyAction = action; }

    // Pastes tab- and line-separated text from the clipboard at the current cell; a paste fills
    // existing rows and never adds columns.
    void Paste();

    void SetDlgCtrlId(UINT id) { m_id = id; }
    UINT GetDlgCtrlId() const { return m_id; }

signals:
    void HeditorChange(UINT gridId);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class PropertyGridDelegate;

    // Moves the current cell to the next (forward) or previous cell, wrapping at the row ends and
    // at the grid's corners.
    void MoveTab(bool forward);
    void MoveDown();
    void AdjustColumnWidth(int row, int column, const std::string& text);
    void ClearSelectedCells();
    void StyleRow(int tableRow);

    std::vector<std::pair<int, int>> m_tooLongCells;
    std::string m_strOldText;
    bool m_bEditing = false;
    int m_enterKeyAction = EnterActionDown;
    UINT m_id = 0;
    QPointer<QLineEdit> m_editor;
};
