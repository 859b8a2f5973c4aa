#pragma once
// CObjectSelectListCtrl: the report list view of the objects of one type that the selection,
// save-as and barcode dialogs place on their pages. It reads through the selection interface
// (CObjectSelectCtrl), sorts by a column's property (each sort turns the direction round, the
// first one sorts descending) and selects rows by name.
#include <string>
#include <vector>

#include "dbase/storecore/widgets/ObjectSelectCtrl.h"
#include "system/toolbelt/widgets/ObSeqIDControls.h"

class CObjectSelectListCtrl : public CObSeqIDListCtrl, public CObjectSelectCtrl {
    Q_OBJECT
public:
    // Sample rows show name, date-time, barcode and their sample data's name; the columns come
    // from SetListColumns.
    explicit CObjectSelectListCtrl(QWidget* parent = nullptr);
    ~CObjectSelectListCtrl() override;

    using CObjectSelectCtrl::DisplayList;
    using CObjectSelectCtrl::GetSelectedList;
    // The number of selected rows.
    int GetSelectedCount() const override;
    // The identifiers of the selected rows, in row order.
    int GetRawSelectedList(std::vector<CObSeqID*>& list) const override;
    // Turns the direction round, then sorts the current list by the property and redisplays it.
    // Samples and fragment results stay sample identifiers; other types become plain
    // identifiers. The saved full list is emptied (its mark keeps its value).
    void SortByProperty(LONG objType, PROPERTY property) override;
    // Selects the first row of that name (case counting); the other rows keep their selection
    // only with `keepOthers`. FALSE when no row has the name.
    int SetSelectText(const std::string& text, BOOL keepOthers) override;
    // Replaces the current list by copies of the list's identifiers, without redisplaying. 1.
    int SetSelectedList(const CObSeqIDList& list);
    // 1 ascending, 0 descending: the direction of the last sort (1 before any).
    int GetSortDirection() const { return m_nSortDirection; }

    // Whether `a` comes before `b` under the property in ascending order (direction 1), with
    // the comparison turned round for direction 0. Any other property never puts a first in
    // direction 1.
    static bool SortsBefore(const CObSeqID& a, const CObSeqID& b, PROPERTY property, int direction);

protected:
    int ShowCurrentList(const CObSeqID* defaultId) override;

private:
    int m_nSortDirection = 1;
};
