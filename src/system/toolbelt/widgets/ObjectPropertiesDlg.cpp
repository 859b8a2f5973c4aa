#include "system/toolbelt/widgets/ObjectPropertiesDlg.h"

#include "platform/base/Format.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ModalLoop.h"
#include "system/toolbelt/widgets/PropertyListPages.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QColor PropertyRowBackground(192, 192, 192);

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

// A page of label and value rows in the order they are added.
class FieldsPage : public QWidget {
public:
    explicit FieldsPage(const char* caption)
    {
        setWindowTitle(QString::fromUtf8(caption));
        grid_ = new QGridLayout;
        grid_->setColumnStretch(1, 1);
        grid_->setHorizontalSpacing(12);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(grid_);
        layout->addStretch(1);
    }

    // The name field at the top: read-only, one line, with a horizontal scroll bar only when the
    // name is wider than the field. It never keeps the focus.
    void AddNameField(int id, const std::string& name)
    {
        auto* field = new QPlainTextEdit(this);
        field->setObjectName(QString::number(id));
        field->setReadOnly(true);
        field->setLineWrapMode(QPlainTextEdit::NoWrap);
        field->setFocusPolicy(Qt::NoFocus);
        field->setPlainText(Text(name));
        field->setFixedWidth(300);
        field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        const QFontMetrics metrics(field->font());
        const int margin = static_cast<int>(field->document()->documentMargin());
        const int room = field->width() - 2 * field->frameWidth() - 2 * margin;
        const bool wide = metrics.horizontalAdvance(Text(name)) > room;
        field->setHorizontalScrollBarPolicy(wide ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        const int scrollBar = wide ? field->horizontalScrollBar()->sizeHint().height() : 0;
        field->setFixedHeight(metrics.height() + 2 * margin + 2 * field->frameWidth() + scrollBar);
        field->moveCursor(QTextCursor::Start);
        field->ensureCursorVisible();
        grid_->addWidget(field, row_++, 0, 1, 2);
    }

    void AddSeparator(int id)
    {
        auto* line = new QFrame(this);
        line->setObjectName(QString::number(id));
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        grid_->addWidget(line, row_++, 0, 1, 2);
    }

    // A row; labelId names the label when the row can be hidden. Returns the value field.
    QLabel* AddRow(const char* label, int id, const std::string& value, int labelId = 0, bool shown = true)
    {
        auto* caption = new QLabel(QString::fromUtf8(label), this);
        if (labelId != 0) {
            caption->setObjectName(QString::number(labelId));
        }
        auto* field = new QLabel(Text(value), this);
        field->setObjectName(QString::number(id));
        field->setTextInteractionFlags(Qt::TextSelectableByMouse);
        caption->setVisible(shown);
        field->setVisible(shown);
        grid_->addWidget(caption, row_, 0, Qt::AlignTop);
        grid_->addWidget(field, row_++, 1);
        return field;
    }

    void AddWidgetRow(const char* label, QWidget* widget)
    {
        grid_->addWidget(new QLabel(QString::fromUtf8(label), this), row_, 0, Qt::AlignTop);
        grid_->addWidget(widget, row_++, 1);
    }

private:
    QGridLayout* grid_;
    int row_ = 0;
};

QWidget* MakeGeneralPage(const GeneralPage& data, bool showBarcode)
{
    auto* page = new FieldsPage("General");
    page->AddNameField(12008, data.m_strObjectName);
    page->AddSeparator(12015);
    page->AddRow("Type:", 12011, data.m_strTypeName);
    page->AddRow("Database:", 12012, data.m_strDatabaseName);
    page->AddRow("Project:", 12013, data.m_strProjectName);
    page->AddSeparator(12016);
    page->AddRow("Modified:", 12014, FormatPropertyTime(data.m_tmModified));
    page->AddRow("Cap Array Serial No:", 12017, data.m_strCapArraySerialNo);
    page->AddRow("Sample Plate Barcode:", 12018, data.m_strSamplePlateBarcode, 12122, showBarcode);
    return page;
}

QWidget* MakeResultGeneralPage(const ResultGeneralPage& data, bool barcode, bool subjectId)
{
    auto* page = new FieldsPage("General");
    page->AddNameField(12091, data.m_strObjectName);
    page->AddRow("Type:", 12087, data.m_strTypeName);
    page->AddRow("Database:", 12088, data.m_strDatabaseName);
    page->AddRow("Project:", 12089, data.m_strProjectName);
    page->AddRow("Modified:", 12090, FormatPropertyTime(data.m_tmModified));
    page->AddRow("Sample Name:", 12015, data.m_strSampleName);
    page->AddRow("Sample Plate:", 12016, data.m_strSamplePlate);
    page->AddRow("Sample Position:", 12017, data.m_strSamplePosition);
    page->AddRow("Operator Name:", 12019, data.m_strOperatorName);
    page->AddRow("VAZ System Name:", 12020, data.m_strSystemName);
    page->AddRow("Firmware Version:", 12021, data.m_strFirmwareVersion);
    page->AddRow("Instrument S/N:", 12022, data.m_strInstrumentSerialNo);
    page->AddRow("Data Collection\nSoftware Version:", 12023, data.m_strDataCollectionVersion);
    page->AddRow("Collection Date:", 12024, FormatPropertyTime(data.m_tmCollected));
    page->AddRow("Sample Plate Barcode:", 12025, data.m_strSamplePlateBarcode, 12124, barcode);
    page->AddRow("Sample Subject ID:", 12026, data.m_strSampleSubjectID, 12125, subjectId);
    return page;
}

QWidget* MakeSampleGeneralPage(const SampleGeneralPage& data, bool barcode, bool subjectId)
{
    auto* page = new FieldsPage("General");
    page->AddNameField(12121, data.m_strObjectName);
    page->AddRow("Type:", 12109, data.m_strTypeName);
    page->AddRow("Database:", 12110, data.m_strDatabaseName);
    page->AddRow("Project:", 12111, data.m_strProjectName);
    page->AddRow("Sample Plate:", 12113, data.m_strSamplePlate);
    page->AddRow("Sample Position:", 12114, data.m_strSamplePosition);
    page->AddRow("Operator Name:", 12115, data.m_strOperatorName);
    page->AddRow("VAZ System Name:", 12116, data.m_strSystemName);
    page->AddRow("Firmware Version:", 12117, data.m_strFirmwareVersion);
    page->AddRow("Instrument S/N:", 12118, data.m_strInstrumentSerialNo);
    page->AddRow("Data Collection\nSoftware Version:", 12119, data.m_strDataCollectionVersion);
    page->AddRow("Collection Date:", 12120, FormatPropertyTime(data.m_tmCollected));
    page->AddRow("Sample Plate Barcode:", 12122, data.m_strSamplePlateBarcode, 12123, barcode);
    page->AddRow("Sample Subject ID:", 12125, data.m_strSampleSubjectID, 12124, subjectId);
    return page;
}

QWidget* MakePropertySetPage(const PropList* list)
{
    auto* page = new FieldsPage("Property Set");
    page->AddRow("Property Set:", 12009, std::string());
    auto* table = new QTreeWidget(page);
    table->setObjectName(QStringLiteral("12010"));
    table->setRootIsDecorated(false);
    table->setColumnCount(2);
    table->setHeaderLabels({QStringLiteral("Property"), QStringLiteral("Value")});
    table->setMinimumSize(320, 200);
    // Each node becomes the new first row, which turns the list's reversed order back into the
    // order of adding.
    for (const PropList* node = list != nullptr ? list->m_pNext.get() : nullptr; node != nullptr;
         node = node->m_pNext.get()) {
        auto* row = new QTreeWidgetItem({Text(node->m_strName), Text(node->m_strValue)});
        row->setBackground(0, PropertyRowBackground);
        row->setBackground(1, PropertyRowBackground);
        table->insertTopLevelItem(0, row);
    }
    table->setColumnWidth(0, table->viewport()->width() / 2);
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    layout->insertWidget(1, table, 1);
    return page;
}

QWidget* MakeMethodPage(const MethodInfo& m)
{
    auto* page = new FieldsPage("Method");
    page->AddRow("Method:", 12062, m.m_strMethodName);
    page->AddRow("Capillary Temperature:", 12063, m.m_strCapillaryTemperature);
    page->AddRow("Wait for Temperature:", 12075, m.m_strWaitForTemperature);
    page->AddRow("Denature Temperature:", 12064, m.m_strDenatureTemperature);
    page->AddRow("Denature Duration:", 12076, m.m_strDenatureDuration);
    page->AddRow("Pause Duration:", 12065, m.m_strPauseDuration);
    page->AddRow("Inject Voltage:", 12066, m.m_strInjectVoltage);
    page->AddRow("Inject Duration:", 12077, m.m_strInjectDuration);
    page->AddRow("Stage 1 Primary Voltage:", 12068, m.m_strStage1PrimaryVoltage);
    page->AddRow("Stage 1 Ramp Duration:", 12069, m.m_strStage1RampDuration);
    page->AddRow("Stage 2 Separation Voltage:", 12070, m.m_strStage2SeparationVoltage);
    page->AddRow("Stage 2 Start Time:", 12071, m.m_strStage2StartTime);
    page->AddRow("Stage 2 Ramp Duration:", 12074, m.m_strStage2RampDuration);
    page->AddRow("Total Separation Duration:", 12073, m.m_strTotalSeparationDuration);
    return page;
}

QWidget* MakeAnalysisPage(const AnalysisInfo& a)
{
    auto* page = new FieldsPage("Analysis");
    const std::pair<const char*, const std::string*> rows[] = {
        {"Analysis Parameter Set", &a.m_strParameterSetName},
        {"N Threshold:", &a.m_strNThreshold},
        {"Analysis Start Time:", &a.m_strAnalysisStartTime},
        {"Analysis End Time:", &a.m_strAnalysisEndTime},
        {"PCR Product:", &a.m_strPcrProduct},
        {"Color Calibration:", &a.m_strColorCalibration},
        {"% Threshold:", &a.m_strPercentThreshold},
        {"Delay:", &a.m_strDelay},
        {"Signal to Noise:", &a.m_strSignalToNoise},
        {"Minimum Duration:", &a.m_strMinimumDuration},
        {"Pre-Peak Reduction:", &a.m_strPrePeakReduction},
        {"Detect Heterozygotes:", &a.m_strDetectHeterozygotes},
        {"Average Peak Spacing:", &a.m_strAveragePeakSpacing},
        {"Height Ratio:", &a.m_strHeightRatio},
        {"Sensitivity:", &a.m_strSensitivity},
        {"Base Range:", &a.m_strBaseRange},
        {"Before Last Called Base:", &a.m_strBeforeLastCalledBase},
        {"Automatic Alignment:", &a.m_strAutomaticAlignment},
    };
    int id = 12054;
    for (const auto& [label, value] : rows) {
        page->AddRow(label, id++, *value);
    }
    return page;
}

QWidget* MakeAlignmentPage(const AlignmentInfo& a)
{
    auto* page = new FieldsPage("Alignment");
    const std::pair<const char*, const std::string*> rows[] = {
        {"Template Name:", &a.m_strTemplateName},
        {"Cutoff Accuracy:", &a.m_strCutoffAccuracy},
        {"Allowed 'N':", &a.m_strAllowedN},
        {"Match Score:", &a.m_strMatchScore},
        {"Mismatch Score:", &a.m_strMismatchScore},
        {"Insert Start:", &a.m_strInsertStart},
        {"Insert Extend:", &a.m_strInsertExtend},
        {"Delete Start:", &a.m_strDeleteStart},
        {"Delete Extend:", &a.m_strDeleteExtend},
        {"Find Match Substrings:", &a.m_strFindMatchSubstrings},
        {"Find Local Alignment:", &a.m_strFindLocalAlignment},
        {"Left Edge Free:", &a.m_strLeftEdgeFree},
        {"Right Edge Free:", &a.m_strRightEdgeFree},
        {"Min. Substring Length:", &a.m_strMinSubstringLength},
    };
    int id = 12092;
    for (const auto& [label, value] : rows) {
        page->AddRow(label, id++, *value);
    }
    return page;
}

QWidget* MakeFragmentAnalysisPage(const FAnalysisInfo& f)
{
    auto* page = new FieldsPage("Analysis");
    const std::pair<const char*, const std::string*> rows[] = {
        {"Analysis Parameter Set", &f.m_strParameterSetName},
        {"Dye Mobility Calibration:", &f.m_strDyeMobilityCalibration},
        {"Standard Mobility Reference:", &f.m_strStandardMobilityReference},
        {"Standard:", &f.m_strStandard},
        {"Slope Threshold:", &f.m_strSlopeThreshold},
        {"Include Peaks:", &f.m_strIncludePeaks},
        {"Identify Alleles:", &f.m_strIdentifyAlleles},
        {"Dye Used:", &f.m_strDyeUsed},
        {"Model Used:", &f.m_strModelUsed},
        {"Y-Variable:", &f.m_strYVariable},
    };
    int id = 12075;
    for (const auto& [label, value] : rows) {
        page->AddRow(label, id++, *value);
    }
    auto* fragments = new QListWidget(page);
    fragments->setObjectName(QStringLiteral("12085"));
    fragments->setMaximumHeight(120);
    for (const auto& size : f.m_StdFragments) {
        fragments->addItem(QString::fromStdString(platform::Format("%d", size ? *size : 0)));
    }
    page->AddWidgetRow("Std. Fragments Used:", fragments);
    return page;
}

QWidget* MakeConsumablesPage(const ConsumableInfo& c)
{
    auto* page = new FieldsPage("Consumables");
    page->AddRow("Capillary Array Serial Number:", 12040, c.m_strCapArraySerialNumber);
    page->AddRow("Capillary Array Part Number:", 12041, c.m_strCapArrayPartNumber);
    page->AddRow("Total Length of Capillary:", 12042, c.m_strTotalLength);
    page->AddRow("Length of Capillary to Detector:", 12043, c.m_strLengthToDetector);
    page->AddRow("Internal Diameter of Capillary:", 12044, c.m_strInnerDiameter);
    page->AddRow("Number of Runs:", 12045, c.m_strNumberOfRuns);
    page->AddRow("Days on Instrument:", 12046, c.m_strDaysOnInstrument);
    page->AddRow("Gel Part Number:", 12047, c.m_strGelPartNumber);
    page->AddRow("Gel Lot Number: ", 12048, c.m_strGelLotNumber);
    page->AddRow("Gel Algorithm Type: ", 12106, c.m_strGelAlgorithmType);
    page->AddRow("Hours on Instrument:", 12049, c.m_strHoursOnInstrument);
    page->AddRow("Buffer Part Number: ", 12050, c.m_strBufferPartNumber);
    page->AddRow("Buffer Lot Number: ", 12051, c.m_strBufferLotNumber);
    return page;
}

} // namespace

