#pragma once
// What the batch selection dialog does, without its window: which objects of which type, project
// and database it offers (the candidates), the list the user builds from them (the selected
// list), the date filter, the stored column shares and filter settings of the program profile
// (section "SelectionDialogState"), the handling of a loaded stored list and of a barcode search
// result, and what the dialog hands back when it closes (the result list). CObjectSelectDlg owns
// one and only turns clicks into its calls and its lists into rows.
//
// Candidates are read through the object manager from the database of the type's side (data side
// for 10000, 10001, 10002, 10006, 10008 and 14010, else the system side) and the project of that
// side (an unnamed project: any). While the selected list is on, its objects are never offered as
// candidates as well, whichever way the candidates were read.
//
// Messages go through the process's Prompter, with the program's name as caption.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Time32.h"
#include "platform/base/WinTypes.h"
#include "system/toolbelt/objects/ObSeqIDList.h"
#include "system/toolbelt/objects/TypedIDs.h"

namespace storecore {

// How the candidate list's columns of a type are sized and where their shares are kept.
struct ObjectSelectColumnLayout {
    int columns = 2;           // 2 (name, date-time), 3 (+ barcode) or 4 (+ sample)
    const char* keys[3] = {};  // profile keys of the stored shares (null: not stored)
    int defaults[3] = {40, 0, 0};
};

class ObjectSelectDlgModel {
public:
    static constexpr const char* ProfileSection = "SelectionDialogState";
    using Clock = std::function<platform::Time32()>;

    explicit ObjectSelectDlgModel(Clock clock = &platform::Time32::GetCurrentTime);
    ObjectSelectDlgModel(const ObjectSelectDlgModel&) = delete;
    ObjectSelectDlgModel& operator=(const ObjectSelectDlgModel&) = delete;
    ~ObjectSelectDlgModel();

    // 1 (data database, data project) for the data-side types, else 0.
    static int GetDatabaseSource(LONG type);

    // --- What the caller sets before the dialog opens ---
    LONG m_nSysDatabase = 0;
    LONG m_nDataDatabase = 0;
    int m_bMultipleSelection = 0;
    int m_bTypeListMode = 0;
    int m_bSpecialOpen = 0;
    int m_bSelectedListEnabled = 0;
    LONG m_nCurrentType = -1;
    // One entry per offered type: the object name is the tab label, the token the type code.
    CObSeqIDList m_typeList;
    // The objects to preselect: for a type, the first identifier of that type.
    CObSeqIDList m_defaultList;
    CObSeqIDList m_selectedList;
    // The chosen objects once the dialog closed with OK; m_nSelectedCount is their number (0
    // after any other close).
    CObSeqIDList m_resultList;
    int m_nSelectedCount = 0;
    // The name the selected list was last stored under or loaded from.
    CProjectID m_lastListName;

    // Source 1 sets the data project, any other the system project (a null project: unnamed).
    int SetSystemDataProject(const CProjectID* project, int source);
    // The project of that source; unnamed when none was set.
    void GetProjectID(CProjectID& project, int source) const;
    // The project and database of a type's side.
    const CProjectID& ProjectOf(LONG type) const;
    LONG DatabaseOf(LONG type) const;
    // The first default identifier of the type, or null.
    const CObSeqID* GetDefaultID(LONG type) const;
    // The type code of each tab, in the type list's order.
    std::vector<LONG> TabTypes() const;

    // --- Candidates ---
    const CObSeqIDList& Candidates() const { return m_candidates; }
    // Reads the candidates of the current type from its database and project; the objects of the
    // selected list (when on) are left out and, with the filter on, those outside the date range.
    void ReadCandidates();
    // Takes the list (a sorted copy the list control made) as the candidates, in its order.
    void SetCandidates(const CObSeqIDList& list);

    // --- Moving between the lists (selected list on) ---
    // Copies of the chosen candidates, in the order given, go to the end of the selected list
    // and leave the candidates.
    void Add(const std::vector<const CObSeqID*>& chosen);
    void AddAll();
    // The chosen objects of the selected list go back among the candidates at their sorted place
    // (unless an equal one is there) and leave the selected list.
    void Remove(const std::vector<const CObSeqID*>& chosen);
    void RemoveAll();

