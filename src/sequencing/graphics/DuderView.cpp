#include "sequencing/graphics/DuderView.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/base/Format.h"

using namespace platform::chartprop;

namespace {

constexpr COLORREF kMagenta = 0xFF00FF;
constexpr int kLetterType = 0;
constexpr int kLineStart = 38;
constexpr int kEnabledMatchStart = 43;
constexpr int kDisabledMatchStart = 40;
constexpr int kLineContinue = 45;

// Right-aligned in four characters; a wider number keeps every digit.
std::string LabelText(long number)
{
    return platform::Format("%4ld", number);
}

} // namespace

void CDuderView::Marks::Add(double px, double py, int kind, COLORREF c, const std::string& label)
{
    x.push_back(px);
    y.push_back(py);
    type.push_back(kind);
    color.push_back(c);
    text += label.empty() ? std::string(" ") : label;
    text += '\t';
}

CDuderView::CDuderView(COgramViewHost* host) : COgramView(host)
{
    SetLiveUpdateApp(GRAPHICS_ANALYSIS);
}

void CDuderView::InitialViewType()
{
    if (GetViewType() != 4 && GetViewType() != 5 && GetViewType() != 2) {
        SetViewType(4);
    }
}

void CDuderView::SetPlotBaseSequence(const CBaseSequence& sequence)
{
    m_letters.clear();
    m_labelTexts.clear();
    m_basePositions.clear();
    m_labelPositions.clear();
    m_matches.clear();
    m_trimCount = 0;
    POSITION position = sequence.GetHeadPosition();
    while (position != nullptr) {
        const CCalledBase* base = sequence.GetNext(position);
        const char letter = static_cast<char>(base->m_Code);
        if (letter == '\0') {
            continue;
        }
        const bool lower = base->m_bInserted != 0 || base->m_bEdited != 0;
        m_letters += lower ? static_cast<char>(std::tolower(static_cast<unsigned char>(letter))) : letter;
        m_basePositions.push_back(static_cast<double>(base->m_fPeak[0]));
        if (base->m_nBaseNumber % 10 == 0) {
            m_labelPositions.push_back(m_basePositions.back());
            m_labelTexts.push_back(LabelText(base->m_nBaseNumber));
        }
    }
    m_baseCount = m_letterCount = static_cast<int>(m_letters.size());
    // Numbers that do not run from 1 may give more labels than a tenth of the bases; all are kept.
    m_labelCount = m_labelSlots = static_cast<int>(m_labelTexts.size());

    if (m_trimAndMatchMarks && m_letterCount > 0 && sequence.HasQualityTrimRange() &&
        sequence.m_QualityTrimRange.nState != QualityTrimRange::Applied) {
        const LONG first = sequence.m_QualityTrimRange.nFirst;
        const LONG last = sequence.m_QualityTrimRange.nLast;
        if (first > 0) {
            m_trimRegions[m_trimCount][0] = GetBaseLeftDelimitLoc(0);
            m_trimRegions[m_trimCount][1] = GetBaseLeftDelimitLoc(first);
            ++m_trimCount;
        }
        if (last < m_letterCount) {
            m_trimRegions[m_trimCount][0] = GetBaseRightDelimitLoc(last);
            m_trimRegions[m_trimCount][1] = GetBaseRightDelimitLoc(m_letterCount);
            ++m_trimCount;
        }
    }

    const bool matchesApplied = sequence.m_ContaminantMatches.IsApplied();
    if (!m_trimAndMatchMarks || (matchesApplied && m_trimAndMatchMarks)) {
        return;
    }
    ContaminantMatchArray sorted;
    sorted.Copy(sequence.m_ContaminantMatches);
    sorted.SortByBegin();
    std::vector<double> rowEnds;
    for (LONG j = 0; j < sorted.GetSize(); ++j) {
        const ContaminantMatch& match = *sorted[j];
        MatchMark mark;
        mark.left = GetBaseLeftDelimitLoc(match.m_nBegin);
        mark.right = GetBaseRightDelimitLoc(match.m_nEnd);
        mark.enabled = match.m_bEnabled;
        if (match.m_nCutOffset >= 0) {
            mark.inner = mark.left + match.m_nCutOffset;
        }
        std::size_t row = 0;
        while (row < rowEnds.size() && !(rowEnds[row] < mark.left)) {
            ++row;
        }
        if (row == rowEnds.size()) {
            rowEnds.push_back(0.0);
        }
        mark.row = static_cast<short>(row);
        rowEnds[row] = mark.right + 2;
        m_matches.push_back(mark);
    }
}

