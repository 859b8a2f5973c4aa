#include "sequencing/verifyread/ConfirmSeqPrintDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

#include "sequencing/verifyread/QtPrinterCatalog.h"
#include "system/sysmaster/VazBaseApp.h"
#include "system/toolbelt/widgets/DialogUnits.h"

namespace {

constexpr const char* Caption = "Report Format";
constexpr int DialogWidth = 289;
constexpr int DialogHeight = 206;

enum class Kind { Button, DefaultButton, Group, Static, StatusText, PrinterList, Radio, FirstRadio, CheckBox, HiddenEdit };

// One control of the dialog template: id (0 none), kind, text, position and size in dialog units.
struct ControlTemplate {
    int id;
    Kind kind;
    const char* text;
    int x, y, width, height;
};

using D = CConfirmSeqPrintDialog;
constexpr ControlTemplate Template[] = {
    {0, Kind::Group, "Printer", 7, 3, 274, 84},
    {0, Kind::Group, "Page &Layout", 7, 91, 219, 41},
    {0, Kind::Group, "Sample &Elements", 7, 139, 220, 60},
    {D::IdOk, Kind::DefaultButton, "OK", 232, 151, 50, 14},
    {D::IdCancel, Kind::Button, "Cancel", 232, 168, 50, 14},
    {0, Kind::Static, "&Name:", 16, 20, 36, 8},
    {D::IdPrinterList, Kind::PrinterList, "", 52, 18, 152, 152},
    {D::IdProperties, Kind::Button, "&Properties", 212, 17, 60, 14},
    {0, Kind::Static, "Status:", 16, 36, 36, 10},
    {D::IdStatus, Kind::StatusText, "", 52, 36, 152, 10},
    {0, Kind::Static, "Type:", 16, 48, 36, 10},
    {D::IdType, Kind::StatusText, "", 52, 48, 152, 10},
    {0, Kind::Static, "Where:", 16, 60, 36, 10},
    {D::IdWhere, Kind::StatusText, "", 52, 60, 152, 10},
    {0, Kind::Static, "Comment:", 16, 72, 36, 10},
    {D::IdComment, Kind::StatusText, "", 52, 72, 152, 10},
    {D::IdPortrait, Kind::FirstRadio, "Portrait", 19, 104, 38, 10},
    {D::IdLandscape, Kind::Radio, "Landscape", 19, 117, 51, 10},
    {D::IdCopies, Kind::HiddenEdit, "", 197, 18, 6, 12},
    {D::IdHeader, Kind::CheckBox, "Header", 15, 154, 53, 10},
    {D::IdAlignment, Kind::CheckBox, "Alignment", 15, 167, 56, 10},
    {D::IdStatistics, Kind::CheckBox, "Statistics", 88, 154, 44, 10},
    {D::IdHistoryLog, Kind::CheckBox, "History Log", 88, 167, 51, 10},
    {D::IdMutations, Kind::CheckBox, "Mutations", 166, 154, 47, 10},
    {D::IdHelp, Kind::Button, "Help", 232, 185, 50, 14},
};

QWidget* MakeControl(const ControlTemplate& control, QWidget* parent)
{
    const QString text = QString::fromUtf8(control.text);
    switch (control.kind) {
    case Kind::Button: return new QPushButton(text, parent);
    case Kind::DefaultButton: {
        auto* button = new QPushButton(text, parent);
        button->setDefault(true);
        return button;
    }
    case Kind::Group: return new QGroupBox(text, parent);
    case Kind::Static: return new QLabel(text, parent);
    case Kind::StatusText: {
        auto* label = new QLabel(parent);
        label->setTextFormat(Qt::PlainText);
        return label;
    }
    case Kind::PrinterList: return new QComboBox(parent);
    case Kind::Radio:
    case Kind::FirstRadio: return new QRadioButton(text, parent);
    case Kind::CheckBox: return new QCheckBox(text, parent);
    case Kind::HiddenEdit: {
        auto* edit = new QLineEdit(parent);
        edit->setReadOnly(true);
        edit->setEnabled(false);
        edit->hide();
        return edit;
    }
    }
    return nullptr;
}

bool IsChecked(QWidget* control)
{
    auto* box = qobject_cast<QAbstractButton*>(control);
    return box != nullptr && box->isChecked();
}

void SetChecked(QWidget* control, BOOL checked)
{
    if (auto* box = qobject_cast<QAbstractButton*>(control))
        box->setChecked(checked != FALSE);
}

} // namespace

