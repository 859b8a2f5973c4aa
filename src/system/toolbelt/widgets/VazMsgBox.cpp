#include "system/toolbelt/widgets/VazMsgBox.h"

#include "system/toolbelt/widgets/DialogCommandEvent.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QIcon IconOf(UINT iconType)
{
    QStyle* style = QApplication::style();
    switch (iconType) {
    case 16:
        return style->standardIcon(QStyle::SP_MessageBoxCritical);
    case 32:
        return style->standardIcon(QStyle::SP_MessageBoxQuestion);
    case 48:
        return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case 64:
        return style->standardIcon(QStyle::SP_MessageBoxInformation);
    default: {
        const QIcon application = QApplication::windowIcon();
        return application.isNull() ? style->standardIcon(QStyle::SP_MessageBoxCritical) : application;
    }
    }
}

// The window that stands for the program when the box has no parent: its main window.
QWidget* ProgramMainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(widget) != nullptr) {
            return widget;
        }
    }
    return nullptr;
}

} // namespace

CVazMsgBox::CVazMsgBox(int withOk, UINT okMessage)
    : m_nTemplateID(withOk != 0 ? VazMsgBoxWithOkTemplate : VazMsgBoxWithoutOkTemplate), m_nOKMessage(okMessage)
{
    BuildWindow();
}

CVazMsgBox::CVazMsgBox(UINT templateId) : m_nTemplateID(templateId != 0 ? templateId : VazMsgBoxWithOkTemplate)
{
    BuildWindow();
}

void CVazMsgBox::BuildWindow()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Run Control"));
    setModal(false);
    icon_ = new QLabel(this);
    icon_->setObjectName(QStringLiteral("12401"));
    icon_->setFixedSize(32, 32);
    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("12402"));
    text_->setWordWrap(true);
    text_->setMinimumWidth(220);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    row->addWidget(icon_, 0, Qt::AlignTop);
    row->addWidget(text_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 12);
    layout->addLayout(row);
    if (m_nTemplateID == VazMsgBoxWithOkTemplate) {
        ok_ = new QPushButton(QStringLiteral("OK"), this);
        ok_->setDefault(true);
        connect(ok_, &QPushButton::clicked, this, &CVazMsgBox::accept);
        layout->addWidget(ok_, 0, Qt::AlignHCenter);
    }
}

void CVazMsgBox::DisplayMessage(const std::string& message, UINT iconType, QWidget* parent)
{
    m_strMessage = message;
    m_nIconType = iconType;
    setParent(parent, windowFlags() | Qt::Dialog);
    setAttribute(Qt::WA_DeleteOnClose);
    OnInitDialog();
    show();
}

void CVazMsgBox::OnInitDialog()
{
    text_->setText(QString::fromStdString(m_strMessage));
    if (m_strTitle.empty()) {
        QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : ProgramMainWindow();
        if (owner != nullptr) {
            m_strTitle = owner->windowTitle().toStdString();
        }
    }
    setWindowTitle(QString::fromStdString(m_strTitle));
    icon_->setPixmap(IconOf(m_nIconType).pixmap(32, 32));
    adjustSize();
    if (QWidget* parent = parentWidget(); parent != nullptr) {
        const QRect area = parent->window()->frameGeometry();
        move(area.center() - rect().center());
    }
}

void CVazMsgBox::accept()
{
    if (ok_ == nullptr) {
        return; // the box without OK stays until its creator closes it
    }
    if (m_nOKMessage != 0 && parentWidget() != nullptr) {
        QCoreApplication::postEvent(parentWidget(), new DialogCommandEvent(m_nOKMessage, 0, 0));
    }
    close();
}

void CVazMsgBox::reject()
{
    // Escape does not take the message away: OK or the creator does.
}

void CVazMsgBox::closeEvent(QCloseEvent* event)
{
    // A closed window always goes (the dialog's own close handling would ask reject first).
    event->accept();
}
