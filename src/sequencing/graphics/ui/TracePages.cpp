#include "sequencing/graphics/ui/TracePages.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "sequencing/graphics/ui/OptionProperty.h"
#include "sequencing/graphics/ui/PropertyFrame.h"
#include "system/toolbelt/sequence/DataChannelID.h"

namespace {

struct ColorSwatch {
    int control;
    const char* label;
    COLORREF color;
    DataIDType entry;
};

// Desk, graph, grid, capillary A to H current, voltage, scan 1 and 2.
constexpr ColorSwatch kColorSwatches[CTraceColorPage::kSwatches] = {
    {6077, "Desk Color", 0xC0C0C0, DESKID},       {6076, "Graph Color", 0xFFFFFF, GRAPHID},
    {6078, "Grid Color", 0, GRIDID},              {6050, "Capillary A", 0x2020FF, CURRENT1ID},
    {6051, "Capillary B", 0x00A000, CURRENT2ID},  {6053, "Capillary C", 0xFF0000, CURRENT3ID},
    {6056, "Capillary D", 0xFF00FF, CURRENT4ID},  {6059, "Capillary E", 0x00FFFF, CURRENT5ID},
    {6062, "Capillary F", 0x4080FF, CURRENT6ID},  {6064, "Capillary G", 0xFFFF00, CURRENT7ID},
    {6066, "Capillary H", 0x828200, CURRENT8ID},  {6068, "Voltage", 0xFF0000, VOLTAGEID},
    {6081, "Scan 1", 0xFF0000, SCANAID},          {6082, "Scan 2", 0x2020FF, SCANBID},
};
constexpr int kFirstCurrent = 3;
constexpr int kVoltage = 11;
constexpr int kScan = 12;

std::vector<int> ShownChannels(const COgramView& view)
{
    std::vector<int> channels;
    const CBitVector& bits = view.GetPlotWnd()->GetBitVector();
    for (int channel = 0; channel < 128; ++channel) {
        if (bits[channel]) {
            channels.push_back(channel);
        }
    }
    return channels;
}

} // namespace

// --- colours ---

CTraceColorPage::CTraceColorPage(QWidget* parent) : COptionPage(parent)
{
    auto* layout = new QVBoxLayout(this);
    const struct {
        const char* title;
        int first, last;
    } groups[] = {{"Window", 0, 3}, {"Current Trace Colors", 3, 11}, {"Voltage Trace Color", 11, 12},
                  {"Optical Scan Trace Colors", 12, 14}};
    for (const auto& group : groups) {
        auto* box = new QGroupBox(group.title, this);
        auto* grid = new QGridLayout(box);
        for (int i = group.first; i < group.last; ++i) {
            const ColorSwatch& swatch = kColorSwatches[i];
            const int row = (i - group.first) / 2, column = ((i - group.first) % 2) * 2;
            m_labels[static_cast<std::size_t>(i)] = new QLabel(swatch.label, box);
            m_swatches[static_cast<std::size_t>(i)] = new CColorRect(swatch.color, box);
            m_swatches[static_cast<std::size_t>(i)]->SetControlId(swatch.control);
            m_swatches[static_cast<std::size_t>(i)]->setFixedSize(40, 18);
            grid->addWidget(m_labels[static_cast<std::size_t>(i)], row, column);
            grid->addWidget(m_swatches[static_cast<std::size_t>(i)], row, column + 1);
            connect(m_swatches[static_cast<std::size_t>(i)], &CColorRect::colorMessage, this, [this] { Changed(); });
        }
        layout->addWidget(box);
    }
}

void CTraceColorPage::FillPageWithDefaults(const CGraphicsInfoArray& table)
{
    for (int i = 0; i < kSwatches; ++i) {
        const CColorInfo* entry = table.GetAt(kColorSwatches[i].entry);
        if (entry != nullptr) {
            m_swatches[static_cast<std::size_t>(i)]->SetRectColor(entry->m_color);
        }
    }
    m_loaded = true;
}

int CTraceColorPage::SwatchOfChannel(int channel, int currentType) const
{
    const YX_DATACHANNEL_ID id = SeqToYXChannel(channel);
    if (id.nDataSource >= 0 && id.nDataSource <= 7 && (id.nChannelType == 4 || id.nChannelType == 8)) {
        return kFirstCurrent + id.nDataSource;
    }
    if (id.nChannelType == 5 || id.nChannelType == 9) {
        return kVoltage;
    }
    if (currentType == CURRENT_GALVO_SCAN && (id.nChannelType == 0 || id.nChannelType == 1)) {
        return kScan + id.nChannelType;
    }
    return -1;
}

void CTraceColorPage::Fill(COgramView& view)
{
    if (m_sheet != nullptr && m_sheet->Frame() != nullptr) {
        FillPageWithDefaults(*m_sheet->Frame()->GetGraphicsInfoArrayPtr());
    }
    CPlotParameters parameters;
    view.DisplayGetPlotParms(parameters);
    for (int channel : ShownChannels(view)) {
        const int swatch = SwatchOfChannel(channel, view.GetCurrentType());
        if (swatch >= 0) {
            m_swatches[static_cast<std::size_t>(swatch)]->SetRectColor(parameters.GetLineColor(channel));
        }
    }
    if (view.IsLiveUpdateApp() != GRAPHICS_LIVE) {
        ShowValidAnalysisButtons();
    }
    MarkFilled();
}