// --- positions ---

double CDuderView::Access_XBaseSeqLoc(int index) const
{
    if (m_letterCount < 1) {
        return 0.0;
    }
    return m_basePositions[static_cast<std::size_t>(std::clamp(index, 0, m_letterCount - 1))];
}

double CDuderView::GetBaseLeftDelimitLoc(int n) const
{
    if (m_letterCount < 1) {
        return 0.0;
    }
    n = std::clamp(n, 0, m_letterCount);
    if (n == m_letterCount) {
        return GetBaseRightDelimitLoc(n);
    }
    double half = 0.0;
    if (n == 0) {
        half = m_letterCount > 1 ? (Access_XBaseSeqLoc(1) - Access_XBaseSeqLoc(0)) / 2 : 0.0;
        if (half == 0.0) {
            half = 5.0;
        }
    } else {
        half = (Access_XBaseSeqLoc(n) - Access_XBaseSeqLoc(n - 1)) / 2;
    }
    return std::max(0.0, Access_XBaseSeqLoc(n) - half);
}

double CDuderView::GetBaseRightDelimitLoc(int n) const
{
    if (m_letterCount < 1) {
        return 0.0;
    }
    n = std::clamp(n, 0, m_letterCount);
    if (n == m_letterCount) {
        double half = m_letterCount > 1 ? (Access_XBaseSeqLoc(n - 1) - Access_XBaseSeqLoc(n - 2)) / 2 : 0.0;
        if (half == 0.0) {
            half = 5.0;
        }
        return Access_XBaseSeqLoc(n - 1) + half;
    }
    const double next = n + 1 < m_letterCount ? Access_XBaseSeqLoc(n + 1) : Access_XBaseSeqLoc(n);
    return std::max(0.0, Access_XBaseSeqLoc(n) + (next - Access_XBaseSeqLoc(n)) / 2);
}

int CDuderView::GetBaseIndex(double x) const
{
    // With no letters laid out there is no position to find.
    if (m_baseCount < 1 || m_letterCount < 1) {
        return -1;
    }
    if (x <= Access_XBaseSeqLoc(0)) {
        return 0;
    }
    if (x >= Access_XBaseSeqLoc(m_letterCount - 1)) {
        return m_baseCount;
    }
    int found = 0;
    for (int i = 0; i + 1 < m_letterCount; ++i) {
        if (Access_XBaseSeqLoc(i) <= x && x <= Access_XBaseSeqLoc(i + 1)) {
            found = i;
        }
    }
    return found;
}

// --- letter mode ---

int CDuderView::VisibleBases() const
{
    const CPlotParameters& parameters = m_plotWnd->GetPlotParametersRef();
    return GetBaseIndex(parameters.GetAxisX2()) - GetBaseIndex(parameters.GetAxisX1());
}

bool CDuderView::ShowBaseAndCountMode() const
{
    ChartHandle chart = GetPlotHWnd();
    int visible = VisibleBases();
    bool mode = false;
    if (chart != nullptr) {
        if (m_plotWnd->IsPrinting()) {
            mode = visible < 500;
        } else {
            mode = chart->GetInt(Zoomed) != 0 || visible < 250;
        }
    }
    if (!mode) {
        visible = 0;
    }
    int size = std::max(20, 100 - 15 * (visible / 101));
    if (size < 30) {
        mode = false;
        size = 100;
    }
    if (size != m_textSize) {
        m_textSize = size;
        if (chart != nullptr) {
            chart->SetInt(platform::chartprop::AnnotationTextSize, size);
        }
    }
    return mode;
}

