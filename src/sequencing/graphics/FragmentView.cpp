#include "sequencing/graphics/FragmentView.h"

#include <algorithm>

#include "platform/base/Format.h"
#include "system/toolbelt/sequence/DataChannelID.h"

using namespace platform::chartprop;

namespace {

constexpr std::size_t kLabelWidth = 7;

std::string PadLabel(std::string text)
{
    if (text.size() < kLabelWidth) {
        text.append(kLabelWidth - text.size(), ' ');
    }
    return text;
}

} // namespace

CFragmentView::CFragmentView(COgramViewHost* host) : COgramView(host)
{
    SetLiveUpdateApp(GRAPHICS_FRAGMENT);
}

void CFragmentView::InitialViewType()
{
    if (GetViewType() != 2 && GetViewType() != 5) {
        SetViewType(2);
    }
}

std::string CFragmentView::ConvertAndGetFragmentSizeText(double size, bool standardPeak)
{
    if (standardPeak) {
        return PadLabel(platform::Format("%ld", static_cast<long>(size)));
    }
    if (size == 0.0) {
        return std::string(kLabelWidth, ' ');
    }
    return PadLabel(platform::Format("%.2lf", size));
}

void CFragmentView::SetPlotFragment(const std::vector<CFragmentPeakInfo>& peaks)
{
    m_labels.clear();
    m_fragmentX.clear();
    m_fragmentY.clear();
    m_largestY = 0.0;
    const bool printing = m_plotWnd->IsPrinting() != 0;
    for (const CFragmentPeakInfo& peak : peaks) {
        if (!printing && (!IsPeakDyeOn(static_cast<int>(peak.GetPeakDye())) || !peak.IsShowPeak())) {
            continue;
        }
        const bool standard = (peak.GetCondition() & CFragmentPeakInfo::kStandardPeakCondition) != 0;
        m_labels.push_back(ConvertAndGetFragmentSizeText(
            standard ? static_cast<double>(peak.GetSize()) : peak.GetEstSize(), standard));
        m_fragmentX.push_back(peak.GetAvgMigrationTime());
        const double y = peak.GetHeight() * 1.005;
        m_fragmentY.push_back(y);
        if (!(m_largestY > y)) {
            m_largestY = y * 1.1;
        }
    }
}

void CFragmentView::SetPlotLocusRange(const std::vector<CLocusMarkInfo>& marks)
{
    m_locusX.clear();
    m_locusDye.clear();
    for (const CLocusMarkInfo& mark : marks) {
        m_locusX.push_back(mark.GetLocusMarkMin());
        m_locusX.push_back(mark.GetLocusMarkMax());
        m_locusDye.push_back(static_cast<std::int32_t>(mark.GetLocusMarkDye()));
        m_locusDye.push_back(static_cast<std::int32_t>(mark.GetLocusMarkDye()));
    }
}

void CFragmentView::SetCVMigrationOffset(float offset)
{
    m_migrationOffset = offset;
    m_plotWnd->SetCVMigrationOffset(offset);
}

BOOL CFragmentView::CreateChannelTrace(CBaseOgramData* data, int channel, int subset, bool aligned, double x1,
                                       double x2, double rate, BOOL changed)
{
    if (aligned) {
        return m_plotWnd->CreateAlignedOgrams(data, channel, subset, x1, x2, rate, 1, 0, m_migrationOffset);
    }
    return m_plotWnd->CreateOgrams(data, channel, subset, 1, changed, rate, 0, m_migrationOffset);
}

void CFragmentView::RedisplayFragmentSize()
{
    if (m_labels.empty()) {
        return;
    }
    RecomputeYAnnotation();
    RescaleFragmentLoc();
    DisplayFragmentSize();
    m_plotWnd->LayerRefresh(1);
}

void CFragmentView::RescaleFragmentLoc()
{
    ChartHandle chart = GetPlotHWnd();
    if (chart == nullptr || m_labels.empty() || GetPlotYAnnotTopLevel()) {
        return;
    }
    const std::vector<double> ys(m_labels.size(), GetYAnnotationLoc());
    chart->SetArray(AnnotationY, static_cast<const double*>(nullptr), 0);
    chart->SetArray(AnnotationY, ys.data(), static_cast<std::int32_t>(ys.size()));
    m_plotWnd->GetLayer()->ResetPEGraphImage(chart);
}

double CFragmentView::LocusLevel(unsigned dye) const
{
    ChartHandle chart = GetPlotHWnd();
    double yMin = 0, yMax = 0;
    if (chart->GetInt(Zoomed) != 0) {
        yMin = m_plotWnd->GetSafeZoomYMin(chart);
        yMax = m_plotWnd->GetSafeZoomYMax(chart);
    } else {
        yMin = m_plotWnd->GetSafeYMin(chart);
        yMax = m_plotWnd->GetSafeYMax(chart);
    }
    return yMax - (1 + 0.5 * std::min(dye, 3u)) * 0.02 * (yMax - yMin);
}

