#include "platform/chart/ChartRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/base/Format.h"

namespace platform {

using namespace chartprop;

namespace {

constexpr float kNoData = -9999.0f;

ChartLineStyle StyleOfLineType(std::int32_t type)
{
    switch (type) {
    case 1: return ChartLineStyle::Dash;
    case 2: return ChartLineStyle::Dot;
    case 3: return ChartLineStyle::DashDot;
    case 4: return ChartLineStyle::DashDotDot;
    default: return ChartLineStyle::Solid;
    }
}

// A step of 1, 2 or 5 times a power of ten that gives at most about maxTicks ticks.
double NiceStep(double span, int maxTicks)
{
    const double raw = span / std::max(maxTicks, 1);
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double normal = raw / magnitude;
    const double nice = normal < 1.5 ? 1.0 : normal < 3.0 ? 2.0 : normal < 7.0 ? 5.0 : 10.0;
    return nice * magnitude;
}

std::string TickText(double value, double step)
{
    const int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
    if (std::fabs(value) < step * 1e-6) {
        value = 0.0;
    }
    return Format("%.*f", decimals, value);
}

template <class Visit>
void ForEachTick(double low, double high, double step, Visit visit)
{
    const double first = std::ceil(low / step - 1e-9) * step;
    for (int i = 0; i < 1000; ++i) {
        const double value = first + i * step;
        if (value > high + step * 1e-9) {
            break;
        }
        visit(value);
    }
}

// Collects the points of one subset into polylines, breaking at gaps and where the colour
// changes, and draws them as lines, bars or filled areas.
class SubsetPainter {
public:
    enum class Method { Lines, Bars, Shade };

    SubsetPainter(ChartCanvas& canvas, Method method, ChartPen pen, double basePixel)
        : canvas_(canvas), method_(method), pen_(pen), basePixel_(basePixel)
    {
    }

    void Add(double x, double y, ChartColor color)
    {
        if (method_ == Method::Bars) {
            ChartPen bar = pen_;
            bar.color = color;
            canvas_.DrawLine({x, basePixel_}, {x, y}, bar);
            return;
        }
        if (method_ == Method::Lines && !run_.empty() && color != runColor_) {
            const ChartPoint last = run_.back();
            Flush();
            run_.push_back(last);
        }
        runColor_ = color;
        run_.push_back({x, y});
    }

    void Break() { Flush(); }

    void Flush()
    {
        if (method_ == Method::Lines && run_.size() >= 2) {
            ChartPen pen = pen_;
            pen.color = runColor_;
            canvas_.DrawPolyline(run_.data(), static_cast<int>(run_.size()), pen);
        } else if (method_ == Method::Lines && run_.size() == 1) {
            // A lone point between two gaps is still shown.
            ChartPen pen = pen_;
            pen.color = runColor_;
            canvas_.DrawLine(run_[0], {run_[0].x + 1.0, run_[0].y}, pen);
        } else if (method_ == Method::Shade && !run_.empty()) {
            run_.push_back({run_.back().x, basePixel_});
            run_.push_back({run_.front().x, basePixel_});
            canvas_.FillPolygon(run_.data(), static_cast<int>(run_.size()), runColor_);
        }
        run_.clear();
    }

private:
    ChartCanvas& canvas_;
    Method method_;
    ChartPen pen_;
    double basePixel_;
    std::vector<ChartPoint> run_;
    ChartColor runColor_ = 0;
};

// One pixel column's extremes while a dense subset is thinned.
struct ColumnBucket {
    long column = 0;
    bool open = false;
    double minY = 0, maxY = 0;
    bool minFirst = true;
    ChartColor color = 0;
};

class Renderer {
public:
    Renderer(const ChartModel& model, ChartCanvas& canvas, int width, int height)
        : model_(model), canvas_(canvas), layout_(ComputeChartLayout(model, width, height))
    {
    }

