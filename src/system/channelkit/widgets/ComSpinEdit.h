#pragma once
// The numeric field of the parameter editor's pages (thresholds, percentages, counts), with an
// optional spin button beside it. It keeps its value within a range, steps by a fixed increment
// with the spin button, shows the value with a fixed number of decimals, corrects an out-of-range
// entry when the field loses the focus, and tells its parent of range errors with RangeError
// (message 3023 of the original, posted: it arrives after the call that found the error).
//
// The spin button is made by the field as a sibling in the same parent (the owner places it);
// the original attached to a button that the parent's template already held.
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <string>

#include "platform/base/WinTypes.h"
#include "system/channelkit/widgets/ComSpinLimits.h"
#include "system/toolbelt/widgets/SpinButtonCtrl.h"

class CComSpinEdit;

// The spin button side: each press is handed to its edit field as a step, in place of the
// button's own notification. The button keeps the up-down control's default range, 100 at the
// bottom to 0 at the top, so a press on the up arrow is the step -1 and raises the field's value
// by one increment.
class CComSESpin : public CSpinButtonCtrl {
    Q_OBJECT

public:
    static constexpr int DefaultLower = 100;
    static constexpr int DefaultUpper = 0;

    explicit CComSESpin(QWidget* parent = nullptr);
    ~CComSESpin() override;

    void SetEditCtrl(CComSpinEdit* edit) { edit_ = edit; }
    CComSpinEdit* GetEditCtrl() const { return edit_; }

    // A press: the step goes to the edit field (when linked).
    void OnDeltapos(int delta);

private:
    QPointer<CComSpinEdit> edit_;
};

class CComSpinEdit : public QLineEdit {
    Q_OBJECT

public:
    // The message number of a range error in the original.
    static constexpr UINT RangeErrorMessage = 3023;

    // A spin button id of 0 means no spin button; any other makes one in parent.
    CComSpinEdit(UINT spinButtonId, QWidget* parent);
    ~CComSpinEdit() override;

    void SetRange(double minimum, double maximum, double increment);
    // Must come before values are shown: until then every value shows as an empty text.
    void SetDecimalPlace(int decimals);
    // A printf format that receives the minimum and the maximum; appended as a second line to
    // every error text when not empty.
    void SetErrorFormat(const char* format);

    // An out-of-range value is reported and not taken. An accepted one becomes the value, the
    // spin button follows, and unless keepText the field shows it.
    void SetValue(double value, int keepText);
    // The field's text read as a number (not the stored value).
    double GetValue() const;
    // FALSE when the text is out of range: the corrected text is shown, selected, with the focus.
    BOOL ForceValidateData();
    // One step of the spin button (delta -1 up, +1 down).
    void UpdatePosition(int delta);

    UINT GetSpinButtonId() const { return spinButtonId_; }
    CComSESpin* GetSpinButton() const { return spin_; }
    const std::string& GetErrorText() const { return errorText_; }
    double GetStoredValue() const { return value_; }
    const ComSpinLimits& Limits() const { return limits_; }

signals:
    // A range error, arriving after the call that found it: the spin button id and the error text.
    void RangeError(UINT spinButtonId, const std::string& text);

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void OnChange();
    void OnUpdate() { updated_ = TRUE; }
    void OnKillfocus();
    void HiLiteEditField(const std::string& text);
    void ReportError(ComSpinLimits::Error error);
    void SetPosToMatchValue(double value);
    void ShowText(const std::string& text);

    UINT spinButtonId_;
    std::string errorFormat_;
    ComSpinLimits limits_;
    double value_ = 0;
    std::string errorText_;
    QPointer<CComSESpin> spin_;
    BOOL updated_ = FALSE;
};
