#include "dbase/rowbase/Odbc.h" // first: it orders the ODBC and Windows type names
#include "dbase/storecore/widgets/TimeEdit.h"

#include <QApplication>
#include <QKeyEvent>

#include <utility>

CTimeEdit::CTimeEdit(QWidget* parent, storecore::TimeEditLogic::Clock clock)
    : QLineEdit(parent), m_clock(std::move(clock))
{
}

CTimeEdit::~CTimeEdit() = default;

storecore::TimeEditLogic CTimeEdit::Loaded() const
{
    storecore::TimeEditLogic logic(m_clock);
    logic.SetText(text().toStdString());
    logic.SetCaret(hasSelectedText() ? selectionStart() : cursorPosition());
    return logic;
}

int CTimeEdit::GetEditTime(platform::Time32& time) const
{
    return Loaded().GetEditTime(time);
}

int CTimeEdit::GetEditTime(tagTIMESTAMP_STRUCT& timestamp) const
{
    return Loaded().GetEditTime(timestamp);
}

void CTimeEdit::AdjustEditTime(LONG delta)
{
    storecore::TimeEditLogic logic = Loaded();
    logic.AdjustEditTime(delta);
    setText(QString::fromStdString(logic.GetText()));
    // setText leaves no selection; placing the caret also scrolls it into view.
    setCursorPosition(logic.GetCaret());
}

platform::Time32 CTimeEdit::CalcNewDeltaTime(platform::Time32 time, EDITDATE part, LONG delta)
{
    return storecore::TimeEditLogic::CalcNewDeltaTime(time, part, delta);
}

std::string CTimeEdit::GetCurrentDate() const
{
    return storecore::TimeEditLogic(m_clock).GetCurrentDate();
}

void CTimeEdit::SetCurrentDate()
{
    setText(QString::fromStdString(GetCurrentDate()));
}

int CTimeEdit::DatePositions(int* positions, platform::Time32& time) const
{
    return Loaded().DatePositions(positions, time);
}

void CTimeEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Down || key == Qt::Key_Up) {
        AdjustEditTime(key == Qt::Key_Down ? 1 : -1);
        event->accept();
        return;
    }
    // Keys that make no character, and those the dialog around the field acts on (Enter for the
    // default button, Escape, Tab), keep their usual meaning.
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        QLineEdit::keyPressEvent(event);
        return;
    default:
        break;
    }
    const QString typed = event->text();
    if (typed.isEmpty()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    for (const QChar character : typed) {
        if (!storecore::TimeEditLogic::AcceptsChar(character.unicode())) {
            QApplication::beep();
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}
