#pragma once
// A recorded chart drawing, in place of the chart's metafile: a canvas that keeps every call and
// replays them into any canvas, scaled into a target rectangle. Text is measured with a fixed
// pitch (every character half the font height wide), so a picture is the same on every machine.
#include <variant>
#include <vector>

#include "platform/chart/ChartCanvas.h"
#include "platform/chart/ChartModel.h"

namespace platform {

class ChartPicture final : public ChartCanvas {
public:
    // A picture of width x height units.
    ChartPicture(int width, int height) : width_(width), height_(height) {}
    // Records model drawn at width x height.
    static ChartPicture Record(const ChartModel& model, int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::size_t CallCount() const { return calls_.size(); }

    // Draws the picture into target of canvas: every coordinate scaled by target / picture size
    // and moved to the target's corner; drawing stays inside target.
    void Replay(ChartCanvas& canvas, const PixelRect& target) const;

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
    struct Clip { bool on = false; PixelRect rect; };
    struct Fill { PixelRect rect; ChartColor color = 0; };
    struct Line { ChartPoint from, to; ChartPen pen; };
    struct Polyline { std::vector<ChartPoint> points; ChartPen pen; };
    struct Polygon { std::vector<ChartPoint> points; ChartColor color = 0; };
    struct Font { ChartFont font; };
    struct Text { double x = 0, y = 0; std::string text; ChartColor color = 0; ChartTextAlign align{}; };
    using Call = std::variant<Clip, Fill, Line, Polyline, Polygon, Font, Text>;

    int width_;
    int height_;
    ChartFont font_;
    std::vector<Call> calls_;
};

// Text width of the fixed-pitch measure that ChartPicture and the recording printer use.
int FixedPitchTextWidth(std::string_view text, int pixels);

} // namespace platform