void CTraceColorPage::ShowValidAnalysisButtons()
{
    for (int i = kFirstCurrent + 1; i < kVoltage; ++i) {
        m_swatches[static_cast<std::size_t>(i)]->hide();
        m_labels[static_cast<std::size_t>(i)]->hide();
    }
    m_labels[kFirstCurrent]->setText("Current");
}

void CTraceColorPage::Apply(COgramView& view)
{
    CPlotParameters parameters;
    view.DisplayGetPlotParms(parameters);
    parameters.SetDeskBackgnd(m_swatches[0]->GetRectColor());
    parameters.SetBackgndColor(m_swatches[1]->GetRectColor());
    parameters.SetForegndColor(m_swatches[2]->GetRectColor());
    for (int channel : ShownChannels(view)) {
        const int swatch = SwatchOfChannel(channel, view.GetCurrentType());
        if (swatch >= 0) {
            parameters.SetLineColor(channel, m_swatches[static_cast<std::size_t>(swatch)]->GetRectColor());
        }
    }
    view.DisplaySetPlotParms(parameters);
}

bool CTraceColorPage::UpdateGraphicsInfoArray(CGraphicsInfoArray& table)
{
    if (!m_loaded) {
        return false;
    }
    for (int i = 0; i < kSwatches; ++i) {
        if (CColorInfo* entry = table.GetAt(kColorSwatches[i].entry)) {
            entry->m_color = m_swatches[static_cast<std::size_t>(i)]->GetRectColor();
        }
    }
    return true;
}

// --- dyes ---

CDyeTracePage::CDyeTracePage(QWidget* parent) : COptionPage(parent)
{
    auto* layout = new QGridLayout(this);
    const char* letters = "ACGT";
    const COLORREF colors[4] = {0x2020FF, 0, 0x00A000, 0xFF0000};
    for (int dye = 0; dye < 4; ++dye) {
        const auto at = static_cast<std::size_t>(dye);
        m_dyes[at] = new QCheckBox(this);
        m_dyes[at]->setChecked(true);
        m_names[at] = new QLabel(this);
        m_swatches[at] = new CColorRect(colors[dye], this);
        m_swatches[at]->SetControlId(6084 + dye);
        m_swatches[at]->setFixedSize(40, 18);
        layout->addWidget(new QLabel(QString(letters[dye]), this), dye, 0);
        layout->addWidget(m_dyes[at], dye, 1);
        layout->addWidget(m_names[at], dye, 2);
        layout->addWidget(m_swatches[at], dye, 3);
        connect(m_dyes[at], &QCheckBox::clicked, this, &CDyeTracePage::Changed);
    }
    m_applyToAll = new QCheckBox("Apply to All", this);
    m_applyToAll->setChecked(true);
    layout->addWidget(m_applyToAll, 4, 1, 1, 3);
    connect(m_applyToAll, &QCheckBox::clicked, this, [this](bool on) {
        if (!on) {
            Changed();
        }
    });
}

bool CDyeTracePage::IsValidDyeView(const COgramView& view)
{
    const int type = view.GetViewType();
    return type == 2 || type == 4 || type == 5 || (type >= 12 && type <= 19);
}

void CDyeTracePage::SetUpDyePropertyPages()
{
    CPropertyFrame* frame = m_sheet != nullptr ? m_sheet->Frame() : nullptr;
    if (frame == nullptr) {
        return;
    }
    const QString names[4] = {frame->GetRulAText(), frame->GetKelCText(), frame->GetVerGText(), frame->GetGulTText()};
    COgramView* view = m_sheet->ActiveView();
    const bool hideNames = view != nullptr && view->IsLiveUpdateApp() == GRAPHICS_ANALYSIS;
    for (int dye = 0; dye < 4; ++dye) {
        const auto at = static_cast<std::size_t>(dye);
        m_dyes[at]->setText(hideNames ? QString() : names[dye]);
        m_names[at]->setText(hideNames ? QString() : names[dye]);
    }
}

void CDyeTracePage::OnSetActive()
{
    SetUpDyePropertyPages();
    COptionPage::OnSetActive();
}

void CDyeTracePage::EnableControls(bool on)
{
    for (int dye = 0; dye < 4; ++dye) {
        m_dyes[static_cast<std::size_t>(dye)]->setEnabled(on);
        m_swatches[static_cast<std::size_t>(dye)]->setEnabled(on);
    }
    m_applyToAll->setEnabled(on);
}