    ChartLayout Run()
    {
        DrawFrame();
        DrawTexts();
        DrawAxes();
        canvas_.SetClip(&layout_.plot);
        DrawSubsets();
        DrawMarks();
        DrawAnnotations();
        canvas_.SetClip(nullptr);
        DrawPlotBorder();
        return layout_;
    }

private:
    ChartColor Foreground() const { return static_cast<ChartColor>(model_.IntOr(GraphForeColor, 0)); }
    ChartColor DeskText() const { return static_cast<ChartColor>(model_.IntOr(DeskTextColor, 0)); }

    ChartFont Font(double scale, bool bold = false) const
    {
        ChartFont font;
        const std::string face = model_.GetText(TitleFont);
        if (!face.empty()) {
            font.face = face;
        }
        font.pixels = std::max(6, static_cast<int>(std::lround(layout_.fontPixels * scale)));
        font.bold = bold;
        return font;
    }

    void DrawFrame()
    {
        const ChartColor desk = static_cast<ChartColor>(model_.IntOr(DeskColor, 0xC0C0C0));
        canvas_.FillRect({0, 0, layout_.width, layout_.height}, desk);
        if (model_.Has(DeskHighlightColor)) {
            const ChartColor frame = static_cast<ChartColor>(model_.GetInt(DeskHighlightColor));
            if (frame != desk) {
                const int w = std::max(2, layout_.fontPixels / 6);
                canvas_.FillRect({0, 0, layout_.width, w}, frame);
                canvas_.FillRect({0, layout_.height - w, layout_.width, layout_.height}, frame);
                canvas_.FillRect({0, 0, w, layout_.height}, frame);
                canvas_.FillRect({layout_.width - w, 0, layout_.width, layout_.height}, frame);
            }
        }
        canvas_.FillRect(layout_.plot, static_cast<ChartColor>(model_.IntOr(GraphBackColor, 0xFFFFFF)));
    }

    void DrawPlotBorder()
    {
        const PixelRect& p = layout_.plot;
        const ChartPoint corners[5] = {{double(p.left), double(p.top)},
                                       {double(p.right - 1), double(p.top)},
                                       {double(p.right - 1), double(p.bottom - 1)},
                                       {double(p.left), double(p.bottom - 1)},
                                       {double(p.left), double(p.top)}};
        canvas_.DrawPolyline(corners, 5, {Foreground(), 1.0, ChartLineStyle::Solid});
    }

    void DrawTexts()
    {
        const int line = layout_.fontPixels + layout_.fontPixels / 3;
        double y = layout_.fontPixels / 2;
        const double centre = (layout_.plot.left + layout_.plot.right) / 2.0;
        const std::string title = model_.GetText(MainTitle);
        if (!title.empty()) {
            canvas_.SetFont(Font(1.0, true));
            canvas_.DrawText(centre, y, title, DeskText(), ChartTextAlign::Center);
            y += line;
        }
        const std::string subtitle = model_.GetText(SubTitle);
        if (!subtitle.empty()) {
            canvas_.SetFont(Font(0.9));
            canvas_.DrawText(centre, y, subtitle, DeskText(), ChartTextAlign::Center);
        }
        canvas_.SetFont(Font(0.9));
        const std::string yLabel = model_.GetText(YAxisLabel);
        if (!yLabel.empty()) {
            canvas_.DrawText(layout_.plot.left, layout_.plot.top - line, yLabel, DeskText(), ChartTextAlign::Left);
        }
        const std::string xLabel = model_.GetText(XAxisLabel);
        if (!xLabel.empty()) {
            canvas_.DrawText(centre, layout_.plot.bottom + line + layout_.fontPixels / 4, xLabel, DeskText(),
                             ChartTextAlign::Center);
        }
    }

