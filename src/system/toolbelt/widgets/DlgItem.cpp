#include "system/toolbelt/widgets/DlgItem.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>
#include <QWidget>

namespace {

constexpr const char* ControlIdProperty = "vazControlId";

} // namespace

void SetDlgCtrlID(QWidget* control, UINT id)
{
    if (control != nullptr) {
        control->setProperty(ControlIdProperty, id == 0 ? QVariant() : QVariant(id));
    }
}

UINT GetDlgCtrlID(const QWidget* control)
{
    if (control == nullptr) {
        return 0;
    }
    const QVariant id = control->property(ControlIdProperty);
    return id.isValid() ? id.toUInt() : 0;
}

QWidget* GetDlgItem(const QWidget* parent, UINT id)
{
    if (parent == nullptr || id == 0) {
        return nullptr;
    }
    for (QWidget* child : parent->findChildren<QWidget*>()) {
        if (GetDlgCtrlID(child) == id) {
            return child;
        }
    }
    return nullptr;
}

std::string WindowClassName(const QWidget* window)
{
    if (window == nullptr) {
        return {};
    }
    if (qobject_cast<const QAbstractButton*>(window) != nullptr) {
        return "Button";
    }
    if (qobject_cast<const QComboBox*>(window) != nullptr) {
        return "ComboBox";
    }
    if (qobject_cast<const QLabel*>(window) != nullptr) {
        return "Static";
    }
    if (qobject_cast<const QListWidget*>(window) != nullptr) {
        return "ListBox";
    }
    if (qobject_cast<const QLineEdit*>(window) != nullptr || qobject_cast<const QTextEdit*>(window) != nullptr ||
        qobject_cast<const QPlainTextEdit*>(window) != nullptr) {
        return "Edit";
    }
    return window->metaObject()->className();
}

std::string GetWindowText(const QWidget* window)
{
    QString text;
    if (window == nullptr) {
        return {};
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(window)) {
        text = button->text();
    } else if (const auto* label = qobject_cast<const QLabel*>(window)) {
        text = label->text();
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(window)) {
        text = edit->text();
    } else if (const auto* combo = qobject_cast<const QComboBox*>(window)) {
        text = combo->currentText();
    } else if (const auto* textEdit = qobject_cast<const QTextEdit*>(window)) {
        text = textEdit->toPlainText();
    } else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(window)) {
        text = plain->toPlainText();
    } else if (const auto* group = qobject_cast<const QGroupBox*>(window)) {
        text = group->title();
    } else {
        text = window->windowTitle();
    }
    return text.toStdString();
}

void SetWindowText(QWidget* window, const std::string& text)
{
    const QString value = QString::fromStdString(text);
    if (window == nullptr) {
        return;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(window)) {
        button->setText(value);
    } else if (auto* label = qobject_cast<QLabel*>(window)) {
        label->setText(value);
    } else if (auto* edit = qobject_cast<QLineEdit*>(window)) {
        edit->setText(value);
    } else if (auto* combo = qobject_cast<QComboBox*>(window)) {
        if (combo->isEditable()) {
            combo->setEditText(value);
        } else {
            combo->setCurrentIndex(combo->findText(value));
        }
    } else if (auto* textEdit = qobject_cast<QTextEdit*>(window)) {
        textEdit->setPlainText(value);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(window)) {
        plain->setPlainText(value);
    } else if (auto* group = qobject_cast<QGroupBox*>(window)) {
        group->setTitle(value);
    } else {
        window->setWindowTitle(value);
    }
}
