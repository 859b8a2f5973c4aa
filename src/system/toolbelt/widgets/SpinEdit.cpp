#include "system/toolbelt/widgets/SpinEdit.h"

#include <QLineEdit>
#include <QMetaObject>

#include <algorithm>

#include "platform/base/Format.h"
#include "platform/base/NumberText.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/Prompter.h"
#include "system/toolbelt/widgets/ControlNotify.h"
#include "system/toolbelt/widgets/DlgItem.h"
#include "system/toolbelt/widgets/SpinButtonCtrl.h"

namespace {

// Changes the spin edit makes itself are invisible to its own hook.
class UpdateScope {
public:
    explicit UpdateScope(int& depth) : depth_(depth) { ++depth_; }
    ~UpdateScope() { --depth_; }
    UpdateScope(const UpdateScope&) = delete;
    UpdateScope& operator=(const UpdateScope&) = delete;

private:
    int& depth_;
};

// A line edit's own limit when none is asked for.
constexpr int DefaultTextLimit = 32767;

} // namespace

YxSpinEdit::YxSpinEdit() : m_pXlat(std::make_unique<YxSpinXlat>()) {}

YxSpinEdit::~YxSpinEdit()
{
    if (m_edit) {
        Detach();
    }
}

BOOL YxSpinEdit::Create(QWidget* parent, UINT editId, UINT spinId, const YxSpinXlat& xlat)
{
    if (parent == nullptr || editId == 0 || spinId == 0) {
        return FALSE;
    }
    m_spin = qobject_cast<CSpinButtonCtrl*>(GetDlgItem(parent, spinId));
    if (!m_spin) {
        return FALSE;
    }
    m_edit = qobject_cast<QLineEdit*>(GetDlgItem(parent, editId));
    if (!m_edit) {
        return FALSE;
    }
    m_nSpinID = spinId;
    m_nEditID = editId;
    m_bValid = TRUE;
    m_pXlat = xlat.Clone();
    if (!m_pXlat) {
        return FALSE;
    }
    // The two controls report to the dialog, where the hook sees them first.
    MarkNotifyWindow(parent);
    EnableControlNotify(m_edit);
    AddHwndHook(parent);
    m_dValue = m_pXlat->GetMin();
    SetValue(m_dValue, FALSE);
    m_pParent = parent;
    return TRUE;
}

QLineEdit* YxSpinEdit::GetEdit() const
{
    return m_edit;
}

CSpinButtonCtrl* YxSpinEdit::GetSpinButton() const
{
    return m_spin;
}

void YxSpinEdit::Detach()
{
    RemoveHooks();
    m_edit = nullptr;
    m_spin = nullptr;
}

void YxSpinEdit::OnRemoveHooks(QWidget* window)
{
    (void)window;
    m_edit = nullptr;
    m_spin = nullptr;
}

YxSpinEdit& YxSpinEdit::SetValue(double value, BOOL keepText)
{
    UpdateScope scope(m_nUpdateDepth);
    if (m_spin) {
        m_spin->SetPos(m_pXlat->XlatValueToPos(value));
    }
    const std::string text = m_pXlat->XlatValueToText(value);
    m_dValue = m_pXlat->XlatTextToValue(text.c_str(), value);
    if (!keepText && m_edit) {
        m_edit->setText(QString::fromStdString(text));
    }
    return *this;
}

YxSpinEdit& YxSpinEdit::SetRange(double minimum, double maximum, double increment)
{
    UpdateScope scope(m_nUpdateDepth);
    m_pXlat->SetRange(minimum, maximum, increment);
    // Clamped with the arguments, also when the translator refused them.
    if (m_dValue < minimum) {
        m_dValue = minimum;
    } else if (m_dValue > maximum) {
        m_dValue = maximum;
    }
    if (m_spin) {
        m_spin->SetRange(0, m_pXlat->GetIncrementCount());
    }
    SetValue(m_dValue, FALSE);
    return *this;
}

YxSpinEdit& YxSpinEdit::SetRangeErrNotify(BOOL on)
{
    m_bRangeErrNotify = on;
    if (on) {
        m_pXlat->SetXlatErrorCallback(&YxSpinEdit::OnXlatError, reinterpret_cast<std::intptr_t>(this));
    }
    return *this;
}

YxSpinEdit& YxSpinEdit::SetRangeErrFormat(const char* format)
{
    m_strRangeErrFormat = format != nullptr ? format : "";
    return *this;
}

