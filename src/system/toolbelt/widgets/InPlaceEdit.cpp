#include "system/toolbelt/widgets/InPlaceEdit.h"

#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>

#include "system/toolbelt/widgets/DlgItem.h"

namespace {

// The virtual-key code of the keys that end an edit; 0 for any other key.
int EndingKey(const QKeyEvent& event, bool returnEnds)
{
    switch (event.key()) {
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Return:
    case Qt::Key_Enter: return returnEnds ? VK_RETURN : 0;
    default: return 0;
    }
}

// A report of control, made now.
InPlaceNotify MakeReport(QWidget* control, int code, int value)
{
    InPlaceNotify report;
    report.control = control;
    report.code = code;
    report.value = value;
    report.position = QCursor::pos();
    if (code == InPlaceFocusLost) {
        QWidget* gettingFocus = QApplication::focusWidget();
        report.focusTo = gettingFocus != control ? gettingFocus : nullptr;
    }
    return report;
}

} // namespace

CInPlaceEdit::CInPlaceEdit(QWidget* owner) : QLineEdit(owner), m_owner(owner)
{
    hide();
}

void CInPlaceEdit::BeginEdit(const QRect& rect)
{
    if (isVisible() || rect.isEmpty()) {
        return;
    }
    setGeometry(rect);
    raise();
    show();
    setTextMargins(2, 0, 0, 0);
    selectAll();
    update();
    setFocus(Qt::OtherFocusReason);
}

void CInPlaceEdit::EndEdit()
{
    if (!isVisible()) {
        return;
    }
    hide();
    if (m_owner) {
        m_owner->setFocus(Qt::OtherFocusReason);
    }
}

bool CInPlaceEdit::Report(const InPlaceNotify& report)
{
    bool hide = false;
    emit Notified(report, hide);
    return hide;
}

void CInPlaceEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = EndingKey(*event, true);
    if (key == 0) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    if (Report(MakeReport(this, InPlaceKey, key))) {
        EndEdit();
    }
}

void CInPlaceEdit::focusOutEvent(QFocusEvent* event)
{
    if (isVisible() && Report(MakeReport(this, InPlaceFocusLost, 0))) {
        EndEdit();
    }
    QLineEdit::focusOutEvent(event);
}

CInPlaceButton::CInPlaceButton(QWidget* owner, const QString& text) : QPushButton(text, owner), m_owner(owner)
{
    hide();
    connect(this, &QPushButton::clicked, this, &CInPlaceButton::OnClicked);
}

void CInPlaceButton::ShowAt(const QRect& rect)
{
    if (isVisible() || rect.isEmpty()) {
        return;
    }
    setGeometry(rect);
    raise();
    show();
    update();
}

void CInPlaceButton::Hide()
{
    if (!isVisible()) {
        return;
    }
    hide();
    if (m_owner) {
        m_owner->setFocus(Qt::OtherFocusReason);
    }
}

bool CInPlaceButton::Report(const InPlaceNotify& report)
{
    bool hide = false;
    emit Notified(report, hide);
    return hide;
}

void CInPlaceButton::keyPressEvent(QKeyEvent* event)
{
    if (EndingKey(*event, false) == 0) {
        QPushButton::keyPressEvent(event);
        return;
    }
    event->accept();
    Report(MakeReport(this, InPlaceKey, VK_ESCAPE));
}

void CInPlaceButton::OnClicked()
{
    m_bBusy = true;
    Report(MakeReport(nullptr, InPlaceClick, static_cast<int>(GetDlgCtrlID(this))));
    m_bBusy = false;
}

void CInPlaceButton::focusOutEvent(QFocusEvent* event)
{
    if (isVisible() && !m_bBusy && Report(MakeReport(this, InPlaceFocusLost, 0))) {
        Hide();
    }
    QPushButton::focusOutEvent(event);
}
