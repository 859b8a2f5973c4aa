#include "system/toolbelt/widgets/ExportObjectDialog.h"

#include "platform/base/Format.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/Prompter.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

struct BoxLook {
    ExportBox box;
    int id;
    const char* text;
};
const BoxLook BoxLooks[] = {
    {ExportBox::Header, 10124, "Header"},
    {ExportBox::RawData, 10119, "Raw Data"},
    {ExportBox::ResultData, 10120, "Result Data"},
    {ExportBox::ResultOutput, 10122, "Result Output"},
    {ExportBox::QualityParameters, 10123, "Quality Parameters"},
    {ExportBox::AlignmentResults, 10125, "Alignment Results"},
    {ExportBox::AlignmentAccuracy, 10126, "Alignment Accuracy"},
    {ExportBox::RemoveSuffix, 10127, "Remove Vaz Tracking Suffix"},
    {ExportBox::ResolveConflicts, 10128, "Resolve Filename Conflicts"},
    {ExportBox::MigrateGenstore, 10121, "Migrate To Genstore"},
    {ExportBox::ApplyTrimming, 10129, "Apply Trimming"},
};

} // namespace

CExportObjectDialog::CExportObjectDialog(QWidget* parent, LONG objectType, BOOL directoryOnly, const char* initialPath,
                                         const char* okText, BOOL offerObjectFile, BOOL offerORI, BOOL offerGenstore,
                                         BOOL persist, int offerABI, BOOL offerCRV)
    : CVazDirectoryDialog(parent, initialPath, okText, persist),
      ExportOptionsModel(objectType, offerObjectFile, offerORI, offerGenstore, persist, offerABI, offerCRV)
{
    if (okText == nullptr) {
        m_strOKText = "Export";
    }
    m_bHideFileName = directoryOnly;
    m_bDirectoryChosen = directoryOnly;
    m_bHideFileType = FALSE;
    CVazDirectoryDialog::Load();
    setWindowTitle(QStringLiteral("Export"));
    setDefaultSuffix(QString());
    SetFilter(Filter());
    SetFilterIndex(InitialFilterIndex());
    BuildPanel();
}

CExportObjectDialog::~CExportObjectDialog() = default;

void CExportObjectDialog::BuildPanel()
{
    auto* panel = new QWidget(this);
    auto* elements = new QGroupBox(QStringLiteral("Sample Elements"), panel);
    auto* elementLayout = new QVBoxLayout(elements);
    auto* options = new QGroupBox(QStringLiteral("Options"), panel);
    auto* optionLayout = new QVBoxLayout(options);
    for (const BoxLook& look : BoxLooks) {
        const bool element = static_cast<int>(look.box) <= static_cast<int>(ExportBox::AlignmentAccuracy);
        const bool option = look.box == ExportBox::RemoveSuffix || look.box == ExportBox::ResolveConflicts ||
                            look.box == ExportBox::ApplyTrimming;
        QWidget* owner = element ? static_cast<QWidget*>(elements) : option ? static_cast<QWidget*>(options) : panel;
        auto* box = new QCheckBox(QString::fromUtf8(look.text), owner);
        box->setObjectName(QString::number(look.id));
        boxes_[static_cast<std::size_t>(look.box)] = box;
        if (element) {
            elementLayout->addWidget(box);
        } else if (option) {
            optionLayout->addWidget(box);
        }
        const ExportBox which = look.box;
        connect(box, &QCheckBox::clicked, this, [this, which](bool checked) {
            if (which == ExportBox::ResultData) {
                ResultDataClicked(checked, GetExportFileType());
                ShowBoxes();
            } else {
                Box(which).checked = checked;
            }
        });
    }
    note_ = new QLabel(QStringLiteral("No Elements for This Object Type"), elements);
    note_->setObjectName(QStringLiteral("12024"));
    elementLayout->addWidget(note_);
    elementLayout->addStretch(1);

    minLengthRow_ = new QWidget(options);
    auto* row = new QHBoxLayout(minLengthRow_);
    row->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(QStringLiteral("Export Only\n    If Sequence >"), minLengthRow_);
    label->setObjectName(QStringLiteral("2636"));
    minLength_ = new QSpinBox(minLengthRow_);
    minLength_->setObjectName(QStringLiteral("2632"));
    minLength_->setRange(-1, 1000);
    minLength_->setSingleStep(1);
    auto* unit = new QLabel(QStringLiteral("  nt"), minLengthRow_);
    unit->setObjectName(QStringLiteral("2634"));
    row->addWidget(label);
    row->addWidget(minLength_);
    row->addWidget(unit);
    row->addStretch(1);
    optionLayout->addWidget(minLengthRow_);
    optionLayout->addStretch(1);

    auto* layout = new QGridLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(elements, 0, 0, 2, 1);
    layout->addWidget(options, 0, 1);
    layout->addWidget(CheckBox(ExportBox::MigrateGenstore), 1, 1);
    AddPanel(panel);
}