double CDuderView::LetterRow(double& offset) const
{
    offset = m_plotWnd->CalcOffsetToShowBothAnnot();
    const double y0 = GetYAnnotationLoc();
    return m_plotWnd->GetYAnnotTopLevel() ? y0 - offset : y0 + offset;
}

COLORREF CDuderView::LetterColor(char letter, bool print) const
{
    int id = IUBID;
    switch (std::toupper(static_cast<unsigned char>(letter))) {
    case 'A': id = DYEAID; break;
    case 'C': id = DYECID; break;
    case 'G': id = DYEGID; break;
    case 'T': id = DYETID; break;
    default: break;
    }
    if (print) {
        id += PRINTDYEAID - DYEAID;
    }
    const CColorInfo* entry = m_colorTable->GetAt(id);
    return entry != nullptr ? entry->m_color : 0;
}

void CDuderView::AddRegionAndMatchMarks(Marks& marks, double letterRow, double offset) const
{
    if (!m_trimAndMatchMarks) {
        return;
    }
    for (int r = 0; r < m_trimCount; ++r) {
        marks.Add(m_trimRegions[r][0], letterRow + 0.4 * offset, kLineStart, 0, {});
        marks.Add(m_trimRegions[r][1], letterRow + 0.4 * offset, kLineContinue, 0, {});
    }
    for (const MatchMark& match : m_matches) {
        const double c = letterRow - 0.33 * offset * match.row;
        const bool inner = match.inner != 0.0;
        const double e = inner ? match.inner : match.left;
        const double g = inner ? c + 0.33 * offset / 2 : c;
        marks.Add(match.left, c, match.enabled ? kEnabledMatchStart : kDisabledMatchStart, kMagenta, {});
        marks.Add(e, c, kLineContinue, kMagenta, {});
        marks.Add(e, g, kLineContinue, kMagenta, {});
        marks.Add(e, c, kLineContinue, kMagenta, {});
        marks.Add(match.right, c, kLineContinue, kMagenta, {});
    }
}

void CDuderView::BuildMarks(int multiplier, bool letters, bool printColors)
{
    double offset = 0.0;
    const double letterRow = LetterRow(offset);
    Marks marks;
    if (letters) {
        for (int j = 0; j < m_letterCount; ++j) {
            if ((j + 1) % multiplier == 0) {
                const char letter = m_letters[static_cast<std::size_t>(j)];
                marks.Add(m_basePositions[static_cast<std::size_t>(j)], letterRow, kLetterType,
                          LetterColor(letter, printColors), std::string("|c") + letter);
            }
        }
    }
    for (int k = 0; k < m_labelSlots; ++k) {
        if ((k + 1) % multiplier == 0) {
            marks.Add(m_labelPositions[static_cast<std::size_t>(k)], GetYAnnotationLoc(), kLetterType, kMagenta,
                      "|r" + m_labelTexts[static_cast<std::size_t>(k)]);
        }
    }
    if (letters) {
        AddRegionAndMatchMarks(marks, letterRow, offset);
    }
    SendMarks(marks);
    m_displayMultiplier = multiplier;
}

void CDuderView::SendMarks(const Marks& marks)
{
    ChartHandle chart = GetPlotHWnd();
    ClearMarks();
    chart->SetInt(platform::chartprop::AnnotationTextSize, m_textSize);
    const auto count = static_cast<std::int32_t>(marks.x.size());
    chart->SetArray(AnnotationX, marks.x.data(), count);
    chart->SetArray(AnnotationY, marks.y.data(), count);
    chart->SetArray(AnnotationKind, marks.type.data(), count);
    chart->SetText(AnnotationText, marks.text.c_str());
    chart->SetArray(AnnotationColor, marks.color.data(), count);
    m_plotWnd->GetLayer()->ThreadSafePEInitResetImage(chart);
}

