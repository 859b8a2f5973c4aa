#pragma once
// CMultiListCtrl: a small table of texts with a header row, whose rows the user adds, deletes,
// reorders and edits in place. It is built from plain windows side by side in the dialog: the
// header (the control itself), one list box per column under it (MultiListColumnBox.h) and one
// shared vertical scroll bar at the right (MultiListScrollBar.h). Row commands come from the tool
// list's buttons (ToolList.h) or from a menu of the dialog; after each, and after an in-place edit
// that changed a text, the control reports the change to the dialog with tableChanged.
#include <string>
#include <vector>

#include <QHeaderView>
#include <QPointer>
#include <QRect>
#include <QSize>

#include "platform/base/WinTypes.h"

class CMultiListColumnBox;
class CMultiListScrollBar;
class QStandardItemModel;

// The row commands (the library's string table names them).
inline constexpr UINT ID_NEW_ITEM = 6024;
inline constexpr UINT ID_DELETE_ITEM = 6025;
inline constexpr UINT ID_MOVE_ITEM_UP = 6026;
inline constexpr UINT ID_MOVE_ITEM_DOWN = 6027;

class CMultiListCtrl : public QHeaderView {
    Q_OBJECT
public:
    static constexpr int HeaderHeight = 20;

    CMultiListCtrl();
    // Deletes the columns from the last to the first, then the scroll bar.
    ~CMultiListCtrl() override;

    // Makes the scroll bar along the right edge of `rect` and the header across its top, as
    // children of `parent`; the columns will fill the rest. FALSE for a null parent.
    virtual BOOL Create(QWidget* parent, const QRect& rect, UINT id);
    CMultiListCtrl& AddColumn(const char* title);
    // Makes the column boxes once all columns are added, and shares the header's width out.
    CMultiListCtrl& InitializeColumns();

    // Replaces the texts of column `column` (from 1).
    CMultiListCtrl& SetColumnData(int column, const std::vector<std::string>& texts);
    // Appends a row: column i takes texts[i - 1], or "" when there are fewer texts.
    CMultiListCtrl& AddRow(const std::vector<std::string>& texts);
    CMultiListCtrl& RemoveAll();

    // (columns, rows).
    QSize GetTableSize() const;
    int GetColumnCount() const { return m_nColumns; }
    int GetRowCount() const;
    // The union of the header's and the columns' rectangles, in screen coordinates.
    QRect GetRect() const;
    int GetColumnData(int column, std::vector<std::string>& texts) const;
    int GetRowData(int row, std::vector<std::string>& texts) const;

    CMultiListCtrl& Enable(BOOL enable);
    CMultiListCtrl& ShowMultiList(BOOL show);
    // Every column shows `topRow` first and selects `row`; the scroll bar follows.
    CMultiListCtrl& SetSelection(int row, int topRow);
    CMultiListCtrl& MakeTopControl();
    // Writes the header, the scroll bar and the columns (as room allows); returns the number of
    // windows of the control.
    UINT EnumWindows(QWidget** windows, UINT max) const;

    // Runs a row command (ID_NEW_ITEM .. ID_MOVE_ITEM_DOWN); false for another command.
    bool OnCommand(UINT command);

    UINT GetDlgCtrlID() const { return m_nId; }
    CMultiListColumnBox* GetFirstColumn() const;
    CMultiListScrollBar* GetScrollBar() const;
    QWidget* GetParentWindow() const { return m_pParent; }
    QRect GetListArea() const { return m_rcList; }

    // Posts tableChanged(id) to the dialog (it arrives after the current event).
    void PostTableChanged(UINT id);

signals:
    // The table changed (the original's message 3558): `id` is the header's identifier after a
    // row command, 0 after an in-place edit.
    void tableChanged(UINT id);

private:
    void OnSectionResized(int item, int oldWidth, int newWidth);
    void SetHeaderItemWidth(int item, int width);

    QPointer<CMultiListColumnBox> m_pFirst;
    QPointer<CMultiListScrollBar> m_pScrollBar;
    QPointer<QWidget> m_pParent;
    QRect m_rcList;
    int m_nColumns = 0;
    UINT m_nId = 0;
    QStandardItemModel* m_pTitles;
    bool m_bSettingWidth = false;

    friend class CMultiListColumnBox;
};