CComObjectPropertiesDlg::CComObjectPropertiesDlg(const PropPages& pages, BOOL generalBarcode, BOOL barcode,
                                                 BOOL subjectId, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Properties"));
    sheet_ = new QTabWidget(this);
    if (pages.pGeneral != nullptr) {
        AddPage(MakeGeneralPage(*pages.pGeneral, generalBarcode && barcode));
    }
    if (pages.pResultGeneral != nullptr) {
        AddPage(MakeResultGeneralPage(*pages.pResultGeneral, barcode != FALSE, subjectId != FALSE));
    }
    if (pages.pSampleGeneral != nullptr) {
        AddPage(MakeSampleGeneralPage(*pages.pSampleGeneral, barcode != FALSE, subjectId != FALSE));
    }
    if (pages.pNotes != nullptr) {
        auto* page = new CNotesPage;
        page->m_strNote = pages.pNotes->m_strNote;
        page->OnInitDialog();
        AddPage(page);
    }
    if (pages.pPropList != nullptr) {
        AddPage(MakePropertySetPage(pages.pPropList));
    }
    if (pages.pMethod != nullptr) {
        AddPage(MakeMethodPage(*pages.pMethod));
    }
    if (pages.pAnalysis != nullptr) {
        AddPage(MakeAnalysisPage(*pages.pAnalysis));
    }
    if (pages.pAlignment != nullptr) {
        AddPage(MakeAlignmentPage(*pages.pAlignment));
    }
    if (pages.pFAnalysis != nullptr) {
        AddPage(MakeFragmentAnalysisPage(*pages.pFAnalysis));
        if (pages.pLocusTags != nullptr) {
            auto* page = new LocusTagPage;
            page->m_Texts = pages.pLocusTags->m_LocusTags;
            page->OnInitDialog();
            AddPage(page);
        }
    }
    if (pages.pConsumable != nullptr) {
        AddPage(MakeConsumablesPage(*pages.pConsumable));
    }

    // A display-only sheet: no OK and no Apply, and Cancel reads "&Close".
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(QStringLiteral("&Close"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("2"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sheet_);
    layout->addWidget(buttons);
}

CComObjectPropertiesDlg::~CComObjectPropertiesDlg() = default;

void CComObjectPropertiesDlg::AddPage(QWidget* page)
{
    sheet_->addTab(page, page->windowTitle());
}

std::vector<std::string> CComObjectPropertiesDlg::PageCaptions() const
{
    std::vector<std::string> captions;
    for (int i = 0; i < sheet_->count(); ++i) {
        captions.push_back(sheet_->tabText(i).toStdString());
    }
    return captions;
}

int CComObjectPropertiesDlg::DoModal()
{
    platform::ModalLoopScope modal;
    exec();
    return IDCANCEL;
}
