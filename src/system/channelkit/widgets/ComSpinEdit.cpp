#include "system/channelkit/widgets/ComSpinEdit.h"

#include <QFocusEvent>
#include <QMetaObject>
#include <QToolButton>

#include "platform/base/NumberText.h"

CComSESpin::CComSESpin(QWidget* parent) : CSpinButtonCtrl(parent)
{
    SetRange(DefaultLower, DefaultUpper);
    // The presses go to the edit field, not to the dialog.
    for (QToolButton* arrow : {UpButton(), DownButton()}) {
        disconnect(arrow, &QToolButton::clicked, nullptr, nullptr);
    }
    connect(UpButton(), &QToolButton::clicked, this, [this] { OnDeltapos(-1); });
    connect(DownButton(), &QToolButton::clicked, this, [this] { OnDeltapos(+1); });
}

CComSESpin::~CComSESpin()
{
    edit_ = nullptr;
}

void CComSESpin::OnDeltapos(int delta)
{
    if (edit_ != nullptr) {
        edit_->UpdatePosition(delta);
    }
}

CComSpinEdit::CComSpinEdit(UINT spinButtonId, QWidget* parent) : QLineEdit(parent), spinButtonId_(spinButtonId)
{
    if (spinButtonId_ != 0) {
        spin_ = new CComSESpin(parent);
        spin_->SetEditCtrl(this);
    }
    // The edit control reports an update and then a change for every new text, typed or set.
    connect(this, &QLineEdit::textChanged, this, [this] {
        OnUpdate();
        OnChange();
    });
}

CComSpinEdit::~CComSpinEdit()
{
    delete spin_.data();
}

void CComSpinEdit::SetRange(double minimum, double maximum, double increment)
{
    limits_.SetRange(minimum, maximum, increment);
}

void CComSpinEdit::SetDecimalPlace(int decimals)
{
    limits_.SetDecimalPlace(decimals);
}

void CComSpinEdit::SetErrorFormat(const char* format)
{
    errorFormat_ = format != nullptr ? format : "";
}

void CComSpinEdit::SetValue(double value, int keepText)
{
    double checked = value;
    const ComSpinLimits::Error error = limits_.CheckValue(checked);
    if (error != ComSpinLimits::Error::None) {
        ReportError(error);
        return;
    }
    value_ = value;
    SetPosToMatchValue(value_);
    if (keepText == 0) {
        ShowText(limits_.FormatValue(value_));
    }
}

double CComSpinEdit::GetValue() const
{
    return platform::AtoF(text().toStdString());
}

BOOL CComSpinEdit::ForceValidateData()
{
    const ComSpinLimits::TextCheck check = limits_.CheckText(text().toStdString());
    if (!check.inRange) {
        ReportError(check.error);
        HiLiteEditField(check.text);
        return FALSE;
    }
    return TRUE;
}

void CComSpinEdit::UpdatePosition(int delta)
{
    double next = value_ - delta * limits_.Increment();
    double checked = next;
    if (limits_.CheckValue(checked) != ComSpinLimits::Error::None) {
        // The step is refused: the value stays where the text is.
        const std::string current = text().toStdString();
        HiLiteEditField(current);
        next = platform::AtoF(current);
    }
    value_ = next;
    SetPosToMatchValue(value_);
    ShowText(limits_.FormatValue(value_));
}

void CComSpinEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    OnKillfocus();
}

void CComSpinEdit::OnChange()
{
    value_ = platform::AtoF(text().toStdString());
}

void CComSpinEdit::OnKillfocus()
{
    if (!updated_) {
        return;
    }
    const ComSpinLimits::TextCheck check = limits_.CheckText(text().toStdString());
    if (!check.inRange) {
        ReportError(check.error);
        HiLiteEditField(check.text);
    } else if (check.changed) {
        ShowText(check.text);
    }
    value_ = platform::AtoF(text().toStdString());
    SetPosToMatchValue(value_);
}

void CComSpinEdit::HiLiteEditField(const std::string& text)
{
    ShowText(text);
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

void CComSpinEdit::ReportError(ComSpinLimits::Error error)
{
    errorText_ = limits_.ErrorText(error, errorFormat_);
    if (parentWidget() == nullptr) {
        return;
    }
    // Posted: the parent hears of the error once the field has finished its correction.
    QMetaObject::invokeMethod(
        this, [this, id = spinButtonId_, text = errorText_] { emit RangeError(id, text); }, Qt::QueuedConnection);
}

void CComSpinEdit::SetPosToMatchValue(double value)
{
    if (spin_ != nullptr) {
        spin_->SetPos(limits_.SpinPosition(value));
    }
}

void CComSpinEdit::ShowText(const std::string& text)
{
    // Setting a text always reports a change, even the same text again.
    const QString shown = QString::fromStdString(text);
    const bool same = shown == this->text();
    setText(shown);
    if (same) {
        OnUpdate();
        OnChange();
    }
}
