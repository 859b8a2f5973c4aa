#pragma once
// CScanBarcodeDlg: the small "Scan Barcode" entry (one edit field and OK). In find-barcode mode
// it refuses texts that a barcode may not hold, with the offending character selected.
#include <string>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/widgets/VazDlg.h"

class QLineEdit;
class QPushButton;

class CScanBarcodeDlg : public CVazDlg {
    Q_OBJECT
public:
    static constexpr UINT IDD = 3211;
    static constexpr UINT IdEdit = 4258;

    CScanBarcodeDlg(BOOL search, QWidget* parent, BOOL findBarcode);
    ~CScanBarcodeDlg() override;

    // The entered text after OK (at most 128 characters).
    const std::string& GetText() const { return m_strText; }
    QLineEdit* GetEdit() const { return m_pEdit; }

    void CloseDlg(UINT result) override;

    std::string m_strText;
    BOOL m_bSearch;
    BOOL m_bFindBarcode;

protected:
    BOOL OnInitDialog() override;

private:
    QLineEdit* m_pEdit = nullptr;
    QPushButton* m_pOk = nullptr;
};
