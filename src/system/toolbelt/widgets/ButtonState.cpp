#include "system/toolbelt/widgets/ButtonState.h"

#include <QPoint>
#include <QWidget>

CButtonState::CButtonState(const QWidget* window)
    : m_pWindow(window), m_area(window != nullptr ? window->rect() : QRect())
{
}

CButtonState::CButtonState(const CButtonState& other)
    : m_pWindow(other.m_pWindow),
      m_area(other.m_area),
      m_state(other.m_state),
      m_cursor(other.m_cursor),
      m_bButtonDown(other.m_bButtonDown),
      m_nCheck(other.m_nCheck)
{
}

CButtonState& CButtonState::operator=(const CButtonState& other)
{
    m_pWindow = other.m_pWindow;
    m_area = other.m_area;
    m_state = other.m_state;
    m_cursor = other.m_cursor;
    m_bButtonDown = other.m_bButtonDown;
    m_nCheck = other.m_nCheck;
    return *this;
}

bool CButtonState::Inside(const QPoint& point) const
{
    return m_area.contains(point);
}

int CButtonState::ChangeState(BUTTONSTATE state)
{
    if (m_state == state) {
        return FALSE;
    }
    SetButtonState(state);
    return TRUE;
}

int CButtonState::PressWhenHot(const QPoint& point, LONG& code)
{
    code = ButtonNotifyNone;
    m_bButtonDown = 1;
    if (Inside(point) && m_state == BUTTONSTATE_HOT) {
        SetButtonState(BUTTONSTATE_PRESSED);
        return TRUE;
    }
    return FALSE;
}

void CButtonState::EndPress()
{
    m_bButtonDown = 0;
    ReleaseCapture();
}

int CButtonState::EnterButton()
{
    TakeCapture();
    if (m_state != BUTTONSTATE_NORMAL) {
        return FALSE;
    }
    SetButtonState(m_bButtonDown ? BUTTONSTATE_PRESSED : BUTTONSTATE_HOT);
    return TRUE;
}

void CButtonState::SetButtonState(const BUTTONSTATE& state)
{
    if (state == BUTTONSTATE_DISABLED) {
        EndPress();
    }
    m_state = state;
}

int CButtonState::ReleaseButton()
{
    return FALSE;
}

int CButtonState::KillFocus()
{
    const int released = ReleaseButton();
    if (m_state == BUTTONSTATE_DISABLED) {
        return released;
    }
    EndPress();
    SetButtonState(BUTTONSTATE_NORMAL);
    return TRUE;
}

// Pop-up button.

int CPopupButtonState::OnLeftButtonDown(const QPoint& point, LONG& code)
{
    return PressWhenHot(point, code);
}

int CPopupButtonState::OnLeftButtonUp(const QPoint& point, LONG& code)
{
    code = ButtonNotifyNone;
    int changed = FALSE;
    if (m_bButtonDown && m_state == BUTTONSTATE_PRESSED) {
        if (Inside(point)) {
            SetButtonState(BUTTONSTATE_HOT);
            code = ButtonNotifyClicked;
        } else {
            SetButtonState(BUTTONSTATE_NORMAL);
        }
        changed = TRUE;
    }
    EndPress();
    return changed;
}

int CPopupButtonState::OnMouseMove(const QPoint& point, LONG& code)
{
    code = ButtonNotifyNone;
    if (Inside(point)) {
        return EnterButton();
    }
    if (!m_bButtonDown) {
        ReleaseCapture();
    }
    if (m_state == BUTTONSTATE_HOT || m_state == BUTTONSTATE_PRESSED) {
        SetButtonState(BUTTONSTATE_NORMAL);
        return TRUE;
    }
    return FALSE;
}

int CPopupButtonState::Enable(int enable)
{
    if (!enable) {
        return ChangeState(BUTTONSTATE_DISABLED);
    }
    return ChangeState(m_state == BUTTONSTATE_DISABLED ? BUTTONSTATE_HOT : BUTTONSTATE_NORMAL);
}

int CPopupButtonState::SetCheck(int check)
{
    m_nCheck = check;
    if (m_state == BUTTONSTATE_DISABLED) {
        return FALSE;
    }
    return ChangeState(check == 1 ? BUTTONSTATE_PRESSED : BUTTONSTATE_NORMAL);
}

// Pop-up toggle button.

void CPopupPushbuttonState::SetButtonState(const BUTTONSTATE& state)
{
    if ((m_state == BUTTONSTATE_PRESSED && state != BUTTONSTATE_PRESSED) || state == BUTTONSTATE_DISABLED) {
        m_bToggled = 0;
    }
    CPopupButtonState::SetButtonState(state);
}

int CPopupPushbuttonState::OnLeftButtonUp(const QPoint& point, LONG& code)
{
    code = ButtonNotifyNone;
    int changed = FALSE;
    if (m_bButtonDown && Inside(point)) {
        m_bToggled = !m_bToggled;
    }
    if (m_state == BUTTONSTATE_PRESSED) {
        if (m_bToggled) {
            code = ButtonNotifyPushed;
        } else {
            SetButtonState(BUTTONSTATE_HOT);
            code = ButtonNotifyReleased;
        }
        changed = TRUE;
    }
    EndPress();
    return changed;
}

int CPopupPushbuttonState::OnMouseMove(const QPoint& point, LONG& code)
{
    if (Inside(point)) {
        return CPopupButtonState::OnMouseMove(point, code);
    }
    code = ButtonNotifyNone;
    if (!m_bButtonDown) {
        ReleaseCapture();
    }
    // A pressed button stays pressed when the mouse leaves.
    if (m_state == BUTTONSTATE_HOT) {
        SetButtonState(BUTTONSTATE_NORMAL);
        return TRUE;
    }
    return FALSE;
}

