#pragma once
// CPropertySetNameDlg: the small dialog that names a sample property set, in two forms: "Save
// Property Set" (asks whether to keep the dictionary of the caller as a new set: "&Save", "&Don't
// Save", "Cancel") and "Create Property Set" (a new name and the set to copy the settings from).
// OK is enabled and the default button exactly while the name, trimmed on the left, is not empty;
// a name that is blank after trimming both sides is refused.
#include <QDialog>

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class CPropertySetNameDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr UINT IddSave = 3002;
    static constexpr UINT IddCreate = 3004;
    static constexpr UINT IdName = 4002;
    static constexpr UINT IdCopyFrom = 4004;
    // "&Don't Save", and the result it closes with.
    static constexpr UINT IdDontSave = 4008;
    // Set names are stored in a column of this width.
    static constexpr int MaxNameLength = 50;

    // templateId: IddSave or IddCreate.
    explicit CPropertySetNameDlg(UINT templateId, QWidget* parent = nullptr);

    // IDOK, IDCANCEL or IdDontSave.
    int DoModal();

    // The entered name after OK, as entered.
    std::string m_strName;
    // The chosen "Copy settings &from:" entry after OK (empty for none).
    std::string m_strCopyFrom;
    // The names offered in the copy-from list.
    std::vector<std::string> m_names;

    QLineEdit* NameEdit() const { return m_pName; }
    QComboBox* CopyFromList() const { return m_pCopyFrom; }
    QPushButton* OkButton() const { return m_pOk; }
    QPushButton* DontSaveButton() const { return m_pDontSave; }

    // OK: refuses a blank name, else closes with the fields read.
    void OnOK();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnChangeName();

    UINT m_nTemplate;
    BOOL m_bOkEnabled = FALSE;
    QLineEdit* m_pName = nullptr;
    QComboBox* m_pCopyFrom = nullptr;
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pDontSave = nullptr;
};