void YxSpinEdit::OnXlatError(std::intptr_t userValue, YxSpinXlat::ERANGE_ERROR error, YxSpinXlat& xlat)
{
    (void)xlat;
    reinterpret_cast<YxSpinEdit*>(userValue)->m_nErrorSeen = error;
}

void YxSpinEdit::ValidateEdit(BOOL silent)
{
    UpdateScope scope(m_nUpdateDepth);
    const std::string text = m_edit ? m_edit->text().toStdString() : std::string();
    m_nErrorSeen = 0;
    m_dValue = m_pXlat->XlatTextToValue(text.c_str(), m_dValue);
    if (m_spin) {
        m_spin->SetPos(m_pXlat->XlatValueToPos(m_dValue));
    }
    if (m_edit) {
        m_edit->setText(QString::fromStdString(m_pXlat->XlatValueToText(m_dValue)));
    }
    if (m_nErrorSeen != 0) {
        if (!silent) {
            ShowRangeError();
        }
        m_bValid = FALSE;
    } else {
        m_bValid = TRUE;
    }
}

std::string YxSpinEdit::RangeErrorText()
{
    if (m_strRangeErrFormat.empty()) {
        m_strRangeErrFormat = DefaultRangeErrorFormat;
    }
    return platform::Format(m_strRangeErrFormat, m_pXlat->XlatValueToText(m_pXlat->GetMin()),
                            m_pXlat->XlatValueToText(m_pXlat->GetMax()));
}

void YxSpinEdit::ShowRangeError()
{
    if (!m_bRangeErrNotify) {
        return;
    }
    platform::CurrentPrompter().MessageBox(RangeErrorText(), std::string(), MB_OK);
    const UINT editId = m_nEditID;
    QMetaObject::invokeMethod(this, [this, editId] { emit RangeErrorClosed(editId); }, Qt::QueuedConnection);
}

BOOL YxSpinEdit::TestValueRange(const char* text, std::string& message)
{
    double value = 0.0;
    if (text != nullptr && platform::ScanDouble(text, value) &&
        (value < m_pXlat->GetMin() || value > m_pXlat->GetMax())) {
        message = RangeErrorText();
        return FALSE;
    }
    return TRUE;
}

BOOL YxSpinEdit::defWndProcHook(QWidget* window, QEvent* event)
{
    if (m_nUpdateDepth > 0 || event->type() != ControlNotifyEvent::Type()) {
        return FALSE;
    }
    auto* notify = static_cast<ControlNotifyEvent*>(event);
    const DWORD wParam = notify->WParam();
    if (LOWORD(wParam) == m_nEditID && m_edit) {
        switch (static_cast<int>(HIWORD(wParam))) {
        case EN_KILLFOCUS:
            if (!m_bEdited) {
                return FALSE;
            }
            CallOriginalWndproc(window, event);
            ValidateEdit(FALSE);
            return TRUE;
        case EN_CHANGE: {
            // A limit never cuts text that is already there (the original's limit did not).
            const int asked = m_pXlat->GetTextLength() > 0 ? m_pXlat->GetTextLength() : DefaultTextLimit;
            const int limit = std::max(asked, static_cast<int>(m_edit->text().size()));
            if (m_edit->maxLength() != limit) {
                m_edit->setMaxLength(limit);
            }
            m_bEdited = TRUE;
            emit Changed(m_nEditID);
            return FALSE;
        }
        case EN_UPDATE:
            if (m_pXlat->GetDecimalPlaces() == 0) {
                const QString text = m_edit->text();
                const qsizetype point = text.indexOf(QLatin1Char('.'));
                if (point >= 0) {
                    m_edit->setText(text.left(point));
                    m_edit->end(false);
                }
            }
            return FALSE;
        default:
            return FALSE;
        }
    }
    if (LOWORD(wParam) == m_nSpinID && notify->Message() == WM_NOTIFY && notify->Code() == UDN_DELTAPOS) {
        OnDeltaPos(notify->Delta());
    }
    return FALSE;
}

void YxSpinEdit::OnDeltaPos(int delta)
{
    if (m_bEdited) {
        ValidateEdit(FALSE);
    }
    UpdateScope scope(m_nUpdateDepth);
    m_dValue = std::clamp(m_dValue + m_pXlat->GetIncrement() * delta, m_pXlat->GetMin(), m_pXlat->GetMax());
    if (m_edit) {
        m_edit->setText(QString::fromStdString(m_pXlat->XlatValueToText(m_dValue)));
    }
    emit Changed(m_nEditID);
}
