#include "system/toolbelt/widgets/NewDatabaseDlg.h"

#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ModalLoop.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* Caption(const char* text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

CNewDatabaseDlg::CNewDatabaseDlg(IDStorekeeper* manager, QWidget* parent) : QDialog(parent), presenter_(manager)
{
    setWindowTitle(QStringLiteral("New Database"));

    auto* createGroup = new QGroupBox(QStringLiteral("Create New Access Database"), this);
    directories_ = new QListWidget(createGroup);
    directories_->setObjectName(QStringLiteral("12027"));
    drives_ = new QComboBox(createGroup);
    drives_->setObjectName(QStringLiteral("12025"));
    auto* upOneDir = new QPushButton(QStringLiteral("&Up One Dir"), createGroup);
    upOneDir->setObjectName(QStringLiteral("12032"));
    upOneDir->setAutoDefault(false);
    name_ = new QLineEdit(createGroup);
    name_->setObjectName(QStringLiteral("12028"));
    auto* create = new QPushButton(QStringLiteral("&Create"), createGroup);
    create->setObjectName(QStringLiteral("12029"));
    create->setAutoDefault(false);
    currentDirectory_ = new QLabel(createGroup);
    currentDirectory_->setObjectName(QStringLiteral("12031"));
    currentDirectory_->setFrameShape(QFrame::StyledPanel);
    currentDirectory_->setMinimumWidth(260);

    auto* createLayout = new QGridLayout(createGroup);
    createLayout->addWidget(Caption("Select Directory:", directories_, createGroup), 0, 0);
    createLayout->addWidget(directories_, 1, 0, 4, 1);
    createLayout->addWidget(Caption("Select Drive:", drives_, createGroup), 0, 1);
    createLayout->addWidget(drives_, 1, 1);
    createLayout->addWidget(upOneDir, 2, 1);
    createLayout->addWidget(Caption("Database Name:", name_, createGroup), 5, 0);
    createLayout->addWidget(name_, 6, 0);
    createLayout->addWidget(create, 6, 1);
    createLayout->addWidget(new QLabel(QStringLiteral("Current Directory:"), createGroup), 7, 0, 1, 2);
    createLayout->addWidget(currentDirectory_, 8, 0, 1, 2);

    auto* intoGroup = new QGroupBox(QStringLiteral("Create VAZ Database into Already Set-Up Database"), this);
    databases_ = new QListWidget(intoGroup);
    databases_->setObjectName(QStringLiteral("12026"));
    userName_ = new QLineEdit(intoGroup);
    userName_->setObjectName(QStringLiteral("12036"));
    password_ = new QLineEdit(intoGroup);
    password_->setObjectName(QStringLiteral("12034"));
    password_->setEchoMode(QLineEdit::Password);
    createInto_ = new QPushButton(QStringLiteral("C&reate"), intoGroup);
    createInto_->setObjectName(QStringLiteral("12030"));
    createInto_->setAutoDefault(false);
    attach_ = new QPushButton(QStringLiteral("&Attach"), intoGroup);
    attach_->setObjectName(QStringLiteral("12033"));
    attach_->setAutoDefault(false);
    status_ = new QLabel(intoGroup);
    status_->setObjectName(QStringLiteral("12037"));

    auto* intoLayout = new QGridLayout(intoGroup);
    intoLayout->addWidget(Caption("Available Database Names:", databases_, intoGroup), 0, 0, 1, 2);
    intoLayout->addWidget(databases_, 1, 0, 1, 2);
    intoLayout->addWidget(Caption("Username:", userName_, intoGroup), 2, 0);
    intoLayout->addWidget(userName_, 2, 1);
    intoLayout->addWidget(Caption("Password:", password_, intoGroup), 3, 0);
    intoLayout->addWidget(password_, 3, 1);
    auto* intoButtons = new QHBoxLayout;
    intoButtons->addWidget(createInto_);
    intoButtons->addWidget(attach_);
    intoLayout->addLayout(intoButtons, 4, 0, 1, 2);
    intoLayout->addWidget(status_, 5, 0, 1, 2);

    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("2"));
    cancel->setAutoDefault(false);

    auto* groups = new QHBoxLayout;
    groups->addWidget(createGroup, 3);
    groups->addWidget(intoGroup, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addWidget(cancel, 0, Qt::AlignRight);

    connect(upOneDir, &QPushButton::clicked, this, &CNewDatabaseDlg::OnUpOneDir);
    connect(directories_, &QListWidget::itemDoubleClicked, this, &CNewDatabaseDlg::OnDirectoryOpened);
    connect(create, &QPushButton::clicked, this, &CNewDatabaseDlg::OnCreate);
    connect(databases_, &QListWidget::currentRowChanged, this, &CNewDatabaseDlg::OnAvailableDatabaseChosen);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

CNewDatabaseDlg::~CNewDatabaseDlg() = default;

int CNewDatabaseDlg::DoModal()
{
    OnInitDialog();
    platform::ModalLoopScope modal;
    return exec() == QDialog::Accepted ? 0 : IDCANCEL;
}

void CNewDatabaseDlg::OnInitDialog()
{
    presenter_.Initialise();
    const QSignalBlocker quiet(databases_);
    databases_->clear();
    for (const std::string& name : presenter_.DatabaseNames()) {
        databases_->addItem(QString::fromStdString(name));
    }
    databases_->setCurrentRow(-1);
    drives_->clear();
    for (const std::string& drive : presenter_.Drives()) {
        drives_->addItem(QString::fromStdString(drive));
    }
    drives_->setCurrentIndex(presenter_.SelectedDrive());
    ShowDirectory();
    name_->setFocus(Qt::OtherFocusReason);
}

void CNewDatabaseDlg::ShowDirectory()
{
    currentDirectory_->setText(QString::fromStdString(presenter_.CurrentDirectory()));
    directories_->clear();
    for (const std::string& entry : presenter_.Directories()) {
        directories_->addItem(QString::fromStdString(entry));
    }
}

void CNewDatabaseDlg::OnUpOneDir()
{
    presenter_.UpOneDir();
    ShowDirectory();
}

void CNewDatabaseDlg::OnDirectoryOpened(QListWidgetItem* item)
{
    if (item == nullptr) {
        return;
    }
    presenter_.OpenDirectory(directories_->row(item));
    ShowDirectory();
}

void CNewDatabaseDlg::OnCreate()
{
    const bool created = presenter_.Create(name_->text().toStdString());
    m_strCreatedDatabaseName = presenter_.CreatedDatabaseName();
    if (created) {
        accept();
    }
}

void CNewDatabaseDlg::OnAvailableDatabaseChosen()
{
    presenter_.ChooseAvailableDatabase();
    for (QWidget* widget : std::initializer_list<QWidget*>{databases_, createInto_, attach_, userName_, password_}) {
        widget->setEnabled(false);
    }
    status_->setText(QString::fromStdString(presenter_.StatusText()));
}
