#pragma once
// CSelectionListLoadDlg (template 3209): the user picks one of the stored list names.
#include "dbase/storecore/widgets/SelectionListBaseDlg.h"

class CObSeqIDListBox;

class CSelectionListLoadDlg : public CSelectionListBaseDlg {
    Q_OBJECT
public:
    static constexpr UINT TemplateId = 3209;
    static constexpr UINT NameControlId = 4227;
    static constexpr UINT LoadButtonId = 4226;

    CSelectionListLoadDlg(const char* caption, UINT templateId, QWidget* parent);

    // OK: the selected name becomes the current name (empty with nothing selected). Cancel: the
    // current name becomes empty.
    void CloseDlg(UINT result) override;

protected:
    BOOL OnInitDialog() override;

private:
    CObSeqIDListBox* m_pNameList;
};