void CExportObjectDialog::Load()
{
    CVazDirectoryDialog::Load();
    ExportOptionsModel::Load();
}

void CExportObjectDialog::Save()
{
    ExportOptionsModel::Save(GetExportFileType());
    CVazDirectoryDialog::Save();
}

int CExportObjectDialog::DoModal()
{
    return CVazDirectoryDialog::DoModal();
}

void CExportObjectDialog::OnInitDone()
{
    CVazDirectoryDialog::OnInitDone();
    if (m_bBatchFormat) {
        minLength_->setValue(m_nMinSeqLength);
    }
    minLengthRow_->setVisible(m_bBatchFormat != FALSE);
    InitDialog(GetExportFileType());
    ShowBoxes();
}

void CExportObjectDialog::OnTypeChange()
{
    CVazDirectoryDialog::OnTypeChange();
    TypeChanged(GetExportFileType());
    ShowBoxes();
}

void CExportObjectDialog::ShowBoxes()
{
    for (const BoxLook& look : BoxLooks) {
        QCheckBox* box = CheckBox(look.box);
        const ExportBoxState& state = Box(look.box);
        const QSignalBlocker quiet(box);
        box->setVisible(state.shown);
        box->setEnabled(state.enabled);
        box->setChecked(state.checked);
    }
    note_->setVisible(NoteShown());
    minLengthRow_->setEnabled(MinLengthEnabled());
}

BOOL CExportObjectDialog::OnFileNameOK()
{
    CVazDirectoryDialog::OnFileNameOK();
    ReadBoxes(minLength_->value());
    const EEXPORT_TYPE type = GetExportFileType();
    const std::string extensionText = ExtensionText(type);
    if (!m_bDirectoryChosen && (!extensionText.empty() || type == EEXPORT_OBJECTFILE)) {
        if (const std::string refusal = CheckChosenFile(type, m_strFileName); !refusal.empty()) {
            platform::CurrentPrompter().MessageBox(refusal, std::string(), MB_OK);
            return TRUE;
        }
        if (!extensionText.empty()) {
            const std::string path = PathWithExtension(m_strPathName, extensionText);
            SetPathname(path.c_str(), extensionText.c_str());
        }
        if (QFileInfo::exists(QString::fromStdString(m_strPathName))) {
            const int answer = platform::CurrentPrompter().MessageBox(
                platform::Format("%s already exists.\nDo you want to replace it?", m_strFileName), windowTitle().toStdString(),
                MB_YESNO | MB_ICONWARNING);
            if (answer != IDYES) {
                return TRUE;
            }
        }
    }
    Save();
    return FALSE;
}

void CExportObjectDialog::SetPathname(const char* path, const char* extensionText)
{
    if (path != nullptr) {
        m_strPathName = path;
    }
    const SplitPathParts parts = SplitPath(m_strPathName);
    m_strDirectory = parts.directory;
    m_strFileName = parts.fileName;
    m_strFileExt = extensionText != nullptr ? extensionText : "";
    m_strFileTitle = m_strFileName.size() >= m_strFileExt.size()
                         ? m_strFileName.substr(0, m_strFileName.size() - m_strFileExt.size())
                         : std::string();
}

void CExportObjectDialog::GetReportDef(CBaseReportDef& definition, LONG objectType) const
{
    ExportOptionsModel::GetReportDef(definition, objectType, m_strPathName);
}
