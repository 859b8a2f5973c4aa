#include "system/toolbelt/widgets/ControlNotify.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QVariant>
#include <QWidget>

#include "system/toolbelt/widgets/DlgItem.h"

namespace {

constexpr const char* NotifyWindowProperty = "vazNotifyWindow";
constexpr const char* NotifierName = "vazControlNotifier";

// Turns the signals and focus events of one standard control into notifications. It is a child
// of the control, so it goes with it.
class ControlNotifier final : public QObject {
public:
    explicit ControlNotifier(QWidget* control) : QObject(control), control_(control)
    {
        setObjectName(QString::fromLatin1(NotifierName));
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            connect(button, &QAbstractButton::clicked, this, [this] { Command(BN_CLICKED); });
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            connect(edit, &QLineEdit::textChanged, this, [this] {
                Command(EN_UPDATE);
                Command(EN_CHANGE);
            });
            edit->installEventFilter(this);
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            // As the original's combo box: only what the user does is reported.
            connect(combo, &QComboBox::activated, this, [this] { Command(CBN_SELCHANGE); });
            if (QLineEdit* edit = combo->lineEdit()) {
                connect(edit, &QLineEdit::textEdited, this, [this] { Command(CBN_EDITCHANGE); });
            }
        } else if (auto* list = qobject_cast<QListWidget*>(control)) {
            connect(list, &QListWidget::currentRowChanged, this, [this] { Command(LBN_SELCHANGE); });
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == control_) {
            if (event->type() == QEvent::FocusIn) {
                Command(EN_SETFOCUS);
            } else if (event->type() == QEvent::FocusOut) {
                Command(EN_KILLFOCUS);
            }
        }
        return false;
    }

private:
    void Command(int code) { SendControlNotify(control_, WM_COMMAND, code); }

    QWidget* control_;
};

} // namespace

ControlNotifyEvent::ControlNotifyEvent(UINT message, QWidget* control, UINT controlId, int code, int delta)
    : QEvent(Type()), message_(message), control_(control), controlId_(controlId), code_(code), delta_(delta)
{
}

QEvent::Type ControlNotifyEvent::Type()
{
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void MarkNotifyWindow(QWidget* window)
{
    if (window != nullptr) {
        window->setProperty(NotifyWindowProperty, true);
    }
}

QWidget* NotifyWindowOf(const QWidget* control)
{
    if (control == nullptr) {
        return nullptr;
    }
    for (QWidget* ancestor = control->parentWidget(); ancestor != nullptr; ancestor = ancestor->parentWidget()) {
        if (ancestor->property(NotifyWindowProperty).toBool() || ancestor->isWindow()) {
            return ancestor;
        }
    }
    return nullptr;
}

BOOL SendControlNotify(QWidget* control, UINT message, int code, int delta)
{
    QWidget* window = NotifyWindowOf(control);
    if (window == nullptr) {
        return FALSE;
    }
    ControlNotifyEvent event(message, control, GetDlgCtrlID(control), code, delta);
    QCoreApplication::sendEvent(window, &event);
    return TRUE;
}

void EnableControlNotify(QWidget* control)
{
    if (control == nullptr || control->findChild<QObject*>(QString::fromLatin1(NotifierName),
                                                                   Qt::FindDirectChildrenOnly) != nullptr) {
        return;
    }
    new ControlNotifier(control);
}