void CDuderView::ClearMarks()
{
    ChartHandle chart = GetPlotHWnd();
    chart->SetArray(AnnotationX, static_cast<const double*>(nullptr), 0);
    chart->SetArray(AnnotationY, static_cast<const double*>(nullptr), 0);
    chart->SetArray(AnnotationKind, static_cast<const std::int32_t*>(nullptr), 0);
    chart->SetText(AnnotationText, "");
    chart->SetArray(AnnotationColor, static_cast<const std::uint32_t*>(nullptr), 0);
}

void CDuderView::DisplayBaseSequence()
{
    if (m_letterCount < 1 || GetPlotHWnd() == nullptr) {
        return;
    }
    if (!m_plotWnd->IsPrinting()) {
        RequestColorTable();
    }
    BuildMarks(1, true, m_plotWnd->IsPrinting() != 0);
}

void CDuderView::RedisplayBaseSeq()
{
    if (m_baseCount <= 0) {
        return;
    }
    RecomputeYAnnotation();
    RescaleBaseSequenceLoc();
    ReScaleBaseDisplay();
    m_plotWnd->LayerRefresh(1);
}

void CDuderView::RescaleBaseSequenceLoc()
{
    ChartHandle chart = GetPlotHWnd();
    if (chart == nullptr || m_baseCount <= 0) {
        return;
    }
    const bool letters = ShowBaseAndCountMode();
    double offset = 0.0;
    const double letterRow = LetterRow(offset);
    std::vector<double> ys;
    if (letters) {
        ys.assign(static_cast<std::size_t>(m_letterCount), letterRow);
    }
    ys.insert(ys.end(), static_cast<std::size_t>(m_labelSlots), GetYAnnotationLoc());
    if (letters) {
        Marks regions;
        AddRegionAndMatchMarks(regions, letterRow, offset);
        ys.insert(ys.end(), regions.y.begin(), regions.y.end());
    }
    chart->SetArray(AnnotationY, static_cast<const double*>(nullptr), 0);
    chart->SetArray(AnnotationY, ys.data(), static_cast<std::int32_t>(ys.size()));
    m_plotWnd->GetLayer()->ThreadSafePEInitResetImage(chart);
}

void CDuderView::ReScaleBaseDisplay()
{
    if (m_baseCount <= 0 || VisibleBases() <= 0) {
        return;
    }
    const int multiplier = CalculateBaseDisplayMultiplier(0);
    if (multiplier != m_displayMultiplier) {
        ReScaleBaseSequenceDisplay(multiplier);
    }
}

void CDuderView::ReScaleBaseSequenceDisplay(int multiplier)
{
    if (GetPlotHWnd() == nullptr || m_baseCount <= 0 || multiplier < 1) {
        return;
    }
    BuildMarks(multiplier, ShowBaseAndCountMode(), false);
}

void CDuderView::UpdateBaseSeqColor(DataIDType id, COLORREF color)
{
    ChartHandle chart = GetPlotHWnd();
    if (chart == nullptr || m_letterCount < 1 || !ShowBaseAndCountMode()) {
        return;
    }
    std::vector<COLORREF> colors(static_cast<std::size_t>(chart->ArrayCount(AnnotationColor)));
    chart->GetArray(AnnotationColor, colors.data());
    const std::string group = id == DYEAID ? "A" : id == DYECID ? "C" : id == DYEGID ? "G" : id == DYETID ? "T" : "";
    const int letters = std::min<int>(m_letterCount, static_cast<int>(colors.size()));
    for (int i = 0; i < letters; ++i) {
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(m_letters[i])));
        const bool other = letter != 'A' && letter != 'C' && letter != 'G' && letter != 'T';
        if (group.empty() ? other : letter == group[0]) {
            colors[static_cast<std::size_t>(i)] = color;
        }
    }
    chart->SetArray(AnnotationColor, static_cast<const std::uint32_t*>(nullptr), 0);
    chart->SetArray(AnnotationColor, colors.data(), static_cast<std::int32_t>(colors.size()));
    m_plotWnd->GetLayer()->ThreadSafePEInitResetImage(chart);
}

