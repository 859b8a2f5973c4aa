#include "system/toolbelt/widgets/RestoreDlg.h"

#include "system/toolbelt/widgets/RestoreDlgModel.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

CVazRestoreDlg::CVazRestoreDlg(QWidget* parent, const char* /*defaultExtension*/, const char* fileName,
                               const char* filter, const char* okText, const std::string& server)
    : VazFileDialog(parent, Mode::Open), m_strServer(server), m_strOKText(okText != nullptr ? okText : "OK")
{
    if (filter != nullptr) {
        SetFilter(filter);
    }
    if (fileName != nullptr) {
        selectFile(QString::fromUtf8(fileName));
    }
    auto* panel = new QWidget(this);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(QStringLiteral("Database To Restore: "), panel);
    name_ = new QLineEdit(panel);
    name_->setObjectName(QStringLiteral("12108"));
    label->setBuddy(name_);
    row->addWidget(label);
    row->addWidget(name_, 1);
    AddPanel(panel);
    CVazRestoreDlg::Setup();
}

CVazRestoreDlg::~CVazRestoreDlg() = default;

void CVazRestoreDlg::Setup()
{
    setWindowTitle(QStringLiteral("Select Directory"));
    // The caller's default extension is not used: the dialog takes names as the user gives them.
    setDefaultSuffix(QString());
}

void CVazRestoreDlg::OnInitDone()
{
    SetOkText(m_strOKText);
    name_->setText(QString::fromStdString(m_strDatabaseName));
    name_->setFocus(Qt::OtherFocusReason);
}

void CVazRestoreDlg::OnFileNameChange()
{
    const QFileInfo chosen(CurrentFile());
    if (CurrentFile().isEmpty() || chosen.isDir()) {
        return;
    }
    m_strDatabaseName = ProposedDatabaseName(chosen.fileName().toStdString());
    name_->setText(QString::fromStdString(m_strDatabaseName));
    name_->setFocus(Qt::OtherFocusReason);
}

void CVazRestoreDlg::showEvent(QShowEvent* event)
{
    VazFileDialog::showEvent(event);
    // The file dialog puts the focus on its own controls when it shows; the name comes first here.
    QTimer::singleShot(0, name_, [this] { name_->setFocus(Qt::OtherFocusReason); });
}

BOOL CVazRestoreDlg::OnFileNameOK()
{
    std::string name = name_->text().toStdString();
    if (!CheckRestoreChoice(FullPathName(), name, m_strServer)) {
        return TRUE;
    }
    m_strDatabaseName = name;
    name_->setText(QString::fromStdString(name));
    name_->setFocus(Qt::OtherFocusReason);
    return FALSE;
}