CConfirmSeqPrintDialog::CConfirmSeqPrintDialog(BOOL printSetupOnly, DWORD flags, QWidget* parent, PrinterCatalog* catalog)
    : QDialog(parent), m_catalog(catalog), m_printSetupOnly(printSetupOnly), m_flags(flags),
      m_pageFormat(std::make_unique<CPageFormatDef>())
{
    if (m_catalog == nullptr) {
        m_ownCatalog = std::make_unique<QtPrinterCatalog>();
        m_catalog = m_ownCatalog.get();
    }
    setWindowTitle(QString::fromUtf8(Caption));
    BuildControls();
}

CConfirmSeqPrintDialog::~CConfirmSeqPrintDialog() = default;

void CConfirmSeqPrintDialog::BuildControls()
{
    const DialogUnits units(font());
    setFixedSize(units.ToPixelsX(DialogWidth), units.ToPixelsY(DialogHeight));
    m_orientationGroup = new QButtonGroup(this);
    QLabel* nameLabel = nullptr;
    for (const ControlTemplate& control : Template) {
        QWidget* widget = MakeControl(control, this);
        if (control.kind == Kind::Static && control.text[0] == '&')
            nameLabel = static_cast<QLabel*>(widget);
        widget->setGeometry(units.ToPixelsX(control.x), units.ToPixelsY(control.y), units.ToPixelsX(control.width),
                            units.ToPixelsY(control.kind == Kind::PrinterList ? 14 : control.height));
        if (control.kind == Kind::Group)
            widget->lower();
        if (control.id == 0)
            continue;
        widget->setObjectName(QString::number(control.id));
        m_controls[control.id] = widget;
        if (control.kind == Kind::Radio || control.kind == Kind::FirstRadio)
            m_orientationGroup->addButton(static_cast<QRadioButton*>(widget), control.id);
    }
    m_printerList = static_cast<QComboBox*>(Control(IdPrinterList));
    // Its mnemonic moves to the printer list.
    nameLabel->setBuddy(m_printerList);
    connect(static_cast<QPushButton*>(Control(IdOk)), &QPushButton::clicked, this, &CConfirmSeqPrintDialog::accept);
    connect(static_cast<QPushButton*>(Control(IdCancel)), &QPushButton::clicked, this, &CConfirmSeqPrintDialog::reject);
    connect(static_cast<QPushButton*>(Control(IdHelp)), &QPushButton::clicked, this, &CConfirmSeqPrintDialog::OnHelp);
    connect(static_cast<QPushButton*>(Control(IdProperties)), &QPushButton::clicked, this,
            &CConfirmSeqPrintDialog::OnPrintSetup);
    connect(static_cast<QRadioButton*>(Control(IdPortrait)), &QRadioButton::clicked, this,
            &CConfirmSeqPrintDialog::OnPrintPortrait);
    connect(static_cast<QRadioButton*>(Control(IdLandscape)), &QRadioButton::clicked, this,
            &CConfirmSeqPrintDialog::OnPrintLandscape);
    connect(m_printerList, &QComboBox::activated, this, &CConfirmSeqPrintDialog::OnPrinterChosen);
}

QWidget* CConfirmSeqPrintDialog::Control(int id) const
{
    const auto found = m_controls.find(id);
    return found != m_controls.end() ? found->second : nullptr;
}