void CDyeTracePage::Fill(COgramView& view)
{
    const bool valid = IsValidDyeView(view);
    EnableControls(valid);
    if (valid) {
        const CPlotLayer* layer = view.GetPlotWnd()->GetLayer();
        for (int dye = 0; dye < 4; ++dye) {
            m_dyes[static_cast<std::size_t>(dye)]->setChecked(layer == nullptr || layer->IsDyeOn(dye));
        }
        m_applyToAll->setChecked(view.GetDyeSetApplyAllON());
        if (m_sheet != nullptr && m_sheet->Frame() != nullptr) {
            const CGraphicsInfoArray& table = *m_sheet->Frame()->GetGraphicsInfoArrayPtr();
            for (int dye = 0; dye < 4; ++dye) {
                if (const CColorInfo* entry = table.GetAt(DYEAID + dye)) {
                    m_swatches[static_cast<std::size_t>(dye)]->SetRectColor(entry->m_color);
                }
            }
        }
    }
    MarkFilled();
}

int CDyeTracePage::DyeMask() const
{
    int mask = 0;
    for (int dye = 0; dye < 4; ++dye) {
        mask |= m_dyes[static_cast<std::size_t>(dye)]->isChecked() ? 1 << dye : 0;
    }
    return mask;
}

void CDyeTracePage::Apply(COgramView& view)
{
    const bool valid = IsValidDyeView(view);
    EnableControls(valid);
    if (!valid) {
        return;
    }
    if (m_applyToAll->isChecked()) {
        if (m_sheet != nullptr) {
            emit m_sheet->dyeMaskToAll(DyeMask());
        }
        return;
    }
    view.DisplayRandomDyeSubset(DyeMask());
}

// --- currents ---

CCurrTracePage::CCurrTracePage(QWidget* parent) : COptionPage(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* shown = new QGroupBox("Show Current Traces", this);
    auto* grid = new QGridLayout(shown);
    for (int capillary = 0; capillary < 8; ++capillary) {
        auto* box = new QCheckBox(QString("Capillary %1").arg(QChar('A' + capillary)), shown);
        box->setChecked(true);
        grid->addWidget(box, capillary % 4, capillary / 4);
        m_capillaries[static_cast<std::size_t>(capillary)] = box;
        connect(box, &QCheckBox::clicked, this, &CCurrTracePage::Changed);
    }
    layout->addWidget(shown);
    m_total = new QCheckBox("Total Current", this);
    layout->addWidget(m_total);
    connect(m_total, &QCheckBox::clicked, this, [this](bool on) {
        for (QCheckBox* box : m_capillaries) {
            box->setEnabled(!on);
        }
        Changed();
    });
    auto* data = new QGroupBox("Data", this);
    auto* row = new QVBoxLayout(data);
    auto* group = new QButtonGroup(this);
    const char* names[3] = {"Injection", "Separation", "Scan"};
    for (int type = 0; type < 3; ++type) {
        m_types[static_cast<std::size_t>(type)] = new QRadioButton(names[type], data);
        group->addButton(m_types[static_cast<std::size_t>(type)], type);
        row->addWidget(m_types[static_cast<std::size_t>(type)]);
    }
    layout->addWidget(data);
    m_types[CURRENT_SEPARATION]->setChecked(true);
    connect(group, &QButtonGroup::idClicked, this, &CCurrTracePage::ChooseType);
}

void CCurrTracePage::ChooseType(int type)
{
    const bool scan = type == CURRENT_GALVO_SCAN;
    m_capillaries[0]->setText(scan ? "Laser 1" : "Capillary A");
    m_capillaries[1]->setText(scan ? "Laser 2" : "Capillary B");
    m_currentType = type;
    Changed();
}

void CCurrTracePage::Fill(COgramView& view)
{
    const CPlotLayer* layer = view.GetPlotWnd()->GetLayer();
    if (layer != nullptr) {
        for (int capillary = 0; capillary < 8; ++capillary) {
            m_capillaries[static_cast<std::size_t>(capillary)]->setChecked(layer->IsCurrOn(capillary));
        }
        m_total->setChecked(layer->IsTotalCurrOn());
    }
    int type = view.GetCurrentType();
    if (type < 0 || type > 2) {
        type = CURRENT_SEPARATION;
    }
    m_currentType = m_lastType = type;
    m_types[static_cast<std::size_t>(type)]->setChecked(true);
    MarkFilled();
}

void CCurrTracePage::Apply(COgramView& view)
{
    view.SetCurrentType(m_currentType);
    if (CPlotLayer* layer = view.GetPlotWnd()->GetLayer()) {
        for (int capillary = 0; capillary < 8; ++capillary) {
            layer->SetCurrOn(capillary, GetCurrOn(capillary));
        }
        layer->SetTotalCurrOn(IsTotalCurrentOn());
    }
    if (view.GetViewType() != 24 && view.GetViewType() != 25) {
        return;
    }
    if (ChartHandle chart = view.GetPlotHWnd()) {
        chart->SetArray(platform::chartprop::SubsetsToShow, static_cast<const std::int32_t*>(nullptr), 0);
    }
    const bool fromScan = m_lastType == CURRENT_GALVO_SCAN;
    switch (m_currentType) {
    case CURRENT_INJECT: view.SwitchToDisplayInjectData(fromScan, IsTotalCurrentOn()); break;
    case CURRENT_SEPARATION: view.SwitchToDisplaySeparationData(fromScan, IsTotalCurrentOn()); break;
    default: view.SwitchToDisplayScanData(!fromScan); break;
    }
    m_lastType = m_currentType;
}