void CFragmentView::DisplayFragmentSize()
{
    ChartHandle chart = GetPlotHWnd();
    if (chart == nullptr || (!m_sizeLabelsShown && !m_locusRangesShown)) {
        return;
    }
    if (!m_plotWnd->IsPrinting()) {
        RequestColorTable();
    }
    ReplaceAnnotations();
}

void CFragmentView::ReplaceAnnotations()
{
    ChartHandle chart = GetPlotHWnd();
    std::vector<double> xs, ys;
    std::vector<std::int32_t> kinds;
    std::vector<COLORREF> colors;
    std::string text;
    if (m_sizeLabelsShown) {
        const bool atTops = GetPlotYAnnotTopLevel() != 0;
        for (std::size_t i = 0; i < m_labels.size(); ++i) {
            xs.push_back(m_fragmentX[i]);
            ys.push_back(atTops ? m_fragmentY[i] : GetYAnnotationLoc());
            kinds.push_back(0);
            colors.push_back(0);
            text += "|l" + m_labels[i] + '\t';
        }
    }
    if (m_locusRangesShown) {
        const int shift = m_plotWnd->IsPrinting() ? PRINTDYEAID - DYEAID : 0;
        for (std::size_t i = 0; i < m_locusX.size(); ++i) {
            const int dye = m_locusDye[i];
            const CColorInfo* entry = m_colorTable->GetAt(DYEAID + std::clamp(dye, 0, 3) + shift);
            xs.push_back(m_locusX[i]);
            ys.push_back(LocusLevel(static_cast<unsigned>(std::max(dye, 0))));
            kinds.push_back(IsPeakDyeOn(dye) ? (i % 2 == 0 ? 38 : 45) : 0);
            colors.push_back(entry != nullptr ? entry->m_color : 0);
            text += std::string(9, ' ') + '\t';
        }
    }
    const auto count = static_cast<std::int32_t>(xs.size());
    chart->SetArray(AnnotationX, static_cast<const double*>(nullptr), 0);
    chart->SetArray(AnnotationY, static_cast<const double*>(nullptr), 0);
    chart->SetArray(AnnotationKind, static_cast<const std::int32_t*>(nullptr), 0);
    chart->SetText(AnnotationText, "");
    chart->SetArray(AnnotationColor, static_cast<const std::uint32_t*>(nullptr), 0);
    if (count > 0) {
        chart->SetInt(platform::chartprop::AnnotationTextSize, m_textSize);
        chart->SetArray(AnnotationX, xs.data(), count);
        chart->SetArray(AnnotationY, ys.data(), count);
        chart->SetArray(AnnotationKind, kinds.data(), count);
        chart->SetText(AnnotationText, text.c_str());
        chart->SetArray(AnnotationColor, colors.data(), count);
    }
    m_plotWnd->GetLayer()->ResetPEGraphImage(chart);
}

void CFragmentView::SetPlotYAnnotTopLevel(BOOL top)
{
    m_plotWnd->SetYAnnotTopLevel(top);
}

BOOL CFragmentView::GetPlotYAnnotTopLevel() const
{
    return m_plotWnd->GetYAnnotTopLevel();
}

void CFragmentView::UpdateHiteLiteDataColor(DataIDType id, COLORREF color)
{
    m_plotWnd->UpdateHiteLiteDataColor(id, color);
}

int CFragmentView::GetFragmentIndex(double x) const
{
    const int n = FragmentCount();
    if (n < 1) {
        return -1;
    }
    if (x <= m_fragmentX.front()) {
        return 0;
    }
    if (x >= m_fragmentX.back()) {
        return n - 1;
    }
    int found = 0;
    for (int i = 0; i + 1 < n; ++i) {
        if (m_fragmentX[static_cast<std::size_t>(i)] <= x && m_fragmentX[static_cast<std::size_t>(i) + 1] >= x) {
            found = i;
        }
    }
    return found;
}

void CFragmentView::RescaleBestFitAxisRange(double& x1, double& x2) const
{
    const int n = FragmentCount();
    if (n < 1) {
        return;
    }
    const CPlotParameters& parameters = m_plotWnd->GetPlotParametersRef();
    int shown = GetFragmentIndex(parameters.GetAxisX2()) - GetFragmentIndex(parameters.GetAxisX1());
    shown = shown == 0 ? 1 : shown;
    const int j1 = GetFragmentIndex(x1);
    const int j2 = GetFragmentIndex(x2);
    int wanted = j2 - j1;
    wanted = wanted == 0 ? 1 : wanted;
    if (shown <= 0 || wanted <= 0) {
        return;
    }
    const auto pos = [this, n](int i) { return m_fragmentX[static_cast<std::size_t>(std::clamp(i, 0, n - 1))]; };
    const double largest = m_plotWnd->GetXOgramMax();
    if (shown < wanted) {
        x1 = j1 >= 2 ? pos(j1 - 1) : 0.0;
        x2 = j2 + 1 < n - 1 ? pos(j2 + 1) : largest;
        return;
    }
    if (shown < 10 && n > 9) {
        shown = 10;
    }
    const int half = shown / 2;
    const int c = 2 * half;
    if (j1 == 0 && j2 == 0) {
        x1 = pos(0) - 0.5;
        x2 = pos(std::min(c, n - 1)) > 0 ? pos(std::min(c, n - 1)) : 50.0;
    } else if (j1 < n - 1 || j2 < n - 1) {
        const int mid = j1 + wanted / 2;
        int s = mid - half;
        int under = 0;
        if (s <= 0) {
            under = -s;
            s = 0;
        }
        int e = mid + half + under;
        if (e >= n - 1) {
            e = n - 1;
            s = n - 1 - c - under;
        }
        x1 = std::max(0.0, pos(s));
        x2 = std::min(largest, pos(e));
    } else {
        const int s = std::min(n - c, n - 1);
        x1 = pos(s);
        x2 = largest;
    }
}

