#include "platform/chart/QtChartCanvas.h"

#include <QFontMetrics>

#include "platform/chart/ChartRenderer.h"

namespace platform {

namespace {

Qt::PenStyle ToQtStyle(ChartLineStyle style)
{
    switch (style) {
    case ChartLineStyle::Dash: return Qt::DashLine;
    case ChartLineStyle::Dot: return Qt::DotLine;
    case ChartLineStyle::DashDot: return Qt::DashDotLine;
    case ChartLineStyle::DashDotDot: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

} // namespace

QColor ToQColor(ChartColor color) { return QColor(RedOf(color), GreenOf(color), BlueOf(color)); }

void QtChartCanvas::SetClip(const PixelRect* clip)
{
    if (clip == nullptr) {
        painter_.setClipping(false);
        return;
    }
    painter_.setClipRect(QRect(clip->left, clip->top, clip->Width(), clip->Height()));
}

void QtChartCanvas::FillRect(const PixelRect& rect, ChartColor color)
{
    painter_.fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()), ToQColor(color));
}

void QtChartCanvas::UsePen(const ChartPen& pen)
{
    QPen qpen(ToQColor(pen.color));
    qpen.setWidthF(pen.width);
    // One-pixel lines take the painter's fast path for thin lines.
    qpen.setCosmetic(pen.width <= 1.0);
    qpen.setStyle(ToQtStyle(pen.style));
    qpen.setCapStyle(Qt::FlatCap);
    painter_.setPen(qpen);
}

void QtChartCanvas::DrawLine(ChartPoint from, ChartPoint to, const ChartPen& pen)
{
    UsePen(pen);
    painter_.drawLine(QPointF(from.x, from.y), QPointF(to.x, to.y));
}

void QtChartCanvas::DrawPolyline(const ChartPoint* points, int count, const ChartPen& pen)
{
    if (count < 2) {
        return;
    }
    UsePen(pen);
    points_.resize(count);
    for (int i = 0; i < count; ++i) {
        points_[i] = QPointF(points[i].x, points[i].y);
    }
    painter_.drawPolyline(points_.constData(), count);
}

void QtChartCanvas::FillPolygon(const ChartPoint* points, int count, ChartColor color)
{
    if (count < 3) {
        return;
    }
    points_.resize(count);
    for (int i = 0; i < count; ++i) {
        points_[i] = QPointF(points[i].x, points[i].y);
    }
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(ToQColor(color));
    painter_.drawPolygon(points_.constData(), count);
    painter_.setBrush(Qt::NoBrush);
}

void QtChartCanvas::SetFont(const ChartFont& font)
{
    QFont qfont(QString::fromStdString(font.face));
    qfont.setPixelSize(std::max(1, font.pixels));
    qfont.setBold(font.bold);
    painter_.setFont(qfont);
}

int QtChartCanvas::TextWidth(std::string_view text)
{
    return painter_.fontMetrics().horizontalAdvance(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
}

int QtChartCanvas::TextHeight() { return painter_.fontMetrics().height(); }

void QtChartCanvas::DrawText(double x, double y, std::string_view text, ChartColor color, ChartTextAlign align)
{
    const QString qtext = QString::fromUtf8(text.data(), static_cast<int>(text.size()));
    const QFontMetrics metrics = painter_.fontMetrics();
    const int width = metrics.horizontalAdvance(qtext);
    const double left = align == ChartTextAlign::Center ? x - width / 2.0 : align == ChartTextAlign::Right ? x - width : x;
    painter_.setPen(ToQColor(color));
    painter_.drawText(QPointF(left, y + metrics.ascent()), qtext);
}

QImage RenderChartImage(const ChartModel& model, int width, int height)
{
    if (width <= 0 || height <= 0) {
        width = model.WindowWidth();
        height = model.WindowHeight();
    }
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    QPainter painter(&image);
    QtChartCanvas canvas(painter);
    ChartRenderer::Draw(model, canvas, image.width(), image.height());
    return image;
}

bool SaveChartPng(const ChartModel& model, const std::string& path, int width, int height)
{
    return RenderChartImage(model, width, height).save(QString::fromStdString(path), "PNG");
}

} // namespace platform
