#include "system/toolbelt/widgets/MultiListScrollBar.h"

#include <algorithm>

#include "system/toolbelt/widgets/DlgItem.h"
#include "system/toolbelt/widgets/MultiListColumnBox.h"

CMultiListScrollBar::CMultiListScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent)
{
    SetDlgCtrlID(this, ControlId);
    // The columns follow a dragged thumb when it is let go, not while it moves.
    setTracking(false);
    connect(this, &QAbstractSlider::actionTriggered, this, &CMultiListScrollBar::OnAction);
    ApplyState();
}

void CMultiListScrollBar::AttachList(CMultiListColumnBox* first)
{
    m_pFirst = first;
    const int rows = first != nullptr ? first->GetCount() : 0;
    m_si.Attach(rows, rows > 0 ? first->GetItemHeight(0) : 0, first != nullptr ? first->GetClientHeight() : 0);
    ApplyState();
}

void CMultiListScrollBar::RecalcRange()
{
    if (!m_pFirst) {
        return;
    }
    const int rows = m_pFirst->GetCount();
    if (m_si.Recalc(rows, rows > 0 ? m_pFirst->GetItemHeight(0) : 0, m_pFirst->GetTopIndex())) {
        m_pFirst->SetTopIndexAll(0);
    }
    ApplyState();
}

void CMultiListScrollBar::OnVScroll(int code, int position)
{
    if (!m_pFirst) {
        return;
    }
    const std::optional<multi_list::ScrollState::Move> move =
        m_si.Scroll(code, position, m_pFirst->GetCount(), m_pFirst->GetTopIndex());
    if (!move) {
        return;
    }
    m_pFirst->SetTopIndexAll(move->topRow);
    m_si.position = move->position;
    ApplyState();
}

// The original's range runs to the maximum with a page-sized thumb; a Qt slider's maximum is the
// last position of the thumb's top.
void CMultiListScrollBar::ApplyState()
{
    m_bApplying = true;
    const int last = std::max(m_si.minimum, m_si.maximum - std::max(m_si.page, 1) + 1);
    setRange(m_si.minimum, last);
    setPageStep(std::max(m_si.page, 1));
    setSingleStep(std::max(m_si.line, 1));
    setValue(std::clamp(m_si.position, m_si.minimum, last));
    m_bApplying = false;
    setEnabled(m_si.Enabled());
}

void CMultiListScrollBar::OnAction(int action)
{
    if (m_bApplying) {
        return;
    }
    int code = -1;
    switch (action) {
    case SliderSingleStepSub:
        code = multi_list::SB_LINEUP;
        break;
    case SliderSingleStepAdd:
        code = multi_list::SB_LINEDOWN;
        break;
    case SliderPageStepSub:
        code = multi_list::SB_PAGEUP;
        break;
    case SliderPageStepAdd:
        code = multi_list::SB_PAGEDOWN;
        break;
    case SliderToMinimum:
        code = multi_list::SB_TOP;
        break;
    case SliderToMaximum:
        code = multi_list::SB_BOTTOM;
        break;
    case SliderMove: // a thumb let go, or the wheel
        code = multi_list::SB_THUMBPOSITION;
        break;
    default:
        return;
    }
    OnVScroll(code, sliderPosition());
    // The slider then takes this position as its value.
    setSliderPosition(value());
}
