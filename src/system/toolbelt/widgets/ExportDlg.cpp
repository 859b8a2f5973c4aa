#include "system/toolbelt/widgets/ExportDlg.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

// The eight small pictures of the list, by image number: a colour and a letter each.
struct ImageLook {
    QColor colour;
    char letter;
};
constexpr int ImageCount = 8;
const ImageLook ImageLooks[ImageCount] = {
    {QColor(128, 128, 128), '?'}, // other
    {QColor(0, 102, 204), 'M'},   // run method
    {QColor(0, 153, 102), 'P'},   // analysis parameters
    {QColor(204, 102, 0), 'T'},   // sample table
    {QColor(153, 51, 0), 'R'},    // sample table result
    {QColor(102, 51, 153), 'D'},  // sample data
    {QColor(0, 128, 0), 'S'},     // sequence result
    {QColor(0, 102, 102), 'O'},   // optical scan
};

} // namespace

CVazExportDlg::CVazExportDlg(const CObSeqID& id, QWidget* parent, BOOL exportMode)
    : VazFileDialog(parent, exportMode ? Mode::Save : Mode::OpenMultiple), model_(id, exportMode)
{
    Build();
}

CVazExportDlg::CVazExportDlg(const CObSeqIDList& list, QWidget* parent, BOOL exportMode)
    : VazFileDialog(parent, exportMode ? Mode::Save : Mode::OpenMultiple), model_(list, exportMode)
{
    Build();
}

CVazExportDlg::~CVazExportDlg() = default;

void CVazExportDlg::Build()
{
    if (!model_.IsExport()) {
        setWindowTitle(QStringLiteral("Import"));
        return;
    }
    setWindowTitle(QStringLiteral("Export"));
    auto* group = new QGroupBox(QStringLiteral("Selected Files"), this);
    list_ = new QListWidget(group);
    list_->setObjectName(QStringLiteral("12004"));
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setIconSize(QSize(16, 16));
    list_->setMinimumHeight(90);
    rawData_ = new QCheckBox(QStringLiteral("Include Raw Data"), group);
    rawData_->setObjectName(QStringLiteral("12003"));
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(list_);
    layout->addWidget(rawData_);
    AddPanel(group);
}

QIcon CVazExportDlg::ImageIcon(int image)
{
    const ImageLook& look = ImageLooks[image >= 0 && image < ImageCount ? image : 0];
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(look.colour);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString(QChar(look.letter)));
    return QIcon(picture);
}

int CVazExportDlg::DoModal()
{
    SetFilter(model_.BuildFilter());
    const int preselected = model_.PreselectedFilterIndex();
    SetFilterIndex(preselected);
    setDefaultSuffix(QString::fromStdString(model_.ExtensionOf(preselected)));
    const int result = VazFileDialog::DoModal();
    // One run per instance: the table goes with the window.
    model_.ResetFilterTypes();
    return result;
}

void CVazExportDlg::OnInitDone()
{
    if (!model_.IsExport()) {
        return;
    }
    KeepPlaceholder();
    ShowFileNameControls(false);
    SetListBasedOnType();
    rawData_->setChecked(model_.LastRawDataChoice() != FALSE);
    list_->setFocus(Qt::OtherFocusReason);
}

void CVazExportDlg::KeepPlaceholder()
{
    if (model_.IsExport()) {
        SetNameText(QString::fromLatin1(ExportPlaceholderName));
    }
}

void CVazExportDlg::SetListBasedOnType()
{
    if (!model_.IsExport()) {
        return;
    }
    list_->clear();
    for (const ExportDlgModel::ListItem& item : model_.ListFor(FilterIndex())) {
        auto* row = new QListWidgetItem(ImageIcon(item.image), QString::fromStdString(item.name), list_);
        row->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(item.id)));
        row->setSelected(true);
    }
    rawData_->setVisible(model_.RawDataCheckboxShown(FilterIndex()));
}

void CVazExportDlg::OnFileNameChange()
{
    KeepPlaceholder();
    if (list_ != nullptr) {
        list_->setFocus(Qt::OtherFocusReason);
    }
}

void CVazExportDlg::OnFolderChange()
{
    KeepPlaceholder();
}

void CVazExportDlg::OnTypeChange()
{
    KeepPlaceholder();
    SetListBasedOnType();
}

BOOL CVazExportDlg::OnFileNameOK()
{
    if (!model_.IsExport()) {
        std::vector<std::string> paths;
        for (const QString& path : selectedFiles()) {
            paths.push_back(path.toStdString());
        }
        model_.AcceptImport(paths, FilterIndex());
        return FALSE;
    }
    std::vector<const CObSeqID*> selected;
    for (int row = 0; row < list_->count(); ++row) {
        const QListWidgetItem* item = list_->item(row);
        if (item->isSelected()) {
            selected.push_back(reinterpret_cast<const CObSeqID*>(item->data(Qt::UserRole).value<quintptr>()));
        }
    }
    const bool accepted =
        model_.AcceptExport(selected, Folder(), rawData_->isChecked() ? TRUE : FALSE, FilterIndex());
    return accepted ? FALSE : TRUE;
}