    void DrawAxes()
    {
        const ChartRange& r = layout_.range;
        const PixelRect& p = layout_.plot;
        const int font = layout_.fontPixels;
        const bool grid = model_.IntOr(GridLines, 1) != 0;
        const ChartPen tickPen{Foreground(), 1.0, ChartLineStyle::Solid};
        const ChartPen gridPen{Foreground(), 1.0, ChartLineStyle::Dot};
        canvas_.SetFont(Font(0.85));

        const double xStep = NiceStep(r.xMax - r.xMin, std::max(2, p.Width() / (font * 7)));
        ForEachTick(r.xMin, r.xMax, xStep, [&](double value) {
            const double x = layout_.PixelX(value);
            if (grid) {
                canvas_.DrawLine({x, double(p.top)}, {x, double(p.bottom - 1)}, gridPen);
            }
            canvas_.DrawLine({x, double(p.bottom)}, {x, double(p.bottom + font / 3)}, tickPen);
            canvas_.DrawText(x, p.bottom + font / 3, TickText(value, xStep), Foreground(), ChartTextAlign::Center);
        });
        const double yStep = NiceStep(r.yMax - r.yMin, std::max(2, p.Height() / (font * 3)));
        ForEachTick(r.yMin, r.yMax, yStep, [&](double value) {
            const double y = layout_.PixelY(value);
            if (grid) {
                canvas_.DrawLine({double(p.left), y}, {double(p.right - 1), y}, gridPen);
            }
            canvas_.DrawLine({double(p.left - font / 3), y}, {double(p.left - 1), y}, tickPen);
            canvas_.DrawText(p.left - font / 2, y - canvas_.TextHeight() / 2.0, TickText(value, yStep),
                             Foreground(), ChartTextAlign::Right);
        });
    }

    bool IsShadeSubset(int subset, int subsets) const
    {
        if (model_.GetInt(ShadeMethod) != 4) {
            return false;
        }
        return model_.GetInt(ShadeSubsetOrder) == 1 ? subset % 2 == 0 : subset < subsets / 2;
    }

    void DrawSubsets()
    {
        const int subsets = std::max(model_.GetInt(Subsets), 0);
        const int points = std::max(model_.GetInt(Points), 0);
        const auto* xs = model_.FloatArray(XData);
        const auto* ys = model_.FloatArray(YData);
        if (subsets == 0 || points == 0 || xs == nullptr || ys == nullptr) {
            return;
        }
        const std::size_t total = static_cast<std::size_t>(subsets) * points;
        if (xs->size() < total || ys->size() < total) {
            return; // arrays not yet complete: nothing half-drawn
        }
        std::vector<bool> shown(subsets, true);
        const auto listed = model_.NumberArray(SubsetsToShow);
        if (!listed.empty()) {
            std::fill(shown.begin(), shown.end(), false);
            for (double s : listed) {
                if (s >= 0 && s < subsets) {
                    shown[static_cast<int>(s)] = true;
                }
            }
        }
        const auto subsetColors = model_.NumberArray(SubsetColors);
        const auto lineTypes = model_.NumberArray(LineTypes);
        const auto pointColors = model_.NumberArray(PointColors);
        const bool perPoint = pointColors.size() >= total;
        const bool bySubset = model_.GetInt(ArraysBySubset) != 0;
        const bool bars = model_.GetInt(PlottingMethod) == 4;
        const double base = std::clamp(0.0, layout_.range.yMin, layout_.range.yMax);
        const double basePixel = layout_.PixelY(base);
        // Traces are one pixel wide: wider lines only blur dense traces together.
        const double lineWidth = 1.0;

        for (int s = 0; s < subsets; ++s) {
            if (!shown[s]) {
                continue;
            }
            const ChartColor color = s < static_cast<int>(subsetColors.size())
                                         ? static_cast<ChartColor>(static_cast<std::int64_t>(subsetColors[s]))
                                         : DefaultSubsetColor(s);
            const int type = s < static_cast<int>(lineTypes.size()) ? static_cast<int>(lineTypes[s]) : 0;
            const ChartPen pen{color, lineWidth, StyleOfLineType(type)};
            const auto method = IsShadeSubset(s, subsets) ? SubsetPainter::Method::Shade
                                : bars                    ? SubsetPainter::Method::Bars
                                                          : SubsetPainter::Method::Lines;
            SubsetPainter painter(canvas_, method, pen, basePixel);
            const std::size_t first = bySubset ? static_cast<std::size_t>(s) * points : s;
            const std::size_t stride = bySubset ? 1 : subsets;
            DrawSubset(painter, *xs, *ys, perPoint ? &pointColors : nullptr, color, first, stride, points);
            painter.Flush();
        }
    }

