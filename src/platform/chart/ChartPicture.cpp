#include "platform/chart/ChartPicture.h"

#include <algorithm>
#include <cmath>

#include "platform/chart/ChartRenderer.h"

namespace platform {

int FixedPitchTextWidth(std::string_view text, int pixels)
{
    int characters = 0;
    for (unsigned char c : text) {
        characters += (c & 0xC0) != 0x80; // one per UTF-8 code point
    }
    return characters * (pixels / 2);
}

ChartPicture ChartPicture::Record(const ChartModel& model, int width, int height)
{
    ChartPicture picture(width, height);
    ChartRenderer::Draw(model, picture, width, height);
    return picture;
}

void ChartPicture::SetClip(const PixelRect* clip)
{
    calls_.push_back(Clip{clip != nullptr, clip ? *clip : PixelRect{}});
}

void ChartPicture::FillRect(const PixelRect& rect, ChartColor color) { calls_.push_back(Fill{rect, color}); }

void ChartPicture::DrawLine(ChartPoint from, ChartPoint to, const ChartPen& pen)
{
    calls_.push_back(Line{from, to, pen});
}

void ChartPicture::DrawPolyline(const ChartPoint* points, int count, const ChartPen& pen)
{
    calls_.push_back(Polyline{{points, points + std::max(count, 0)}, pen});
}

void ChartPicture::FillPolygon(const ChartPoint* points, int count, ChartColor color)
{
    calls_.push_back(Polygon{{points, points + std::max(count, 0)}, color});
}

void ChartPicture::SetFont(const ChartFont& font)
{
    font_ = font;
    calls_.push_back(Font{font});
}

int ChartPicture::TextWidth(std::string_view text) { return FixedPitchTextWidth(text, font_.pixels); }

int ChartPicture::TextHeight() { return font_.pixels + font_.pixels / 5; }

void ChartPicture::DrawText(double x, double y, std::string_view text, ChartColor color, ChartTextAlign align)
{
    calls_.push_back(Text{x, y, std::string(text), color, align});
}

void ChartPicture::Replay(ChartCanvas& canvas, const PixelRect& target) const
{
    const double sx = static_cast<double>(target.Width()) / std::max(width_, 1);
    const double sy = static_cast<double>(target.Height()) / std::max(height_, 1);
    auto point = [&](ChartPoint p) { return ChartPoint{target.left + p.x * sx, target.top + p.y * sy}; };
    auto rect = [&](const PixelRect& r) {
        return PixelRect{static_cast<int>(std::lround(target.left + r.left * sx)),
                         static_cast<int>(std::lround(target.top + r.top * sy)),
                         static_cast<int>(std::lround(target.left + r.right * sx)),
                         static_cast<int>(std::lround(target.top + r.bottom * sy))};
    };
    auto points = [&](const std::vector<ChartPoint>& from) {
        std::vector<ChartPoint> to(from.size());
        std::transform(from.begin(), from.end(), to.begin(), point);
        return to;
    };
    auto within = [&](PixelRect r) {
        return PixelRect{std::max(r.left, target.left), std::max(r.top, target.top),
                         std::min(r.right, target.right), std::min(r.bottom, target.bottom)};
    };
    const double penScale = std::max(1.0, std::min(sx, sy));
    canvas.SetClip(&target);
    for (const Call& call : calls_) {
        std::visit(
            [&](const auto& c) {
                using C = std::decay_t<decltype(c)>;
                if constexpr (std::is_same_v<C, Clip>) {
                    const PixelRect clip = c.on ? within(rect(c.rect)) : target;
                    canvas.SetClip(&clip);
                } else if constexpr (std::is_same_v<C, Fill>) {
                    canvas.FillRect(rect(c.rect), c.color);
                } else if constexpr (std::is_same_v<C, Line>) {
                    ChartPen pen = c.pen;
                    pen.width *= penScale;
                    canvas.DrawLine(point(c.from), point(c.to), pen);
                } else if constexpr (std::is_same_v<C, Polyline>) {
                    ChartPen pen = c.pen;
                    pen.width *= penScale;
                    const auto mapped = points(c.points);
                    canvas.DrawPolyline(mapped.data(), static_cast<int>(mapped.size()), pen);
                } else if constexpr (std::is_same_v<C, Polygon>) {
                    const auto mapped = points(c.points);
                    canvas.FillPolygon(mapped.data(), static_cast<int>(mapped.size()), c.color);
                } else if constexpr (std::is_same_v<C, Font>) {
                    ChartFont font = c.font;
                    font.pixels = std::max(1, static_cast<int>(std::lround(font.pixels * sy)));
                    canvas.SetFont(font);
                } else {
                    const ChartPoint at = point({c.x, c.y});
                    canvas.DrawText(at.x, at.y, c.text, c.color, c.align);
                }
            },
            call);
    }
    canvas.SetClip(nullptr);
}

} // namespace platform
