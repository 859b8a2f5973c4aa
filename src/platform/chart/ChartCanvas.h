#pragma once
// What the chart renderer draws on: a screen, an image, a printer or a recorded picture. Pixel
// coordinates are doubles with the origin at the top left; colours have red in the low byte.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/chart/ChartLayout.h"

namespace platform {

using ChartColor = std::uint32_t;

constexpr std::uint8_t RedOf(ChartColor color) { return static_cast<std::uint8_t>(color & 0xFF); }
constexpr std::uint8_t GreenOf(ChartColor color) { return static_cast<std::uint8_t>((color >> 8) & 0xFF); }
constexpr std::uint8_t BlueOf(ChartColor color) { return static_cast<std::uint8_t>((color >> 16) & 0xFF); }

struct ChartPoint {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const ChartPoint&) const = default;
};

enum class ChartLineStyle { Solid, Dash, Dot, DashDot, DashDotDot };

struct ChartPen {
    ChartColor color = 0;
    double width = 1.0;
    ChartLineStyle style = ChartLineStyle::Solid;
    bool operator==(const ChartPen&) const = default;
};

enum class ChartTextAlign { Left, Center, Right };

struct ChartFont {
    std::string face = "Arial";
    int pixels = 13; // character height
    bool bold = false;
    bool operator==(const ChartFont&) const = default;
};

class ChartCanvas {
public:
    virtual ~ChartCanvas() = default;

    // Later drawing stays inside clip; null removes the clip.
    virtual void SetClip(const PixelRect* clip) = 0;
    virtual void FillRect(const PixelRect& rect, ChartColor color) = 0;
    virtual void DrawLine(ChartPoint from, ChartPoint to, const ChartPen& pen) = 0;
    virtual void DrawPolyline(const ChartPoint* points, int count, const ChartPen& pen) = 0;
    // A closed polygon filled without outline.
    virtual void FillPolygon(const ChartPoint* points, int count, ChartColor color) = 0;
    virtual void SetFont(const ChartFont& font) = 0;
    virtual int TextWidth(std::string_view text) = 0;
    virtual int TextHeight() = 0;
    // y is the top of the text; align says which part of the text lies on x.
    virtual void DrawText(double x, double y, std::string_view text, ChartColor color, ChartTextAlign align) = 0;
};

} // namespace platform
