#include "system/toolbelt/widgets/VazFileDialog.h"

#include "platform/ui/FileFilter.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ModalLoop.h"

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QItemSelectionModel>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <stdexcept>

namespace {

void SetShown(QWidget* widget, bool shown)
{
    if (widget != nullptr) {
        widget->setVisible(shown);
    }
}

} // namespace

VazFileDialog::VazFileDialog(QWidget* parent, Mode mode) : QFileDialog(parent)
{
    setOption(QFileDialog::DontUseNativeDialog, true);
    // Overwrite questions are the choosers' own.
    setOption(QFileDialog::DontConfirmOverwrite, true);
    setAcceptMode(mode == Mode::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    setFileMode(mode == Mode::Save           ? QFileDialog::AnyFile
                : mode == Mode::OpenMultiple ? QFileDialog::ExistingFiles
                                             : QFileDialog::ExistingFile);
    // Hidden name and type controls must not leave the folder box squeezed.
    if (auto* lookIn = findChild<QWidget*>(QStringLiteral("lookInCombo")); lookIn != nullptr) {
        lookIn->setMinimumWidth(320);
    }
    connect(this, &QFileDialog::currentChanged, this, [this](const QString& path) {
        currentFile_ = path;
        OnFileNameChange();
    });
    connect(this, &QFileDialog::directoryEntered, this, [this] { OnFolderChange(); });
    connect(this, &QFileDialog::filterSelected, this, [this] { OnTypeChange(); });
}

VazFileDialog::~VazFileDialog() = default;

int VazFileDialog::DoModal()
{
    OnInitDone();
    if (panel_ != nullptr) {
        // Room for the panel without squeezing the file list.
        resize(std::max(width(), 640), std::max(height(), sizeHint().height() + panel_->sizeHint().height()));
    }
    platform::ModalLoopScope modal;
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void VazFileDialog::SetFilter(const std::string& filter)
{
    nameFilters_.clear();
    QStringList names;
    try {
        for (const std::string& name : platform::QtNameFilters(platform::ParseMfcFileFilter(filter))) {
            names.append(QString::fromStdString(name));
            nameFilters_.push_back(names.back());
        }
    } catch (const std::invalid_argument&) {
        // A filter without patterns offers every file, as an empty filter does.
        names.clear();
        nameFilters_.clear();
    }
    const QSignalBlocker quiet(this);
    setNameFilters(names);
}

int VazFileDialog::FilterIndex() const
{
    const QString selected = selectedNameFilter();
    for (std::size_t i = 0; i < nameFilters_.size(); ++i) {
        if (nameFilters_[i] == selected) {
            return static_cast<int>(i) + 1;
        }
    }
    return 1;
}

void VazFileDialog::SetFilterIndex(int index)
{
    if (index >= 1 && index <= static_cast<int>(nameFilters_.size())) {
        const QSignalBlocker quiet(this);
        selectNameFilter(nameFilters_[static_cast<std::size_t>(index - 1)]);
    }
}

QLineEdit* VazFileDialog::NameEdit() const
{
    return findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

QString VazFileDialog::NameText() const
{
    const QLineEdit* edit = NameEdit();
    return edit != nullptr ? edit->text() : QString();
}

void VazFileDialog::SetNameText(const QString& text)
{
    // Not quietly: the dialog enables its OK button from the field's changes.
    if (QLineEdit* edit = NameEdit(); edit != nullptr && edit->text() != text) {
        edit->setText(text);
    }
}

std::string VazFileDialog::Folder() const
{
    return directory().absolutePath().toStdString();
}

std::string VazFileDialog::FullPathName() const
{
    const QString name = NameText();
    if (QFileInfo(name).isAbsolute()) {
        return QDir::cleanPath(name).toStdString();
    }
    return directory().absoluteFilePath(name).toStdString();
}

void VazFileDialog::SetOkText(const std::string& text)
{
    setLabelText(QFileDialog::Accept, QString::fromStdString(text));
}

void VazFileDialog::ShowFileNameControls(bool shown)
{
    SetShown(findChild<QWidget*>(QStringLiteral("fileNameEdit")), shown);
    SetShown(findChild<QWidget*>(QStringLiteral("fileNameLabel")), shown);
}

void VazFileDialog::ShowFileTypeControls(bool shown)
{
    SetShown(findChild<QWidget*>(QStringLiteral("fileTypeCombo")), shown);
    SetShown(findChild<QWidget*>(QStringLiteral("fileTypeLabel")), shown);
}

void VazFileDialog::AddPanel(QWidget* panel)
{
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (grid == nullptr) {
        return;
    }
    grid->addWidget(panel, grid->rowCount(), 0, 1, grid->columnCount());
    panel_ = panel;
}

QPushButton* VazFileDialog::AcceptButton() const
{
    const auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (buttons == nullptr) {
        return nullptr;
    }
    for (QAbstractButton* button : buttons->buttons()) {
        if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) {
            return qobject_cast<QPushButton*>(button);
        }
    }
    return nullptr;
}

void VazFileDialog::accept()
{
    // A typed folder name opens that folder, as the system's dialog does.
    const QString name = NameText();
    if (fileMode() == QFileDialog::AnyFile && !name.isEmpty()) {
        const QFileInfo typed(QFileInfo(name).isAbsolute() ? name : directory().absoluteFilePath(name));
        if (typed.isDir()) {
            setDirectory(typed.absoluteFilePath());
            // The folder typed stays selected in the views, where it would count as the choice.
            if (auto* view = findChild<QAbstractItemView*>(QStringLiteral("listView")); view != nullptr) {
                view->selectionModel()->clear();
            }
            OnFolderChange();
            return;
        }
    }
    if (OnFileNameOK()) {
        return;
    }
    QFileDialog::done(QDialog::Accepted);
}
