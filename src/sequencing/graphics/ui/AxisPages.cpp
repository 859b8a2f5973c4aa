#include "sequencing/graphics/ui/AxisPages.h"

#include <QFontDatabase>
#include <QFormLayout>
#include <cstdio>

#include "platform/base/Format.h"
#include "platform/ui/Prompter.h"
#include "sequencing/graphics/DuderView.h"
#include "sequencing/graphics/FragmentView.h"
#include "sequencing/graphics/ui/OptionProperty.h"

namespace {

constexpr int kTextLimit = 48;
constexpr UINT kOkOnly = 0;

QComboBox* FontCombo(QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    combo->addItems(QFontDatabase::families());
    combo->setCurrentText("Arial");
    combo->lineEdit()->setMaxLength(kTextLimit);
    return combo;
}

QLineEdit* TextEdit(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(kTextLimit);
    return edit;
}

QString Number(double value)
{
    return QString::fromStdString(platform::Format("%.3lf", value));
}

// " %lf": leading blanks, then a number; false when none could be read.
bool ParseNumber(const QString& text, double& value)
{
    return std::sscanf(text.toStdString().c_str(), " %lf", &value) == 1;
}

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

// --- title ---

CTitlePage::CTitlePage(QWidget* parent) : COptionPage(parent)
{
    auto* layout = new QFormLayout(this);
    m_title = TextEdit(this);
    m_title->setText("Capillary 1");
    m_swatch = new CColorRect(0, this);
    m_swatch->SetControlId(6030);
    m_swatch->setFixedSize(40, 18);
    m_font = FontCombo(this);
    layout->addRow("Title:", m_title);
    layout->addRow("Title Color:", m_swatch);
    layout->addRow("Title Font:", m_font);
    connect(m_title, &QLineEdit::textEdited, this, &CTitlePage::Changed);
    connect(m_font, &QComboBox::currentTextChanged, this, [this] { Changed(); });
    connect(m_swatch, &CColorRect::colorMessage, this, [this] { Changed(); });
}

void CTitlePage::Fill(COgramView& view)
{
    CPlotParameters parameters;
    view.DisplayGetPlotParms(parameters);
    m_title->setText(Q(view.GetMainTitle()));
    m_swatch->SetRectColor(parameters.GetPlotInfo()->GetTitlecolor());
    m_font->setCurrentText(Q(parameters.GetPlotInfo()->GetTitleFont()));
    MarkFilled();
}

void CTitlePage::Apply(COgramView& view)
{
    CPlotParameters parameters;
    view.DisplayGetPlotParms(parameters);
    const std::string title = m_title->text().toStdString();
    parameters.GetPlotInfo()->SetMainTitle(title);
    parameters.GetPlotInfo()->SetTitleColor(m_swatch->GetRectColor());
    parameters.GetPlotInfo()->SetTitleFont(m_font->currentText().toStdString());
    view.DisplaySetPlotParms(parameters);
    view.SetMainTitle(title);
    view.SetPlotTitle(title);
}

bool CTitlePage::UpdateGraphicsInfoArray(CGraphicsInfoArray& table)
{
    CColorInfo* entry = table.GetAt(TITLEID);
    if (!m_loaded || entry == nullptr || entry->m_color == m_swatch->GetRectColor()) {
        return false;
    }
    entry->m_color = m_swatch->GetRectColor();
    return true;
}

// --- axes ---

int ConvertSizeStringToInt(const QString& size)
{
    return size == "Large" ? 0 : size == "Small" ? 2 : 1;
}

QString ConvertSizeIntToString(int size)
{
    return size == 0 ? "Large" : size == 2 ? "Small" : "Medium";
}

CAxisPage::CAxisPage(bool xAxis, QWidget* parent)
    : COptionPage(parent), m_x(xAxis), m_rangeMinimum(xAxis ? 0.0 : -1.0), m_rangeMaximum(xAxis ? 5.0 : 1.0),
      m_pendingMinimum(m_rangeMinimum), m_pendingMaximum(m_rangeMaximum)
{
    auto* layout = new QFormLayout(this);
    m_label = TextEdit(this);
    m_label->setText(xAxis ? "Time (Minutes)" : "Activity (cnts)");
    m_swatch = new CColorRect(0, this);
    m_swatch->SetControlId(xAxis ? 6032 : 6041);
    m_swatch->setFixedSize(40, 18);
    m_font = FontCombo(this);
    m_size = new QComboBox(this);
    m_size->addItems({"Large", "Medium", "Small"});
    m_size->setCurrentText("Medium");
    m_minimum = new QLineEdit(Number(m_rangeMinimum), this);
    m_maximum = new QLineEdit(Number(m_rangeMaximum), this);
    m_labelOn = new QCheckBox("Label Displayed", this);
    m_unitsOn = new QCheckBox("Scale Units Displayed", this);
    m_autoScaling = new QCheckBox("Autoscaling On", this);
    m_applyToAll = new QCheckBox("Apply to All", this);
    for (QCheckBox* box : {m_labelOn, m_unitsOn, m_autoScaling, m_applyToAll}) {
        box->setChecked(true);
    }
    layout->addRow(xAxis ? "X Label Title:" : "Y Label Title:", m_label);
    layout->addRow("Label Color:", m_swatch);
    layout->addRow("Label Font:", m_font);
    layout->addRow("Font Size:", m_size);
    layout->addRow("Range Minimum:", m_minimum);
    layout->addRow("Range Maximum:", m_maximum);
    layout->addRow(m_labelOn);
    layout->addRow(m_unitsOn);
    layout->addRow(m_autoScaling);
    if (xAxis) {
        m_autoScrolling = new QCheckBox("Autoscrolling On", this);
        m_autoScrolling->setChecked(true);
        layout->addRow(m_autoScrolling);
    }
    layout->addRow(m_applyToAll);

    connect(m_label, &QLineEdit::textEdited, this, &CAxisPage::Changed);
    connect(m_font, &QComboBox::currentTextChanged, this, [this] { Changed(); });
    connect(m_size, &QComboBox::currentTextChanged, this, [this] { Changed(); });
    connect(m_swatch, &CColorRect::colorMessage, this, [this] { Changed(); });
    connect(m_minimum, &QLineEdit::textChanged, this, [this] {
        RangeEdited(m_minimum, m_pendingMinimum, m_rangeMinimum, "Please re-enter a valid numeric Range Minimum.\n");
    });
    connect(m_maximum, &QLineEdit::textChanged, this, [this] {
        RangeEdited(m_maximum, m_pendingMaximum, m_rangeMaximum, "Please re-enter a valid numeric Range Maximum.\n");
    });
    for (QCheckBox* box : {m_labelOn, m_unitsOn, m_applyToAll}) {
        connect(box, &QCheckBox::clicked, this, &CAxisPage::Changed);
    }
    if (xAxis) {
        // One of the two is on after a click: the other takes the clicked one's old state.
        connect(m_autoScaling, &QCheckBox::clicked, this, [this](bool on) {
            m_autoScrolling->setChecked(!on);
            Changed();
        });
        connect(m_autoScrolling, &QCheckBox::clicked, this, [this](bool on) {
            m_autoScaling->setChecked(!on);
            Changed();
        });
    } else {
        connect(m_autoScaling, &QCheckBox::clicked, this, &CAxisPage::Changed);
    }
}

void CAxisPage::RangeEdited(QLineEdit* box, double& pending, double value, const char* message)
{
    if (box->text().trimmed().isEmpty()) {
        return;
    }
    double parsed = 0.0;
    if (!ParseNumber(box->text(), parsed)) {
        const QSignalBlocker quiet(box);
        box->setText(Number(value));
        platform::CurrentPrompter().MessageBox(message, "", kOkOnly);
        return;
    }
    pending = parsed;
    if (m_filling || parsed == value) {
        return;
    }
    m_autoScaling->setChecked(false);
    if (m_autoScrolling != nullptr) {
        m_autoScrolling->setChecked(false);
    }
    Changed();
}

int CAxisPage::GetAutoScaleOn() const
{
    if (!m_x) {
        return m_autoScaling->isChecked() ? 1 : 0;
    }
    if (m_autoScrolling->isChecked()) {
        return 1;
    }
    return m_autoScaling->isChecked() ? 2 : 0;
}

void CAxisPage::SetPageLabelFont(const QString& font)
{
    if (!font.isEmpty()) {
        m_font->setCurrentText(font);
    }
}

void CAxisPage::SetPageFontSize(const QString& size)
{
    if (!size.isEmpty()) {
        m_size->setCurrentText(size);
    }
}

void CAxisPage::OnSetActive()
{
    if (m_x && m_sheet != nullptr) {
        COgramView* view = m_sheet->ActiveView();
        m_autoScrolling->setVisible(view != nullptr && view->IsLiveUpdateApp() == GRAPHICS_LIVE);
    }
    COptionPage::OnSetActive();
}

void CAxisPage::Fill(COgramView& view)
{
    m_filling = true;
    CPlotParameters parameters;
    view.DisplayGetPlotParms(parameters);
    const CPlotInfo& info = *parameters.GetPlotInfo();
    m_label->setText(Q(m_x ? info.GetLabelX() : info.GetLabelY()));
    m_swatch->SetRectColor(m_x ? info.GetLabelXFcolor() : info.GetLabelYFcolor());
    m_rangeMinimum = m_x ? info.GetAxisX1() : info.GetAxisY1();
    m_rangeMaximum = m_x ? info.GetAxisX2() : info.GetAxisY2();
    m_minimum->setText(Number(m_rangeMinimum));
    m_maximum->setText(Number(m_rangeMaximum));
    m_font->setCurrentText(Q(m_x ? info.GetLabelXFont() : info.GetLabelYFont()));
    m_size->setCurrentText(ConvertSizeIntToString(m_x ? info.GetLabelXFsize() : info.GetLabelYFsize()));
    m_labelOn->setChecked(m_x ? parameters.GetXLabelOn() : parameters.GetYLabelOn());
    m_unitsOn->setChecked(m_x ? parameters.GetXUnitOn() : parameters.GetYUnitOn());
    if (m_x) {
        const int autoScale = parameters.GetAutoScaleX();
        const bool live = view.IsLiveUpdateApp() == GRAPHICS_LIVE;
        if (autoScale == 0) {
            m_autoScaling->setChecked(false);
            m_autoScrolling->setChecked(false);
        } else if (autoScale == 1 && live) {
            m_autoScrolling->setChecked(true);
            m_autoScaling->setChecked(false);
        } else if (autoScale == 1) {
            m_autoScaling->setChecked(true);
        } else {
            m_autoScaling->setChecked(true);
            m_autoScrolling->setChecked(false);
        }
        m_applyToAll->setChecked(view.GetXApplyAllON());
    } else {
        m_autoScaling->setChecked(parameters.GetAutoScaleY());
        m_applyToAll->setChecked(view.GetYApplyAllON());
    }
    m_filling = false;
    MarkFilled();
}

CAxisPage* CAxisPage::OtherAxisPage() const
{
    return m_sheet != nullptr ? m_sheet->AxisPage(!m_x) : nullptr;
}

void CAxisPage::Apply(COgramView& view)
{
    CPlotParameters parameters;
    view.DisplayGetPlotParms(parameters);
    CPlotInfo& info = *parameters.GetPlotInfo();
    const bool live = view.IsLiveUpdateApp() == GRAPHICS_LIVE;
    const bool scaling = m_autoScaling->isChecked();
    const bool bothOn = m_x && scaling && m_autoScrolling->isChecked();
    m_validRange = true;
    bool takeMinimum = false, takeMaximum = false;
    if (m_x) {
        takeMinimum = takeMaximum = m_pendingMinimum < m_pendingMaximum || bothOn;
    } else {
        takeMinimum = !(m_pendingMinimum >= m_pendingMaximum && !scaling);
        takeMaximum = m_pendingMaximum > m_pendingMinimum || scaling;
    }
    if (takeMinimum) {
        m_rangeMinimum = m_pendingMinimum;
    }
    if (takeMaximum) {
        m_rangeMaximum = m_pendingMaximum;
    }
    if (!takeMinimum || !takeMaximum) {
        m_validRange = false;
        platform::CurrentPrompter().MessageBox(
            m_x ? "X Range Maximum is less than Minimum !  Please re-enter a valid range.\n"
                : "Y Range Maximum is less than Minimum !  Please re-enter a valid range.\n",
            "", kOkOnly);
    }
    const std::string font = m_font->currentText().toStdString();
    const int size = ConvertSizeStringToInt(m_size->currentText());
    if (m_x) {
        info.SetLabelX(m_label->text().toStdString());
        info.SetLabelXFcolor(m_swatch->GetRectColor());
        parameters.SetXLabelOn(m_labelOn->isChecked());
        parameters.SetXUnitOn(m_unitsOn->isChecked());
    } else {
        info.SetLabelY(m_label->text().toStdString());
        info.SetLabelYFcolor(m_swatch->GetRectColor());
        info.SetAxisY1(m_rangeMinimum);
        info.SetAxisY2(m_rangeMaximum);
        parameters.SetYLabelOn(m_labelOn->isChecked());
        parameters.SetYUnitOn(m_unitsOn->isChecked());
        parameters.SetAutoScaleY(scaling);
    }
    info.SetLabelXFont(font);
    info.SetLabelYFont(font);
    info.SetLabelXFsize(size);
    info.SetLabelYFsize(size);
    if (CAxisPage* other = OtherAxisPage()) {
        other->SetPageLabelFont(m_font->currentText());
        other->SetPageFontSize(m_size->currentText());
    }
    if (m_x) {
        const int autoScale = !scaling && !m_autoScrolling->isChecked() ? 0 : scaling ? (live ? 2 : 1) : 1;
        parameters.SetAutoScaleX(autoScale);
        if (live) {
            info.SetAxisX1(m_rangeMinimum);
            info.SetAxisX2(m_rangeMaximum);
        } else if (!bothOn) {
            if (info.GetAxisX1() != m_rangeMinimum) {
                info.SetAxisX1(m_rangeMinimum);
                info.SetManAxisX1(m_rangeMinimum);
            }
            if (info.GetAxisX2() != m_rangeMaximum) {
                info.SetAxisX2(m_rangeMaximum);
                info.SetManAxisX2(m_rangeMaximum);
            }
        }
        if (!live && !m_applyToAll->isChecked()) {
            CPlotWnd* window = view.GetPlotWnd();
            const bool inside = m_rangeMinimum > window->GetXOgramMin() || m_rangeMaximum < window->GetXOgramMax();
            if (view.IsViewZoomed()) {
                parameters.SetXManualZoomScrollOn(inside ? 1 : 0);
            } else {
                parameters.SetXManualZoomScrollOn(0);
                if (inside && view.GetPlotHWnd() != nullptr) {
                    if (!scaling) {
                        view.GetPlotHWnd()->SetInt(platform::chartprop::Zoomed, 1);
                    }
                    view.GetPlotHWnd()->ResetImage(0, 0);
                    parameters.SetXManualZoomScrollOn(1);
                }
            }
        }
    }
    if (m_sheet == nullptr) {
        return;
    }
    if (m_applyToAll->isChecked()) {
        if (m_x) {
            emit m_sheet->xAutoScaleToAll(parameters.GetAutoScaleX());
        }
        emit m_sheet->axisApplyToAll(m_x ? 0 : 1, parameters, view.GetViewType());
        return;
    }
    emit m_sheet->axisApplyToAll(m_x ? 0 : 1, std::nullopt, view.GetViewType());
    view.DisplaySetPlotParms(parameters);
    auto* duder = dynamic_cast<CDuderView*>(&view);
    if (m_x) {
        view.SetXApplyAllON(0);
        if (scaling) {
            if (view.IsViewZoomed()) {
                view.DisplayUnzoom(TRUE);
            } else {
                view.GetPlotWnd()->LayerScalePlot(1, live ? 0 : 1);
            }
            return;
        }
        view.DisplayXManualZoomScroll();
        if (duder != nullptr) {
            duder->RedisplayBaseSeq();
        }
        return;
    }
    view.SetYApplyAllON(0);
    if (scaling) {
        view.GetPlotWnd()->LayerScalePlot(0, 1);
        view.GetPlotWnd()->LayerRefresh(1);
    }
    if (live) {
        return;
    }
    if (duder != nullptr) {
        duder->RedisplayBaseSeq();
    } else if (auto* fragment = dynamic_cast<CFragmentView*>(&view)) {
        fragment->RedisplayFragmentSize();
    }
}

bool CAxisPage::UpdateGraphicsInfoArray(CGraphicsInfoArray& table)
{
    CColorInfo* entry = table.GetAt(m_x ? XLABELID : YLABELID);
    if (!m_loaded || entry == nullptr || entry->m_color == m_swatch->GetRectColor()) {
        return false;
    }
    entry->m_color = m_swatch->GetRectColor();
    return true;
}