int CPopupPushbuttonState::SetCheck(int check)
{
    m_nCheck = check;
    if (m_state == BUTTONSTATE_DISABLED) {
        return FALSE;
    }
    // The toggle stays as it is: the state is set directly.
    if (check == 1 && m_state != BUTTONSTATE_PRESSED) {
        m_state = BUTTONSTATE_PRESSED;
        return TRUE;
    }
    if (check == 0 && m_state != BUTTONSTATE_NORMAL) {
        m_state = BUTTONSTATE_NORMAL;
        return TRUE;
    }
    return FALSE;
}

// Check push button.

CPushbuttonState::CPushbuttonState(const QWidget* window) : CButtonState(window)
{
    m_state = BUTTONSTATE_DISABLED;
}

int CPushbuttonState::OnLeftButtonDown(const QPoint& point, LONG& code)
{
    code = ButtonNotifyNone;
    if (m_state == BUTTONSTATE_DISABLED) {
        return FALSE;
    }
    m_bButtonDown = 1;
    if (Inside(point) && m_state != BUTTONSTATE_PRESSED) {
        SetButtonState(BUTTONSTATE_PRESSED);
        return TRUE;
    }
    return FALSE;
}

int CPushbuttonState::OnLeftButtonUp(const QPoint& point, LONG& code)
{
    code = ButtonNotifyNone;
    if (m_state == BUTTONSTATE_DISABLED) {
        return FALSE;
    }
    int changed = FALSE;
    if (m_bButtonDown && Inside(point)) {
        if (m_nCheck) {
            m_nCheck = 0;
            SetButtonState(BUTTONSTATE_HOT);
            code = ButtonNotifyReleased;
        } else {
            m_nCheck = 1;
            SetButtonState(BUTTONSTATE_PRESSED);
            code = ButtonNotifyPushed;
        }
        m_bToggled = m_nCheck;
        changed = TRUE;
    }
    EndPress();
    return changed;
}

int CPushbuttonState::OnMouseMove(const QPoint& point, LONG& code)
{
    code = ButtonNotifyNone;
    if (m_state == BUTTONSTATE_DISABLED) {
        return FALSE;
    }
    if (Inside(point)) {
        TakeCapture();
        if (m_bButtonDown && m_state != BUTTONSTATE_PRESSED) {
            SetButtonState(BUTTONSTATE_PRESSED);
            return TRUE;
        }
        return FALSE;
    }
    if (!m_bButtonDown) {
        ReleaseCapture();
    }
    return FALSE;
}

int CPushbuttonState::Enable(int enable)
{
    if (!enable) {
        return ChangeState(BUTTONSTATE_DISABLED);
    }
    if (m_state != BUTTONSTATE_DISABLED) {
        return FALSE;
    }
    SetButtonState(m_nCheck ? BUTTONSTATE_PRESSED : BUTTONSTATE_HOT);
    return TRUE;
}

int CPushbuttonState::SetCheck(int check)
{
    m_nCheck = check;
    if (m_state == BUTTONSTATE_DISABLED || m_bButtonDown) {
        return FALSE;
    }
    return ChangeState(check == 1 ? BUTTONSTATE_PRESSED : BUTTONSTATE_HOT);
}

// Latching button.

int CLatchButtonState::OnLeftButtonDown(const QPoint& point, LONG& code)
{
    return PressWhenHot(point, code);
}

int CLatchButtonState::OnLeftButtonUp(const QPoint& point, LONG& code)
{
    code = ButtonNotifyNone;
    int changed = FALSE;
    if (m_bButtonDown && Inside(point) && m_state == BUTTONSTATE_PRESSED) {
        m_bToggled = 1;
        code = ButtonNotifyClicked;
        changed = TRUE;
    }
    EndPress();
    return changed;
}

int CLatchButtonState::OnMouseMove(const QPoint& point, LONG& code)
{
    code = ButtonNotifyNone;
    if (Inside(point)) {
        return EnterButton();
    }
    if (!m_bButtonDown) {
        ReleaseCapture();
    }
    // A latched button (pressed, button up) stays pressed.
    if (m_state == BUTTONSTATE_HOT || (m_state == BUTTONSTATE_PRESSED && m_bButtonDown)) {
        SetButtonState(BUTTONSTATE_NORMAL);
        return TRUE;
    }
    return FALSE;
}

int CLatchButtonState::ReleaseButton()
{
    if (m_state != BUTTONSTATE_PRESSED || m_bButtonDown) {
        return FALSE;
    }
    SetButtonState(m_bCaptured ? BUTTONSTATE_HOT : BUTTONSTATE_NORMAL);
    m_bToggled = 0;
    return TRUE;
}

int CLatchButtonState::KillFocus()
{
    const std::int32_t wasLatched = m_bToggled;
    const int changed = CButtonState::KillFocus();
    if (changed && wasLatched) {
        m_bToggled = 1;
        SetButtonState(BUTTONSTATE_PRESSED);
        return FALSE;
    }
    return changed;
}

int CLatchButtonState::Enable(int enable)
{
    if (!enable) {
        EndPress();
        return ChangeState(BUTTONSTATE_DISABLED);
    }
    if (m_state != BUTTONSTATE_DISABLED) {
        return FALSE;
    }
    SetButtonState(m_nCheck == 1 ? BUTTONSTATE_PRESSED : BUTTONSTATE_NORMAL);
    return TRUE;
}

int CLatchButtonState::SetCheck(int check)
{
    m_nCheck = check;
    if (m_state == BUTTONSTATE_DISABLED) {
        return FALSE;
    }
    return ChangeState(check == 1 ? BUTTONSTATE_PRESSED : BUTTONSTATE_NORMAL);
}