void CDuderView::SetUpDuderViewRange(int bases)
{
    ChartHandle chart = GetPlotHWnd();
    if ((GetViewType() != 4 && GetViewType() != 5) || chart == nullptr || chart->GetInt(Points) <= 4 ||
        m_baseCount <= 0 || m_letterCount <= 0 || m_plotWnd->IsPrinting()) {
        return;
    }
    chart->SetInt(Zoomed, 1);
    m_plotWnd->GetLayer()->ResetPEGraphImage(chart);
    const double x1 = std::max(0.0, Access_XBaseSeqLoc(0));
    bases = std::clamp(bases, 1, m_letterCount);
    const double x2 = std::max(0.0, Access_XBaseSeqLoc(bases - 1));
    CPlotParameters parameters(m_plotWnd->GetPlotParametersRef());
    parameters.SetAxisX1(x1);
    parameters.SetAxisX2(x2);
    parameters.SetXManualZoomScrollOn(1);
    parameters.SetAutoScaleX(0);
    parameters.SetAutoScaleY(0);
    m_plotWnd->SetPlotParameters(parameters);
    m_plotWnd->SetSpecialZoomMode(0);
    DisplayXManualZoomScroll();
}

void CDuderView::SetPlotYAnnotTopLevel(BOOL top)
{
    m_plotWnd->SetYAnnotTopLevel(top);
}

BOOL CDuderView::GetPlotYAnnotTopLevel() const
{
    return m_plotWnd->GetYAnnotTopLevel();
}

// --- highlighting and ranges ---

void CDuderView::HighLiteSelectedBase(int a, int b)
{
    ChartHandle chart = GetPlotHWnd();
    if (m_baseCount < 1 || m_letterCount < 1 || chart == nullptr) {
        return;
    }
    if (b < a) {
        std::swap(a, b);
    }
    std::vector<double> xs;
    std::vector<std::int32_t> types;
    bool whole = false;
    if (a == b) {
        const int at = std::clamp(a, 0, m_baseCount);
        const double x = GetBaseLeftDelimitLoc(at);
        if (at == 0 || at == m_baseCount) {
            xs = {x};
            types = {1};
        } else {
            xs = {x, x};
            types = {5, 5};
        }
    } else if (a < 1 && b >= m_baseCount) {
        whole = true;
        xs = {GetBaseLeftDelimitLoc(0), GetBaseRightDelimitLoc(m_baseCount)};
        types = {5, 5};
    } else {
        a = std::clamp(a, 0, m_baseCount - 1);
        if (b > m_baseCount) {
            b = m_baseCount - 1;
        }
        if (b < 1) {
            b = 0;
            a = 0;
        }
        xs = {GetBaseLeftDelimitLoc(a), b == m_baseCount ? GetBaseRightDelimitLoc(b) : GetBaseRightDelimitLoc(b - 1)};
        types = {5, 5};
    }
    const std::vector<COLORREF> colors(xs.size(), kMagenta);
    chart->SetArray(VerticalMarkX, static_cast<const double*>(nullptr), 0);
    chart->SetArray(VerticalMarkType, static_cast<const std::int32_t*>(nullptr), 0);
    chart->SetArray(VerticalMarkColor, static_cast<const std::uint32_t*>(nullptr), 0);
    chart->SetArray(VerticalMarkX, xs.data(), static_cast<std::int32_t>(xs.size()));
    chart->SetArray(VerticalMarkType, types.data(), static_cast<std::int32_t>(types.size()));
    chart->SetArray(VerticalMarkColor, colors.data(), static_cast<std::int32_t>(colors.size()));
    if (whole) {
        AutoScaleView();
    } else {
        SynchronizeSelectedBase(xs.front(), xs.back());
    }
}

