#pragma once
// The column list boxes of the multi-column list (MultiListCtrl.h): one plain list box per
// column, chained to the next column's box so that every row operation runs over all columns,
// and the in-place editor with which the user changes a cell. Row r of the table is item r of
// every column box.
#include <string>
#include <vector>

#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRect>

#include "platform/base/WinTypes.h"

class CMultiListColumnBox;
class CMultiListCtrl;

// The cell editor: a line edit laid over the selected item of its column. Tab goes to its column
// (the next column's cell, or the dialog's next control after the last column); losing the focus
// ends the edit.
class CMultiListCellEdit : public QLineEdit {
    Q_OBJECT
public:
    static constexpr UINT ControlId = 2024;

    explicit CMultiListCellEdit(CMultiListColumnBox* column);

protected:
    bool event(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    CMultiListColumnBox* m_pColumn;
};

class CMultiListColumnBox : public QListWidget {
    Q_OBJECT
public:
    // index: the column's position from 0; its column number is index + 1.
    explicit CMultiListColumnBox(int index);
    // Deletes the following boxes too, so deleting the first box deletes the chain.
    ~CMultiListColumnBox() override;

    // Places this box and the following ones side by side in `area` of `parent` and shows them.
    BOOL Create(QWidget* parent, const QRect& area);
    // Enables or disables this box, its editor and the following boxes.
    void Enable(BOOL enable);
    // Brings this box and the following ones to the top of their siblings.
    void SetParents();

    void SetOwner(CMultiListCtrl* owner, int headerItem);
    // Appends a box to the end of the chain (column number: the owner's column count + 1).
    CMultiListColumnBox* AddColumn();
    int GetColumnCount() const;
    // The box of a column number (from 1) in the chain from this box on; null for none.
    CMultiListColumnBox* FindColumn(int column);
    CMultiListColumnBox* GetNext() const { return m_pNext; }
    int GetColumnNumber() const { return m_nColumn; }
    int GetHeaderItem() const { return m_nHeaderItem; }
    CMultiListCellEdit* GetEditor() const { return m_pEdit; }
    bool IsEditing() const { return m_bEditing; }

    // --- Rows (row numbers from 0; `strings` in column order) ---
    void GetItemText(int row, int column, std::string& text);
    int GetColumnData(int column, std::vector<std::string>& strings);
    int GetRowData(int row, std::vector<std::string>& strings);
    void InsertRow(int row, const std::vector<std::string>& strings);
    // Appends to this box and the following ones; returns this box's new row.
    int AddStringAll(const std::string& text);
    void DeleteStringAll(int row);
    void SetTopIndexAll(int row);
    // Every box from this one on shows `topRow` first and selects `row` (-1: no row).
    void SetSelection(int row, int topRow);

    // The single-box forms of the list box the chain is made of.
    int GetCount() const { return count(); }
    int GetCurSel() const { return currentRow(); }
    int GetTopIndex();
    void SetTopIndex(int row);
    std::string GetText(int row) const;
    void InsertString(int row, const std::string& text);
    void DeleteString(int row);
    int GetItemHeight(int row);
    int GetClientHeight() const;

    // End of a header divider drag of `headerItem` to `width`; the box of that item handles it.
    void OnHeaderTrack(int headerItem, int width);

    // Row commands, called on the first column; each ends an open edit first.
    BOOL OnNewItem();
    BOOL OnDeleteSelectedItem();
    BOOL OnMoveUpSelectedItem();
    BOOL OnMoveDownSelectedItem();

    void BeginEdit();
    void EndEdit();
    CMultiListColumnBox* FindEditingColumn();
    // The owner shows the selection and top row of this box in every column.
    void OnSelChange();
    // Tab in this box's editor.
    void OnTabFromEdit();
    // This box's editor lost the focus.
    void OnEditorFocusLost();

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    // Selection changes made by the chain itself are not the user's.
    void SelectRow(int row);
    void UserChangedRow();
    void FocusNextDialogControl();
    void ReportChange();

    CMultiListCellEdit* m_pEdit = nullptr;
    QPointer<CMultiListColumnBox> m_pNext;
    bool m_bEditing = false;
    QPointer<QWidget> m_pParent;
    int m_nColumn;
    CMultiListCtrl* m_pOwner = nullptr;
    int m_nHeaderItem = -1;
    QRect m_rcArea;
    int m_nChanging = 0;
};
