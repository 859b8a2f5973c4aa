#include "system/toolbelt/widgets/DatePick.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QSignalBlocker>

namespace {

using platform::OleDate;

bool IsNull(const OleDate& date)
{
    return date.GetStatus() == OleDate::Status::Null;
}

QDate DayOf(const OleDate& date)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!date.ToParts(year, month, day, hour, minute, second)) {
        return QDate();
    }
    return QDate(year, month, day);
}

} // namespace

CDatePick::CDatePick()
    : m_dtCurrent(OleDate::GetCurrentTime()), m_dtMin(OleDate::Null()), m_dtMax(OleDate::Null())
{
}

CDatePick::~CDatePick()
{
    // The picker lives in the dialog; it must not call back into a pick that is gone.
    if (picker_ != nullptr) {
        picker_->disconnect(this);
    }
}

BOOL CDatePick::Attach(QWidget* placeholder, DWORD style)
{
    if (placeholder == nullptr) {
        return FALSE;
    }
    auto* picker = new QWidget(placeholder);
    auto* row = new QHBoxLayout(picker);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    if ((style & DTS_SHOWNONE) != 0) {
        none_ = new QCheckBox(picker);
        row->addWidget(none_);
        connect(none_, &QCheckBox::toggled, this, &CDatePick::OnPickerChanged);
    }
    edit_ = new QDateEdit(picker);
    edit_->setCalendarPopup(true);
    row->addWidget(edit_, 1);
    connect(edit_, &QDateEdit::dateChanged, this, &CDatePick::OnPickerChanged);
    auto* fill = new QHBoxLayout(placeholder);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(picker);
    picker_ = picker;
    connect(picker, &QObject::destroyed, this, &CDatePick::OnPickerDestroyed);
    ShowDateControl();
    if (m_pBuddy != nullptr) {
        m_pBuddy->SetRange(&m_dtCurrent, &m_dtMax, IsNullDate() ? TRUE : FALSE, TRUE);
    }
    return TRUE;
}

BOOL CDatePick::SetFormat(const char* format)
{
    if (edit_ == nullptr) {
        return FALSE;
    }
    edit_->setDisplayFormat(QString::fromUtf8(format != nullptr ? format : ""));
    return TRUE;
}

void CDatePick::SetCurDate(const OleDate& date)
{
    m_dtCurrent = date;
    ShowDateControl();
}

void CDatePick::SetRange(const OleDate* minimum, const OleDate* maximum, BOOL setNull, BOOL setToMinimum)
{
    if (minimum != nullptr && !IsNull(*minimum)) {
        m_dtMin = *minimum;
    }
    m_dtMax = maximum != nullptr ? *maximum : OleDate::Null();
    if (setNull) {
        m_dtCurrent = OleDate::Null();
    } else if (setToMinimum && minimum != nullptr) {
        m_dtCurrent = *minimum;
    }
    if (!setNull && !IsNullDate() && !IsNull(m_dtMin) && m_dtCurrent < m_dtMin) {
        m_dtCurrent = m_dtMin;
    }
    ShowDateControl();
    if (m_pBuddy != nullptr) {
        const OleDate buddyMinimum = IsNullDate() ? m_dtMin : m_dtCurrent;
        m_pBuddy->SetRange(&buddyMinimum, maximum, setNull, setToMinimum);
    }
}

void CDatePick::SetRange(int daysBack, int daysAhead, BOOL setNull, BOOL setToMinimum)
{
    const OleDate now = OleDate::GetCurrentTime();
    const OleDate minimum = now - daysBack;
    const OleDate maximum = now + daysAhead;
    SetRange(&minimum, &maximum, setNull, setToMinimum);
}

void CDatePick::ShowDateControl()
{
    if (edit_ == nullptr) {
        return;
    }
    // The picker's own changes are not the user's: they must not come back as notifications.
    const QSignalBlocker quietEdit(edit_);
    const QSignalBlocker quietCheck(none_);
    edit_->clearMinimumDate();
    edit_->clearMaximumDate();
    if (const QDate minimum = DayOf(m_dtMin); minimum.isValid()) {
        edit_->setMinimumDate(minimum);
    }
    if (const QDate maximum = DayOf(m_dtMax); maximum.isValid()) {
        edit_->setMaximumDate(maximum);
    }
    const bool none = IsNullDate();
    if (!none) {
        edit_->setDate(DayOf(m_dtCurrent));
    }
    if (none_ != nullptr) {
        none_->setChecked(!none);
        edit_->setEnabled(!none);
    }
}

void CDatePick::OnPickerChanged()
{
    const bool valid = none_ == nullptr || none_->isChecked();
    if (edit_ != nullptr) {
        edit_->setEnabled(valid);
    }
    if (!valid) {
        m_dtCurrent = OleDate::Null();
    } else {
        const QDate day = edit_->date();
        m_dtCurrent = OleDate::FromParts(day.year(), day.month(), day.day(), 0, 0, 0);
    }
    OnDateChanged(valid ? TRUE : FALSE);
    if (m_pBuddy != nullptr) {
        if (valid && m_pBuddy->IsNullDate()) {
            m_pBuddy->m_dtCurrent = m_dtCurrent;
        }
        m_pBuddy->SetRange(&m_dtCurrent, &m_dtMax, valid ? FALSE : TRUE, FALSE);
    }
    emit DateChanged(valid);
}

void CDatePick::OnDateChanged(BOOL /*valid*/)
{
}

void CDatePick::OnPickerDestroyed()
{
    if (IsNullDate() && m_pBuddy != nullptr && !m_pBuddy->IsNullDate()) {
        m_dtCurrent = m_pBuddy->m_dtCurrent;
    }
}