CConfirmSeqPrintDialog& CConfirmSeqPrintDialog::SetOutputDefinitions(const CConfirmSeqResultReportDef& settings)
{
    m_bPrintHeader = settings.bPrintHeader;
    m_bPrintAlignment = settings.bPrintAlignment;
    m_bPrintHistoryLog = settings.bPrintHistoryLog;
    m_bPrintStatistics = settings.bPrintStatistics;
    m_bPrintMutations = settings.bPrintMutations;
    return *this;
}

void CConfirmSeqPrintDialog::GetOutputDefinitions(CConfirmSeqResultReportDef& settings) const
{
    UpdateConfirmSeqResultReportDef(settings);
}

void CConfirmSeqPrintDialog::UpdateConfirmSeqResultReportDef(CConfirmSeqResultReportDef& settings) const
{
    settings.bPrintHeader = m_bPrintHeader;
    settings.bPrintAlignment = m_bPrintAlignment;
    settings.bPrintHistoryLog = m_bPrintHistoryLog;
    settings.bPrintStatistics = m_bPrintStatistics;
    settings.bPrintMutations = m_bPrintMutations;
}

CConfirmSeqPrintDialog& CConfirmSeqPrintDialog::SetPageFormatDefinitions(const CPageFormatDef& format)
{
    *m_pageFormat = format;
    m_orientation = format.m_device.m_orientation == 2 ? Landscape : Portrait;
    return *this;
}

void CConfirmSeqPrintDialog::GetPageFormatDefinitions(CPageFormatDef& format)
{
    UpdatePageFormatDef();
    format = *m_pageFormat;
}

void CConfirmSeqPrintDialog::UpdatePageFormatDef()
{
    COutputDeviceDef& device = m_pageFormat->m_device;
    device.m_driverName = GetDriverName();
    device.m_printerName = GetDeviceName();
    device.m_portName = GetPortName();
    device.m_orientation = m_orientation == Landscape ? 2 : 1;
    if (m_printer)
        device.m_paperSize = m_printer->paperSize;
}

CConfirmSeqPrintDialog& CConfirmSeqPrintDialog::SetTitle(const std::string& title)
{
    m_title = title;
    if (isVisible())
        setWindowTitle(QString::fromStdString(title));
    return *this;
}

std::string CConfirmSeqPrintDialog::GetDriverName() const
{
    return m_printer ? m_printer->driverName : std::string();
}

std::string CConfirmSeqPrintDialog::GetDeviceName() const
{
    return m_printer ? m_printer->deviceName : std::string();
}

std::string CConfirmSeqPrintDialog::GetPortName() const
{
    return m_printer ? m_printer->portName : std::string();
}

BOOL CConfirmSeqPrintDialog::DisplayDialog()
{
    InitDialog();
    OnInitDialog();
    return exec() == QDialog::Accepted ? TRUE : FALSE;
}

void CConfirmSeqPrintDialog::InitDialog()
{
    m_flags |= m_printSetupOnly ? SetupTemplateFlag | PrintSetupFlag : PrintTemplateFlag;
    if (!m_pageFormat->m_device.m_printerName.empty())
        ChangePrinter(m_pageFormat->m_device.m_printerName);
}

BOOL CConfirmSeqPrintDialog::ChangePrinter(const std::string& deviceName)
{
    std::optional<PrinterSettings> opened = m_catalog->OpenPrinter(deviceName);
    if (!opened)
        return FALSE;
    m_printer = std::move(opened);
    return TRUE;
}

BOOL CConfirmSeqPrintDialog::OnInitDialog()
{
    // Without a printer named by the page format the list starts on the default printer.
    if (!m_printer) {
        const std::string fallback = m_catalog->DefaultPrinterName();
        if (!fallback.empty())
            ChangePrinter(fallback);
    }
    if (m_printer) {
        m_printer->orientation = m_pageFormat->m_device.m_orientation;
        m_printer->copies = 1;
        m_printer->paperSize = m_pageFormat->m_device.m_paperSize;
    }
    FillPrinterList();
    DoDataExchange(false);
    return TRUE;
}