void CFragmentView::SetupCalledPeakRange(int first, int last)
{
    ChartHandle chart = GetPlotHWnd();
    const int n = FragmentCount();
    if ((GetViewType() != 2 && GetViewType() != 5) || chart == nullptr || chart->GetInt(Points) <= 4 || n < 1 ||
        m_plotWnd->IsPrinting()) {
        return;
    }
    chart->SetInt(Zoomed, 1);
    m_plotWnd->GetLayer()->ResetPEGraphImage(chart);
    double x2 = m_fragmentX[static_cast<std::size_t>(std::min(last, n - 1))] + 0.5;
    if (!(x2 > 0)) {
        x2 = 10.0;
    }
    double x1 = first < 0 ? 0.0 : std::max(0.0, m_fragmentX[static_cast<std::size_t>(std::min(first, n - 1))] - 0.5);
    CPlotParameters parameters(m_plotWnd->GetPlotParametersRef());
    const double y1 = parameters.GetAxisY1() / 4;
    parameters.SetAxisX1(x1);
    parameters.SetAxisX2(x2);
    parameters.SetAxisY1(y1);
    parameters.SetAxisY2(m_largestY);
    parameters.SetXManualZoomScrollOn(1);
    parameters.SetAutoScaleX(0);
    parameters.SetAutoScaleY(0);
    m_plotWnd->SetPlotParameters(parameters);
    m_plotWnd->SetSpecialZoomMode(0);
    DisplayXManualZoomScroll();
}

bool CFragmentView::ResizeBestFitAnnotTextSize()
{
    ChartHandle chart = GetPlotHWnd();
    const int size = chart != nullptr && chart->GetInt(Zoomed) != 0 ? 100 : 50;
    if (size == m_textSize) {
        return false;
    }
    m_textSize = size;
    if (chart != nullptr) {
        chart->SetInt(platform::chartprop::AnnotationTextSize, size);
    }
    return true;
}

int CFragmentView::GetAssignedSubset(int channel, int sources)
{
    const YX_DATACHANNEL_ID id = SeqToYXChannel(channel);
    return id.nDataSource + sources * id.nChannelType - 1;
}

void CFragmentView::DisplayReady()
{
    COgramView::DisplayReady();
    CPlotParameters& parameters = m_plotWnd->GetPlotParametersRef();
    parameters.SetXManualZoomScrollOn(0);
    parameters.SetAutoScaleX(1);
    parameters.SetAutoScaleY(1);
    if (ChartHandle chart = GetPlotHWnd()) {
        for (const std::int32_t property : {AnnotationX, AnnotationY, VerticalMarkX}) {
            chart->SetArray(property, static_cast<const double*>(nullptr), 0);
        }
        for (const std::int32_t property : {AnnotationKind, AnnotationColor, VerticalMarkType, VerticalMarkColor}) {
            chart->SetArray(property, static_cast<const std::int32_t*>(nullptr), 0);
        }
        chart->SetText(AnnotationText, "");
        m_plotWnd->GetLayer()->ResetPEGraphImage(chart);
    }
}

void CFragmentView::DisplayUnzoom(BOOL all)
{
    COgramView::DisplayUnzoom(all);
    ResizeBestFitAnnotTextSize();
    RescaleFragmentLoc();
    DisplayFragmentSize();
}

void CFragmentView::OnChartNotification(int code)
{
    COgramView::OnChartNotification(code);
    const bool panEnded = code == ButtonReleased && GetGraphMode() == GRAPH_MODE_PAN;
    if (panEnded) {
        RecomputeYAnnotation();
    }
    if (code == ZoomFinished || panEnded) {
        ResizeBestFitAnnotTextSize();
        RescaleFragmentLoc();
        DisplayFragmentSize();
    }
}

void CFragmentView::DrawPictureMarks()
{
    const double rate = m_plotWnd->GetSampleDataRate();
    const double shift = rate > 0.0 ? m_migrationOffset / rate : 0.0;
    const double scale = m_plotWnd->GetConvertToMinutes() ? 60.0 : 1.0;
    CPlotParameters parameters(m_plotWnd->GetPlotParametersRef());
    const double x1 = parameters.GetManAxisX1() - shift / scale;
    const double x2 = parameters.GetManAxisX2() - shift / scale;
    parameters.SetManAxisX1(x1);
    parameters.SetManAxisX2(x2);
    parameters.SetAxisX1(x1);
    parameters.SetAxisX2(x2);
    m_plotWnd->SetPlotParameters(parameters);
    DisplayFragmentSize();
}
