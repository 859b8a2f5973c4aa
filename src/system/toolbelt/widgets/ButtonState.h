#pragma once
// The state machines behind the suite's custom-drawn buttons. A button feeds its state object
// with its mouse events (positions in its client area) and settings; the object keeps the visual
// state and the check value, answers whether the display must change, and names the notification
// the button sends (-1 none, 0 clicked, 2 pushed, 3 released). Four behaviours: a pop-up button,
// a pop-up toggle button, a check push button and a latching button.
//
// "Capture" is the state object's note that the mouse is over the button (the button learns that
// the mouse left from its leave event); it only decides what ReleaseButton goes back to.
#include <QRect>

#include <cstdint>

#include "platform/base/WinTypes.h"

class QPoint;
class QWidget;

enum BUTTONSTATE : std::int32_t {
    BUTTONSTATE_NORMAL = 0,
    BUTTONSTATE_HOT = 1,
    BUTTONSTATE_PRESSED = 2, // also shown for a checked or latched button
    BUTTONSTATE_DISABLED = 3,
};

// Kept for the buttons; the state machines only store it.
enum CURSORSTATE : std::int32_t { CURSORSTATE_DEFAULT = 0 };

// Notification codes.
inline constexpr LONG ButtonNotifyNone = -1;
inline constexpr LONG ButtonNotifyClicked = 0;
inline constexpr LONG ButtonNotifyPushed = 2;
inline constexpr LONG ButtonNotifyReleased = 3;

class CButtonState {
public:
    // The hit area is the window's client rectangle now.
    explicit CButtonState(const QWidget* window);
    // Copies every member except the capture note.
    CButtonState(const CButtonState& other);
    CButtonState& operator=(const CButtonState& other);
    virtual ~CButtonState() = default;

    const BUTTONSTATE& GetButtonState() const { return m_state; }
    const CURSORSTATE& GetCursorState() const { return m_cursor; }
    void SetCursorState(const CURSORSTATE& cursor) { m_cursor = cursor; }
    int GetCheck() const { return m_nCheck; }
    bool IsButtonDown() const { return m_bButtonDown != 0; }
    bool HasCapture() const { return m_bCaptured != 0; }
    const QRect& GetArea() const { return m_area; }

    // Going to the disabled state also ends a press.
    virtual void SetButtonState(const BUTTONSTATE& state);
    // Lets go of a latched button; TRUE when the display must change.
    virtual int ReleaseButton();
    // The button lost the focus: anything but a disabled button goes back to normal.
    virtual int KillFocus();

    virtual int OnLeftButtonUp(const QPoint& point, LONG& code) = 0;
    virtual int OnLeftButtonDown(const QPoint& point, LONG& code) = 0;
    virtual int OnMouseMove(const QPoint& point, LONG& code) = 0;
    virtual int Enable(int enable) = 0;
    virtual int SetCheck(int check) = 0;

protected:
    bool Inside(const QPoint& point) const;
    void TakeCapture() { m_bCaptured = 1; }
    void ReleaseCapture() { m_bCaptured = 0; }
    // Changes the state; TRUE when it differs.
    int ChangeState(BUTTONSTATE state);
    // The left button went down: a hot button inside becomes pressed.
    int PressWhenHot(const QPoint& point, LONG& code);
    // The mouse moved over the button: a normal button becomes hot, or pressed while the left
    // button is held.
    int EnterButton();
    // The press is over and the capture goes.
    void EndPress();

    const QWidget* m_pWindow;
    QRect m_area;
    BUTTONSTATE m_state = BUTTONSTATE_NORMAL;
    CURSORSTATE m_cursor = CURSORSTATE_DEFAULT;
    std::int32_t m_bButtonDown = 0;
    std::int32_t m_bCaptured = 0;
    std::int32_t m_nCheck = 0;
};

// Hot while the mouse is over it, pressed while the left button is held on it; a release over it
// is a click.
class CPopupButtonState : public CButtonState {
public:
    using CButtonState::CButtonState;

    int OnLeftButtonUp(const QPoint& point, LONG& code) override;
    int OnLeftButtonDown(const QPoint& point, LONG& code) override;
    int OnMouseMove(const QPoint& point, LONG& code) override;
    int Enable(int enable) override;
    int SetCheck(int check) override;
};

// A pop-up button that stays pressed after a click (pushed) and comes up after the next one
// (released).
class CPopupPushbuttonState : public CPopupButtonState {
public:
    using CPopupButtonState::CPopupButtonState;

    bool IsToggled() const { return m_bToggled != 0; }

    void SetButtonState(const BUTTONSTATE& state) override;
    int OnLeftButtonUp(const QPoint& point, LONG& code) override;
    int OnMouseMove(const QPoint& point, LONG& code) override;
    int SetCheck(int check) override;

private:
    std::int32_t m_bToggled = 0;
};

// A check button drawn as a push button: each click inside changes the check (pushed or
// released). It starts disabled.
class CPushbuttonState : public CButtonState {
public:
    explicit CPushbuttonState(const QWidget* window);

    bool IsToggled() const { return m_bToggled != 0; }

    int OnLeftButtonUp(const QPoint& point, LONG& code) override;
    int OnLeftButtonDown(const QPoint& point, LONG& code) override;
    int OnMouseMove(const QPoint& point, LONG& code) override;
    int Enable(int enable) override;
    int SetCheck(int check) override;

private:
    std::int32_t m_bToggled = 0;
};

// A click latches the button pressed (clicked); it stays pressed, also when the mouse leaves or
// the focus goes, until ReleaseButton.
class CLatchButtonState : public CButtonState {
public:
    using CButtonState::CButtonState;

    bool IsLatched() const { return m_bToggled != 0; }

    int ReleaseButton() override;
    int KillFocus() override;
    int OnLeftButtonUp(const QPoint& point, LONG& code) override;
    int OnLeftButtonDown(const QPoint& point, LONG& code) override;
    int OnMouseMove(const QPoint& point, LONG& code) override;
    int Enable(int enable) override;
    int SetCheck(int check) override;

private:
    std::int32_t m_bToggled = 0;
};
