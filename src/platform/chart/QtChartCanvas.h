#pragma once
// The chart canvas on a QPainter (a widget, an image or a printer), and the chart as an image.
#include <QImage>
#include <QPainter>
#include <string>

#include "platform/chart/ChartCanvas.h"
#include "platform/chart/ChartModel.h"

namespace platform {

class QtChartCanvas final : public ChartCanvas {
public:
    explicit QtChartCanvas(QPainter& painter) : painter_(painter) {}

    void SetClip(const PixelRect* clip) override;
    void FillRect(const PixelRect& rect, ChartColor color) override;
    void DrawLine(ChartPoint from, ChartPoint to, const ChartPen& pen) override;
    void DrawPolyline(const ChartPoint* points, int count, const ChartPen& pen) override;
    void FillPolygon(const ChartPoint* points, int count, ChartColor color) override;
    void SetFont(const ChartFont& font) override;
    int TextWidth(std::string_view text) override;
    int TextHeight() override;
    void DrawText(double x, double y, std::string_view text, ChartColor color, ChartTextAlign align) override;

private:
    void UsePen(const ChartPen& pen);

    QPainter& painter_;
    QVector<QPointF> points_;
};

QColor ToQColor(ChartColor color);

// The chart drawn at width x height (the window size for 0, 0).
QImage RenderChartImage(const ChartModel& model, int width = 0, int height = 0);
// The same written as a PNG file; false when the file could not be written.
bool SaveChartPng(const ChartModel& model, const std::string& path, int width = 0, int height = 0);

} // namespace platform
