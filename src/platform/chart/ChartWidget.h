#pragma once
// The chart on screen. It paints its model, lays it out again when resized, draws a zoom box
// when the model's zoom style (3282) is 3, reports pans, and finds hot spots under the mouse.
// Every chart notification leaves through one signal that carries its code (ChartProperty.h);
// before a notification the widget writes the hot-spot record (2610), the cursor position
// (2637) and the graph point (3023) into the model, where the host reads them.
#include <QPoint>
#include <QRect>
#include <QWidget>

#include "platform/chart/ChartModel.h"

namespace platform {

class ChartWidget : public QWidget {
    Q_OBJECT

public:
    // The model stays the caller's and must outlive the widget.
    explicit ChartWidget(ChartModel& model, QWidget* parent = nullptr);

    ChartModel& Model() { return model_; }
    // Forwards to the model, over the layout of the last paint.
    bool Convert(std::int32_t* axis, std::int32_t* pixelX, std::int32_t* pixelY, double* graphX, double* graphY,
                 bool rightAxis, bool topAxis, std::int32_t direction) const;
    // The hot spot at a pixel: a subset's point, an annotation or the graph area (kind 0 when
    // outside the graph).
    HotSpotRecord HotSpotAt(QPoint pixel) const;

signals:
    void notification(int code);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    enum class Drag { None, ZoomBox, Pan };

    // Writes the cursor position, the graph point and the hot-spot record for pixel.
    void RecordMouse(QPoint pixel, const HotSpotRecord& spot);
    void Notify(int code);
    void FinishZoom();

    ChartModel& model_;
    Drag drag_ = Drag::None;
    QPoint dragStart_;
    QPoint dragNow_;
    bool overHotSpot_ = false;
};

} // namespace platform
