#include "platform/chart/PrintChartCanvas.h"

#include <algorithm>
#include <cmath>

#include "platform/chart/ChartRenderer.h"

namespace platform {

namespace {

RgbColor ToRgb(ChartColor color) { return {RedOf(color), GreenOf(color), BlueOf(color)}; }

PenStyle ToPenStyle(ChartLineStyle style)
{
    switch (style) {
    case ChartLineStyle::Dash: return PenStyle::Dash;
    case ChartLineStyle::Dot: return PenStyle::Dot;
    case ChartLineStyle::DashDot: return PenStyle::DashDot;
    case ChartLineStyle::DashDotDot: return PenStyle::DashDotDot;
    default: return PenStyle::Solid;
    }
}

// Liang-Barsky: shortens the segment to the rectangle; false when nothing of it is inside.
bool ClipSegment(ChartPoint& a, ChartPoint& b, const PixelRect& r)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    double t0 = 0.0, t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - r.left, (r.right - 1) - a.x, a.y - r.top, (r.bottom - 1) - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) {
                return false;
            }
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) {
            return false;
        }
    }
    const ChartPoint start = a;
    a = {start.x + t0 * dx, start.y + t0 * dy};
    b = {start.x + t1 * dx, start.y + t1 * dy};
    return true;
}

} // namespace

void PrintChartCanvas::SetClip(const PixelRect* clip)
{
    clipped_ = clip != nullptr;
    if (clip) {
        clip_ = *clip;
    }
}

void PrintChartCanvas::FillRect(const PixelRect& rect, ChartColor color)
{
    PixelRect r = rect;
    if (clipped_) {
        r = {std::max(r.left, clip_.left), std::max(r.top, clip_.top), std::min(r.right, clip_.right),
             std::min(r.bottom, clip_.bottom)};
    }
    if (r.Width() <= 0 || r.Height() <= 0) {
        return;
    }
    const RgbColor fill = ToRgb(color);
    device_.DrawRectangle({origin_.x + r.left, origin_.y + r.top, origin_.x + r.right, origin_.y + r.bottom},
                          nullptr, &fill);
}

void PrintChartCanvas::DrawLine(ChartPoint from, ChartPoint to, const ChartPen& pen)
{
    if (clipped_ && !ClipSegment(from, to, clip_)) {
        return;
    }
    const Pen devicePen{std::max(1, static_cast<int>(std::lround(pen.width * penScale_))), ToPenStyle(pen.style), ToRgb(pen.color)};
    device_.DrawLine({origin_.x + static_cast<int>(std::lround(from.x)), origin_.y + static_cast<int>(std::lround(from.y))},
                     {origin_.x + static_cast<int>(std::lround(to.x)), origin_.y + static_cast<int>(std::lround(to.y))},
                     devicePen);
}

void PrintChartCanvas::DrawPolyline(const ChartPoint* points, int count, const ChartPen& pen)
{
    for (int i = 1; i < count; ++i) {
        DrawLine(points[i - 1], points[i], pen);
    }
}

void PrintChartCanvas::FillPolygon(const ChartPoint* points, int count, ChartColor color)
{
    if (count < 3) {
        return;
    }
    double top = points[0].y, bottom = points[0].y;
    for (int i = 1; i < count; ++i) {
        top = std::min(top, points[i].y);
        bottom = std::max(bottom, points[i].y);
    }
    int firstRow = static_cast<int>(std::floor(top));
    int lastRow = static_cast<int>(std::ceil(bottom));
    if (clipped_) {
        firstRow = std::max(firstRow, clip_.top);
        lastRow = std::min(lastRow, clip_.bottom - 1);
    }
    std::vector<double> crossings;
    // Even-odd rule, one device row at a time, sampled at the row's centre.
    for (int row = firstRow; row <= lastRow; ++row) {
        const double y = row + 0.5;
        crossings.clear();
        for (int i = 0; i < count; ++i) {
            const ChartPoint a = points[i];
            const ChartPoint b = points[(i + 1) % count];
            if ((a.y <= y && b.y > y) || (b.y <= y && a.y > y)) {
                crossings.push_back(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x));
            }
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            const int left = static_cast<int>(std::lround(crossings[i]));
            const int right = static_cast<int>(std::lround(crossings[i + 1]));
            if (right > left) {
                FillRect({left, row, right, row + 1}, color);
            }
        }
    }
}

void PrintChartCanvas::SetFont(const ChartFont& font)
{
    PrintFont printFont;
    printFont.face = font.face;
    printFont.height = std::max(1, font.pixels);
    printFont.weight = font.bold ? 700 : 400;
    device_.SetFont(printFont);
}

int PrintChartCanvas::TextWidth(std::string_view text) { return device_.GetTextExtent(text).width; }

int PrintChartCanvas::TextHeight() { return device_.GetTextMetrics().height; }

void PrintChartCanvas::DrawText(double x, double y, std::string_view text, ChartColor color, ChartTextAlign align)
{
    device_.SetTextColor(ToRgb(color));
    const HorizontalAlign horizontal = align == ChartTextAlign::Center  ? HorizontalAlign::Center
                                       : align == ChartTextAlign::Right ? HorizontalAlign::Right
                                                                        : HorizontalAlign::Left;
    device_.SetTextAlign({horizontal, VerticalAlign::Top});
    device_.TextOut(origin_.x + static_cast<int>(std::lround(x)), origin_.y + static_cast<int>(std::lround(y)), text);
}

bool PrintChart(const ChartModel& model, PrintDevice& device, const PrintRect& target)
{
    PrintChartCanvas canvas(device, {target.left, target.top}, device.DotsPerInch().width / 96.0);
    const PixelRect whole{0, 0, target.Width(), target.Height()};
    canvas.SetClip(&whole);
    ChartRenderer::Draw(model, canvas, target.Width(), target.Height());
    return device.LastError().empty();
}

} // namespace platform
