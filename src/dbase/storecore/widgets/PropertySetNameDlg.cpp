#include "dbase/storecore/widgets/PropertySetNameDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cctype>

#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/Prompter.h"
#include "system/toolbelt/widgets/DlgItem.h"

namespace {

bool IsBlank(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string TrimLeft(const std::string& text)
{
    std::size_t start = 0;
    while (start < text.size() && IsBlank(text[start]))
        ++start;
    return text.substr(start);
}

std::string Trim(const std::string& text)
{
    std::string trimmed = TrimLeft(text);
    while (!trimmed.empty() && IsBlank(trimmed.back()))
        trimmed.pop_back();
    return trimmed;
}

} // namespace

CPropertySetNameDlg::CPropertySetNameDlg(UINT templateId, QWidget* parent) : QDialog(parent), m_nTemplate(templateId)
{
    const bool create = templateId == IddCreate;
    setWindowTitle(create ? "Create Property Set" : "Save Property Set");
    setModal(true);
    setMinimumWidth(300);

    auto* layout = new QVBoxLayout(this);
    if (!create)
        layout->addWidget(new QLabel("Save this property set for later reuse?", this));

    auto* fields = new QFormLayout;
    m_pName = new QLineEdit(this);
    m_pName->setMaxLength(MaxNameLength);
    SetDlgCtrlID(m_pName, IdName);
    auto* nameLabel = new QLabel("Set &Name:", this);
    nameLabel->setBuddy(m_pName);
    fields->addRow(nameLabel, m_pName);

    m_pCopyFrom = new QComboBox(this);
    SetDlgCtrlID(m_pCopyFrom, IdCopyFrom);
    auto* copyLabel = new QLabel("Copy settings &from:", this);
    copyLabel->setBuddy(m_pCopyFrom);
    fields->addRow(copyLabel, m_pCopyFrom);
    if (!create) {
        // The save form has the list too, hidden and disabled.
        m_pCopyFrom->setEnabled(false);
        m_pCopyFrom->hide();
        copyLabel->hide();
    }
    layout->addLayout(fields);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_pOk = new QPushButton(create ? "OK" : "&Save", this);
    m_pOk->setEnabled(false);
    SetDlgCtrlID(m_pOk, IDOK);
    buttons->addWidget(m_pOk);
    // In the create form the button is there only to be found: hidden and disabled.
    m_pDontSave = new QPushButton(create ? "DUMMY" : "&Don't Save", this);
    SetDlgCtrlID(m_pDontSave, IdDontSave);
    if (create) {
        m_pDontSave->setEnabled(false);
        m_pDontSave->hide();
    }
    buttons->addWidget(m_pDontSave);
    auto* cancel = new QPushButton("Cancel", this);
    SetDlgCtrlID(cancel, IDCANCEL);
    cancel->setAutoDefault(false);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(m_pName, &QLineEdit::textChanged, this, &CPropertySetNameDlg::OnChangeName);
    connect(m_pOk, &QPushButton::clicked, this, &CPropertySetNameDlg::OnOK);
    connect(m_pDontSave, &QPushButton::clicked, this, [this] { done(static_cast<int>(IdDontSave)); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(IDCANCEL); });
}

int CPropertySetNameDlg::DoModal()
{
    const int result = exec();
    return result == QDialog::Rejected ? IDCANCEL : result;
}

void CPropertySetNameDlg::showEvent(QShowEvent* event)
{
    m_pCopyFrom->clear();
    if (m_nTemplate == IddCreate) {
        m_pCopyFrom->addItem(QString());
        for (const std::string& name : m_names)
            m_pCopyFrom->addItem(QString::fromStdString(name));
    }
    m_pName->setText(QString::fromStdString(m_strName));
    m_pName->setFocus();
    OnChangeName();
    QDialog::showEvent(event);
}

void CPropertySetNameDlg::OnChangeName()
{
    m_bOkEnabled = TrimLeft(m_pName->text().toStdString()).empty() ? FALSE : TRUE;
    m_pOk->setEnabled(m_bOkEnabled != FALSE);
    m_pOk->setDefault(m_bOkEnabled != FALSE);
}

void CPropertySetNameDlg::OnOK()
{
    const std::string name = m_pName->text().toStdString();
    if (Trim(name).empty()) {
        platform::CurrentPrompter().MessageBox("Property set name cannot be blank.", windowTitle().toStdString(),
                                               MB_ICONINFORMATION | MB_OK);
        return;
    }
    m_strName = name;
    m_strCopyFrom = m_pCopyFrom->isEnabled() ? m_pCopyFrom->currentText().toStdString() : std::string();
    done(IDOK);
}
