#pragma once
// The window of the error view control (VazMk1.ComErrView): the layout of an error dialog with a
// prompt, an icon, a list of the error entries and its buttons, in the dialog units of its
// template (325 by 235). The control lists the thread's error chain when asked and shows the
// newest entry's description in its prompt; its buttons have no behaviour of their own, as the
// control defines the layout only.
#include <QWidget>

#include "system/faultinfo/widgets/ComErrRows.h"

class QLabel;
class QPushButton;
class QTreeWidget;

class ComErrView : public QWidget {
    Q_OBJECT

public:
    // Control identifiers of the template.
    static constexpr int IdList = 201;
    static constexpr int IdPrompt = 202;
    static constexpr int IdSaveAsFile = 203;
    static constexpr int IdPrint = 204;
    static constexpr int IdDetails = 206;
    static constexpr int IdOk = 1;

    explicit ComErrView(QWidget* parent = nullptr);

    // Takes the thread's error chain (the thread is left without error information), lists it
    // newest first and puts the newest description in the prompt; returns the number of rows.
    int ShowThreadErrors();
    // Lists the rows given; the prompt gets the first row's description, or nothing.
    void ShowRows(const ComErrRows& rows);

    QTreeWidget* List() const { return list_; }
    QLabel* Prompt() const { return prompt_; }
    QPushButton* Button(int id) const;

    QSize sizeHint() const override;

private:
    // Dialog units of the control's font to pixels.
    QRect FromDialogUnits(int left, int top, int width, int height) const;

    QTreeWidget* list_;
    QLabel* prompt_;
    QLabel* icon_;
    QPushButton* saveAsFile_;
    QPushButton* print_;
    QPushButton* details_;
    QPushButton* ok_;
};