    void DrawSubset(SubsetPainter& painter, const std::vector<float>& xs, const std::vector<float>& ys,
                    const std::vector<double>* colors, ChartColor color, std::size_t first, std::size_t stride,
                    int points)
    {
        const ChartRange& r = layout_.range;
        const PixelRect& p = layout_.plot;
        const double xScale = (p.Width() - 1) / (r.xMax - r.xMin);
        const double yScale = (p.Height() - 1) / (r.yMax - r.yMin);
        const double left = p.left, bottom = p.bottom - 1;
        auto side = [&](float x) { return x < r.xMin ? -1 : x > r.xMax ? 1 : 0; };

        // Thin only when the visible points outnumber the columns.
        int visible = 0;
        for (int i = 0; i < points; ++i) {
            visible += side(xs[first + i * stride]) == 0;
        }
        const bool thin = visible > p.Width();

        ColumnBucket bucket;
        auto emitBucket = [&]() {
            if (!bucket.open) {
                return;
            }
            const double x = static_cast<double>(bucket.column);
            if (bucket.minY == bucket.maxY) {
                painter.Add(x, bucket.minY, bucket.color);
            } else if (bucket.minFirst) {
                painter.Add(x, bucket.minY, bucket.color);
                painter.Add(x, bucket.maxY, bucket.color);
            } else {
                painter.Add(x, bucket.maxY, bucket.color);
                painter.Add(x, bucket.minY, bucket.color);
            }
            bucket.open = false;
        };

        int previousSide = 2;
        for (int i = 0; i < points; ++i) {
            const std::size_t at = first + i * stride;
            const float y = ys[at];
            const float x = xs[at];
            const int here = side(x);
            const int nextSide = i + 1 < points ? side(xs[at + stride]) : 2;
            const bool needed = here == 0 || previousSide == 0 || nextSide == 0 ||
                                (previousSide != 2 && previousSide != here) || (nextSide != 2 && nextSide != here);
            previousSide = here;
            if (!needed) {
                continue;
            }
            if (y == kNoData) {
                emitBucket();
                painter.Break();
                continue;
            }
            const ChartColor pointColor =
                colors ? static_cast<ChartColor>(static_cast<std::int64_t>((*colors)[at])) : color;
            const double px = left + (x - r.xMin) * xScale;
            const double py = bottom - (y - r.yMin) * yScale;
            if (!thin || here != 0) {
                emitBucket();
                painter.Add(px, py, pointColor);
                continue;
            }
            const long column = static_cast<long>(std::floor(px));
            if (bucket.open && bucket.column == column) {
                // Pixel y grows downwards: the graph minimum is the largest pixel.
                if (py > bucket.minY) {
                    bucket.minY = py;
                    bucket.minFirst = false;
                }
                if (py < bucket.maxY) {
                    bucket.maxY = py;
                    bucket.minFirst = true;
                }
                bucket.color = pointColor;
                continue;
            }
            emitBucket();
            bucket = {column, true, py, py, true, pointColor};
        }
        emitBucket();
    }