void CDuderView::RescaleBestFitAxisRange(double& x1, double& x2) const
{
    if (m_baseCount < 1 || m_letterCount < 2) {
        return;
    }
    int view = VisibleBases();
    if (view == 0) {
        view = 1;
    }
    if (view <= 0) {
        return;
    }
    const int b = GetBaseIndex(x1);
    const int e = GetBaseIndex(x2);
    int selection = e - b;
    if (selection == 0) {
        selection = 1;
    }
    if (selection <= 0) {
        return;
    }
    const double last = Access_XBaseSeqLoc(m_letterCount - 1);
    const double tail = last + 2 * (last - Access_XBaseSeqLoc(m_letterCount - 2));
    const double lead = Access_XBaseSeqLoc(0) - 2 * (Access_XBaseSeqLoc(1) - Access_XBaseSeqLoc(0));
    const double largest = m_plotWnd->GetXOgramMax();
    if (selection > view) {
        x1 = b > 5 ? Access_XBaseSeqLoc(b - 5) : std::max(0.0, lead);
        x2 = e + 5 < m_baseCount - 1 ? Access_XBaseSeqLoc(e + 5) : std::min(tail, largest);
        return;
    }
    const int half = view / 2;
    if (b == 0 && e == 0) {
        const int w = std::min(2 * half, m_baseCount - 1);
        x1 = std::max(-10.0, lead);
        x2 = Access_XBaseSeqLoc(w) > 0 ? Access_XBaseSeqLoc(w) : 500.0;
    } else if (b < m_baseCount - 1 || e < m_baseCount - 1) {
        const int centre = b + selection / 2;
        int start = centre - half;
        int extra = 0;
        if (start < 1) {
            extra = std::abs(start);
            start = 0;
        }
        int end = centre + half + extra;
        if (end >= m_baseCount) {
            start = (centre - half) - (end - (m_baseCount - 1));
            end = m_baseCount;
        }
        start = std::max(start, 0);
        x1 = std::max(-10.0, 2 * GetBaseLeftDelimitLoc(start) - Access_XBaseSeqLoc(start));
        x2 = std::min(largest + 10, 2 * GetBaseRightDelimitLoc(end) - Access_XBaseSeqLoc(end));
    } else {
        const int start = std::min(m_baseCount - 2 * half, m_baseCount - 1);
        x1 = Access_XBaseSeqLoc(start);
        x2 = std::min(largest + 10, tail);
    }
}

// --- scrolling, compare mode and overrides ---

void CDuderView::CatchOldScrollPosition()
{
    if (ChartHandle chart = GetPlotHWnd()) {
        m_scrollPosition = chart->GetInt(platform::chartprop::ScrollPosition);
    }
}

void CDuderView::ReInitialCompareViewVariables()
{
    m_letterCount = 0;
    m_labelSlots = 0;
    m_scrollPosition = 0;
    m_trimCount = 0;
    m_matches.clear();
}

void CDuderView::DisplayReady()
{
    COgramView::DisplayReady();
    m_displayMultiplier = 1;
    CPlotParameters parameters(m_plotWnd->GetPlotParametersRef());
    parameters.SetXManualZoomScrollOn(0);
    parameters.SetAutoScaleX(1);
    parameters.SetAutoScaleY(1);
    m_plotWnd->SetPlotParameters(parameters);
    if (ChartHandle chart = GetPlotHWnd()) {
        ClearMarks();
        chart->SetArray(VerticalMarkX, static_cast<const double*>(nullptr), 0);
        chart->SetArray(VerticalMarkType, static_cast<const std::int32_t*>(nullptr), 0);
        chart->SetArray(VerticalMarkColor, static_cast<const std::uint32_t*>(nullptr), 0);
        m_plotWnd->GetLayer()->ThreadSafePEInitResetImage(chart);
    }
}

void CDuderView::DisplayUnzoom(BOOL all)
{
    COgramView::DisplayUnzoom(all);
    RescaleBaseSequenceLoc();
    ReScaleBaseDisplay();
}

void CDuderView::OnChartNotification(int code)
{
    COgramView::OnChartNotification(code);
    if (code == ZoomFinished) {
        RescaleBaseSequenceLoc();
        ReScaleBaseDisplay();
    } else if (code == ButtonReleased && GetGraphMode() == GRAPH_MODE_PAN) {
        RecomputeYAnnotation();
        RescaleBaseSequenceLoc();
    }
}

void CDuderView::DrawPictureMarks()
{
    DisplayBaseSequence();
    if (!ShowBaseAndCountMode()) {
        RedisplayBaseSeq();
    }
}
