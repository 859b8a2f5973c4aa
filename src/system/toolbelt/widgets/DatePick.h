#pragma once
// A date field that may hold no date, put in the place of a placeholder control of a dialog. Two
// fields can be linked as a range: a field's buddy is the to-date field, whose minimum follows
// this field's date, so a range can never be entered backwards. Dates are whole days; the time
// of day is not used. The date survives the field's window: after the dialog closed, GetCurDate
// reads the last date.
#include <QCheckBox>
#include <QDateEdit>
#include <QObject>
#include <QPointer>

#include "platform/base/OleDate.h"
#include "platform/base/WinTypes.h"


// Picker style: a check box in front of the date turns "no date" on and off.
inline constexpr DWORD DTS_SHOWNONE = 0x0002;

class CDatePick : public QObject {
    Q_OBJECT

public:
    // The current date starts as the local date and time now, without minimum or maximum.
    CDatePick();
    ~CDatePick() override;

    // Creates the picker over the whole placeholder, inside it; FALSE without a placeholder.
    BOOL Attach(QWidget* placeholder, DWORD style);
    // The picker's display format (day, month and year letters as the date field knows them);
    // FALSE without a picker.
    BOOL SetFormat(const char* format);

    platform::OleDate* GetCurDate() { return &m_dtCurrent; }
    void SetCurDate(const platform::OleDate& date);
    bool IsNullDate() const { return m_dtCurrent.GetStatus() == platform::OleDate::Status::Null; }

    CDatePick* GetBuddy() const { return m_pBuddy; }
    void SetBuddy(CDatePick* buddy) { m_pBuddy = buddy; }

    // A non-null minimum replaces the minimum; the maximum always replaces it. setNull makes the
    // date null, else setToMinimum makes it the given minimum; a date before the minimum is raised
    // to it. The buddy follows.
    void SetRange(const platform::OleDate* minimum, const platform::OleDate* maximum, BOOL setNull, BOOL setToMinimum);
    // The same from now minus daysBack days to now plus daysAhead days.
    void SetRange(int daysBack, int daysAhead, BOOL setNull, BOOL setToMinimum);

    platform::OleDate m_dtCurrent;
    platform::OleDate m_dtMin;
    platform::OleDate m_dtMax;
    CDatePick* m_pBuddy = nullptr;

    // The picker's controls while it exists (the check box only with DTS_SHOWNONE).
    QDateEdit* DateEdit() const { return edit_; }
    QCheckBox* NoneCheck() const { return none_; }

signals:
    // The user changed the date; valid is false when he chose no date.
    void DateChanged(bool valid);

protected:
    // For derived classes; does nothing here.
    virtual void OnDateChanged(BOOL valid);

private:
    void ShowDateControl();
    void OnPickerChanged();
    void OnPickerDestroyed();

    QPointer<QWidget> picker_;
    QPointer<QDateEdit> edit_;
    QPointer<QCheckBox> none_;
};
