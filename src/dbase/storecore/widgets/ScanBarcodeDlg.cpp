#include "dbase/storecore/widgets/ScanBarcodeDlg.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "dbase/storecore/widgets/ScanBarcodeEntry.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/Prompter.h"

CScanBarcodeDlg::CScanBarcodeDlg(BOOL search, QWidget* parent, BOOL findBarcode)
    : CVazDlg(scanbarcode::Caption(FALSE, FALSE), parent), m_bSearch(search), m_bFindBarcode(findBarcode)
{
    m_pEdit = new QLineEdit(this);
    m_pEdit->setObjectName(QStringLiteral("4258"));
    m_pEdit->setMaxLength(scanbarcode::MaxTextLength);
    m_pEdit->setMinimumWidth(180);
    m_pOk = new QPushButton(QStringLiteral("OK"), this);
    m_pOk->setObjectName(QStringLiteral("1"));
    m_pOk->setDefault(true);
    connect(m_pOk, &QPushButton::clicked, this, [this] { OnOK(); });

    auto* row = new QHBoxLayout(this);
    row->addWidget(m_pEdit, 1);
    row->addWidget(m_pOk);
}

CScanBarcodeDlg::~CScanBarcodeDlg() = default;

BOOL CScanBarcodeDlg::OnInitDialog()
{
    m_strCaption = scanbarcode::Caption(m_bSearch, m_bFindBarcode);
    CVazDlg::OnInitDialog();
    m_pEdit->setFocus(Qt::OtherFocusReason);
    return FALSE; // the focus is set
}

void CScanBarcodeDlg::CloseDlg(UINT result)
{
    if (result == static_cast<UINT>(IDOK)) {
        m_strText = m_pEdit->text().left(scanbarcode::MaxTextLength).toStdString();
        const int refused = scanbarcode::FirstRefusedCharacter(m_strText, m_bFindBarcode);
        if (refused >= 0) {
            m_pEdit->setFocus(Qt::OtherFocusReason);
            // Byte position to character position: the refused characters are ASCII, so the
            // characters before them count as the text decoded so far.
            const int at = static_cast<int>(QString::fromStdString(m_strText.substr(0, static_cast<std::size_t>(refused))).size());
            m_pEdit->setSelection(at, 1);
            platform::CurrentPrompter().MessageBox(scanbarcode::RefusalMessage(), std::string(), MB_OK | MB_ICONERROR);
            return;
        }
    }
    CVazDlg::CloseDlg(result);
}
