#pragma once
// CSelectionListBaseDlg: what the two stored-list dialogs share: the index of the set's list
// names and the current list name, handed in before and taken back after the modal run.
#include <memory>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/objects/ObSeqIDList.h"
#include "system/toolbelt/widgets/VazDlg.h"

class QAbstractItemView;

class CSelectionListBaseDlg : public CVazDlg {
    Q_OBJECT
public:
    CSelectionListBaseDlg(const char* caption, UINT templateId, QWidget* parent);
    ~CSelectionListBaseDlg() override;

    // Copies the index into the dialog; the current name becomes a copy of `name`.
    void SetListSelections(const CObSeqIDList& index, const CObSeqID& name);
    // Copies the dialog's index back and, when there is a current name, that name.
    void GetListSelections(CObSeqIDList& index, CObSeqID& name) const;

    // 3 without showing anything when no current name was set; else the modal run's result.
    int DoModal();

    UINT GetTemplateId() const { return m_nTemplateId; }

protected:
    BOOL OnInitDialog() override;
    // Lays the template's controls out (dialog units) and sizes the dialog.
    void PlaceControl(QWidget* control, int x, int y, int width, int height) const;
    void SetClientSize(int width, int height);
    // Gives the control its template number (also as its object name).
    static void IdentifyControl(QWidget* control, UINT id);
    // The default button (text and id of the template, at 124,12) that runs OnOK and "Cancel"
    // below it, both of the templates' size, and the client size of both templates.
    void AddButtons(const char* okText, UINT okId);
    // A double click on an entry of the name control makes it current and runs OnOK, as the
    // control's double-click notification did (also when no press came before it).
    void OkOnDoubleClick(QAbstractItemView* names);

    std::unique_ptr<CObSeqID> m_pListName;
    CObSeqIDList m_ListSelections;

private:
    UINT m_nTemplateId;
};
