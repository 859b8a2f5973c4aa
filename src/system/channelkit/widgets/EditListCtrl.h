#pragma once
// A report list whose cells the user edits in place, each column with its own rules
// (EditListRules.h). Every start and end of an edit and every sort is told to the owner with
// EditNotify (message 10024 of the original), a rejected value with InputError (2035) and its
// text in GetErrorMsg, or, with the warning box enabled, in a message box of its own. Both
// arrive after the event that caused them, as posted messages did.
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>

#include <optional>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "system/channelkit/widgets/EditListRules.h"

class CEditListCtrl;

// The editor over one cell; it ends the edit when it loses the focus and then goes away.
class CEditListCell : public QLineEdit {
    Q_OBJECT

public:
    CEditListCell(CEditListCtrl* list, int row, int column, const QString& text);

    int Row() const { return row_; }
    int Column() const { return column_; }
    // The list is going away: losing the focus ends nothing any more.
    void Detach() { list_ = nullptr; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void WidenToText();

    QPointer<CEditListCtrl> list_;
    int row_;
    int column_;
    bool cancelled_ = false;
    bool ended_ = false;
};

class CEditListCtrl : public QTableWidget {
    Q_OBJECT

public:
    // Codes of EditNotify.
    static constexpr int EditStarted = 0;
    static constexpr int EditEnded = 1;
    static constexpr int ColumnSorted = 3;
    // Message numbers of the original.
    static constexpr UINT EditNotifyMessage = 10024;
    static constexpr UINT InputErrorMessage = 2035;

    explicit CEditListCtrl(QWidget* parent = nullptr);
    ~CEditListCtrl() override;

    // Settings. An edit control id of 0 forbids editing.
    void SetEditCtrlResourceID(UINT id) { editCtrlId_ = id; }
    void SetEntireRowSelectable(BOOL entireRow) { entireRow_ = entireRow; }
    void SetTitle(const char* title) { title_ = title != nullptr ? title : ""; }
    void EnableWarningBox() { warningBox_ = TRUE; }
    void SetErrorValueOverwrite(BOOL overwrite) { errorValueOverwrite_ = overwrite; }
    // The list's own edit-labels style: without it clicks only select.
    void SetEditLabels(bool on) { editLabels_ = on; }
    void SetRange(int column, double lower, double upper, int integerLimits);
    void DisableEditColumn(int column);
    void EnableEditColumn(int column);
    void SetPaddingSpace(int spaces, int column);
    void SetColumnDataType(int column, int type);
    void DisableEmptyField(int column);
    void EnableEmptyField(int column);
    void SetDisAllowDuplication(int column);
    // A tip over the column's heading, the heading itself for a null text. FALSE for a column
    // the header does not have, or a null text over a heading that cannot be read.
    BOOL AddHeaderToolTip(int column, const char* text);
    void GetErrorMsg(std::string& text) const { text = rules_.ErrorMsg(); }

    // Cells and columns as the owner fills them.
    int InsertColumn(int column, const char* heading, Qt::Alignment alignment, int width);
    int InsertItem(int row, const char* text);
    BOOL SetItemText(int row, int column, const char* text);
    std::string GetItemText(int row, int column) const;

    // Opens the editor over the cell; null when the row cannot be shown, editing is forbidden,
    // the column does not exist or is narrower than 5 pixels.
    CEditListCell* EditSubLabel(int row, int column);
    // The row and column of the cell under point (viewport coordinates); -1 for none.
    int HitTestEx(const QPoint& point, int* column) const;
    // Stores every row's sort key from the column's texts, replacing earlier keys.
    void LayoutColumnData(int column);
    void CleanupItemDataPointer(int column);
    static int SortColumn(const EditListRules::SortKey& first, const EditListRules::SortKey& second);

    // The cell being edited; -1 when none.
    int GetEditRow() const { return editRow_; }
    int GetEditColumn() const { return editColumn_; }
    CEditListCell* GetEditor() const { return editor_; }
    const EditListRules& Rules() const { return rules_; }
    // Shared by every list of the process, as in the original.
    static int LastClickedRow() { return lastClickedRow_; }
    static void ResetLastClickedRow() { lastClickedRow_ = -1; }

    // The editor ended: text is empty when the edit was cancelled.
    void OnEndLabelEdit(int row, int column, const std::optional<std::string>& text);

signals:
    void EditNotify(int column, int row, int code);
    void InputError(int column, int row);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void OnColumnClick(int column);
    void OnInputError();
    void SortRows();
    void SelectAndFocusRow(int row);
    void Post(int column, int row, int code);
    std::vector<std::string> ColumnTexts(int column) const;

    EditListRules rules_;
    BOOL errorValueOverwrite_ = TRUE;
    UINT editCtrlId_ = 0;
    BOOL entireRow_ = FALSE;
    int editColumn_ = -1;
    int editRow_ = -1;
    BOOL warningBox_ = FALSE;
    bool editLabels_ = true;
    std::string title_;
    QPointer<CEditListCell> editor_;
    std::vector<EditListRules::SortKey> sortKeys_;

    static int lastClickedRow_;
};
