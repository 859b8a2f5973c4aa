#include "system/toolbelt/widgets/InputBoxDlg.h"

#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ModalLoop.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CInputBoxDlg::CInputBoxDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Input"));
    prompt_ = new QLabel(this);
    prompt_->setObjectName(QStringLiteral("12007"));
    input_ = new QLineEdit(this);
    input_->setObjectName(QStringLiteral("12006"));
    input_->setMinimumWidth(330);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    buttons->setCenterButtons(true);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CInputBoxDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CInputBoxDlg::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt_);
    layout->addWidget(input_);
    layout->addWidget(buttons);
}

int CInputBoxDlg::DoModal()
{
    prompt_->setText(QString::fromStdString(m_strPrompt));
    input_->setText(QString::fromStdString(m_strInput));
    input_->selectAll();
    input_->setFocus(Qt::OtherFocusReason);
    platform::ModalLoopScope modal;
    return exec();
}

void CInputBoxDlg::accept()
{
    m_strInput = input_->text().toStdString();
    done(IDOK);
}

void CInputBoxDlg::reject()
{
    done(IDCANCEL);
}