    void DrawMarks()
    {
        const PixelRect& p = layout_.plot;
        const auto xs = model_.NumberArray(VerticalMarkX);
        const auto types = model_.NumberArray(VerticalMarkType);
        const auto colors = model_.NumberArray(VerticalMarkColor);
        for (std::size_t i = 0; i < xs.size(); ++i) {
            const double x = layout_.PixelX(xs[i]);
            const ChartColor color =
                i < colors.size() ? static_cast<ChartColor>(static_cast<std::int64_t>(colors[i])) : Foreground();
            const ChartPen pen{color, 1.0, StyleOfLineType(i < types.size() ? static_cast<int>(types[i]) : 0)};
            canvas_.DrawLine({x, double(p.top)}, {x, double(p.bottom - 1)}, pen);
        }
        for (double value : model_.NumberArray(HorizontalMarkY)) {
            const double y = layout_.PixelY(value);
            canvas_.DrawLine({double(p.left), y}, {double(p.right - 1), y}, {Foreground(), 1.0, ChartLineStyle::Dot});
        }
    }

    void DrawAnnotations()
    {
        const auto xs = model_.NumberArray(AnnotationX);
        const auto ys = model_.NumberArray(AnnotationY);
        const auto kinds = model_.NumberArray(AnnotationKind);
        const auto colors = model_.NumberArray(AnnotationColor);
        const std::string allTexts = model_.GetText(AnnotationText);
        std::vector<std::string> texts;
        for (std::size_t start = 0; start < allTexts.size();) {
            const std::size_t tab = allTexts.find('\t', start);
            texts.push_back(allTexts.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            start = tab == std::string::npos ? allTexts.size() : tab + 1;
        }
        const int size = model_.GetInt(AnnotationTextSize);
        canvas_.SetFont(Font((size > 0 ? size : 100) / 100.0 * 0.9));
        const std::size_t count = std::min(xs.size(), ys.size());
        std::vector<ChartPoint> line;
        ChartColor lineColor = 0;
        auto flushLine = [&]() {
            if (line.size() >= 2) {
                canvas_.DrawPolyline(line.data(), static_cast<int>(line.size()), {lineColor, 1.0, ChartLineStyle::Solid});
            }
            line.clear();
        };
        for (std::size_t i = 0; i < count; ++i) {
            const int kind = i < kinds.size() ? static_cast<int>(kinds[i]) : 0;
            const ChartColor color =
                i < colors.size() ? static_cast<ChartColor>(static_cast<std::int64_t>(colors[i])) : 0;
            const ChartPoint at{layout_.PixelX(xs[i]), layout_.PixelY(ys[i])};
            if (kind == 45 && !line.empty()) {
                line.push_back(at);
            } else {
                flushLine();
                if (kind == 38 || kind == 40 || kind == 43) {
                    line.push_back(at);
                    lineColor = color;
                }
            }
            DrawAnnotationText(i < texts.size() ? texts[i] : std::string(), at, color);
        }
        flushLine();
    }

    void DrawAnnotationText(std::string text, ChartPoint at, ChartColor color)
    {
        ChartTextAlign align = ChartTextAlign::Left;
        if (text.size() >= 2 && text[0] == '|') {
            align = text[1] == 'c' ? ChartTextAlign::Center : text[1] == 'r' ? ChartTextAlign::Right : align;
            text.erase(0, 2);
        }
        if (text.find_first_not_of(' ') == std::string::npos) {
            return;
        }
        canvas_.DrawText(at.x, at.y - canvas_.TextHeight() / 2.0, text, color, align);
    }

    const ChartModel& model_;
    ChartCanvas& canvas_;
    ChartLayout layout_;
};

} // namespace

ChartColor DefaultSubsetColor(int subset)
{
    static const ChartColor palette[] = {0x2020FF, 0x000000, 0x00A000, 0xFF0000,
                                         0x808080, 0xFF00FF, 0x00A0A0, 0xA000A0};
    return palette[static_cast<unsigned>(subset) % 8];
}

ChartLayout ChartRenderer::Draw(const ChartModel& model, ChartCanvas& canvas, int width, int height)
{
    return Renderer(model, canvas, width, height).Run();
}

} // namespace platform
