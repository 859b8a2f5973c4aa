#pragma once
// CSelectionListSaveDlg (template 3208): the user types a name for the list to store or picks
// one of the stored names (a simple combo box: an edit field over the always shown, sorted list
// of names). A name that exists already asks before it is replaced.
#include "dbase/storecore/widgets/SelectionListBaseDlg.h"

class QLineEdit;
class QListWidget;

class CSelectionListSaveDlg : public CSelectionListBaseDlg {
    Q_OBJECT
public:
    static constexpr UINT TemplateId = 3208;
    static constexpr UINT NameControlId = 4224;
    static constexpr UINT SaveButtonId = 4225;
    static constexpr std::size_t MaxNameLength = 127;

    CSelectionListSaveDlg(const char* caption, UINT templateId, QWidget* parent);

    // OK: the typed name becomes the current name; a new name joins the index at its sorted
    // place, an existing one (case counting) is replaced only when the user says Yes, else the
    // dialog stays. Cancel: the current name becomes empty.
    void CloseDlg(UINT result) override;

protected:
    BOOL OnInitDialog() override;

private:
    QLineEdit* m_pNameEdit;
    QListWidget* m_pNameList;
};
