#include "sequencing/graphics/ui/QualityPage.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>

#include "system/toolbelt/widgets/PaneView.h"

namespace {

struct Choice {
    const char* group;
    int firstId;
    const char* first;
    const char* second;
};
constexpr Choice kChoices[3] = {
    {"Scale", 6218, "Linear", "Log"}, {"Plot", 6220, "Line", "Bar"}, {"Type", 6222, "Call Score", "Quality Values"}};

} // namespace

CQualityPage::CQualityPage(QWidget* parent) : COptionPage(parent)
{
    auto* layout = new QFormLayout(this);
    m_swatch = new CColorRect(0x800000, this);
    m_swatch->SetControlId(6209);
    m_swatch->setFixedSize(40, 18);
    layout->addRow("Color:", m_swatch);
    connect(m_swatch, &CColorRect::colorMessage, this, [this] { Changed(); });
    int* members[3] = {&m_scaleType, &m_plotType, &m_callType};
    for (int i = 0; i < 3; ++i) {
        const Choice& choice = kChoices[i];
        auto* box = new QGroupBox(choice.group, this);
        auto* row = new QHBoxLayout(box);
        auto* group = new QButtonGroup(box);
        for (int value = 0; value < 2; ++value) {
            auto* button = new QRadioButton(value == 0 ? choice.first : choice.second, box);
            button->setObjectName(QString::number(choice.firstId + value));
            group->addButton(button, value);
            row->addWidget(button);
        }
        group->button(*members[i])->setChecked(true);
        int* member = members[i];
        connect(group, &QButtonGroup::idClicked, this, [this, member](int value) {
            *member = value;
            Changed();
        });
        layout->addRow(box);
    }
}

QRadioButton* CQualityPage::Button(int controlId) const
{
    return findChild<QRadioButton*>(QString::number(controlId));
}

void CQualityPage::EnableQualityPage(bool on)
{
    m_swatch->setEnabled(on);
    for (int id = 6218; id <= 6223; ++id) {
        Button(id)->setEnabled(on);
    }
}

void CQualityPage::Fill(COgramView& view)
{
    const bool enabled = view.GetViewType() == kQualityViewType;
    setEnabled(enabled);
    EnableQualityPage(enabled);
    CPlotParameters parameters;
    view.DisplayGetPlotParms(parameters);
    m_scaleType = parameters.GetQualityScaleType();
    m_plotType = parameters.GetQualityPlotType();
    m_callType = parameters.GetQualityType();
    m_shadingType = parameters.GetQualityShadingType();
    Button(6218 + (m_scaleType != 0))->setChecked(true);
    Button(6220 + (m_plotType != 0))->setChecked(true);
    Button(6222 + (m_callType != 0))->setChecked(true);
    m_swatch->SetRectColor(parameters.GetPlotInfo()->GetQualityColor());
    MarkFilled();
}

void CQualityPage::Apply(COgramView& view)
{
    CPlotParameters parameters;
    view.DisplayGetPlotParms(parameters);
    parameters.SetQualityPlotType(m_plotType);
    parameters.SetQualityScaleType(m_scaleType);
    parameters.SetQualityType(m_callType);
    parameters.SetQualityShadingType(m_shadingType);
    parameters.GetPlotInfo()->SetQualityColor(m_swatch->GetRectColor());
    view.DisplaySetPlotParms(parameters);
    if (auto* host = dynamic_cast<CPaneView*>(view.GetHost())) {
        host->UpdateView(131);
        host->UpdateView(128);
    }
}

bool CQualityPage::UpdateGraphicsInfoArray(CGraphicsInfoArray& table)
{
    CColorInfo* entry = table.GetAt(QUALITYID);
    if (!m_loaded || entry == nullptr || entry->m_color == m_swatch->GetRectColor()) {
        return false;
    }
    entry->m_color = m_swatch->GetRectColor();
    return true;
}
