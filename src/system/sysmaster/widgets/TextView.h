#pragma once
// A view of fixed-height text lines with a selected line: a vertical scroll bar over lines, a
// horizontal one over pixels, selection by keyboard and mouse, and drawing line by line. What a
// line is comes from the five line operations a derived view supplies (the log view, and the
// views of other programs derived from it).
#include <QAbstractScrollArea>

#include <memory>

#include "platform/base/WinTypes.h"
#include "system/sysmaster/widgets/TextViewGeometry.h"

class QFont;
class QPainter;

class CTextView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit CTextView(QWidget* parent = nullptr);
    ~CTextView() override;

    virtual void CheckMaxLineWidth(int width);
    // Makes the line the top line.
    virtual void SetTopLine(LONG line);
    // Repaints a changed selection and brings the line into view with the least scrolling.
    virtual void UpdateLine(LONG line);

    // The line operations of the derived view.
    virtual LONG GetLineCount() = 0;
    virtual LONG GetSelectedLine() = 0;
    virtual void SelectNextLine(BOOL next) = 0;
    virtual void SelectLine(LONG line) = 0;
    virtual void OnDrawLine(QPainter& painter, LONG line, int horizontalScroll, int y, BOOL selected) = 0;

    virtual void RectToLineRange(const QRect& rect, LONG& first, LONG& last) const;
    virtual void RectToRowRange(const QRect& rect, LONG& first, LONG& last) const;
    // The band of the first line, one line high (the views pass last = -1).
    virtual QRect LineRangeToRect(LONG first, LONG last) const;
    virtual void UpdateScrollBars();

    // Scroll bar codes (TextViewGeometry.h) as the bars and the keys send them.
    void OnHScroll(int code, int position);
    void OnVScroll(int code, int position);

    LONG GetTopLine() const { return m_geometry.topLine; }
    int GetHorizontalScroll() const { return m_geometry.horizontalScroll; }
    int GetWidestLine() const { return m_geometry.widestLine; }
    int GetLineHeight() const { return m_geometry.lineHeight; }
    int GetCharWidth() const { return m_geometry.charWidth; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // The view moves its contents itself as its top line and horizontal position change.
    void scrollContentsBy(int dx, int dy) override;

    // Draws the lines that meet the clip rectangle (OnDraw).
    void DrawLines(QPainter& painter, const QRect& clip);
    void RepaintLineBand(LONG line);

    TextViewGeometry m_geometry;
    // Made by the derived view; owned here.
    std::unique_ptr<QFont> m_pFont;

private:
    void OnVerticalAction(int action);
    void OnHorizontalAction(int action);
    void ApplyScrollBars(const TextViewGeometry::ScrollBars& bars);

    bool inBarAction_ = false;
};
