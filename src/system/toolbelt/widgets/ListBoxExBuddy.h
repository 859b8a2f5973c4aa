#pragma once
// CListBoxExBuddy: the caption strip above an editable list box (ListBoxEx.h): its label at the
// left and, flush with the right edge, a row of picture buttons New, Delete, Move Up and Move Down
// (or only New and Delete) that act on the attached list box. The button under the mouse is
// framed raised, and sunken while it is held.
#include <string>
#include <vector>

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include "platform/base/WinTypes.h"

class CListBoxEx;

class CListBoxExBuddy : public QWidget {
    Q_OBJECT
public:
    explicit CListBoxExBuddy(bool twoButtons = false, QWidget* parent = nullptr);
    ~CListBoxExBuddy() override;

    void SetListbox(CListBoxEx* listBox);
    // The label at the left.
    void SetText(const QString& text);
    QString GetText() const { return m_text; }

    int GetButtonCount() const { return m_nButtonCount; }
    // The button under the mouse; the button count when none.
    int GetHotButton() const { return m_nHotButton; }
    bool IsPressed() const { return m_bPressed; }
    const std::vector<QRect>& GetButtonRects() const { return m_rcButtons; }
    // The index of the first button containing the point (client coordinates), else the count.
    int FindButton(const QPoint& point) const;
    // The tool tip of a button: "New", "Delete", "Move Up", "Move Down".
    QString GetTipText(int index) const;
    // The strip picture, its greys in the current button colours.
    const QImage& GetStripImage() const { return m_strip; }

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void LayOut();
    void InvalidateButton(int index, bool updateNow);
    void DoClick(int index);

    QPointer<CListBoxEx> m_pListBox;
    QImage m_strip;
    int m_nHotButton;
    bool m_bPressed = false;
    std::vector<QRect> m_rcButtons;
    int m_nStripWidth;
    int m_nButtonHeight = 20;
    int m_nButtonWidth = 22;
    int m_nButtonCount;
    QString m_text;
};
