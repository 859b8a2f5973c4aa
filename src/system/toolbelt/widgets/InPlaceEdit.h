#pragma once
// Two small child controls that a list or grid lays over one of its cells for editing: an edit
// field and a push button beside it. They report what the user does to their owner (the parent
// they were made with) through Notified; the owner sets `hide` to let the control hide itself.
// The report is made while the control waits, so the owner handles it before the control goes on.
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "system/toolbelt/widgets/InPlaceNotify.h"

class CInPlaceEdit : public QLineEdit {
    Q_OBJECT

public:
    // Made hidden, as a child of owner.
    explicit CInPlaceEdit(QWidget* owner);

    // Shows the edit over rect (owner's coordinates) on top of its siblings with the whole text
    // selected, a left margin of 2 pixels and the focus. Nothing when it is visible already or the
    // rectangle is empty.
    void BeginEdit(const QRect& rect);
    // Hides the edit and gives the focus to the owner.
    void EndEdit();

    QWidget* GetOwner() const { return m_owner; }

signals:
    void Notified(const InPlaceNotify& report, bool& hide);

protected:
    // Return and Escape are reported and never reach the edit or the dialog.
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool Report(const InPlaceNotify& report);

    QPointer<QWidget> m_owner;
};

class CInPlaceButton : public QPushButton {
    Q_OBJECT

public:
    explicit CInPlaceButton(QWidget* owner, const QString& text = QStringLiteral("..."));

    // Shows the button over rect on top of its siblings; the focus stays where it is. Nothing when
    // it is visible already or the rectangle is empty.
    void ShowAt(const QRect& rect);
    void Hide();

    QWidget* GetOwner() const { return m_owner; }
    // While the owner handles a click report.
    bool IsBusy() const { return m_bBusy; }

signals:
    void Notified(const InPlaceNotify& report, bool& hide);

protected:
    // Escape is reported (the answer is not used) and swallowed.
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void OnClicked();
    bool Report(const InPlaceNotify& report);

    QPointer<QWidget> m_owner;
    bool m_bBusy = false;
};
