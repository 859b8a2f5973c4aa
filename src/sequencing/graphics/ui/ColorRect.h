#pragma once
// Colour swatches for dialogs: CColorRect is a plain swatch, CTextColorRect a label with a
// swatch at its right end. A click announces the colour (message 2124 as the signal
// colorMessage, with the control id) and opens the colour chooser; a colour chosen there is
// stored, shown and announced again. A click while the application is in context-help mode
// (What's This) opens nothing, and only the next click does.
#include <QFont>
#include <QPushButton>
#include <functional>
#include <optional>

#include "system/toolbelt/display/ColorInfo.h"

// Asks the user for a colour starting from current; empty when cancelled. Tests script it.
using ColorChooser = std::function<std::optional<COLORREF>(COLORREF current, QWidget* parent)>;
// Replaces the chooser of every swatch (null: the system colour dialog).
void SetColorChooser(ColorChooser chooser);

class CColorRect : public QPushButton {
    Q_OBJECT

public:
    explicit CColorRect(COLORREF color = 0, QWidget* parent = nullptr);

    // Repaints only when the colour differs.
    void SetRectColor(COLORREF color);
    COLORREF GetRectColor() const { return m_color; }
    void SetRectFlatLook(bool on) { m_flat = on; }
    // The number the swatch announces itself with (the dialog's control id).
    void SetControlId(int id) { m_controlId = id; }
    int ControlId() const { return m_controlId; }
    int RepaintCount() const { return m_repaints; }

signals:
    void colorMessage(int controlId, COLORREF color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Draws the edge and the colour into rect.
    void PaintSwatch(QPainter& painter, const QRect& rect) const;
    void Choose();

    COLORREF m_color;
    bool m_flat = false;
    bool m_skipNextClick = false;
    bool m_pressed = false;
    int m_controlId = 0;
    int m_repaints = 0;
};

class CTextColorRect : public CColorRect {
    Q_OBJECT

public:
    CTextColorRect(const QString& text, COLORREF color, QWidget* parent = nullptr);

    QString GetText() const { return m_text; }
    // No repaint until the next one.
    void SetText(const QString& text) { m_text = text; }
    void SetTextFont(const QFont& font) { m_font = font; }
    // The width the control needs: text width + text height - 2.
    int Width() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QFont m_font;
};