void CConfirmSeqPrintDialog::FillPrinterList()
{
    std::vector<std::string> names = m_catalog->PrinterNames();
    std::sort(names.begin(), names.end());
    m_printerList->clear();
    for (const std::string& name : names)
        m_printerList->addItem(QString::fromStdString(name));
    m_printerList->setCurrentIndex(m_printerList->findText(QString::fromStdString(GetDeviceName())));
    ShowPrinterStatus();
}

void CConfirmSeqPrintDialog::ShowPrinterStatus()
{
    const std::pair<int, std::string PrinterSettings::*> fields[] = {{IdStatus, &PrinterSettings::status},
                                                                     {IdType, &PrinterSettings::type},
                                                                     {IdWhere, &PrinterSettings::where},
                                                                     {IdComment, &PrinterSettings::comment}};
    for (const auto& [id, field] : fields) {
        const std::string text = m_printer ? (*m_printer).*field : std::string();
        static_cast<QLabel*>(Control(id))->setText(QString::fromStdString(text));
    }
    static_cast<QLineEdit*>(Control(IdCopies))->setText(m_printer ? QString::number(m_printer->copies) : QString());
}

void CConfirmSeqPrintDialog::DoDataExchange(bool save)
{
    const std::pair<int, BOOL CConfirmSeqPrintDialog::*> boxes[] = {
        {IdHeader, &CConfirmSeqPrintDialog::m_bPrintHeader},
        {IdAlignment, &CConfirmSeqPrintDialog::m_bPrintAlignment},
        {IdHistoryLog, &CConfirmSeqPrintDialog::m_bPrintHistoryLog},
        {IdStatistics, &CConfirmSeqPrintDialog::m_bPrintStatistics},
        {IdMutations, &CConfirmSeqPrintDialog::m_bPrintMutations}};
    for (const auto& [id, flag] : boxes) {
        if (save)
            this->*flag = IsChecked(Control(id)) ? TRUE : FALSE;
        else
            SetChecked(Control(id), this->*flag);
    }
    if (save)
        m_orientation = IsChecked(Control(IdLandscape)) ? Landscape : Portrait;
    else
        SetChecked(Control(m_orientation == Landscape ? IdLandscape : IdPortrait), TRUE);
}

void CConfirmSeqPrintDialog::accept()
{
    DoDataExchange(true);
    QDialog::accept();
}

void CConfirmSeqPrintDialog::OnPrintPortrait()
{
    if (m_printer)
        m_printer->orientation = 1;
    m_orientation = Portrait;
}

void CConfirmSeqPrintDialog::OnPrintLandscape()
{
    if (m_printer)
        m_printer->orientation = 2;
    m_orientation = Landscape;
}

void CConfirmSeqPrintDialog::OnHelp()
{
    if (CVazBaseApp* application = CVazBaseApp::GetVazApp())
        application->VazHelp(HelpContext, 1, static_cast<DWORD>(winId()));
}

void CConfirmSeqPrintDialog::OnPrintSetup()
{
    if (!m_printer)
        return;
    PrinterSettings edited = *m_printer;
    if (!m_catalog->EditProperties(this, edited))
        return;
    m_printer = edited;
    const int before = m_orientation;
    if (edited.orientation == 1 && m_orientation == Landscape)
        m_orientation = Portrait;
    else if (edited.orientation == 2 && m_orientation != Landscape)
        m_orientation = Landscape;
    if (m_orientation != before)
        SetChecked(Control(m_orientation == Landscape ? IdLandscape : IdPortrait), TRUE);
}

void CConfirmSeqPrintDialog::OnPrinterChosen(int index)
{
    if (index < 0)
        return;
    if (ChangePrinter(m_printerList->itemText(index).toStdString())) {
        m_printer->orientation = m_orientation == Landscape ? 2 : 1;
        m_printer->copies = 1;
    } else {
        // A printer that cannot be opened is not chosen.
        m_printerList->setCurrentIndex(m_printerList->findText(QString::fromStdString(GetDeviceName())));
    }
    ShowPrinterStatus();
}
