#include "platform/chart/ChartWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/chart/ChartRenderer.h"
#include "platform/chart/QtChartCanvas.h"

namespace platform {

using namespace chartprop;

namespace {

constexpr int kHitPixels = 5;     // how near the mouse must come to a point or annotation
constexpr int kSmallestZoom = 3;  // a smaller box is a click, not a zoom
constexpr float kNoData = -9999.0f;

} // namespace

ChartWidget::ChartWidget(ChartModel& model, QWidget* parent) : QWidget(parent), model_(model)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    model_.SetWindowSize(width(), height());
}

bool ChartWidget::Convert(std::int32_t* axis, std::int32_t* pixelX, std::int32_t* pixelY, double* graphX,
                          double* graphY, bool rightAxis, bool topAxis, std::int32_t direction) const
{
    return model_.Convert(axis, pixelX, pixelY, graphX, graphY, rightAxis, topAxis, direction);
}

void ChartWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QtChartCanvas canvas(painter);
    model_.SetWindowSize(width(), height());
    model_.SetLayout(ChartRenderer::Draw(model_, canvas, width(), height()));
    if (drag_ == Drag::ZoomBox) {
        QPen pen(Qt::black);
        pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(dragStart_, dragNow_).normalized());
    }
}

void ChartWidget::resizeEvent(QResizeEvent*)
{
    model_.SetWindowSize(width(), height());
    model_.SetLayout(ComputeChartLayout(model_, width(), height()));
    update();
}

HotSpotRecord ChartWidget::HotSpotAt(QPoint pixel) const
{
    HotSpotRecord spot;
    if (!model_.HasLayout()) {
        return spot;
    }
    const ChartLayout& layout = model_.LastLayout();
    if (!Contains(layout.plot, pixel.x(), pixel.y())) {
        return spot;
    }
    auto around = [&](double x, double y) {
        spot.left = static_cast<int>(x) - kHitPixels;
        spot.top = static_cast<int>(y) - kHitPixels;
        spot.right = static_cast<int>(x) + kHitPixels + 1;
        spot.bottom = static_cast<int>(y) + kHitPixels + 1;
    };

    const auto annotationX = model_.NumberArray(AnnotationX);
    const auto annotationY = model_.NumberArray(AnnotationY);
    for (std::size_t i = 0; i < std::min(annotationX.size(), annotationY.size()); ++i) {
        const double x = layout.PixelX(annotationX[i]), y = layout.PixelY(annotationY[i]);
        if (std::fabs(x - pixel.x()) <= kHitPixels && std::fabs(y - pixel.y()) <= kHitPixels) {
            around(x, y);
            spot.kind = HotSpotAnnotation;
            spot.data1 = static_cast<std::int32_t>(i);
            return spot;
        }
    }

    const int subsets = std::max(model_.GetInt(Subsets), 0);
    const int points = std::max(model_.GetInt(Points), 0);
    const auto* xs = model_.FloatArray(XData);
    const auto* ys = model_.FloatArray(YData);
    const std::size_t total = static_cast<std::size_t>(subsets) * points;
    if (xs != nullptr && ys != nullptr && xs->size() >= total && ys->size() >= total) {
        double best = kHitPixels + 1;
        for (int s = 0; s < subsets; ++s) {
            for (int p = 0; p < points; ++p) {
                const std::size_t at = static_cast<std::size_t>(model_.SubsetPointIndex(s, p));
                if ((*ys)[at] == kNoData) {
                    continue;
                }
                const double x = layout.PixelX((*xs)[at]), y = layout.PixelY((*ys)[at]);
                const double distance = std::hypot(x - pixel.x(), y - pixel.y());
                if (distance < best) {
                    best = distance;
                    around(x, y);
                    spot.kind = HotSpotSubset;
                    spot.data1 = s;
                    spot.data2 = p;
                }
            }
        }
        if (spot.kind == HotSpotSubset) {
            return spot;
        }
    }
    spot = {layout.plot.left, layout.plot.top, layout.plot.right, layout.plot.bottom, HotSpotGraph, pixel.x(),
            pixel.y()};
    return spot;
}

void ChartWidget::RecordMouse(QPoint pixel, const HotSpotRecord& spot)
{
    const std::int32_t cursor[2] = {pixel.x(), pixel.y()};
    model_.SetArray(CursorPosition, cursor, 2);
    if (model_.HasLayout()) {
        const double graph[2] = {model_.LastLayout().GraphX(pixel.x()), model_.LastLayout().GraphY(pixel.y())};
        model_.SetArray(GraphPoint, graph, 2);
    }
    model_.SetArray(HotSpotData, reinterpret_cast<const std::uint8_t*>(&spot), sizeof spot);
}

void ChartWidget::Notify(int code) { emit notification(code); }

void ChartWidget::mousePressEvent(QMouseEvent* event)
{
    const QPoint pixel = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        RecordMouse(pixel, HotSpotAt(pixel));
        Notify(RightClick);
        return;
    }
    if (event->button() != Qt::LeftButton || !model_.HasLayout() ||
        !Contains(model_.LastLayout().plot, pixel.x(), pixel.y())) {
        return;
    }
    dragStart_ = dragNow_ = pixel;
    if (model_.GetInt(ZoomStyle) == 3) {
        drag_ = Drag::ZoomBox;
        return;
    }
    drag_ = Drag::Pan;
    RecordMouse(pixel, HotSpotAt(pixel));
    Notify(MouseNotice);
}

void ChartWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pixel = event->position().toPoint();
    if (drag_ == Drag::ZoomBox) {
        dragNow_ = pixel;
        update();
        return;
    }
    const HotSpotRecord spot = HotSpotAt(pixel);
    if (drag_ == Drag::Pan) {
        RecordMouse(pixel, spot);
        Notify(MouseNotice);
        return;
    }
    const bool over = spot.kind == HotSpotSubset || spot.kind == HotSpotAnnotation;
    if (spot.kind != 0) {
        RecordMouse(pixel, spot);
        Notify(MouseNotice);
    }
    if (overHotSpot_ && !over) {
        Notify(HotSpotLeft);
    }
    overHotSpot_ = over;
}

void ChartWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const QPoint pixel = event->position().toPoint();
    const Drag drag = drag_;
    drag_ = Drag::None;
    if (drag == Drag::ZoomBox) {
        dragNow_ = pixel;
        FinishZoom();
        update();
    } else if (drag == Drag::Pan) {
        RecordMouse(pixel, HotSpotAt(pixel));
        Notify(ButtonReleased);
    }
}

void ChartWidget::FinishZoom()
{
    const QRect box = QRect(dragStart_, dragNow_).normalized();
    if (box.width() < kSmallestZoom || box.height() < kSmallestZoom) {
        return;
    }
    const ChartLayout& layout = model_.LastLayout();
    model_.StartZoom(layout.GraphX(box.left()), layout.GraphX(box.right()), layout.GraphY(box.bottom()),
                     layout.GraphY(box.top()));
    Notify(ZoomFinished);
}

void ChartWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint pixel = event->position().toPoint();
    RecordMouse(pixel, HotSpotAt(pixel));
    Notify(DoubleClick);
}

void ChartWidget::enterEvent(QEnterEvent*) { Notify(MouseEnter); }

void ChartWidget::leaveEvent(QEvent*) { Notify(MouseLeave); }

} // namespace platform
