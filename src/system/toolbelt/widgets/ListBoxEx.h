#pragma once
// CListBoxEx: a list box of short texts that the user edits in place. An editor laid over the
// item (with an optional "..." browse button beside it) opens with F2, a double click or the New
// button of the strip above the list (ListBoxExBuddy.h); items are reordered by dragging them
// (an insertion mark shows where they go) or with Alt and the arrow keys, and Delete removes one.
// The dialog hears of changed texts (changed) and of clicks of the browse button (browseRequested);
// deletions, drags and moves are not reported.
#include <string>

#include <QListWidget>
#include <QPointer>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/widgets/InPlaceEdit.h"

class CListBoxEx : public QListWidget {
    Q_OBJECT
public:
    // The editor style bit that shows the browse button and narrows the editor.
    static constexpr DWORD BrowseStyle = 0x4000;
    // Item data of a placeholder item shown as "--- Last Item".
    static constexpr DWORD LastItemData = 0x45424558;

    explicit CListBoxEx(QWidget* parent = nullptr);
    ~CListBoxEx() override;

    void AllowEditing(BOOL allow) { m_bAllowEditing = allow; }
    void AllowDrag(BOOL allow) { m_bAllowDrag = allow; }
    // Starts editing item `index` (-1: the item last pressed or begun; beyond the last item: a
    // new empty item at the end). Nothing while an edit runs or when editing is not allowed.
    void BeginEditing(int index);
    // Edits a new empty item at the end.
    void EditNew();
    // Ends the edit: an emptied item goes; otherwise, unless cancelled, a changed text is kept and
    // reported.
    void EndEditing(BOOL cancel);
    // A new style re-makes editor and browse button.
    void SetEditStyle(DWORD style);
    DWORD GetEditStyle() const { return m_dwEditStyle; }
    // Puts text in the visible editor and gives it the focus (typically after a browse).
    void SetEditText(const std::string& text) const;
    // The editor; null when there is none.
    QWidget* GetEditHandle() const;
    CInPlaceButton* GetBrowseButton() const { return m_pBrowse; }
    int GetEditingIndex() const { return m_nEditIndex; }
    int GetInsertIndex() const { return m_nInsertIndex; }

    void SetItem(int index, const char* text, DWORD data);
    void SetItemText(int index, const char* text);
    void SwapItems(int first, int second);
    // Moves the item one up (down) and selects it there; returns index.
    int MoveItemUp(int index);
    int MoveItemDown(int index);

    // The list box forms the dialogs use.
    int AddString(const std::string& text, DWORD data = 0);
    int GetCount() const { return count(); }
    int GetCurSel() const { return currentRow(); }
    void SetCurSel(int index);
    std::string GetText(int index) const;
    DWORD GetItemData(int index) const;
    void SetItemData(int index, DWORD data);
    void DeleteString(int index);

signals:
    // An accepted edit changed the text of item `index`.
    void changed(int index);
    // The browse button was clicked while item `index` was being edited.
    void browseRequested(int index);

protected:
    // Asked before an edit starts from the keyboard or a double click; FALSE refuses.
    virtual BOOL OnBeginEditing(int index);
    // Asked when an edit ends; FALSE turns an accepted edit into a cancelled one.
    virtual BOOL OnEndEditing(int index, BOOL cancelled);
    // A hook for browse clicks; the list box itself never calls it.
    virtual void OnBrowseButton(int index);

    // The drag list's steps: begin (no mark before the pointer moves), the pointer moved,
    // the item was dropped, the drag was cancelled.
    virtual BOOL BeginDrag(const QPoint& point);
    virtual void Dragging(const QPoint& point);
    virtual void Dropped(int sourceIndex, const QPoint& point);
    virtual void CancelDrag(const QPoint& point);
    // Moves the insertion mark above item `index` (-1: none).
    virtual void DrawInsert(int index);

    // The in-place controls' reports; the answer lets the control hide itself.
    BOOL OnEndEditMessage(const InPlaceNotify& report);

    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void CreateEdit();
    void DeleteEdit();
    // The item under a point of the viewport; -1 for none.
    int ItemFromPoint(const QPoint& point) const;
    QRect ItemRectInBox(int index) const;
    bool DragsRefused() const;

    int m_nInsertIndex = -1;
    DWORD m_dwEditStyle = BrowseStyle;
    QPointer<CInPlaceEdit> m_pEdit;
    QRect m_rcEdit;
    QPointer<CInPlaceButton> m_pBrowse;
    QRect m_rcBrowse;
    int m_nCurIndex = -1;
    int m_nEditIndex = -1;
    BOOL m_bAllowEditing = TRUE;
    BOOL m_bAllowDrag = TRUE;
    // Drag in progress: the dragged item and where the press was.
    int m_nDragItem = -1;
    QPoint m_dragStart;
    bool m_bDragging = false;
};
