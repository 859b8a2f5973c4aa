#pragma once
// Controls that let the user pick database objects from an identifier list a program has loaded
// (CObSeqIDList): a list box, a report list view (name, time, and barcode and sample data where
// asked for), a combo box of object names with an optional "-(none)-" entry, and a tree built
// from the node levels the list keeps. The controls point at the caller's identifiers and never
// own them, so the caller keeps the list alive while a control shows it; the identifier to select
// is copied and kept by the list box, list view and tree.
#include <memory>
#include <string>
#include <vector>

#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QTreeWidget>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/objects/ObSeqIDList.h"

// Single or multiple selection, as the list box is set up (QAbstractItemView::SelectionMode).
class CObSeqIDListBox : public QListWidget {
    Q_OBJECT
public:
    explicit CObSeqIDListBox(QWidget* parent = nullptr);
    ~CObSeqIDListBox() override;

    // Fills the box with the display strings of the list's identifiers (null ones skipped) and
    // selects the first whose text begins with that of `select`, ignoring case (else the first).
    // FALSE, with the box empty, for a null list.
    BOOL DisplayList(CObSeqIDList* list, const CObSeqID* select);
    // The identifiers of the selection, in index order.
    int GetSelectedList(std::vector<CObSeqID*>& out) const;

private:
    std::unique_ptr<CObSeqID> m_pSelected;
};

// A report list view; the caller makes its columns (setHeaderLabels) before DisplayList.
class CObSeqIDListCtrl : public QTreeWidget {
    Q_OBJECT
public:
    explicit CObSeqIDListCtrl(BOOL barcodeColumn, QWidget* parent = nullptr);
    ~CObSeqIDListCtrl() override;

    // One row per identifier, in list order; a null identifier ends the rows and no row is
    // selected. Otherwise the row whose name equals that of `select` exactly is selected, or the
    // first. FALSE, with the view empty, for a null list.
    BOOL DisplayList(CObSeqIDList* list, const CObSeqID* select);
    // The identifiers of the selected rows, in row order.
    int GetSelectedList(std::vector<CObSeqID*>& out) const;
    BOOL GetSel(int row) const;
    // Selects the row (others keep their state); returns it, or -1 when out of range.
    int SetSel(int row);
    UINT GetSelectedCount() const;
    // Selects the first row of that object name (case counting), unless `keepOthers` alone, and
    // scrolls it into view; FALSE with nothing changed when no row has the name.
    BOOL SetSelectText(const std::string& name, BOOL keepOthers);

private:
    std::unique_ptr<CObSeqID> m_pSelected;
    BOOL m_bBarcodeColumn;
};

// Object names, optionally after "-(none)-". The dialog hears of a change of selection through
// a command notification with code 6 (ControlNotify.h) sent to the parent given to
// SubclassDlgItem.
class CObSeqIDComboBox : public QComboBox {
    Q_OBJECT
public:
    static constexpr const char* NoneEntry = "-(none)-";
    static constexpr int SelectionNotifyCode = 6;

    // `sorted`: names are kept in alphabetical order (ignoring case).
    explicit CObSeqIDComboBox(bool sorted = false, QWidget* parent = nullptr);

    // Takes the place of the parent's control `id` (its geometry) and reports to `parent`.
    BOOL SubclassDlgItem(UINT id, QWidget* parent);
    // Fills the box with the names of the list's identifiers (null ones skipped) and selects the
    // first entry that begins with `select`'s name, ignoring case. A null list leaves it empty.
    void DisplayList(const CObSeqID& select, CObSeqIDList* list, BOOL withNone);
    // Sets `id`'s name to the selected entry (empty for none or "-(none)-"); the selected index,
    // -1 for nothing.
    int GetSelectedID(CObSeqID& id) const;

private:
    void OnSelChange(int index);
    void AddName(const QString& name);

    UINT m_nID = 0;
    QPointer<QWidget> m_pParent;
    BOOL m_bWithNone = FALSE;
    bool m_bSorted;
    bool m_bFilling = false;
};

class CObSeqIDTreeCtrl : public QTreeWidget {
    Q_OBJECT
public:
    explicit CObSeqIDTreeCtrl(QWidget* parent = nullptr);
    ~CObSeqIDTreeCtrl() override;

    // Builds the tree from the list's node levels (ObSeqIDDisplay.h) and selects the last item
    // whose text equals that of `select` exactly, else the first root. FALSE, with the tree empty,
    // for a null list.
    BOOL DisplayList(CObSeqIDList* list, const CObSeqID* select);
    // The selected item's identifier (0 or 1 of them).
    int GetSelectedList(std::vector<CObSeqID*>& out) const;
    // The kept copy's display string; empty without one.
    const std::string& GetSelectedText() const { return m_strSelected; }

private:
    std::unique_ptr<CObSeqID> m_pSelected;
    std::string m_strSelected;
};
