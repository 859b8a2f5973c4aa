#pragma once
// A bounded number entered through a dialog's edit field and the spin button beside it. The spin
// edit binds the two controls after the dialog exists, keeps one value, steps it by the
// translator's increment with the spin button, reads and corrects what the user types, tells the
// user the allowed range with "Please enter a value between %s and %s" when the text was bad,
// and tells its owner of every change (Changed). The numeric rules are those of its own copy of
// the translator (YxSpinXlat).
//
// It hooks the dialog (CWinHookBase) and sees the notifications of the two controls there before
// the dialog does.
#include <QObject>
#include <QPointer>

#include <memory>
#include <string>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/widgets/SpinXlat.h"
#include "system/toolbelt/widgets/WinHookBase.h"

class CSpinButtonCtrl;
class QLineEdit;

class YxSpinEdit : public QObject, public CWinHookBase {
    Q_OBJECT

public:
    static constexpr const char* DefaultRangeErrorFormat = "Please enter a value between %s and %s";

    YxSpinEdit();
    ~YxSpinEdit() override;

    // Binds the dialog's edit field editId (a QLineEdit) and spin button spinId (a
    // CSpinButtonCtrl) and takes a copy of xlat; the value starts at its minimum. FALSE for a null
    // parent, an identifier 0 or a missing control.
    virtual BOOL Create(QWidget* parent, UINT editId, UINT spinId, const YxSpinXlat& xlat);
    // Ends the binding; the controls stay.
    virtual void Detach();

    // Takes the value as the text shows it (so GetValue answers exactly what is shown); with
    // keepText the field's text is left alone.
    YxSpinEdit& SetValue(double value, BOOL keepText);
    double GetValue() const { return m_dValue; }
    // The translator's range; the value is brought into minimum..maximum.
    YxSpinEdit& SetRange(double minimum, double maximum, double increment);
    // On: bad texts are recorded (IsValid), and the range error is shown. Off after on: bad texts
    // are still recorded, nothing is shown.
    YxSpinEdit& SetRangeErrNotify(BOOL on);
    // A printf format with two %s: the minimum's and the maximum's texts.
    YxSpinEdit& SetRangeErrFormat(const char* format);
    // The spin edit's own translator, for SetDecimalPlaces and SetOptions after Create.
    YxSpinXlat& GetXlat() { return *m_pXlat; }

    // Reads the field, corrects its text and the spin position, and records whether the text was
    // good; unless silent, a bad text is told to the user.
    void ValidateEdit(BOOL silent);
    // FALSE, with the range-error text in message, when text starts with a number outside the
    // range; a text that is not a number passes.
    BOOL TestValueRange(const char* text, std::string& message);
    // Whether the last validation found a good text.
    BOOL IsValid() const { return m_bValid; }

    QLineEdit* GetEdit() const;
    CSpinButtonCtrl* GetSpinButton() const;

signals:
    // After each spin step and each change of the text by the user (notify code -100 of the
    // original).
    void Changed(UINT editId);
    // After the range-error message has been closed; arrives later, like a posted message (3023).
    void RangeErrorClosed(UINT editId);

protected:
    BOOL defWndProcHook(QWidget* window, QEvent* event) override;
    void OnRemoveHooks(QWidget* window) override;

private:
    static void OnXlatError(std::intptr_t userValue, YxSpinXlat::ERANGE_ERROR error, YxSpinXlat& xlat);
    std::string RangeErrorText();
    void ShowRangeError();
    void OnDeltaPos(int delta);

    QPointer<CSpinButtonCtrl> m_spin;
    UINT m_nSpinID = 0;
    QPointer<QLineEdit> m_edit;
    int m_nUpdateDepth = 0;
    UINT m_nEditID = 0;
    double m_dValue = 0.0;
    BOOL m_bEdited = FALSE;
    QPointer<QWidget> m_pParent;
    std::string m_strRangeErrFormat = DefaultRangeErrorFormat;
    BOOL m_bRangeErrNotify = TRUE;
    BOOL m_bValid = TRUE;
    std::unique_ptr<YxSpinXlat> m_pXlat;
    int m_nErrorSeen = 0;
};
