#pragma once
// The single-line field in which the database programs enter a date (month/day/year, "7/4/2003";
// "-" also separates on input). It takes only digits, "/", "-" and backspace (anything else is
// dropped with a beep), steps the part of the date under the caret with the arrow keys (Down
// adds one, Up takes one away) and reads its text as a time value or an ODBC timestamp.
//
// The date rules are those of storecore::TimeEditLogic: the field copies its text and caret into
// the logic around each step and back out after it.
#include <QLineEdit>

#include <string>

#include "dbase/storecore/TimeEditLogic.h"
#include "platform/base/Time32.h"
#include "platform/base/WinTypes.h"

class QKeyEvent;
struct tagTIMESTAMP_STRUCT;

class CTimeEdit : public QLineEdit {
    Q_OBJECT

public:
    // clock: where "today" comes from (today's date replaces an invalid text when an arrow key
    // is pressed, and SetCurrentDate writes it); tests pass a fixed one.
    explicit CTimeEdit(QWidget* parent = nullptr,
                       storecore::TimeEditLogic::Clock clock = &platform::Time32::GetCurrentTime);
    ~CTimeEdit() override;

    // 1 and the date at local midnight when the text is a valid date; 0 (time unchanged) when not.
    int GetEditTime(platform::Time32& time) const;
    // The same written as an ODBC timestamp (fraction 0); unchanged when the text is not valid.
    int GetEditTime(tagTIMESTAMP_STRUCT& timestamp) const;

    // Steps the part under the caret by delta and rewrites the text; the caret (an empty
    // selection) goes to the start of the stepped part. An invalid text becomes today's date,
    // with the caret at the day.
    void AdjustEditTime(LONG delta);
    // time's date moved by delta units of part, at local midnight, the year kept in 1972..2036.
    static platform::Time32 CalcNewDeltaTime(platform::Time32 time, EDITDATE part, LONG delta);

    // Today's date in the field's form; SetCurrentDate writes it into the field.
    std::string GetCurrentDate() const;
    void SetCurrentDate();

protected:
    // Reads the text: where each part begins (positions[0..2]) and, when valid, the date.
    int DatePositions(int* positions, platform::Time32& time) const;

    void keyPressEvent(QKeyEvent* event) override;

private:
    // The logic loaded with the field's text and caret.
    storecore::TimeEditLogic Loaded() const;

    storecore::TimeEditLogic::Clock m_clock;
};