    // --- Date filter ---
    platform::Time32 m_filterStart;
    platform::Time32 m_filterEnd;
    int m_bFilterEnabled = 0;
    // Takes the state of the filter fields (a date is empty when its text cannot be read). With
    // the filter on both dates must be readable: otherwise "Invalid Start Time" or "Invalid End
    // Time" is shown and FALSE returned with nothing changed.
    BOOL TakeFilter(int enabled, std::optional<platform::Time32> start, std::optional<platform::Time32> end);
    // Takes the objects created (calendar day) before the start or after the end date out of the
    // candidates; nothing while the filter is off.
    void ApplyDateFilter();

    // --- Type and project ---
    // A new current type: the selected list (when on) is emptied when the type differs. TRUE when
    // the type changed (the candidates are then read again).
    BOOL ChangeType(LONG type);
    // The project of the current type's side becomes `project`; the candidates are read again.
    void ChangeProject(const CProjectID& project);

    // --- New/Open choice (special-open mode) ---
    int m_nOpenChoice = 0; // 0 New, 1 Open
    BOOL IsCreateNew() const { return m_nOpenChoice == 0 ? TRUE : FALSE; }

    // --- A stored list the user loaded (of `type`, stored as `name`) ---
    // Keeps the loaded objects that are offered for the type (they take the identifiers of the
    // offered objects); with none of them "No names in list were found", with some missing the
    // question "Found %i of %i names..." (anything but Yes stops). Then the list becomes the
    // selected list and the name the last list name; the current type becomes `type`. TRUE when
    // the list was taken; `typeChanged` says whether the current type changed with it.
    BOOL ApplyLoadedList(CObSeqIDList& loaded, LONG type, const std::string& name, BOOL& typeChanged);

    // --- A barcode search result (n as the search returned it, `found` its objects) ---
    // n > 0: the found objects become the result and TRUE is returned (the dialog closes with OK
    // at once); n == 0: "There is no barcode matched with "%s"."; n < 0 (cancelled): nothing.
    BOOL TakeBarcodeResult(int n, const std::string& barcode, const CObSeqIDList& found);

    // --- Closing ---
    // The result of OK: the selected list when on, else the objects chosen in the candidate list.
    // TRUE when the dialog may close (a result, or New chosen in special-open mode).
    BOOL FillResult(const std::vector<const CObSeqID*>& chosenCandidates);
    // The close: for OK the result is filled again, counted and `chosenProject` becomes the
    // project of the current type's side; for any other result the count is 0.
    void Close(int result, const std::vector<const CObSeqID*>& chosenCandidates, const CProjectID& chosenProject);

    // --- Program profile ---
    // The filter dates and flag; a date at or before 1972-01-01 or at or after 2038-01-01 (local)
    // becomes now.
    void LoadFilterPersistence();
    void SaveFilterPersistence() const;
    void LoadOpenChoice();
    void SaveOpenChoice() const;
    static ObjectSelectColumnLayout ColumnLayout(LONG type);
    // The column widths of the type for a list `width` pixels wide, from the stored shares (each
    // raised to 10 when below); the last column takes what is left.
    static std::vector<int> ColumnWidths(LONG type, int width);
    // Stores the shares of the column widths (see the profile rules of the dialog).
    static void SaveColumnShares(LONG type, const std::vector<int>& widths, int width);

    platform::Time32 Now() const { return m_clock(); }

private:
    void ShowMessage(const std::string& text, UINT style) const;
    void RemoveSelectedFromCandidates();
    // The offered objects of the type (its database and project), the selected list included.
    void ReadOffered(LONG type, CObSeqIDList& list) const;

    Clock m_clock;
    CProjectID m_systemProject;
    CProjectID m_dataProject;
    CObSeqIDList m_candidates;
};

} // namespace storecore
